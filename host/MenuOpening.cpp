/*
 * Runs a menu's opening handlers before it asks the items' rules, so a rule sees whatever state
 * the handlers have just changed.
 */
#include "host/MenuOpening.h"

#include "host/MainWindowHost.h"

#include <QAction>

void OpenTopMenu(MainWindowHost &host, TopMenu menu)
{
    host.hooks().runMenuOpenings(menu);
    for (const MenuItem item : AllMenuItems()) {
        if (topMenuOf(item) != menu)
            continue;
        const std::optional<bool> rule = host.hooks().enableRuleOf(item);
        QAction *action = rule ? host.menuItem(item) : nullptr;
        // A rule that gives true still leaves an unwired item disabled.
        if (action)
            action->setEnabled(*rule && host.isMenuItemWired(item));
    }
}
