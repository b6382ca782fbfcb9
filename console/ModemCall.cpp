/*
 * Runs a modem call as single exchanges: send writes a command, wait gathers the answer in
 * m_reply, and dial or hangUp judges it. All exchanges share m_reply, so they must run one after
 * another. A placed call leaves the port open because hangUp needs it for "ATH"; a failed dial or
 * an answered hang-up closes it.
 */
#include "console/ModemCall.h"

#include "console/ModemNumber.h"
#include "link/PhonePorts.h"
#include "link/PortWait.h"
#include "link/StatusSink.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/SerialPort.h"

#include <QLatin1StringView>

namespace {

const QString failedText = QStringLiteral(" Chyba vytáčení ...");

// The dialler's limits: 1 s while the modem says nothing, 5 s in all.
constexpr WaitLimits modemLimits{1000, 5000};

class WaitingFlag
{
public:
    // The destructor lowers the flag on every way out of wait. It writes false rather than the
    // earlier value, so waits must not be nested.
    explicit WaitingFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~WaitingFlag() { m_flag = false; }
    WaitingFlag(const WaitingFlag &) = delete;
    WaitingFlag &operator=(const WaitingFlag &) = delete;

private:
    bool &m_flag;
};

void closeModemPort()
{
    platform::SerialPort &port = ModemPort();
    if (port.isOpen())
        port.close();
}

} // namespace

void ModemCall::status(const QString &text)
{
    if (showStatus)
        showStatus(text);
}

bool ModemCall::send(const QString &command)
{
    // Each answer is judged alone: what an earlier command left is no part of it.
    m_reply.clear();
    statusSink().setStatusText(QString());
    platform::SerialPort &port = ModemPort();
    // Bytes still queued in the port are read and dropped, or a late "OK" would pass for the
    // answer to this command.
    port.readAll();
    return port.write(platform::toCodePage(command + QLatin1Char('\r')));
}

bool ModemCall::wait(bool dialling)
{
    const WaitingFlag flag(m_waiting);
    const std::uint32_t start = platform::clock().tickCount();
    return WaitOnPort(ModemPort(), m_reply, modemLimits, start,
                      [dialling](const QString &reply) { return ModemAnswerEnded(reply, dialling); });
}

ModemCall::DialResult ModemCall::dial(const QString &number, bool toneDial)
{
    status(QStringLiteral("Inicializace portu ..."));
    platform::SerialPort &port = ModemPort();
    if (!port.isOpen() && !port.open()) {
        status(failedText);
        return DialResult::Failed;
    }
    status(QStringLiteral("Příprava ..."));
    // A finished wait does not prove success, so the text itself must hold an "OK" line, in any
    // letter case.
    if (!send(QStringLiteral("ATX3")) || !wait(false) ||
        !m_reply.toUpper().contains(QLatin1StringView("OK\r\n"))) {
        status(failedText);
        closeModemPort();
        return DialResult::Failed;
    }
    status(QStringLiteral("On Line ..."));
    const QString command = (toneDial ? QStringLiteral("ATDT") : QStringLiteral("ATDP")) + number;
    // A failed write skips the wait. Any outcome other than DialOutcome::Failed counts as placed
    // and keeps the port open.
    if (!send(command) || !wait(true) || JudgeDialAnswer(m_reply) == DialOutcome::Failed) {
        status(failedText);
        closeModemPort();
        return DialResult::Failed;
    }
    return DialResult::Placed;
}

ModemCall::HangUpResult ModemCall::hangUp()
{
    if (!send(QStringLiteral("ATH")) || !wait(false)) {
        status(failedText);
        return HangUpResult::PortError;
    }
    if (!m_reply.contains(QLatin1StringView("\r\n"))) {
        // The modem said nothing: the line may still be up, so the port stays open.
        status(failedText);
        return HangUpResult::NoAnswer;
    }
    closeModemPort();
    status(QStringLiteral("Zavěšeno !"));
    return HangUpResult::HungUp;
}
