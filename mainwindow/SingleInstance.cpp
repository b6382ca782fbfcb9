#include "mainwindow/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

SingleInstance::SingleInstance(const QString &lockPath) : m_lock(lockPath)
{
    // Held for the whole run: only a lock whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

QString SingleInstance::DefaultLockPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("telkavo.lock"));
    // The temporary folder is shared by all users, so the name carries ours.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("telkavo-%1.lock").arg(getuid()));
}

bool SingleInstance::OtherCopyRunning()
{
    if (m_lock.isLocked())
        return false;
    if (m_lock.tryLock(0))
        return false;
    if (m_lock.error() != QLockFile::LockFailedError)
        return false;
    // A lock file that names no process (cut short by a crash while it was written) would
    // otherwise hold for ever, since only a dead owner makes a lock stale here.
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!m_lock.getLockInfo(&pid, &hostName, &appName) || pid <= 0) {
        if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
            return false;
    }
    return true;
}
