#include "platform/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// Only these are handed to the desktop as addresses; anything else is taken as a
// file name, so that a text from a message or a list file cannot pick a handler.
bool isAddress(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^(https?|mailto|file):"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(text).hasMatch();
}

int checkLocalFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.absoluteDir().exists() ? kOpenFileNotFound : kOpenPathNotFound;
    if (!info.isReadable())
        return kOpenAccessDenied;
    return kOpenSucceeded;
}

} // namespace

int openWithAssociation(const QString &fileOrUrl)
{
    const QString text = fileOrUrl.trimmed();
    if (text.isEmpty())
        return kOpenFileNotFound;
    QUrl url;
    if (isAddress(text)) {
        url = QUrl(text, QUrl::TolerantMode);
        if (!url.isValid())
            return kOpenUnknownError;
        if (url.isLocalFile()) {
            if (const int check = checkLocalFile(url.toLocalFile()); check != kOpenSucceeded)
                return check;
        }
    } else {
        if (const int check = checkLocalFile(text); check != kOpenSucceeded)
            return check;
        url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? kOpenSucceeded : kOpenNoAssociation;
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

void beep()
{
    QApplication::beep();
}

bool playSound(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    for (const char *player : {"paplay", "aplay"}) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(player));
        // An absolute path cannot be mistaken for an option of the player.
        if (!exe.isEmpty())
            return QProcess::startDetached(exe, {info.absoluteFilePath()});
    }
    return false;
}

} // namespace platform
