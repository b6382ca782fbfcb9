// Calls and the clock: ATD/ATH/ATA, AT+CHLD, AT+CLCC, AT^SDLD, AT+CKPD and AT+CCLK.

#include "Commands.h"
#include "PhoneCore.h"

#include <QDateTime>

namespace phonesim {

// The newest call comes first in its list; the oldest falls off the end.
void prependToCallList(PhoneCore &c, const QString &list, const QString &number)
{
    // Without a list of that name nothing is recorded, and the caller carries on as usual.
    auto it = c.state().phoneBooks.find(list);
    if (it == c.state().phoneBooks.end())
        return;
    // Rebuilding into a fresh map keeps the shift from overwriting entries not yet moved. With a
    // size of 10, the entry at 9 lands at 10, and the one at 10 would become 11 and is dropped.
    QMap<int, PhoneBookEntry> moved;
    moved.insert(1, {number, number.startsWith(u'+') ? 145 : 129, QString()});
    for (auto e = it->entries.cbegin(); e != it->entries.cend(); ++e)
        if (e.key() + 1 <= it->size)
            moved.insert(e.key() + 1, e.value());
    it->entries = moved;
}

namespace {

using Call = PhoneCore::Call;

AtResult dial(PhoneCore &c, const AtCommand &cmd)
{
    // Each step below strips at most one character, so their order matters: "T=123;" becomes
    // "=123;", then "123;", then "123".
    QByteArray number = cmd.args.trimmed();
    // "ATD123;", "ATDT123", and the "ATDT=123" some programs send.
    if (number.startsWith('T') || number.startsWith('t') || number.startsWith('P') || number.startsWith('p'))
        number.remove(0, 1);
    if (number.startsWith('='))
        number.remove(0, 1);
    if (number.endsWith(';'))
        number.chop(1);
    number = number.trimmed();
    if (number.isEmpty() || number.size() > 40)
        return AtResult::error();
    // A plus sign counts only in front: "+420" passes, "4+20" is refused.
    for (qsizetype i = 0; i < number.size(); ++i) {
        const char ch = number.at(i);
        if (!(ch >= '0' && ch <= '9') && ch != '*' && ch != '#' && !(ch == '+' && i == 0))
            return AtResult::error();
    }
    // The number is checked before the call state, so a malformed one answers a plain ERROR even
    // during a call.
    if (c.inCall())
        return c.cmeError(3);
    Call call;
    call.number = QString::fromLatin1(number);
    c.calls.append(call);
    // The number is entered at dialling, whatever becomes of the call.
    prependToCallList(c, QStringLiteral("LD"), call.number);
    return AtResult::ok();
}

// An incoming call that is taken goes first into the received calls.
void take(PhoneCore &c, Call &call)
{
    // The answered flag outlives later changes of state, so a taken call that is put on hold and
    // then ended is not filed as missed by end().
    call.state = Call::Active;
    call.answered = true;
    prependToCallList(c, QStringLiteral("RC"), call.number);
}

// One that ends without being taken is a missed one.
void end(PhoneCore &c, const Call &call)
{
    if (call.incoming && !call.answered)
        prependToCallList(c, QStringLiteral("MC"), call.number);
}

// Gives the first match in list order. The pointer leads into the call list itself, so it must not
// be used after a call is added or removed.
Call *findByState(PhoneCore &c, int state)
{
    for (Call &call : c.calls) {
        if (call.state == state)
            return &call;
    }
    return nullptr;
}

AtResult answer(PhoneCore &c, const AtCommand &)
{
    // A ringing call, or a waiting one once no call is active.
    Call *call = findByState(c, Call::Incoming);
    // While another call is active a waiting one is refused here; AT+CHLD is the way to take it.
    if (!call && !findByState(c, Call::Active))
        call = findByState(c, Call::Waiting);
    if (!call)
        return c.cmeError(3);
    take(c, *call);
    return AtResult::ok();
}

// With no call at all this still answers OK. The calls are filed first and cleared afterwards, as
// end() reads each one.
AtResult hangUp(PhoneCore &c, const AtCommand &)
{
    // Every call ends, the user's own as well as one that waits.
    for (const Call &call : std::as_const(c.calls))
        end(c, call);
    c.calls.clear();
    return AtResult::ok();
}

// AT+CHLD: 0 rejects the waiting call (or ends the held ones), 1 ends the active calls and
// takes the waiting or held one, 2 holds the active calls and takes the waiting or held one.
AtResult chld(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"+CHLD: (0,1,2)"});
    int n = -1;
    if (cmd.kind != AtCommand::Set || !toNumber(cmd.args, &n) || n < 0 || n > 2)
        return c.cmeError(3);
    // Walks backwards so that a removal doesn't shift the calls still to be visited, and files
    // each call before its element goes.
    const auto removeIf = [&c](auto condition) {
        for (qsizetype i = c.calls.size() - 1; i >= 0; --i) {
            if (condition(c.calls.at(i))) {
                end(c, c.calls.at(i));
                c.calls.removeAt(i);
            }
        }
    };
    // A waiting call goes before held ones: with both present, only the waiting one is rejected
    // and the held ones stay.
    if (n == 0) {
        if (findByState(c, Call::Waiting))
            removeIf([](const Call &call) { return call.state == Call::Waiting; });
        else if (findByState(c, Call::Held))
            removeIf([](const Call &call) { return call.state == Call::Held; });
        else
            return c.cmeError(3);
        return AtResult::ok();
    }
    Call *next = findByState(c, Call::Waiting);
    if (!next)
        next = findByState(c, Call::Held);
    if (!next && !findByState(c, Call::Active))
        return c.cmeError(3);
    // The id is kept because removing or shifting calls can leave the pointer invalid. 0 stands
    // for no successor, which relies on no call having that id.
    const int nextId = next ? next->id : 0;
    if (n == 1) {
        removeIf([](const Call &call) { return call.state == Call::Active; });
    } else {
        // The successor was chosen before this loop, so a call held just now is not picked again.
        // With A active and B held, A becomes held and B active: the two swap.
        for (Call &call : c.calls) {
            if (call.state == Call::Active)
                call.state = Call::Held;
        }
    }
    for (Call &call : c.calls) {
        if (call.id != nextId)
            continue;
        // A waiting call is taken for the first time and enters the received list; a held one
        // merely resumes and must not be entered again.
        if (call.state == Call::Waiting)
            take(c, call);
        else
            call.state = Call::Active;
    }
    return AtResult::ok();
}

