#include "support/FreshSession.h"

#include "settings/SettingsRecord.h"

FreshSession::FreshSession()
{
    Configuration = SettingsRecord();
    InstallProgramSession(&m_session);
}

FreshSession::~FreshSession()
{
    // The session leaves the program's place itself when it goes.
    m_session.destroyPorts();
    Configuration = SettingsRecord();
}
