// What the phone-information window talks to: volumes, ring tones and vibration, locks and
// codes, call forwarding, the indicators and switching the phone off (the networks and the
// registration are InfoCommands.cpp's).

#include "Commands.h"
#include "PhoneCore.h"

#include <algorithm>

namespace phonesim {

namespace {

// A setting that takes one number in a range: "=n", "?" and "=?".
AtResult rangeSetting(PhoneCore &c, const AtCommand &cmd, const QByteArray &name, int max, int *value)
{
    // A setting is written in the Set branch and nowhere else, and only after the number has
    // passed the range check, so a refused command leaves the old value. With max 4, "=4" is
    // stored while "=5" and "=-1" get error 4.
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok({name + ": (0-" + QByteArray::number(max) + ')'});
    case AtCommand::Query:
        return AtResult::ok({name + ": " + QByteArray::number(*value)});
    case AtCommand::Set: {
        int v = 0;
        if (!toNumber(cmd.args, &v) || v < 0 || v > max)
            return c.cmeError(4);
        *value = v;
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

// The phone keeps vibration as a bool, but rangeSetting() works on an int, so the value goes
// through a local and is copied back. After a query or a refusal the local is unchanged, which
// makes the copy harmless.
AtResult cvib(PhoneCore &c, const AtCommand &cmd)
{
    int v = c.vibration ? 1 : 0;
    AtResult result = rangeSetting(c, cmd, "+CVIB", 1, &v);
    c.vibration = v == 1;
    return result;
}

// ^SRTC: melody and ring volume; "AT^SRTC" alone starts or stops playing the melody.
AtResult srtc(PhoneCore &c, const AtCommand &cmd)
{
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok({"^SRTC: (0-15),(0-4)"});
    case AtCommand::Query:
        return AtResult::ok({"^SRTC: " + QByteArray::number(c.melody) + ',' +
                             QByteArray::number(c.ringVolume) + ',' + (c.ringTest ? "1" : "0")});
    // Both numbers are parsed into locals that start from the current settings, and are stored
    // together once both have passed. A bad volume therefore doesn't leave a new melody behind. An
    // empty first field keeps the melody: "=,3" changes the volume alone, and "=5" the melody
    // alone.
    case AtCommand::Set: {
        const QList<QByteArray> a = splitArgs(cmd.args);
        int melody = c.melody;
        int volume = c.ringVolume;
        if (a.size() > 2 ||
            (!a.value(0).isEmpty() && (!toNumber(a.at(0), &melody) || melody < 0 || melody > 15)) ||
            (a.size() == 2 && (!toNumber(a.at(1), &volume) || volume < 0 || volume > 4)))
            return c.cmeError(4);
        c.melody = melody;
        c.ringVolume = volume;
        return AtResult::ok();
    }
    // The bare command is a toggle, so sending it twice ends where it began; the query shows the
    // present state as its third value.
    case AtCommand::Action:
        c.ringTest = !c.ringTest;
        return AtResult::ok();
    }
    return AtResult::error();
}

// Decides two things: these facilities share one password in codeFor(), and clck() keeps their
// locks per class, under the facility name with the class number appended, such as "AO1", "AO2"
// and "AO4".
bool isBarring(const QByteArray &facility)
{
    return QList<QByteArray>{"AO", "OI", "OX", "AI", "IR", "AB", "AG", "AC"}.contains(facility);
}

// The code that guards a facility; nothing for one without a code.
QString *codeFor(PhoneCore &c, const QByteArray &facility)
{
    // The result points into the phone's state, so cpwd() can replace the code through it. Since
    // all barring facilities lead to the same string, changing the password for one changes it for
    // the others.
    PhoneState &s = c.state();
    if (facility == "SC")
        return &s.pin;
    if (facility == "FD" || facility == "P2")
        return &s.pin2;
    if (facility == "PS")
        return &s.phoneCode;
    if (isBarring(facility))
        return &s.barringPassword;
    return nullptr;
}
AtResult clck(PhoneCore &c, const AtCommand &cmd)
{
    // The lock states live in c.locks. The arguments are facility, mode, password and class; mode
    // 2 asks for the state, 1 locks and 0 unlocks.
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({R"(+CLCK: ("CS","PS","SC","FD","AO","OI","OX","AI","IR","AB","AG","AC"))"});
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    const QList<QByteArray> a = splitArgs(cmd.args);
    const QByteArray facility = unquote(a.value(0)).toUpper();
    int mode = -1;
    if (!toNumber(a.value(1), &mode) || mode < 0 || mode > 2)
        return AtResult::error();
    // "CS" is the one facility let through without a code. Its null pointer also makes the
    // password comparison further down skip it.
    QString *code = codeFor(c, facility);
    if (facility != "CS" && !code)
        return c.cmeError(4);
    // Barring is per class: voice 1, data 2, fax 4.
    int classes = 7;
    // The class is a sum of bits, and an omitted or empty one means 7, that is 1 + 2 + 4: voice,
    // data and fax together.
    if (a.size() >= 4 && !a.at(3).isEmpty() && (!toNumber(a.at(3), &classes) || classes < 1 || classes > 255))
        return AtResult::error();
    // A query is answered before the password is looked at, so it needs none.
    if (mode == 2) {
        if (!isBarring(facility))
            return AtResult::ok({"+CLCK: " + QByteArray(c.locks.value(facility) ? "1" : "0")});
        QList<QByteArray> lines;
        // Barring answers with one line per class, whatever class was asked for. With voice barred
        // alone the lines end in "1,1", "0,2" and "0,4". A lock that was never set reads as 0.
        for (const int cls : {1, 2, 4})
            lines.append(
                "+CLCK: " + QByteArray(c.locks.value(facility + QByteArray::number(cls)) ? "1" : "0") + ',' +
                QByteArray::number(cls));
        return AtResult::ok(lines);
    }
    // The password has to match exactly, for unlocking as well as for locking. A missing one is
    // compared as an empty string.
    if (code && QString::fromLatin1(unquote(a.value(2))) != *code)
        return c.cmeError(16);
    if (!isBarring(facility)) {
        c.locks.insert(facility, mode == 1);
        return AtResult::ok();
    }
    // Each class has its own entry, and those not named keep their state: class 5 is 1 + 4, so it
    // changes voice and fax and leaves data alone.
    for (const int cls : {1, 2, 4})
        if (classes & cls)
            c.locks.insert(facility + QByteArray::number(cls), mode == 1);
    return AtResult::ok();
}

AtResult cpwd(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({R"(+CPWD: ("SC",8),("P2",8),("PS",8),("AO",4),("OI",4),("AI",4),("AB",4))"});
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    const QList<QByteArray> a = splitArgs(cmd.args);
    // Exactly three arguments are needed: facility, old code, new code. A wrong count and an
    // unknown facility both end as a null pointer and share the refusal below.
    QString *code = a.size() == 3 ? codeFor(c, unquote(a.at(0)).toUpper()) : nullptr;
    if (!code)
        return c.cmeError(4);
    const QString oldCode = QString::fromLatin1(unquote(a.at(1)));
    const QString newCode = QString::fromLatin1(unquote(a.at(2)));
    // The old code is checked before the form of the new one, so a wrong old code gives error 16
    // even when the new one is malformed too.
    if (oldCode != *code)
        return c.cmeError(16);
    // A new code has 4 to 8 characters, all digits; otherwise the old code stays in force.
    if (newCode.size() < 4 || newCode.size() > 8 ||
        !std::all_of(newCode.begin(), newCode.end(), [](QChar ch) { return ch.isDigit(); }))
        return c.cmeError(3);
    *code = newCode;
    return AtResult::ok();
}

// +CCFC=<reason>,<mode>[,<number>[,<type>[,<class>[,<subaddr>,<satype>[,<time>]]]]]
AtResult ccfc(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"+CCFC: (0-5)"});
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    // Forwardings are kept per reason and, within it, per class. Mode 2 queries, mode 3 stores a
    // number, and modes 0 and 4 fall through to the removal at the end.
    const QList<QByteArray> a = splitArgs(cmd.args);
    int reason = -1;
    int mode = -1;
    if (!toNumber(a.value(0), &reason) || reason < 0 || reason > 5 || !toNumber(a.value(1), &mode) ||
        mode < 0 || mode > 4)
        return c.cmeError(4);
    int classes = 7;
    if (a.size() >= 5 && !a.at(4).isEmpty() && (!toNumber(a.at(4), &classes) || classes < 1 || classes > 255))
        return c.cmeError(4);
    // Only the single reasons 0 to 3 can be queried; the group reasons 4 and 5 have no entry of
    // their own.
    if (mode == 2) {
        if (reason > 3)
            return c.cmeError(4);
        // Reading with value() gives an empty map for an unknown reason and adds no entry, which
        // operator[] would do.
        const auto &byClass = c.forwardings.value(reason);
        // With nothing forwarded, one line covers all the classes (7). Once a class is forwarded
        // there are three lines, and those without a forwarding read "0,<class>".
        if (byClass.isEmpty())
            return AtResult::ok({"+CCFC: 0,7"});
        QList<QByteArray> lines;
        for (const int cls : {1, 2, 4}) {
            const auto it = byClass.constFind(cls);
            if (it == byClass.constEnd()) {
                lines.append("+CCFC: 0," + QByteArray::number(cls));
                continue;
            }
            QByteArray line = "+CCFC: 1," + QByteArray::number(cls) + ',' + quoted(it->number.toLatin1()) +
                              ',' + QByteArray::number(it->type);
            // The delay belongs to reason 2 alone. The three commas leave the subaddress and its
            // type empty, so that the delay lands in its own field.
            if (reason == 2)
                line += ",,," + QByteArray::number(it->delay);
            lines.append(line);
        }
        return AtResult::ok(lines);
    }
    // Reasons 4 (all) and 5 (all conditional) stand for several.
    const QList<int> reasons = reason == 4   ? QList<int>{0, 1, 2, 3}
                               : reason == 5 ? QList<int>{1, 2, 3}
                                             : QList<int>{reason};
    // Storing needs a number and a single reason. Mode 1 gets the same refusal as a missing
    // number, and the group reasons can be removed but not stored.
    if (mode == 3 || mode == 1) {
        const QString number = QString::fromLatin1(unquote(a.value(2)));
        if (mode == 1 || number.isEmpty() || reason > 3)
            return c.cmeError(3);
        PhoneCore::Forwarding f;
        f.number = number;
        // The type follows from the number, 145 with a leading "+" and 129 without, unless the
        // fourth argument gives one.
        f.type = number.startsWith(u'+') ? 145 : 129;
        if (a.size() >= 4 && !a.at(3).isEmpty() && !toNumber(a.at(3), &f.type))
            return c.cmeError(4);
        // An absent delay keeps the default of Forwarding; a given one must be 5 to 30. Everything
        // is checked before the first class is stored.
        if (a.size() >= 8 && !a.at(7).isEmpty() &&
            (!toNumber(a.at(7), &f.delay) || f.delay < 5 || f.delay > 30))
            return c.cmeError(4);
        for (const int cls : {1, 2, 4})
            if (classes & cls)
                c.forwardings[reason].insert(cls, f);
        return AtResult::ok();
    }
    // Removal clears the named classes for every reason in the list: reason 5 with class 1 takes
    // the voice entry out of reasons 1, 2 and 3 and leaves data and fax.
    for (const int r : reasons) {
        for (const int cls : {1, 2, 4})
            if (classes & cls)
                c.forwardings[r].remove(cls);
        // A reason without classes is dropped altogether, including the empty entry that
        // operator[] makes above when nothing was stored.
        if (c.forwardings.value(r).isEmpty())
            c.forwardings.remove(r);
    }
    return AtResult::ok();
}

AtResult cind(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok(
            {R"(+CIND: ("battchg",(0-5)),("signal",(0-5)),("service",(0,1)),("sounder",(0,1)),)"
             R"(("message",(0,1)),("call",(0,1)),("roam",(0,1)),("smsfull",(0,1)))"});
    if (cmd.kind != AtCommand::Query)
        return AtResult::error();
    const PhoneState &s = c.state();
    // Percent become bars by whole steps of 20: 19 gives 0, 20 gives 1, 100 gives 5.
    const int battery = qBound(0, s.battery / 20, 5);
    // The signal is scaled from 0-31 to percent and rounded up to bars, so the weakest nonzero
    // signal still shows one: 1 gives 3 percent, and (19 + 3) / 20 is 1. A value of 99 or more
    // shows none.
    const int signal = s.signal >= 99 ? 0 : qBound(0, (19 + s.signal * 100 / 31) / 20, 5);
    // One unread message in any memory sets the flag, not just in the memory selected for reading.
    bool unread = false;
    for (const SmsMemory &m : s.smsMemories)
        for (const StoredSms &sms : m.messages)
            unread = unread || sms.status == RecUnread;
    // The values stand in the order of the names in the "=?" answer. Service is fixed at 1;
    // sounder, roam and smsfull are fixed at 0.
    return AtResult::ok({"+CIND: " + QByteArray::number(battery) + ',' + QByteArray::number(signal) +
                         ",1,0," + (unread ? "1" : "0") + ',' + (c.inCall() ? "1" : "0") + ",0,0"});
}

// Switching off: the phone says so and answers nothing more (until the control line
// "fault none" puts it back).
AtResult switchOff(PhoneCore &c, const AtCommand &cmd, Family family, const QByteArray &confirmation)
{
    if (c.state().family != family || cmd.kind != AtCommand::Action)
        return AtResult::error();
    // The switching off is left to a flag because this command still has to be answered; the
    // result returned here is that last reply.
    c.cfun = 0;
    c.switchOffAfterReply = true;
    // An empty confirmation must become an empty list. A list holding an empty string would be an
    // additional, blank line before the OK.
    return AtResult::ok(confirmation.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{confirmation});
}

} // namespace

