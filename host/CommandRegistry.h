#pragma once
// The handlers behind the toolbar keys and the menu items, by the names of CommandIds.h.
// A name that is not one of them is a programming error (a typo would make an item that
// silently never runs), so the registry refuses it with UnknownCommandName in every build;
// the main window turns that into a stop of the program.

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <stdexcept>

class UnknownCommandName : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class CommandRegistry
{
public:
    using Handler = std::function<void()>;

    static bool isCommandKey(QStringView key);
    static bool isMenuItemName(QStringView itemName);

    // A null handler removes the name's handler again. Throws UnknownCommandName.
    void setCommand(QStringView key, Handler handler);
    void setMenuItem(QStringView itemName, Handler handler);

    bool hasCommand(QStringView key) const;
    bool hasMenuItem(QStringView itemName) const;
    // A copy, so a handler may replace itself while it runs; empty when none is set.
    Handler command(QStringView key) const;
    Handler menuItem(QStringView itemName) const;

private:
    QHash<QString, Handler> m_commands;
    QHash<QString, Handler> m_menuItems;
};
