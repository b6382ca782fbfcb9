/*
 * Answers the basic modem, identity and status commands of the simulated phone and supplies the
 * argument helpers that the other command groups share. Handlers are registered by name in the
 * PhoneCore; each gets the core and the parsed command, usually decides by the command's kind
 * (test, query, set or action) and returns an AtResult. Settings such as the character set or
 * error mode are kept in the core between commands, while the phone's own data is read from its
 * state when a command runs. The phone's family changes some of the answers.
 */
#include "Commands.h"

#include "PhoneCore.h"

namespace phonesim {

QList<QByteArray> splitArgs(const QByteArray &args)
{
    // The quote marks stay in the pieces so that isQuoted() can still tell text from numbers:
    // "a,b", 1 gives "a,b" with its quotes, and 1.
    QList<QByteArray> out;
    QByteArray current;
    bool quoted = false;
    for (const char c : args) {
        // An unclosed quote makes the rest of the line one piece, commas included.
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            out.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last piece is added even when empty, so empty arguments give one empty element and "1,"
    // gives two.
    out.append(current.trimmed());
    return out;
}

bool isQuoted(const QByteArray &arg)
{
    // The length check keeps a lone quote mark, which both starts and ends with itself, from
    // passing as a quoted text.
    return arg.size() >= 2 && arg.startsWith('"') && arg.endsWith('"');
}

QByteArray unquote(const QByteArray &arg)
{
    // Unquoted text comes back unchanged, so callers accept an argument with or without quotes.
    return isQuoted(arg) ? arg.mid(1, arg.size() - 2) : arg;
}

bool toNumber(const QByteArray &arg, int *value)
{
    bool ok = false;
    // Empty text, trailing letters and a number too large for an int all fail, and the caller's
    // variable then keeps its earlier value.
    const int v = arg.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

QByteArray quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

namespace {

// Gives the bare value for the action form; a query or set form is an error, and the test form is
// OK without a line.
AtResult simpleValue(const AtCommand &cmd, const QString &value)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Action)
        return AtResult::error();
    return AtResult::ok({value.toLatin1()});
}

void registerBasics(PhoneCore &core)
{
    // Plain "AT" arrives as an empty chain and ends in OK without any handler.
    core.setHandler("E", [](PhoneCore &c, const AtCommand &cmd) {
        // A bare E is accepted like E0, so it turns the echo off.
        if (cmd.args != "" && cmd.args != "0" && cmd.args != "1")
            return AtResult::error();
        c.setEcho(cmd.args == "1");
        return AtResult::ok();
    });
    // These settings are taken with any argument and have no effect, so a program's usual start-up
    // string gets its OK.
    const auto accept = [](PhoneCore &, const AtCommand &) { return AtResult::ok(); };
    for (const char *name : {"V", "Q", "X", "&C", "&D", "&K", "&S", "S", "L", "M"})
        core.setHandler(name, accept);
    const auto reset = [](PhoneCore &c, const AtCommand &) {
        // Only these four settings go back; cfun, the PIN2 flags and running calls stay as they
        // are. A Sagem starts with message format 1, other families with 0.
        c.setEcho(true);
        c.cmee = 0;
        c.cmgf = c.state().family == Family::Sagem ? 1 : 0;
        c.cscs = "GSM";
        return AtResult::ok();
    };
    core.setHandler("Z", reset);
    core.setHandler("&F", reset);
    core.setHandler("I", [](PhoneCore &c, const AtCommand &) {
        return AtResult::ok({c.state().manufacturer.toLatin1(), c.state().model.toLatin1()});
    });
    // GSM 07.07 names and their V.25ter twins.
    const std::pair<const char *, QString PhoneState::*> identity[] = {
        {"+CGMI", &PhoneState::manufacturer}, {"+GMI", &PhoneState::manufacturer},
        {"+CGMM", &PhoneState::model},        {"+GMM", &PhoneState::model},
        {"+CGMR", &PhoneState::revision},     {"+GMR", &PhoneState::revision},
        {"+CGSN", &PhoneState::imei},         {"+GSN", &PhoneState::imei},
        {"+CIMI", &PhoneState::imsi}};
    // The pointer to member is followed when the command runs, so a later change of the state
    // shows in the answer. The name can be captured as a pointer because it is a string literal.
    for (const auto &[name, field] : identity) {
        // A Sagem puts the command's name before manufacturer, model and revision.
        const bool prefixed = QByteArray(name).startsWith("+CGM");
        // The test "+CGM" matches +CGMI, +CGMM and +CGMR, but not +CGSN, +CIMI or the short twins,
        // which stay bare on a Sagem too.
        core.setHandler(name, [field, name, prefixed](PhoneCore &c, const AtCommand &cmd) {
            AtResult result = simpleValue(cmd, c.state().*field);
            // The test form and errors carry no line, so there may be nothing to prefix.
            if (prefixed && c.state().family == Family::Sagem && !result.lines.isEmpty())
                result.lines[0].prepend(QByteArray(name) + ": ");
            return result;
        });
    }
    core.setHandler("^SCID", [](PhoneCore &c, const AtCommand &cmd) {
        if (c.state().family != Family::Siemens || cmd.kind != AtCommand::Action)
            return AtResult::error();
        return AtResult::ok({"^SCID: " + c.state().iccid.toLatin1()});
    });
    for (const char *name : {"+CLIP", "+CRC", "+CLIR"}) {
        core.setHandler(name, [name](PhoneCore &, const AtCommand &cmd) {
            // The set form is accepted without being stored, so this answer is the same before and
            // after it.
            if (cmd.kind == AtCommand::Query)
                return AtResult::ok({QByteArray(name) + (QByteArray(name) == "+CRC" ? ": 0" : ": 0,1")});
            return cmd.kind == AtCommand::Action ? AtResult::error() : AtResult::ok();
        });
    }
    core.setHandler("+CMEE", [](PhoneCore &c, const AtCommand &cmd) {
        switch (cmd.kind) {
        case AtCommand::Test:
            return AtResult::ok({"+CMEE: (0-2)"});
        case AtCommand::Query:
            return AtResult::ok({"+CMEE: " + QByteArray::number(c.cmee)});
        case AtCommand::Set: {
            int v = 0;
            // A value outside 0 to 2 leaves the current mode in place and answers a plain ERROR.
            if (!toNumber(cmd.args, &v) || v < 0 || v > 2)
                return AtResult::error();
            c.cmee = v;
            return AtResult::ok();
        }
        case AtCommand::Action:
            c.cmee = 0;
            return AtResult::ok();
        }
        return AtResult::error();
    });
    core.setHandler("+CSCS", [](PhoneCore &c, const AtCommand &cmd) {
        switch (cmd.kind) {
        case AtCommand::Test:
            return AtResult::ok({R"(+CSCS: ("GSM","UCS2"))"});
        case AtCommand::Query:
            return AtResult::ok({"+CSCS: " + quoted(c.cscs)});
        case AtCommand::Set: {
            // Quotes and case don't matter: gsm and "GSM" both store GSM, which is the form the
            // query gives back.
            const QByteArray set = unquote(cmd.args).toUpper();
            if (set != "GSM" && set != "UCS2")
                return c.cmeError(4);
            c.cscs = set;
            return AtResult::ok();
        }
        case AtCommand::Action:
            break;
        }
        return AtResult::error();
    });
    core.setHandler("+CFUN", [](PhoneCore &c, const AtCommand &cmd) {
        switch (cmd.kind) {
        case AtCommand::Test:
            return AtResult::ok({"+CFUN: (0,1,4),(0)"});
        case AtCommand::Query:
            return AtResult::ok({"+CFUN: " + QByteArray::number(c.cfun)});
        case AtCommand::Set: {
            int v = 0;
            // Only the first argument counts: "1,0" stores 1.
            const QList<QByteArray> a = splitArgs(cmd.args);
            if (!toNumber(a.value(0), &v) || (v != 0 && v != 1 && v != 4))
                return c.cmeError(4);
            c.cfun = v;
            return AtResult::ok();
        }
        case AtCommand::Action:
            break;
        }
        return AtResult::error();
    });
    core.setHandler("+CSQ", [](PhoneCore &c, const AtCommand &cmd) {
        if (cmd.kind == AtCommand::Test)
            return AtResult::ok({"+CSQ: (0-31,99),(99)"});
        if (cmd.kind != AtCommand::Action)
            return AtResult::error();
        // The level is read anew each time, so a "signal" line on the control channel shows in the
        // next answer. The second value, the bit error rate, is fixed at 99 for not known.
        return AtResult::ok({"+CSQ: " + QByteArray::number(c.state().signal) + ",99"});
    });
    core.setHandler("+CBC", [](PhoneCore &c, const AtCommand &cmd) {
        if (cmd.kind == AtCommand::Test)
            return AtResult::ok({"+CBC: (0-3),(0-100)"});
        if (cmd.kind != AtCommand::Action)
            return AtResult::error();
        return AtResult::ok({"+CBC: 0," + QByteArray::number(c.state().battery)});
    });
    core.setHandler("+CPIN", [](PhoneCore &c, const AtCommand &cmd) {
        switch (cmd.kind) {
        case AtCommand::Test:
            return AtResult::ok();
        case AtCommand::Query:
            // PIN2 is asked for only while it is wanted and has not yet been entered; otherwise
            // the SIM reports ready.
            return AtResult::ok({c.pin2Wanted && !c.pin2Entered ? "+CPIN: SIM PIN2" : "+CPIN: READY"});
        case AtCommand::Set: {
            // With the SIM unlocked the only code left to give is PIN2.
            const QList<QByteArray> a = splitArgs(cmd.args);
            // A wrong code changes neither flag, so the query goes on asking for PIN2. Arguments
            // after the first are ignored.
            if (QString::fromLatin1(unquote(a.value(0))) != c.state().pin2)
                return c.cmeError(16);
            c.pin2Entered = true;
            c.pin2Wanted = false;
            return AtResult::ok();
        }
        case AtCommand::Action:
            break;
        }
        return AtResult::error();
    });
}

} // namespace

// The one call that equips a core with all the groups; a new group must be added here for its
// commands to get handlers this way.
void registerStandardCommands(PhoneCore &core)
{
    registerBasics(core);
    registerPhoneBookCommands(core);
    registerSmsCommands(core);
    registerCallCommands(core);
    registerObjectCommands(core);
    registerSettingsCommands(core);
    registerConsoleCommands(core);
    registerInfoCommands(core);
}

} // namespace phonesim
