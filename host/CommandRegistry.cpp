#include "host/CommandRegistry.h"

#include "host/CommandIds.h"

#include <algorithm>

namespace {

template <typename Names> bool listed(const Names &names, QStringView name)
{
    return std::any_of(names.begin(), names.end(), [name](std::u16string_view known) {
        return QStringView(known.data(), qsizetype(known.size())) == name;
    });
}

void store(QHash<QString, CommandRegistry::Handler> &table, QStringView name,
           CommandRegistry::Handler handler)
{
    if (handler)
        table.insert(name.toString(), std::move(handler));
    else
        table.remove(name.toString());
}

} // namespace

bool CommandRegistry::isCommandKey(QStringView key)
{
    return listed(AllCommandKeys, key);
}

bool CommandRegistry::isMenuItemName(QStringView itemName)
{
    return listed(AllMenuItemNames, itemName);
}

void CommandRegistry::setCommand(QStringView key, Handler handler)
{
    if (!isCommandKey(key))
        throw UnknownCommandName("no toolbar key \"" + key.toString().toStdString() + '"');
    store(m_commands, key, std::move(handler));
}

void CommandRegistry::setMenuItem(QStringView itemName, Handler handler)
{
    if (!isMenuItemName(itemName))
        throw UnknownCommandName("no menu item \"" + itemName.toString().toStdString() + '"');
    store(m_menuItems, itemName, std::move(handler));
}

bool CommandRegistry::hasCommand(QStringView key) const
{
    return m_commands.contains(key.toString());
}

bool CommandRegistry::hasMenuItem(QStringView itemName) const
{
    return m_menuItems.contains(itemName.toString());
}

CommandRegistry::Handler CommandRegistry::command(QStringView key) const
{
    return m_commands.value(key.toString());
}

CommandRegistry::Handler CommandRegistry::menuItem(QStringView itemName) const
{
    return m_menuItems.value(itemName.toString());
}
