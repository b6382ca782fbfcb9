#include "support/FreshSettings.h"

#include "platform/SettingsStore.h"

#include <QtTest>

FreshSettings::FreshSettings() : m_previous(platform::SettingsStore::folder())
{
    if (!m_dir.isValid())
        qFatal("FreshSettings: cannot create a temporary folder");
    platform::SettingsStore::setFolder(m_dir.path());
    m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    m_previousSecrets = &platform::secretStore();
    platform::setSecretStore(&m_secrets);
}

FreshSettings::~FreshSettings()
{
    // Leave whatever the test wrote in the temporary folder, not in the user's store.
    platform::SettingsStore::instance().flush();
    platform::SettingsStore::setFolder(m_previous);
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
    platform::setSecretStore(m_previousSecrets);
}

QString FreshSettings::filePath() const
{
    return m_dir.filePath(QStringLiteral("settings.ini"));
}

void FreshSettings::reload()
{
    platform::SettingsStore::instance().flush();
    platform::SettingsStore::setFolder(m_dir.path());
}
