/*
 * Reads the host's hint state before setting it, so nested scopes must end in reverse order.
 */
#include "host/AbortHintScope.h"

#include "host/MainWindowHost.h"

AbortHintScope::AbortHintScope(MainWindowHost &host) : m_host(host), m_wasShown(host.abortHintShown())
{
    m_host.setAbortHintShown(true);
}

AbortHintScope::~AbortHintScope()
{
    m_host.setAbortHintShown(m_wasShown);
}
