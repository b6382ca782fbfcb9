// A plain Hayes modem in place of the phone: echo, basic commands, ATD with a result
// that the control line "dial" chooses (how and after how long), ATH. Nothing of GSM.

#include "PhoneCore.h"

namespace phonesim {

namespace {

AtResult accept(PhoneCore &, const AtCommand &)
{
    return AtResult::ok();
}

// The characters of a Hayes dial string after the optional T or P.
bool isDialString(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || QByteArray("*#+,ABCDabcdWw@!;").contains(c)))
            return false;
    }
    return true;
}

AtResult dial(PhoneCore &core, const AtCommand &cmd)
{
    QByteArray number = cmd.args;
    if (!number.isEmpty() && (number[0] == 'T' || number[0] == 't' || number[0] == 'P' || number[0] == 'p'))
        number.remove(0, 1);
    if (!isDialString(number))
        return AtResult::error();
    PhoneCore::Call call;
    call.number = QString::fromLatin1(number);
    core.calls = {call};
    if (!core.dialEnding.isEmpty())
        core.sendLater("\r\n" + core.dialEnding + "\r\n", core.dialDelayMs);
    // The result comes later, or never: nothing goes out now but the echo.
    return {AtResult::Nothing, 0, {}};
}

AtResult hangUp(PhoneCore &core, const AtCommand &)
{
    // A result still to come for the dial is called off with the call.
    core.cancelLater();
    core.calls.clear();
    return AtResult::ok();
}

AtResult identify(PhoneCore &, const AtCommand &cmd)
{
    if (cmd.args.isEmpty() || cmd.args == "0")
        return AtResult::ok({"Telkavo Hayes modem"});
    return AtResult::ok();
}

AtResult reset(PhoneCore &core, const AtCommand &)
{
    core.cancelLater();
    core.calls.clear();
    core.setEcho(true);
    return AtResult::ok();
}

AtResult echo(PhoneCore &core, const AtCommand &cmd)
{
    if (cmd.args.isEmpty() || cmd.args == "0" || cmd.args == "1") {
        core.setEcho(cmd.args == "1");
        return AtResult::ok();
    }
    return AtResult::error();
}

AtResult resultSet(PhoneCore &, const AtCommand &cmd)
{
    // X0 to X4: which result codes the modem gives.
    if (cmd.args.isEmpty() || (cmd.args.size() == 1 && cmd.args[0] >= '0' && cmd.args[0] <= '4'))
        return AtResult::ok();
    return AtResult::error();
}

} // namespace

void registerModemCommands(PhoneCore &core)
{
    core.clearHandlers();
    for (const char *name : {"V", "Q", "L", "M", "S", "&C", "&D", "&K", "&W"})
        core.setHandler(name, accept);
    core.setHandler("E", echo);
    core.setHandler("X", resultSet);
    core.setHandler("Z", reset);
    core.setHandler("&F", reset);
    core.setHandler("I", identify);
    core.setHandler("D", dial);
    core.setHandler("H", hangUp);
}

} // namespace phonesim