AtResult clcc(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Action)
        return AtResult::error();
    // <id>,<dir>,<stat>,<mode>,<mpty>,<number>,<type>, one line per call.
    QList<QByteArray> lines;
    for (const Call &call : std::as_const(c.calls)) {
        const int type = call.number.startsWith(u'+') ? 145 : 129;
        // The state goes out as its number, so the values of the Call states must stay those the
        // standard gives for <stat>. Mode and multiparty are fixed at 0.
        lines.append("+CLCC: " + QByteArray::number(call.id) + ',' + (call.incoming ? '1' : '0') + ',' +
                     QByteArray::number(call.state) + ",0,0," + quoted(call.number.toLatin1()) + ',' +
                     QByteArray::number(type));
    }
    return AtResult::ok(lines);
}

AtResult sdld(PhoneCore &c, const AtCommand &cmd)
{
    if (c.state().family != Family::Siemens || cmd.kind != AtCommand::Action ||
        c.clearDialledAnswer == "error")
        return AtResult::error();
    // A phone without a dialled list also answers OK, as there is nothing to clear.
    auto ld = c.state().phoneBooks.find(QStringLiteral("LD"));
    if (ld != c.state().phoneBooks.end())
        ld->entries.clear();
    return AtResult::ok();
}

AtResult ckpd(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({R"(+CKPD: (0-9,*,#))"});
    // A quoted first argument is enough for OK; the keys change nothing in the calls or the state.
    if (cmd.kind != AtCommand::Set || !isQuoted(splitArgs(cmd.args).value(0)))
        return c.cmeError(3);
    return AtResult::ok();
}

AtResult cclk(PhoneCore &c, const AtCommand &cmd)
{
    const QString format = QStringLiteral("yy/MM/dd,HH:mm:ss");
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok();
    case AtCommand::Query: {
        // The clock is kept as an offset from the host's clock, so it runs on between queries. Set
        // one hour ahead, the offset is 3600.
        const QDateTime now = QDateTime::currentDateTime().addSecs(c.clockOffsetSecs);
        return AtResult::ok({"+CCLK: " + quoted(now.toString(format).toLatin1())});
    }
    case AtCommand::Set: {
        const QString text = QString::fromLatin1(unquote(splitArgs(cmd.args).value(0)));
        // Seventeen characters are exactly the date and time, so a time zone after them is cut
        // off: "24/05/01,12:00:00+08" loses its "+08". The argument needs its quotes, or
        // splitArgs() cuts it at the comma and only the date is left, which is invalid.
        QDateTime when = QDateTime::fromString(text.left(17), format);
        if (!when.isValid())
            return c.cmeError(3);
        // Qt reads a two-digit year as 19xx: "24" gives 1924 and is moved to 2024, while "98"
        // stays 1998.
        if (when.date().year() < 1970)
            when = when.addYears(100);
        c.clockOffsetSecs = QDateTime::currentDateTime().secsTo(when);
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

} // namespace

void registerCallCommands(PhoneCore &core)
{
    core.setHandler("D", dial);
    core.setHandler("H", hangUp);
    core.setHandler("+CHUP", hangUp);
    core.setHandler("A", answer);
    core.setHandler("+CLCC", clcc);
    core.setHandler("+CHLD", chld);
    core.setHandler("^SDLD", sdld);
    core.setHandler("+CKPD", ckpd);
    core.setHandler("+CCLK", cclk);
}

} // namespace phonesim
