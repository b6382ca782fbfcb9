#pragma once
// Points the settings store at an empty temporary folder for the lifetime of the object,
// with an empty secret store in memory in place of the desktop's. The user's data folder
// (cell descriptions, the debug log) is a folder "data" inside it too, so a test never
// reads or writes the real user's files, and two test runs at once do not meet there.

#include "support/MemorySecretStore.h"

#include <QString>
#include <QTemporaryDir>

class FreshSettings
{
public:
    FreshSettings();
    ~FreshSettings();
    FreshSettings(const FreshSettings &) = delete;
    FreshSettings &operator=(const FreshSettings &) = delete;

    // The temporary folder that now holds the store's file.
    QString folder() const { return m_dir.path(); }
    // Full path of the store's file (it exists only after the first write).
    QString filePath() const;
    // Drops the in-memory state and reads the file again, as a restart would.
    void reload();
    // The secret store in use while this object lives.
    MemorySecretStore &secrets() { return m_secrets; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_previousDataHome;
    bool m_hadDataHome = false;
    MemorySecretStore m_secrets;
    platform::SecretStore *m_previousSecrets = nullptr;
};
