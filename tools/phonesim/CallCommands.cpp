// Calls and the clock: ATD/ATH, AT+CLCC, AT^SDLD, AT+CKPD and AT+CCLK.

#include "Commands.h"
#include "PhoneCore.h"

#include <QDateTime>

namespace phonesim {

// The newest call comes first in its list; the oldest falls off the end.
void prependToCallList(PhoneCore &c, const QString &list, const QString &number)
{
    auto it = c.state().phoneBooks.find(list);
    if (it == c.state().phoneBooks.end())
        return;
    QMap<int, PhoneBookEntry> moved;
    moved.insert(1, {number, number.startsWith(u'+') ? 145 : 129, QString()});
    for (auto e = it->entries.cbegin(); e != it->entries.cend(); ++e)
        if (e.key() + 1 <= it->size)
            moved.insert(e.key() + 1, e.value());
    it->entries = moved;
}

namespace {

AtResult dial(PhoneCore &c, const AtCommand &cmd)
{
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
    for (qsizetype i = 0; i < number.size(); ++i) {
        const char ch = number.at(i);
        if (!(ch >= '0' && ch <= '9') && ch != '*' && ch != '#' && !(ch == '+' && i == 0))
            return AtResult::error();
    }
    if (c.inCall)
        return c.cmeError(3);
    c.inCall = true;
    c.callIncoming = false;
    c.callAnswered = true;
    c.callNumber = QString::fromLatin1(number);
    prependToCallList(c, QStringLiteral("LD"), c.callNumber);
    return AtResult::ok();
}

AtResult answer(PhoneCore &c, const AtCommand &)
{
    if (!c.inCall || !c.callIncoming || c.callAnswered)
        return c.cmeError(3);
    c.callAnswered = true;
    prependToCallList(c, QStringLiteral("RC"), c.callNumber);
    return AtResult::ok();
}

AtResult hangUp(PhoneCore &c, const AtCommand &)
{
    // A call that rang and was not taken is a missed one.
    if (c.inCall && c.callIncoming && !c.callAnswered)
        prependToCallList(c, QStringLiteral("MC"), c.callNumber);
    c.inCall = false;
    c.callIncoming = false;
    c.callAnswered = false;
    c.callNumber.clear();
    return AtResult::ok();
}

AtResult clcc(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Action)
        return AtResult::error();
    if (!c.inCall)
        return AtResult::ok();
    // <id>,<dir>,<stat>,<mode>,<mpty>: an incoming call not yet answered has the state 4.
    const int type = c.callNumber.startsWith(u'+') ? 145 : 129;
    const QByteArray head =
        c.callIncoming ? (c.callAnswered ? "+CLCC: 1,1,0,0,0," : "+CLCC: 1,1,4,0,0,") : "+CLCC: 1,0,0,0,0,";
    return AtResult::ok({head + quoted(c.callNumber.toLatin1()) + ',' + QByteArray::number(type)});
}

AtResult sdld(PhoneCore &c, const AtCommand &cmd)
{
    if (c.state().family != Family::Siemens || cmd.kind != AtCommand::Action ||
        c.clearDialledAnswer == "error")
        return AtResult::error();
    auto ld = c.state().phoneBooks.find(QStringLiteral("LD"));
    if (ld != c.state().phoneBooks.end())
        ld->entries.clear();
    return AtResult::ok();
}

AtResult ckpd(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({R"(+CKPD: (0-9,*,#))"});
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
        const QDateTime now = QDateTime::currentDateTime().addSecs(c.clockOffsetSecs);
        return AtResult::ok({"+CCLK: " + quoted(now.toString(format).toLatin1())});
    }
    case AtCommand::Set: {
        const QString text = QString::fromLatin1(unquote(splitArgs(cmd.args).value(0)));
        QDateTime when = QDateTime::fromString(text.left(17), format);
        if (!when.isValid())
            return c.cmeError(3);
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
    core.setHandler("^SDLD", sdld);
    core.setHandler("+CKPD", ckpd);
    core.setHandler("+CCLK", cclk);
}

} // namespace phonesim