// Connects the command names with their handlers. Each handler gets the core as an argument, so
// none of them keeps state of its own.
void registerSettingsCommands(PhoneCore &core)
{
    core.setHandler("+CLVL", [](PhoneCore &c, const AtCommand &cmd) {
        return rangeSetting(c, cmd, "+CLVL", 4, &c.speakerVolume);
    });
    core.setHandler("+CALM", [](PhoneCore &c, const AtCommand &cmd) {
        return rangeSetting(c, cmd, "+CALM", 2, &c.alertMode);
    });
    core.setHandler("+CVIB", cvib);
    core.setHandler("^SRTC", srtc);
    core.setHandler("+CLCK", clck);
    core.setHandler("+CPWD", cpwd);
    core.setHandler("+CCFC", ccfc);
    core.setHandler("+CIND", cind);
    // The program's communication test on a Siemens.
    core.setHandler("^SPST", [](PhoneCore &c, const AtCommand &) {
        // Any form of the command is accepted, since the kind isn't looked at.
        return c.state().family == Family::Siemens ? AtResult::ok() : AtResult::error();
    });
    core.setHandler("^SMSO", [](PhoneCore &c, const AtCommand &cmd) {
        return switchOff(c, cmd, Family::Siemens, "^SMSO: MS OFF");
    });
    core.setHandler("+CPOF",
                    [](PhoneCore &c, const AtCommand &cmd) { return switchOff(c, cmd, Family::Sagem, {}); });
}

} // namespace phonesim
