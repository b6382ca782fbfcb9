#pragma once
// The handlers behind the toolbar keys and the menu items, by their typed ids. An id
// outside the tables (a number cast to an id) is a programming error, so the registry
// refuses it with UnknownCommandName in every build; the main window turns that into a
// stop of the program.

#include "host/CommandIds.h"

#include <array>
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

    // A null handler removes the id's handler again. Throws UnknownCommandName.
    void setCommand(Command command, Handler handler);
    void setMenuItem(MenuItem item, Handler handler);

    bool hasCommand(Command command) const;
    bool hasMenuItem(MenuItem item) const;
    // A copy, so a handler may replace itself while it runs; empty when none is set.
    Handler command(Command command) const;
    Handler menuItem(MenuItem item) const;

private:
    std::array<Handler, CommandCount> m_commands;
    std::array<Handler, MenuItemCount> m_menuItems;
};
