#include "host/MainWindowHost.h"

#include <QAction>

void MainWindowHost::setMenuItemVisible(MenuItem item, bool visible)
{
    if (QAction *entry = menuItem(item))
        entry->setVisible(visible);
}
