/*
 * Connects a PhoneCore to a pseudo terminal and lets text lines steer both while they run. Bytes
 * read from the terminal go to the core; its replies pass through holdBack, which may keep a part,
 * then wait in a queue until pump writes them at the set delay and speed. Control lines change
 * settings of the core or of this server, or put bytes into the same queue. Nothing moves before
 * open has succeeded, and after hangUp output is dropped. The queue and the held bytes are shared
 * without locks, so all calls belong on the thread of the Qt event loop.
 */
#include "PtyServer.h"

#include "Commands.h"
#include "EscapedText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

#include <QHash>

namespace phonesim {

// The clock gives the time base for every "not before" time in the queue, so it has to run before
// any output is queued. The pump timer gets its interval here but starts only when output is left
// waiting.
PtyServer::PtyServer(PhoneCore &core, QObject *parent) : QObject(parent), m_core(core)
{
    m_clock.start();
    m_pumpTimer.setInterval(2);
    connect(&m_pumpTimer, &QTimer::timeout, this, &PtyServer::pump);
}

PtyServer::~PtyServer()
{
    hangUp();
}

// On failure the reason comes from errno and no member has been changed, so the server stays
// closed.
bool PtyServer::open(QString *why)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The line discipline must pass bytes untouched: the phone itself echoes.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // The master was just made non-blocking, and both directions rely on it: the loop in
    // readMaster ends when a read finds nothing, and pump gets an error instead of hanging when
    // the buffer is full.
    m_master = master;
    // Keeping our own slave descriptor open means that the terminal still has a user when the PC
    // program closes its side. Without it, Linux would report an error on the master each time the
    // last program left.
    m_slaveKeeper = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyServer::readMaster);
    return true;
}

// Reads until nothing is left, feeding each block to the core at once; a command split over two
// blocks is put together there, not here.
void PtyServer::readMaster()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            // The delay counts from the arrival of the block, so all replies to one block become
            // due together and leave in order.
            const qint64 when = m_clock.elapsed() + m_delayMs;
            for (const QByteArray &reply : m_core.feed(QByteArray(buf, n)))
                queueOutput(holdBack(reply), when);
            // Fetched after each feed, since the core keeps only one late answer. The timer cannot
            // be called back once started, so the generation stored with the bytes is compared
            // when it fires: a cancel in between has raised the core's counter and the bytes are
            // dropped. The silence fault is also tested at that moment, not when the dial came in.
            // Late bytes do not pass through holdBack.
            if (const std::optional<PhoneCore::Later> later = m_core.takeLater()) {
                QTimer::singleShot(later->delayMs + m_delayMs, this, [this, later = *later] {
                    if (m_core.laterStillWanted(later) && m_core.fault() != Fault::Silence)
                        queueOutput(later.bytes, m_clock.elapsed());
                });
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            // Nobody on the other side any more; stop watching until someone opens it again.
            m_readNotifier->setEnabled(false);
            // A closed terminal would keep waking the notifier, so it rests for 50 ms and then
            // tries again. hangUp may have run meanwhile, hence the test of both members; with
            // this object as context the timer does nothing once the server is gone.
            QTimer::singleShot(50, this, [this] {
                if (m_readNotifier && m_master >= 0)
                    m_readNotifier->setEnabled(true);
            });
        }
        return;
    }
}

