#include "link/DebugLog.h"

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

QString logFolder;

QString folderInUse()
{
    if (!logFolder.isEmpty())
        return logFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Which arguments of a command carry a code: +CPIN all, +CPWD all after the facility,
// +CLCK the third (facility, mode, password, class).
bool isCodeArgument(int command, int index)
{
    switch (command) {
    case 0:
        return true;
    case 1:
        return index >= 1;
    default:
        return index == 2;
    }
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
    logFolder = folder;
}

QString debugLogPath()
{
    return QDir(folderInUse()).filePath(QStringLiteral("debug.txt"));
}

QString MaskSecretCodes(const QString &text)
{
    static const QLatin1StringView commands[] = {QLatin1StringView("+CPIN="), QLatin1StringView("+CPWD="),
                                                 QLatin1StringView("+CLCK=")};
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype found = -1;
        int which = -1;
        for (int c = 0; c < 3; ++c) {
            const qsizetype at = text.indexOf(commands[c], pos, Qt::CaseInsensitive);
            if (at >= 0 && (found < 0 || at < found)) {
                found = at;
                which = c;
            }
        }
        if (found < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        qsizetype p = found + commands[which].size();
        out += QStringView(text).mid(pos, p - pos);
        // Arguments run to the end of the line or to a ';' that starts the next command.
        int index = 0;
        bool quoted = false;
        QString argument;
        for (;; ++p) {
            const bool atEnd =
                p >= text.size() || text.at(p) == QLatin1Char('\r') || text.at(p) == QLatin1Char('\n');
            const QChar ch = atEnd ? QChar() : text.at(p);
            if (atEnd || (!quoted && (ch == QLatin1Char(',') || ch == QLatin1Char(';')))) {
                out += isCodeArgument(which, index) ? maskedArgument(argument) : argument;
                argument.clear();
                if (atEnd || ch == QLatin1Char(';'))
                    break;
                out += ch;
                ++index;
                continue;
            }
            if (ch == QLatin1Char('"'))
                quoted = !quoted;
            argument += ch;
        }
        pos = p;
    }
    return out;
}

bool AppendDebugLog(const QString &command, const QString &reply, int *errorNumber, QString *errorText)
{
    const QString lines = QStringLiteral("Command : ") + MaskSecretCodes(command) + QStringLiteral("\r\n") +
                          QStringLiteral("Result  : ") + MaskSecretCodes(reply) + QStringLiteral("\r\n");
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
    if (failure == 0)
        return true;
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
