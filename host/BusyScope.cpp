/*
 * Only the scope that finds the host idle sets and clears busy; nested ones change nothing.
 */
#include "host/BusyScope.h"

#include "host/MainWindowHost.h"

BusyScope::BusyScope(MainWindowHost &host) : m_host(host), m_wasBusy(host.isBusy())
{
    if (!m_wasBusy)
        m_host.setBusy(true);
}

BusyScope::~BusyScope()
{
    if (!m_wasBusy)
        m_host.setBusy(false);
}