// Returns the part to send now and keeps the rest for the "release" control line. A hold is used
// up by the first reply it cuts; replies that do not match pass whole and leave it armed. An empty
// prefix matches every command, otherwise the last line received must start with it, compared in
// upper case.
QByteArray PtyServer::holdBack(const QByteArray &reply)
{
    if (!m_holdNext)
        return reply;
    if (!m_holdPrefix.isEmpty() &&
        (m_core.received().isEmpty() || !m_core.received().last().toUpper().startsWith(m_holdPrefix)))
        return reply;
    qsizetype start = 0;
    if (m_holdBytes >= 0) {
        // A count beyond the reply is cut to its length: stalling after 50 bytes of a 10-byte
        // reply sends it all and keeps nothing.
        start = qMin<qsizetype>(m_holdBytes, reply.size());
    } else {
        // A reply that does not end a line, such as a data prompt, has no final result to keep
        // back. Otherwise the search starts 3 bytes before the end to skip the closing CR LF. For
        // "12\r\n\r\nOK\r\n", 10 bytes long, it starts at 7 and finds 4, so "12\r\n" goes out and
        // "\r\nOK\r\n" is kept. If no earlier CR LF is found, the whole reply is kept.
        if (!reply.endsWith("\r\n"))
            return reply;
        // The final result is the last line, with the CR LF before it.
        start = qMax<qsizetype>(0, reply.lastIndexOf("\r\n", reply.size() - 3));
    }
    m_holdNext = false;
    m_held = reply.mid(start);
    return reply.left(start);
}

// Tries to write at once, so output that is due does not wait for a tick; the timer runs only for
// what is left over.
void PtyServer::queueOutput(const QByteArray &bytes, qint64 notBefore)
{
    if (m_master < 0 || bytes.isEmpty())
        return;
    if (m_queue.empty())
        m_pacedBytes = -1; // the next byte starts a fresh paced burst
    m_queue.push_back({bytes, notBefore});
    pump();
    if (!m_queue.empty())
        m_pumpTimer.start();
}

// Writes strictly in queue order: a chunk that is not due yet also holds up those behind it, even
// if their time has come. Runs both from the timer and straight from queueOutput.
void PtyServer::pump()
{
    while (!m_queue.empty() && m_master >= 0) {
        Chunk &front = m_queue.front();
        const qint64 now = m_clock.elapsed();
        // The burst is reset while waiting, so that idle time does not build up an allowance that
        // would later let many bytes out at once.
        if (front.notBefore > now) {
            m_pacedBytes = -1;
            break;
        }
        qsizetype budget = front.bytes.size();
        // A baud of 0 means no pacing, and the whole chunk is offered to the terminal in one
        // write.
        if (m_baud > 0) {
            if (m_pacedBytes < 0) {
                m_paceStart = now;
                m_pacedBytes = 0;
            }
            // 10 bits a byte: start bit, 8 data bits, stop bit. One byte may go at once.
            const qint64 allowed = 1 + (now - m_paceStart) * m_baud / 10000 - m_pacedBytes;
            // The allowance counts from the start of the burst, so late ticks cause no drift. At
            // 9600 baud and 10 ms it is 1 + 10 * 9600 / 10000 = 10 bytes in integer arithmetic,
            // less those already sent. When it comes to 0, the next tick tries again.
            budget = qMin<qint64>(budget, allowed);
            if (budget <= 0)
                break;
        }
        const ssize_t n = ::write(m_master, front.bytes.constData(), size_t(budget));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break; // the pty buffer is full: try again on the next tick
        }
        if (m_baud > 0)
            m_pacedBytes += n;
        // A write may take fewer bytes than offered; the rest stays at the front for the next
        // round.
        front.bytes.remove(0, n);
        if (front.bytes.isEmpty())
            m_queue.pop_front();
    }
    if (m_queue.empty())
        m_pumpTimer.stop();
}

// The notifier goes before the descriptor it watches is closed. A second call does no harm, as the
// pointer is null and the descriptors are -1 by then; the destructor relies on this after a "fault
// hangup".
void PtyServer::hangUp()
{
    m_pumpTimer.stop();
    m_queue.clear();
    delete m_readNotifier;
    m_readNotifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    m_master = -1;
    m_slaveKeeper = -1;
}

