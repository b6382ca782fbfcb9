// AT+CLAC of a Sagem phone: the commands it knows, one "AT…" line each, in name order.
// A Siemens answers ERROR, as the S55 does.

#include "Commands.h"
#include "PhoneCore.h"

#include <algorithm>

namespace phonesim {

namespace {

AtResult listCommands(PhoneCore &core, const AtCommand &cmd)
{
    if (core.state().family != Family::Sagem || cmd.kind != AtCommand::Action)
        return AtResult::error();
    QList<QByteArray> names = core.commandNames();
    std::sort(names.begin(), names.end());
    QList<QByteArray> lines;
    for (const QByteArray &name : names)
        lines.append("AT" + name);
    return AtResult::ok(lines);
}

} // namespace

void registerConsoleCommands(PhoneCore &core)
{
    core.setHandler("+CLAC", listCommands);
}

} // namespace phonesim
