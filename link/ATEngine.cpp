#include "link/ATEngine.h"

#include "common/ProgramState.h"
#include "link/DebugLog.h"
#include "link/PhonePorts.h"
#include "link/PortWait.h"
#include "link/ReplyEnd.h"
#include "link/StatusSink.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"

namespace {

bool exchangeRunning = false;

class ExchangeFlag
{
public:
    ExchangeFlag() { exchangeRunning = true; }
    ~ExchangeFlag() { exchangeRunning = false; }
    ExchangeFlag(const ExchangeFlag &) = delete;
    ExchangeFlag &operator=(const ExchangeFlag &) = delete;
};

// The port-error box; true when the user wants the failed step again. Not retried,
// the abort flag is set so that a loop of commands stops at its next test.
bool retryAfterError(int number, const QString &description)
{
    statusSink().setTrayBusy(false);
    if (!Configuration.IgnoreFatalError) {
        const QString text = QStringLiteral("ID : ") + QString::number(number) + QStringLiteral("\r\n\r\n") +
                             description + QString(10, QLatin1Char(' '));
        const platform::MsgButton answer = platform::messageBox(
            text, QStringLiteral("Chyba COM portu"), platform::MsgButton::Retry | platform::MsgButton::Cancel,
            platform::MsgIcon::Critical, platform::MsgButton::Retry);
        if (answer == platform::MsgButton::Retry)
            return true;
    }
    AbortRequested = true;
    return false;
}

bool retryAfterPortError(platform::SerialPort &port)
{
    QString description = port.errorText();
    if (description.isEmpty() && !port.isOpen())
        description = QStringLiteral("Port není otevřen");
    const bool retry = retryAfterError(port.errorNumber(), description);
    if (retry)
        port.clearError();
    return retry;
}

} // namespace

bool ExchangeInProgress()
{
    return exchangeRunning;
}

QString SendATCommand(const QString &command)
{
    // Two commands on the port would mix their replies.
    if (exchangeRunning)
        return QString();
    const ExchangeFlag flag;
    StatusSink &sink = statusSink();
    platform::SerialPort &port = PhonePort();

    sink.setPortPicture(PortPicture::Busy);
    sink.setTrayBusy(true);

    if (!port.isOpen()) {
        while (!port.open()) {
            if (!retryAfterPortError(port))
                return QString();
        }
    }

    // What waits in the input (the late end of an answer that timed out, a ring) would
    // become the beginning of this reply and be taken for its answer: it goes, into the
    // debug log only.
    const QString discarded = platform::fromCodePage(port.readAll());

    const QByteArray line = platform::toCodePage(command + QLatin1Char('\r'));
    while (!port.write(line)) {
        if (!retryAfterPortError(port))
            return QString();
        // A port that closed itself on the failure (the cable pulled) cannot take the
        // command again until it is open again.
        while (!port.isOpen() && !port.open()) {
            if (!retryAfterPortError(port))
                return QString();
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
    while (!WaitOnPort(port, reply, limits, start, complete)) {
        if (!retryAfterPortError(port))
            return QString();
        // The port closed itself on the failure: reading again needs it open again.
        while (!port.isOpen() && !port.open()) {
            if (!retryAfterPortError(port))
                return QString();
        }
    }

    if (!Configuration.KeepPortOpen && port.isOpen()) {
        while (!port.close()) {
            if (!retryAfterPortError(port))
                return QString();
        }
    }

    const QString result = reply;

    sink.setTrayBusy(false);
    sink.setPortPicture(port.isOpen() ? PortPicture::Open : PortPicture::Closed);

    if (DebugLog) {
        int number = 0;
        QString description;
        while (!AppendDebugLog({discarded, command, result}, &number, &description)) {
            if (!retryAfterError(number, description))
                return result;
        }
    }
    return result;
}

void ShowCommError()
{
    statusSink().setPortPicture(PortPicture::Error);
    statusSink().setStatusText(QStringLiteral(" Chyba komunikace !!!"));
    platform::beep();
}