// Runs one control line and returns its answer: a single "ok" or "error ..." line, except for log,
// which returns a list closed by "end". Keywords are matched in lower case only.
QStringList PtyServer::control(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && line.at(start).isSpace())
        ++start;
    const QString body = line.mid(start);
    const qsizetype space = body.indexOf(u' ');
    const QString word = space < 0 ? body.trimmed() : body.left(space);
    // Escaped text keeps its blanks: only the one blank after the keyword separates.
    const QString rest = space < 0 ? QString() : body.mid(space + 1);
    // The trimmed form serves all branches but the escaped bytes, where a blank counts:
    // "unsolicited  RING" with two blanks sends " RING".
    const QString arg = rest.trimmed();
    const QString ok = QStringLiteral("ok");

    if (word == u"fault") {
        if (arg == u"none")
            m_core.setFault(Fault::None);
        else if (arg == u"silence")
            m_core.setFault(Fault::Silence);
        else if (arg == u"garbage")
            m_core.setFault(Fault::Garbage);
        else if (arg == u"cut")
            m_core.setFault(Fault::Cut);
        else if (arg == u"hangup")
            hangUp();
        else
            return {QStringLiteral("error unknown fault ") + arg};
        return {ok};
    }
    if (word == u"unsolicited" || word == u"inside") {
        QByteArray bytes;
        QString why;
        if (!unescapeBytes(rest, &bytes, &why))
            return {QStringLiteral("error ") + why};
        // Inside bytes wait in the core for its next reply. Unsolicited ones go out now, without
        // the reply delay and whatever fault is set.
        if (word == u"inside")
            m_core.setInside(bytes);
        else
            queueOutput(bytes, m_clock.elapsed());
        return {ok};
    }
    if (word == u"baud" || word == u"delay") {
        bool good = false;
        const int v = arg.toInt(&good);
        if (!good || v < 0)
            return {QStringLiteral("error not a number: ") + arg};
        // A new speed also applies to bytes already in the queue, because pump reads it on every
        // run. A new delay affects only input read from now on, as queued chunks carry their time
        // with them.
        if (word == u"baud")
            m_baud = v;
        else
            m_delayMs = v;
        return {ok};
    }
    if (word == u"echo") {
        if (arg != u"on" && arg != u"off")
            return {QStringLiteral("error echo on or off")};
        m_core.setEcho(arg == u"on");
        return {ok};
    }
    if (word == u"incoming") {
        // "incoming call <number>" rings; "incoming sms <memory> <hex PDU>" delivers a message.
        const QStringList parts = arg.split(u' ', Qt::SkipEmptyParts);
        QString why;
        std::optional<QByteArray> bytes;
        if (parts.size() == 2 && parts.at(0) == u"call") {
            bytes = m_core.incomingCall(parts.at(1), &why);
        } else if (parts.size() == 3 && parts.at(0) == u"sms") {
            const QByteArray hex = parts.at(2).toLatin1();
            const QByteArray pdu = QByteArray::fromHex(hex);
            // fromHex skips what it cannot read, so converting back shows a stray character or an
            // odd number of digits: "ABC" comes back as "0ABC" and is refused.
            if (pdu.toHex().toUpper() != hex.toUpper())
                return {QStringLiteral("error the PDU must be hexadecimal")};
            bytes = m_core.incomingSms(parts.at(1).toUpper(), pdu, &why);
        } else {
            return {QStringLiteral("error incoming call <number> or incoming sms <memory> <PDU>")};
        }
        if (!bytes)
            return {QStringLiteral("error ") + why};
        // Under the silence fault the event has still happened in the core; only its bytes are not
        // sent, and the control line answers ok.
        if (m_core.fault() != Fault::Silence)
            queueOutput(*bytes, m_clock.elapsed());
        return {ok};
    }
    if (word == u"refuse") {
        // "refuse cmgd on|off": the phone keeps its messages and says so.
        if (arg == u"cmgd on" || arg == u"cmgd off") {
            // Has to be tested before the general form below, which would take "cmgd on" for a
            // command with the count "on" and report an error.
            m_core.refuseDelete = arg == u"cmgd on";
            return {ok};
        }
        // "refuse cmgs to <number>", "refuse cmgs next <n>", "refuse cmgs off": the data part
        // of AT+CMGS, by number or by count.
        const QStringList cmgs = arg.split(u' ', Qt::SkipEmptyParts);
        // Whatever starts with cmgs is settled in this block and never reaches the general
        // refusals. The number and the countdown are separate settings, so both can be armed
        // together; "off" clears the two.
        if (cmgs.value(0) == u"cmgs") {
            const QStringList &parts = cmgs;
            if (parts.size() == 2 && parts.at(0) == u"cmgs" && parts.at(1) == u"off") {
                m_core.refuseSendTo.clear();
                m_core.refuseSendCountdown = 0;
                return {ok};
            }
            if (parts.size() == 3 && parts.at(0) == u"cmgs" && parts.at(1) == u"to") {
                m_core.refuseSendTo = parts.at(2);
                return {ok};
            }
            bool isNumber = false;
            const int n = parts.value(2).toInt(&isNumber);
            if (parts.size() == 3 && parts.at(0) == u"cmgs" && parts.at(1) == u"next" && isNumber && n > 0) {
                m_core.refuseSendCountdown = n;
                return {ok};
            }
            return {QStringLiteral("error refuse cmgs to <number>|next <n>|off")};
        }
        // "refuse +CVIB=" answers that command with ERROR from now on ("refuse AT 2": the
        // next two bare "AT"); "refuse none" ends every refusal.
        if (arg.isEmpty())
            return {QStringLiteral("error refuse <command> or refuse none")};
        const QStringList parts = arg.split(u' ', Qt::SkipEmptyParts);
        // Without a second word the count is -1, which refuses until cleared. toInt resets the
        // flag when the word is no number, so "AT 2" gives 2, while "AT x" and "AT 0" are errors.
        bool counted = parts.size() == 2;
        const int times = counted ? parts.at(1).toInt(&counted) : -1;
        if (parts.size() > 2 || (parts.size() == 2 && (!counted || times < 1)))
            return {QStringLiteral("error refuse <command> [<times>]")};
        if (parts.at(0) == u"none")
            m_core.clearRefusals();
        else
            m_core.refuse(parts.at(0).toLatin1(), times);
        return {ok};
    }
    if (word == u"object") {
        // An empty text from the helper means success; anything else is the reason passed on after
        // "error".
        const QString why = objectControlLine(m_core, arg);
        return {why.isEmpty() ? ok : QStringLiteral("error ") + why};
    }
    if (word == u"cells" || word == u"signal") {
        // The keyword is passed along because one helper serves both cells and signal.
        const QString why = cellControlLine(m_core, word, arg);
        return {why.isEmpty() ? ok : QStringLiteral("error ") + why};
    }
    if (word == u"phonebook") {
        // "phonebook free default|ok|empty|error", "phonebook write ok|error|echo".
        const QStringList parts = arg.split(u' ', Qt::SkipEmptyParts);
        const QByteArray value = parts.value(1).toLatin1();
        if (parts.size() == 2 && parts.at(0) == u"free" &&
            (value == "default" || value == "ok" || value == "empty" || value == "error")) {
            m_core.phoneBookFreeAnswer = value;
            return {ok};
        }
        if (parts.size() == 2 && parts.at(0) == u"write" &&
            (value == "ok" || value == "error" || value == "echo")) {
            m_core.phoneBookWriteAnswer = value;
            return {ok};
        }
        return {
            QStringLiteral("error phonebook free default|ok|empty|error, or phonebook write ok|error|echo")};
    }
    if (word == u"sms") {
        // "sms free cms|error": how AT+CMGR answers a free position.
        if (arg != u"free cms" && arg != u"free error")
            return {QStringLiteral("error sms free cms|error")};
        // Cuts off the five characters of "free ", which leaves "cms" or "error".
        m_core.smsFreeAnswer = arg.mid(5).toLatin1();
        return {ok};
    }
    if (word == u"calls") {
        // "calls clear ok|error": how AT^SDLD answers.
        const QStringList parts = arg.split(u' ', Qt::SkipEmptyParts);
        const QByteArray value = parts.value(1).toLatin1();
        if (parts.size() == 2 && parts.at(0) == u"clear" && (value == "ok" || value == "error")) {
            m_core.clearDialledAnswer = value;
            return {ok};
        }
        return {QStringLiteral("error calls clear ok|error")};
    }
    if (word == u"dial") {
        // "dial <how> [ms]": how the following dials of the modem end, and when.
        static const QHash<QString, QByteArray> endings = {
            {QStringLiteral("ok"), "OK"},
            {QStringLiteral("connect"), "CONNECT"},
            {QStringLiteral("busy"), "BUSY"},
            {QStringLiteral("nocarrier"), "NO CARRIER"},
            {QStringLiteral("nodialtone"), "NO DIALTONE"},
            {QStringLiteral("noanswer"), "NO ANSWER"},
            {QStringLiteral("nothing"), QByteArray()},
        };
        const QStringList parts = arg.split(u' ', Qt::SkipEmptyParts);
        // The ending is looked up in lower case, so its spelling may vary. An empty ending in the
        // table stands for a dial that gets no answer.
        if (parts.isEmpty() || parts.size() > 2 || !endings.contains(parts.at(0).toLower()))
            return {QStringLiteral("error dial ok|connect|busy|nocarrier|nodialtone|noanswer|nothing [ms]")};
        // Leaving out the time sets it to 0 and does not keep the earlier one: "dial busy" after
        // "dial ok 500" answers without delay.
        int delay = 0;
        if (parts.size() == 2) {
            bool good = false;
            delay = parts.at(1).toInt(&good);
            if (!good || delay < 0)
                return {QStringLiteral("error not a number: ") + parts.at(1)};
        }
        m_core.dialEnding = endings.value(parts.at(0).toLower());
        m_core.dialDelayMs = delay;
        return {ok};
    }
    if (word == u"hold") {
        m_holdNext = true;
        // A count of -1 makes holdBack cut before the final result line instead of after a number
        // of bytes.
        m_holdBytes = -1;
        m_holdPrefix = arg.toUpper().toLatin1();
        return {ok};
    }
    if (word == u"stall") {
        // "stall <bytes> [<prefix>]": as hold, but the reply stops after that many bytes.
        const qsizetype gap = arg.indexOf(u' ');
        bool good = false;
        // Without a blank the gap is -1, and left then returns the whole text, so "stall 5" reads
        // as 5 with no prefix.
        const int bytes = arg.left(gap).toInt(&good);
        if (!good || bytes < 0)
            return {QStringLiteral("error stall <bytes> [<prefix>]")};
        m_holdNext = true;
        m_holdBytes = bytes;
        m_holdPrefix = gap < 0 ? QByteArray() : arg.mid(gap + 1).trimmed().toUpper().toLatin1();
        return {ok};
    }
    if (word == u"release") {
        // Also disarms a hold that no reply has met yet. The kept bytes are taken out as they are
        // queued, so a second release sends nothing.
        m_holdNext = false;
        queueOutput(std::exchange(m_held, {}), m_clock.elapsed());
        return {ok};
    }
    if (word == u"log") {
        QStringList out;
        // Escaping keeps control characters such as Ctrl-Z from breaking the line-based answer.
        // The record itself is not cleared by reading it.
        for (const QByteArray &cmd : m_core.received())
            out.append(escapeBytes(cmd));
        out.append(QStringLiteral("end"));
        return out;
    }
    if (word == u"quit") {
        // Only sets a flag, so the answer to this line is still returned to the caller.
        m_quit = true;
        return {ok};
    }
    return {QStringLiteral("error unknown control ") + word};
}

} // namespace phonesim
