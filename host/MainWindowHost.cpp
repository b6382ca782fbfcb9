/*
 * Shared host bodies: an item without an action is skipped, and the session defaults to
 * ProgramSession().
 */
#include "host/MainWindowHost.h"

#include "link/PhoneSession.h"

#include <QAction>

void MainWindowHost::setMenuItemVisible(MenuItem item, bool visible)
{
    if (QAction *entry = menuItem(item))
        entry->setVisible(visible);
}

PhoneSession &MainWindowHost::phoneSession()
{
    return ProgramSession();
}
