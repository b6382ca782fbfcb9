#include "link/DebugLog.h"

#include "link/PhoneSession.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PhoneSession::DebugLogState &logState()
{
    return ProgramSession().debugLogState();
}

QString folderInUse()
{
    if (!logState().folder.isEmpty())
        return logState().folder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

enum class CodeArguments { All, AfterFacility, Third };

struct CodeCommand
{
    QLatin1StringView name;
    CodeArguments arguments;
};

// The commands that carry codes, and which of their arguments do.
// The name is followed by "=", blanks allowed between (a phone takes "AT+CPIN = ...").
const CodeCommand codeCommands[] = {
    {QLatin1StringView("+CPIN"), CodeArguments::All},
    {QLatin1StringView("+CPIN2"), CodeArguments::All},
    {QLatin1StringView("+CPWD"), CodeArguments::AfterFacility},
    {QLatin1StringView("^SPWD"), CodeArguments::AfterFacility},
    {QLatin1StringView("+CLCK"), CodeArguments::Third},
};

// The first place from pos where the command's name, blanks and "=" stand; its length
// through the "=" in *length.
qsizetype findCodeCommand(const QString &text, qsizetype pos, QLatin1StringView name, qsizetype *length)
{
    for (qsizetype at = text.indexOf(name, pos, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        qsizetype after = at + name.size();
        while (after < text.size() && text.at(after) == QLatin1Char(' '))
            ++after;
        if (after < text.size() && text.at(after) == QLatin1Char('=')) {
            *length = after + 1 - at;
            return at;
        }
    }
    return -1;
}

// The MMI service codes that change or unblock a PIN: **04* (PIN), **042* (PIN2),
// **05* (PUK), **052* (PUK2).
const QLatin1StringView mmiCodes[] = {QLatin1StringView("**042*"), QLatin1StringView("**052*"),
                                      QLatin1StringView("**04*"), QLatin1StringView("**05*")};

bool isCodeArgument(CodeArguments arguments, int index)
{
    switch (arguments) {
    case CodeArguments::All:
        return true;
    case CodeArguments::AfterFacility:
        return index >= 1;
    case CodeArguments::Third:
        break;
    }
    return index == 2;
}

bool endsLine(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

// Masks one argument, keeping the blanks around it and its quotes.
QString maskedArgument(const QString &argument)
{
    qsizetype begin = 0;
    qsizetype end = argument.size();
    while (begin < end && argument.at(begin).isSpace())
        ++begin;
    while (end > begin && argument.at(end - 1).isSpace())
        --end;
    // Nothing to hide in an empty code.
    if (begin == end || argument.mid(begin, end - begin) == QLatin1String("\"\""))
        return argument;
    QString core = QStringLiteral("****");
    if (argument.at(begin) == QLatin1Char('"')) {
        const bool closed = end - begin > 1 && argument.at(end - 1) == QLatin1Char('"');
        core = QLatin1Char('"') + core + (closed ? QStringLiteral("\"") : QString());
    }
    return argument.left(begin) + core + argument.mid(end);
}

// Opens debug.txt for writing, created with owner-only rights; returns -1 and sets errno on failure.
int openLog(int extraFlags)
{
    const QString folder = folderInUse();
    if (folder.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("debug.txt")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0600);
    // A log that already existed (copied back, made by hand) keeps whatever rights it had;
    // it holds numbers and message texts, so it is narrowed to its owner before any write.
    if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

void setDebugLogFolder(const QString &folder)
{
    logState().folder = folder;
    logState().echoTailPending = false; // another log: nothing of its entries is pending
}

QString debugLogPath()
{
    return QDir(folderInUse()).filePath(QStringLiteral("debug.txt"));
}

namespace {

// Masks the arguments of a code command starting at `p` (after its "="); returns where
// they end: the end of the line or a ";" that starts the next command.
qsizetype maskArguments(const QString &text, qsizetype p, CodeArguments arguments, QString &out)
{
    int index = 0;
    bool quoted = false;
    QString argument;
    for (;; ++p) {
        const bool atEnd = p >= text.size() || endsLine(text.at(p));
        const QChar ch = atEnd ? QChar() : text.at(p);
        if (atEnd || (!quoted && (ch == QLatin1Char(',') || ch == QLatin1Char(';')))) {
            out += isCodeArgument(arguments, index) ? maskedArgument(argument) : argument;
            argument.clear();
            if (atEnd || ch == QLatin1Char(';'))
                return p;
            out += ch;
            ++index;
            continue;
        }
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        argument += ch;
    }
}

// Masks an MMI code's fields from `p` (after its service code) up to its "#", the end of
// the line, a ";" or a quote; returns where the fields end.
qsizetype maskMmiFields(const QString &text, qsizetype p, QString &out)
{
    qsizetype end = p;
    while (end < text.size() && !endsLine(text.at(end)) && text.at(end) != QLatin1Char('#') &&
           text.at(end) != QLatin1Char(';') && text.at(end) != QLatin1Char('"'))
        ++end;
    if (end > p)
        out += QStringLiteral("****");
    return end;
}

// The command and reply of an entry after one whose echo was cut: the first line of
// whatever comes first is the rest of that echo, unless it is this command's own echo.
void maskEchoTail(DebugLogEntry &entry)
{
    QString &text = entry.discarded.isEmpty() ? entry.reply : entry.discarded;
    if (text.isEmpty())
        return;
    if (&text == &entry.reply && !entry.command.isEmpty() &&
        text.startsWith(entry.command, Qt::CaseInsensitive))
        return;
    qsizetype end = 0;
    while (end < text.size() && !endsLine(text.at(end)))
        ++end;
    if (end > 0)
        text = QStringLiteral("****") + text.mid(end);
}

} // namespace

QString MaskSecretCodes(const QString &text)
{
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype found = -1;
        qsizetype length = 0;
        const CodeCommand *command = nullptr;
        for (const CodeCommand &c : codeCommands) {
            qsizetype commandLength = 0;
            const qsizetype at = findCodeCommand(text, pos, c.name, &commandLength);
            if (at >= 0 && (found < 0 || at < found)) {
                found = at;
                length = commandLength;
                command = &c;
            }
        }
        for (const QLatin1StringView mmi : mmiCodes) {
            const qsizetype at = text.indexOf(mmi, pos);
            if (at >= 0 && (found < 0 || at < found)) {
                found = at;
                length = mmi.size();
                command = nullptr;
            }
        }
        if (found < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        const qsizetype p = found + length;
        out += QStringView(text).mid(pos, p - pos);
        pos = command ? maskArguments(text, p, command->arguments, out) : maskMmiFields(text, p, out);
    }
    return out;
}

bool AppendDebugLog(const DebugLogEntry &original, int *errorNumber, QString *errorText)
{
    DebugLogEntry entry = original;
    if (logState().echoTailPending)
        maskEchoTail(entry);
    const QString maskedCommand = MaskSecretCodes(entry.command);
    const bool tailFollows = maskedCommand != entry.command &&
                             !entry.reply.contains(entry.command + QLatin1Char('\r'), Qt::CaseInsensitive);

    QString lines;
    if (!entry.discarded.isEmpty())
        lines += QStringLiteral("Discarded : ") + MaskSecretCodes(entry.discarded) + QStringLiteral("\r\n");
    lines += QStringLiteral("Command : ") + maskedCommand + QStringLiteral("\r\n") +
             QStringLiteral("Result  : ") + MaskSecretCodes(entry.reply) + QStringLiteral("\r\n");
    int failure = 0;
    const int fd = openLog(O_APPEND);
    if (fd < 0) {
        failure = errno;
    } else {
        if (!writeAll(fd, platform::toCodePage(lines)))
            failure = errno;
        if (::close(fd) != 0 && failure == 0)
            failure = errno;
    }
    if (failure == 0) {
        logState().echoTailPending = tailFollows;
        return true;
    }
    if (errorNumber)
        *errorNumber = failure;
    if (errorText)
        *errorText = QString::fromLocal8Bit(std::strerror(failure)) + QStringLiteral(" (") + debugLogPath() +
                     QLatin1Char(')');
    return false;
}

bool EmptyDebugLog()
{
    const int fd = openLog(O_TRUNC);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}
