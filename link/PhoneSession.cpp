#include "link/PhoneSession.h"

#include "link/ATEngine.h"
#include "link/DebugLog.h"
#include "link/PortWait.h"
#include "link/ReplyEnd.h"
#include "link/StatusSink.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"

namespace {

PhoneSession *installedSession = nullptr;

// Shows nothing: the engine runs before the main window exists, and in tests.
class SilentSink final : public StatusSink
{
public:
    void setPortPicture(PortPicture) override {}
    void setStatusText(const QString &) override {}
    void setTrayBusy(bool) override {}
};

void destroy(std::unique_ptr<platform::SerialPort> &port)
{
    if (port && port->isOpen())
        port->close();
    port.reset();
}

class ExchangeFlag
{
public:
    explicit ExchangeFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ExchangeFlag() { m_flag = false; }
    ExchangeFlag(const ExchangeFlag &) = delete;
    ExchangeFlag &operator=(const ExchangeFlag &) = delete;

private:
    bool &m_flag;
};

// The port-error box; true when the user wants the failed step again. Not retried,
// the abort flag is set so that a loop of commands stops at its next test.
bool retryAfterError(PhoneSession &session, int number, const QString &description)
{
    session.statusSink().setTrayBusy(false);
    if (!Configuration.IgnoreFatalError) {
        const QString text = QStringLiteral("ID : ") + QString::number(number) + QStringLiteral("\r\n\r\n") +
                             description + QString(10, QLatin1Char(' '));
        const platform::MsgButton answer = platform::messageBox(
            text, QStringLiteral("Chyba COM portu"), platform::MsgButton::Retry | platform::MsgButton::Cancel,
            platform::MsgIcon::Critical, platform::MsgButton::Retry);
        if (answer == platform::MsgButton::Retry)
            return true;
    }
    session.setAbortRequested(true);
    return false;
}

bool retryAfterPortError(PhoneSession &session, platform::SerialPort &port)
{
    QString description = port.errorText();
    if (description.isEmpty() && !port.isOpen())
        description = QStringLiteral("Port není otevřen");
    const bool retry = retryAfterError(session, port.errorNumber(), description);
    if (retry)
        port.clearError();
    return retry;
}

} // namespace

PhoneSession::PhoneSession() = default;

PhoneSession::~PhoneSession()
{
    if (installedSession == this)
        installedSession = nullptr;
    destroy(m_phonePort);
    destroy(m_modemPort);
}

platform::SerialPort &PhoneSession::phonePort()
{
    if (!m_phonePort)
        m_phonePort = platform::createSerialPort(QStringLiteral("CommPort"));
    return *m_phonePort;
}

platform::SerialPort &PhoneSession::modemPort()
{
    if (!m_modemPort)
        m_modemPort = platform::createSerialPort(QStringLiteral("Modem"));
    return *m_modemPort;
}

void PhoneSession::destroyPorts()
{
    // The waiting exchange holds the phone port; it goes once that exchange is over.
    if (!m_exchangeRunning)
        destroy(m_phonePort);
    destroy(m_modemPort);
}

StatusSink &PhoneSession::statusSink()
{
    static SilentSink silent;
    return m_sink ? *m_sink : static_cast<StatusSink &>(silent);
}

PhoneReply PhoneSession::sendATCommand(const QString &command, std::uint32_t quietMs)
{
    // Two commands on the port would mix their replies.
    if (m_exchangeRunning)
        return PhoneReply();
    const ExchangeFlag flag(m_exchangeRunning);
    StatusSink &sink = statusSink();
    platform::SerialPort &port = phonePort();

    sink.setPortPicture(PortPicture::Busy);
    sink.setTrayBusy(true);

    if (!port.isOpen()) {
        while (!port.open()) {
            if (!retryAfterPortError(*this, port))
                return PhoneReply();
        }
    }

    // What waits in the input (the late end of an answer that timed out, a ring) would
    // become the beginning of this reply and be taken for its answer: it goes, into the
    // debug log only.
    const QString discarded = platform::fromCodePage(port.readAll());

    const QByteArray line = platform::toCodePage(command + QLatin1Char('\r'));
    while (!port.write(line)) {
        if (!retryAfterPortError(*this, port))
            return PhoneReply();
        // A port that closed itself on the failure (the cable pulled) cannot take the
        // command again until it is open again.
        while (!port.isOpen() && !port.open()) {
            if (!retryAfterPortError(*this, port))
                return PhoneReply();
        }
    }

    const std::uint32_t start = platform::clock().tickCount();
    const WaitLimits limits = EngineWaitLimits(double(Configuration.TimeOut), double(Configuration.MaxTime));
    QString reply;
    ReplyEndScanner scanner;
    const auto complete = [&scanner](const QString &grown) {
        scanner.update(grown);
        return scanner.finished(grown);
    };
    while (!WaitOnPort(port, reply, limits, start, complete, quietMs)) {
        if (!retryAfterPortError(*this, port))
            return PhoneReply();
        // The port closed itself on the failure: reading again needs it open again.
        while (!port.isOpen() && !port.open()) {
            if (!retryAfterPortError(*this, port))
                return PhoneReply();
        }
    }

    if (!Configuration.KeepPortOpen && port.isOpen()) {
        while (!port.close()) {
            if (!retryAfterPortError(*this, port))
                return PhoneReply();
        }
    }

    const QString result = reply;

    sink.setTrayBusy(false);
    sink.setPortPicture(port.isOpen() ? PortPicture::Open : PortPicture::Closed);

    if (m_debugLog) {
        int number = 0;
        QString description;
        while (!AppendDebugLog({discarded, command, result}, &number, &description)) {
            if (!retryAfterError(*this, number, description))
                return PhoneReply(result);
        }
    }
    return PhoneReply(result);
}

void PhoneSession::showCommError()
{
    statusSink().setPortPicture(PortPicture::Error);
    statusSink().setStatusText(CommErrorText());
    platform::beep();
}

PhoneSession &ProgramSession()
{
    if (installedSession)
        return *installedSession;
    // Before the program installs its own (and in benchmarks): one made here.
    static PhoneSession firstUse;
    return firstUse;
}

PhoneSession *InstallProgramSession(PhoneSession *session)
{
    PhoneSession *const before = installedSession;
    installedSession = session;
    return before;
}
