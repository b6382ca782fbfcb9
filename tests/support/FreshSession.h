#pragma once
// What every test that touches the phone or the settings starts from: a settings store in
// an empty temporary folder, the settings record at its defaults and a phone session of
// its own (no port, no abort request, no debug log, nothing shown) as the program's
// session. The destructor closes the session's ports and puts the settings record back to
// its defaults.

#include "link/PhoneSession.h"
#include "support/FreshSettings.h"

class FreshSession
{
public:
    FreshSession();
    ~FreshSession();
    FreshSession(const FreshSession &) = delete;
    FreshSession &operator=(const FreshSession &) = delete;

    PhoneSession &session() { return m_session; }

    // The settings store's folder and file, as FreshSettings gives them.
    QString folder() const { return m_settings.folder(); }
    QString filePath() const { return m_settings.filePath(); }
    QString dataFolder() const { return m_settings.dataFolder(); }
    void reload() { m_settings.reload(); }
    MemorySecretStore &secrets() { return m_settings.secrets(); }

private:
    FreshSettings m_settings;
    PhoneSession m_session;
};
