/*
 * Keeps one handler slot per id in two arrays indexed by the id's number. Writing goes through
 * slotOf, which throws for an id out of range, while reading goes through handlerOf, which answers
 * such an id with an empty handler, so queries do not throw for it.
 */
#include "host/CommandRegistry.h"

#include <string>

namespace {

// Points at the slot itself, so the setters can move the new handler into it.
template <typename Id, std::size_t N>
CommandRegistry::Handler *slotOf(std::array<CommandRegistry::Handler, N> &table, Id id, const char *what)
{
    const auto index = static_cast<std::size_t>(id);
    // Negative ids fail here too, as the cast makes them huge; the message prints the signed
    // number.
    if (index >= N)
        throw UnknownCommandName(std::string("no ") + what + " with the id " +
                                 std::to_string(static_cast<int>(id)));
    return &table[index];
}

template <typename Id, std::size_t N>
CommandRegistry::Handler handlerOf(const std::array<CommandRegistry::Handler, N> &table, Id id)
{
    const auto index = static_cast<std::size_t>(id);
    return index < N ? table[index] : CommandRegistry::Handler();
}

} // namespace

void CommandRegistry::setCommand(Command command, Handler handler)
{
    *slotOf(m_commands, command, "toolbar key") = std::move(handler);
}

void CommandRegistry::setMenuItem(MenuItem item, Handler handler)
{
    *slotOf(m_menuItems, item, "menu item") = std::move(handler);
}

bool CommandRegistry::hasCommand(Command command) const
{
    return bool(handlerOf(m_commands, command));
}

bool CommandRegistry::hasMenuItem(MenuItem item) const
{
    return bool(handlerOf(m_menuItems, item));
}

CommandRegistry::Handler CommandRegistry::command(Command command) const
{
    return handlerOf(m_commands, command);
}

CommandRegistry::Handler CommandRegistry::menuItem(MenuItem item) const
{
    return handlerOf(m_menuItems, item);
}
