/*
 * Swaps three pieces of process-wide state for the test's own (the settings folder, XDG_DATA_DIRS
 * and the secret store) and puts back what it found on destruction. Objects that overlap must go
 * in reverse order of creation, or the later one reinstalls the folder and store of one already
 * destroyed.
 */
#include "support/FreshSettings.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

FreshSettings::FreshSettings() : m_previous(platform::SettingsStore::folder())
{
    if (!m_dir.isValid())
        qFatal("FreshSettings: cannot create a temporary folder");
    platform::SettingsStore::setFolder(m_dir.path());
    // qgetenv gives an empty array for an unset variable and for an empty one, so this flag tells
    // the destructor whether to restore or unset it.
    m_hadDataDirs = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    m_previousDataDirs = qgetenv("XDG_DATA_DIRS");
    // The system's folders stay behind it (the MIME database, icon themes).
    const QByteArray system = m_hadDataDirs && !m_previousDataDirs.isEmpty()
                                  ? m_previousDataDirs
                                  : QByteArray("/usr/local/share:/usr/share");
    qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("data")).toLocal8Bit() + ':' + system);
    m_previousSecrets = &platform::secretStore();
    platform::setSecretStore(&m_secrets);
}

FreshSettings::~FreshSettings()
{
    // Leave whatever the test wrote in the temporary folder, not in the user's store.
    platform::SettingsStore::instance().flush();
    platform::SettingsStore::setFolder(m_previous);
    if (m_hadDataDirs)
        qputenv("XDG_DATA_DIRS", m_previousDataDirs);
    else
        qunsetenv("XDG_DATA_DIRS");
    platform::setSecretStore(m_previousSecrets);
}

QString FreshSettings::dataFolder() const
{
    const QString mine = m_dir.filePath(QStringLiteral("data"));
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        // With /tmp/t as the temporary folder, the match is the entry Qt derives from /tmp/t/data
        // in XDG_DATA_DIRS; per-user and system entries are passed over.
        if (folder.startsWith(mine)) {
            QDir().mkpath(folder);
            return folder;
        }
    }
    qFatal("FreshSettings: the data folder is not among the program's data folders");
}

QString FreshSettings::filePath() const
{
    return m_dir.filePath(QStringLiteral("settings.ini"));
}

void FreshSettings::reload()
{
    // Pending writes must reach the file first, or rereading it would miss them.
    platform::SettingsStore::instance().flush();
    platform::SettingsStore::setFolder(m_dir.path());
}
