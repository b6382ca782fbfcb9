#pragma once
// Points the settings store at an empty temporary folder for the lifetime of the object,
// with an empty secret store in memory in place of the desktop's. A data folder of its own
// ("data" inside it) is put first among the folders the program looks in for its data
// files (the cell descriptions): a test puts such files there, not into the shared
// per-user test folder, where two runs of the same test at once would meet.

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
    // The program's data folder inside the temporary one (created).
    QString dataFolder() const;
    // The secret store in use while this object lives.
    MemorySecretStore &secrets() { return m_secrets; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_previousDataDirs;
    bool m_hadDataDirs = false;
    MemorySecretStore m_secrets;
    platform::SecretStore *m_previousSecrets = nullptr;
};
