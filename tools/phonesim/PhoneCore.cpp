/*
 * Plays the phone's end of the serial line: bytes go in through feed and the replies come out.
 * feed collects a command line up to CR, or, after a prompt, data up to Ctrl-Z. A line goes
 * through handleLine to runCommands, which calls the registered handlers and joins their results
 * into one answer. A handler that prompts must also call expectData, as that function then
 * receives the data. Replies are put together in compose, where the simulated fault takes effect.
 */
#include "PhoneCore.h"

#include <QRandomGenerator>

namespace phonesim {

namespace {

constexpr char kCtrlZ = 0x1a;
constexpr char kEsc = 0x1b;
constexpr qsizetype kMaxLine = 8192;       // a real phone drops a line this long
constexpr qsizetype kMaxData = 256 * 1024; // and gives up on a data part that never ends

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Values below 0x80 map to 0x80-0xFF and the other eight to 1-8, so 0x85 becomes 6. The length
// follows the real reply, but is at least 8.
QByteArray garbageLike(qsizetype length)
{
    // Bytes no text parser can mistake for a result: no CR, LF or printable ASCII.
    QByteArray out(qMax<qsizetype>(length, 8), '\0');
    auto *random = QRandomGenerator::global();
    for (char &c : out) {
        const quint32 v = random->bounded(0x80 + 8);
        c = char(v < 0x80 ? 0x80 + v : 1 + (v - 0x80));
    }
    return out;
}

// Used only when the PC asked for error texts (cmee 2). A code that is not listed is reported as
// "unknown", so a handler with a new code needs a line here.
const char *cmeText(int code)
{
    switch (code) {
    case 3:
        return "operation not allowed";
    case 4:
        return "operation not supported";
    case 17:
        return "SIM PIN2 required";
    case 20:
        return "memory full";
    case 21:
        return "invalid index";
    case 22:
        return "not found";
    case 24:
        return "text string too long";
    case 26:
        return "dial string too long";
    case 27:
        return "invalid characters in dial string";
    default:
        return "unknown";
    }
}

} // namespace

PhoneCore::PhoneCore(PhoneState state) : m_state(std::move(state))
{
    // The family is read from m_state, as the parameter has been moved from by now.
    if (m_state.family == Family::Sagem)
        cmgf = 1;
    registerStandardCommands(*this);
}

void PhoneCore::setHandler(const QByteArray &name, Handler handler)
{
    m_handlers.insert(name.toUpper(), std::move(handler));
}

// Holds one handler at a time, for one data part. runCommands drops it again unless the line ends
// with a prompt.
void PhoneCore::expectData(DataHandler handler)
{
    m_dataHandler = std::move(handler);
}

// A leading "AT" is cut off, so "AT" alone leaves an empty pattern, which refuses the bare AT. A
// count of 0 or less never runs out.
void PhoneCore::refuse(const QByteArray &pattern, int times)
{
    QByteArray p = pattern.trimmed().toUpper();
    if (p.startsWith("AT"))
        p.remove(0, 2);
    m_refused.append({p, times});
}

bool PhoneCore::refuses(const QByteArray &name, AtCommand::Kind kind, const QByteArray &args)
{
    // Indexed by the command's kind, so the order must follow the enum's.
    static const char *const suffixes[] = {"", "=", "?", "=?"};
    const QByteArray asked = name + suffixes[kind];
    const QByteArray withArgs = kind == AtCommand::Set ? asked + args.trimmed().toUpper() : QByteArray();
    for (qsizetype i = 0; i < m_refused.size(); ++i) {
        Refusal &r = m_refused[i];
        // "+CPBW" matches every form, "+CPBW=" only setting, and "+CPBW=1" only with those
        // arguments. The isEmpty() test keeps an empty pattern, meant for the bare AT, from
        // matching commands that have no arguments to compare.
        if (r.pattern != name && r.pattern != asked && (withArgs.isEmpty() || r.pattern != withArgs))
            continue;
        // Each match uses up one refusal, so a count of 2 refuses twice and then disappears. r is
        // dead after removeAt.
        if (r.times > 0 && --r.times == 0)
            m_refused.removeAt(i);
        return true;
    }
    return false;
}

// With cmee 0 the code is dropped and a plain ERROR goes out; formatResult chooses between number
// and text.
AtResult PhoneCore::cmeError(int code) const
{
    if (cmee == 0)
        return AtResult::error();
    return AtResult::cme(code);
}

QByteArray PhoneCore::feedAll(const QByteArray &bytes)
{
    return feed(bytes).join();
}

// The state lives in members, so a command may arrive in pieces over several calls, or several in
// one call. Each finished line or data part adds one reply, unless that reply is empty.
QList<QByteArray> PhoneCore::feed(const QByteArray &bytes)
{
    QList<QByteArray> replies;
    for (const char c : bytes) {
        QByteArray reply;
        bool done = false;
        if (m_inData) {
            if (c == kCtrlZ) {
                m_inData = false;
                m_received.append(m_buffer + kCtrlZ);
                const QByteArray data = std::exchange(m_buffer, {});
                reply = handleData(data);
                done = true;
            } else if (c == kEsc) {
                // Esc cancels the data part: the text is dropped, its handler is never called, and
                // the phone answers OK.
                m_inData = false;
                m_received.append(m_buffer + kEsc);
                m_buffer.clear();
                m_dataHandler = nullptr;
                // compose would return nothing under Silence too, but it would also empty
                // m_inside.
                if (m_fault != Fault::Silence)
                    reply = compose({}, formatResult(AtResult::ok()));
                done = true;
            } else if (cmgf == 1 || (c != '\r' && c != '\n')) {
                // A text-mode text keeps its line breaks; PDU hex has none.
                m_buffer.append(c);
                if (m_buffer.size() > kMaxData) {
                    m_inData = false;
                    m_received.append(m_buffer.left(64) + "...");
                    m_buffer.clear();
                    m_dataHandler = nullptr;
                    if (m_fault != Fault::Silence)
                        reply = compose({}, formatResult(AtResult::error()));
                    done = true;
                }
            }
        } else if (c == '\r') {
            // The buffer is emptied before the line is handled, so data after a prompt starts
            // clean. A blank line gets no reply.
            const QByteArray line = std::exchange(m_buffer, {});
            if (!line.trimmed().isEmpty()) {
                reply = handleLine(line);
                done = true;
            }
        } else if (c == '\n') {
            // A CR LF from the PC: the LF is nothing to the phone.
        } else if (c == '\b') {
            m_buffer.chop(1);
        } else {
            m_buffer.append(c);
            if (m_buffer.size() > kMaxLine)
                m_buffer.clear();
        }
        if (done && !reply.isEmpty())
            replies.append(reply);
    }
    return replies;
}

QByteArray PhoneCore::handleLine(const QByteArray &line)
{
    // Recorded before the fault is looked at, so m_received shows lines that a silent phone never
    // answers.
    m_received.append(line);
    if (m_fault == Fault::Silence)
        return {};
    const QByteArray echoed = m_echo ? line + '\r' : QByteArray();
    QByteArray trimmed = line.trimmed();
    // A Sagem takes a command ended by Ctrl-Z as well (its AT console sends them so).
    if (m_state.family == Family::Sagem && trimmed.endsWith(char(0x1a)))
        trimmed = trimmed.chopped(1).trimmed();
    if (trimmed.size() < 2 || qstrnicmp(trimmed.constData(), "AT", 2) != 0)
        return compose(echoed, {}); // not a command: a phone only echoes it
    bool prompt = false;
    // The bare AT has no command for runCommands to look up, so its refusal is checked here.
    const QByteArray answer = trimmed.size() == 2 && refuses(QByteArray(), AtCommand::Action)
                                  ? formatResult(AtResult::error())
                                  : runCommands(trimmed.mid(2), &prompt);
    // From here on feed treats the following bytes as data, even those in the same call.
    m_inData = prompt;
    const QByteArray reply = compose(echoed, answer);
    // The reply is composed first, so the command that switches the phone off still gets its
    // answer; only later input meets silence.
    if (std::exchange(switchOffAfterReply, false))
        m_fault = Fault::Silence;
    return reply;
}

QByteArray PhoneCore::handleData(const QByteArray &data)
{
    if (m_fault == Fault::Silence) {
        m_dataHandler = nullptr;
        return {};
    }
    const QByteArray echoed = m_echo ? data : QByteArray();
    // Taken out before the call, so it serves one data part only. Data without a handler gets
    // ERROR.
    DataHandler handler = std::exchange(m_dataHandler, nullptr);
    const AtResult result = handler ? handler(*this, data) : AtResult::error();
    return compose(echoed, formatResult(result));
}

QByteArray PhoneCore::compose(const QByteArray &echoed, const QByteArray &answer)
{
    // m_inside goes in front of the answer once and is emptied here whatever the fault.
    QByteArray body = std::exchange(m_inside, {}) + answer;
    switch (m_fault) {
    case Fault::Garbage:
        return garbageLike(echoed.size() + body.size());
    // An answer of just CR LF OK CR LF, 6 bytes, is cut to CR LF O. The echo stays whole.
    case Fault::Cut:
        // Half the answer, which never reaches the final result code at its end.
        return echoed + body.left(body.size() / 2);
    case Fault::Silence:
        return {};
    case Fault::None:
        break;
    }
    return echoed + body;
}

// The lines form one block and the result code another, each opened by CR LF. The prompt has no
// line end after it, as the PC goes on typing there.
QByteArray PhoneCore::formatResult(const AtResult &result) const
{
    QByteArray out;
    if (!result.lines.isEmpty()) {
        out += "\r\n";
        for (const QByteArray &line : result.lines)
            out += line + "\r\n";
    }
    switch (result.final) {
    case AtResult::Ok:
        out += "\r\nOK\r\n";
        break;
    case AtResult::Error:
        out += "\r\nERROR\r\n";
        break;
    case AtResult::CmeError:
        if (cmee == 2)
            out += "\r\n+CME ERROR: " + QByteArray(cmeText(result.code)) + "\r\n";
        else
            out += "\r\n+CME ERROR: " + QByteArray::number(result.code) + "\r\n";
        break;
    case AtResult::CmsError:
        out += "\r\n+CMS ERROR: " + QByteArray::number(result.code) + "\r\n";
        break;
    case AtResult::Prompt:
        out += "\r\n> ";
        break;
    case AtResult::Silent:
    case AtResult::Nothing:
        break;
    }
    return out;
}

// Runs the commands from left to right until one does not end in OK. Lines gathered so far are
// kept, and the whole line gets a single final result.
QByteArray PhoneCore::runCommands(const QByteArray &line, bool *prompt)
{
    // One line may chain commands: basic ones back to back (ATE0V1), extended ones
    // separated by ";" (AT+CMGF=1;+CPMS="SM").
    AtResult all = AtResult::ok();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == ';'))
            ++i;
        if (i >= n)
            break;
        AtCommand cmd;
        const char c = line[i];
        if (c == '+' || c == '^' || c == '$' || c == '*' || c == '%') {
            qsizetype j = i + 1;
            while (j < n && (isLetter(line[j]) || isDigit(line[j])))
                ++j;
            cmd.name = line.mid(i, j - i).toUpper();
            // Has to be tested before the plain "=", which would take the "?" as an argument.
            if (j + 1 < n && line[j] == '=' && line[j + 1] == '?') {
                cmd.kind = AtCommand::Test;
                j += 2;
            } else if (j < n && line[j] == '=') {
                cmd.kind = AtCommand::Set;
                qsizetype k = j + 1;
                bool quoted = false;
                // A ";" inside quotes belongs to the argument, so AT+CPBW=1,"1;2" stays one
                // command.
                while (k < n && (quoted || line[k] != ';')) {
                    if (line[k] == '"')
                        quoted = !quoted;
                    ++k;
                }
                cmd.args = line.mid(j + 1, k - j - 1);
                j = k;
            } else if (j < n && line[j] == '?') {
                cmd.kind = AtCommand::Query;
                ++j;
            }
            i = j;
        } else if (c == 'D' || c == 'd') {
            // Dialling takes the rest of the line, a ";" included, so nothing can be chained after
            // it.
            cmd.name = "D";
            cmd.args = line.mid(i + 1).trimmed();
            i = n;
        } else if (c == '&' && i + 1 < n && isLetter(line[i + 1])) {
            // Clearing bit 0x20 turns a letter into upper case, 0x66 (f) into 0x46 (F); isLetter
            // has ruled out other characters.
            cmd.name = QByteArray("&") + char(line[i + 1] & ~0x20);
            qsizetype j = i + 2;
            while (j < n && isDigit(line[j]))
                ++j;
            cmd.args = line.mid(i + 2, j - i - 2);
            i = j;
        } else if (isLetter(c)) {
            cmd.name = QByteArray(1, char(c & ~0x20));
            qsizetype j = i + 1;
            while (j < n && isDigit(line[j]))
                ++j;
            cmd.args = line.mid(i + 1, j - i - 1);
            i = j;
            // The register number stays in the arguments: ATS0=1 gives "S" with "0=1", and ATS0?
            // gives "S" with "0".
            if (cmd.name == "S" && i < n && (line[i] == '=' || line[i] == '?')) {
                cmd.kind = line[i] == '=' ? AtCommand::Set : AtCommand::Query;
                qsizetype k = i + 1;
                while (k < n && isDigit(line[k]))
                    ++k;
                if (cmd.kind == AtCommand::Set)
                    cmd.args += '=' + line.mid(i + 1, k - i - 1);
                i = k;
            }
        } else {
            return formatResult(AtResult::error());
        }

        const auto handler = m_handlers.constFind(cmd.name);
        // An unknown command is an error before refuses() is asked, so it uses up no refusal.
        const AtResult result = handler == m_handlers.constEnd() || refuses(cmd.name, cmd.kind, cmd.args)
                                    ? AtResult::error()
                                    : (*handler)(*this, cmd);
        all.lines += result.lines;
        if (result.final != AtResult::Ok) {
            all.final = result.final;
            all.code = result.code;
            if (result.final == AtResult::Prompt)
                *prompt = true;
            break;
        }
    }
    // Without a prompt no data will follow, so a handler set along the way must not wait for some
    // later data part.
    if (all.final != AtResult::Prompt)
        m_dataHandler = nullptr;
    return formatResult(all);
}

} // namespace phonesim
