#pragma once
// The typed id of a key or item name, for data tables written with the names the settings
// and the objectNames hold ("Nacti", "mnuSeznamSms"). A name no id has throws.

#include "host/CommandIds.h"

#include <QString>

inline Command commandNamed(const QString &key)
{
    return commandOfKey(key).value();
}

inline MenuItem itemNamed(const QString &name)
{
    return menuItemOfName(name).value();
}
