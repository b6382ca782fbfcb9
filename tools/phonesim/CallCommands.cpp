// Calls and the clock: ATD/ATH, AT+CLCC, AT^SDLD, AT+CKPD and AT+CCLK.

#include "Commands.h"
#include "PhoneCore.h"

#include <QDateTime>

namespace phonesim {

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
    c.inCall = true;
    c.callNumber = QString::fromLatin1(number);
    // The newest dialled number comes first in the list of dialled numbers.
    auto ld = c.state().phoneBooks.find(QStringLiteral("LD"));
    if (ld != c.state().phoneBooks.end()) {
        QMap<int, PhoneBookEntry> moved;
        moved.insert(1, {c.callNumber, c.callNumber.startsWith(u'+') ? 145 : 129, QString()});
        for (auto it = ld->entries.cbegin(); it != ld->entries.cend(); ++it)
            if (it.key() + 1 <= ld->size)
                moved.insert(it.key() + 1, it.value());
        ld->entries = moved;
    }
    return AtResult::ok();
}

AtResult hangUp(PhoneCore &c, const AtCommand &)
{
    c.inCall = false;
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
    const int type = c.callNumber.startsWith(u'+') ? 145 : 129;
    return AtResult::ok(
        {"+CLCC: 1,0,0,0,0," + quoted(c.callNumber.toLatin1()) + ',' + QByteArray::number(type)});
}

AtResult sdld(PhoneCore &c, const AtCommand &cmd)
{
    if (c.state().family != Family::Siemens || cmd.kind != AtCommand::Action)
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
    core.setHandler("A", [](PhoneCore &c, const AtCommand &) { return c.cmeError(3); });
    core.setHandler("+CLCC", clcc);
    core.setHandler("^SDLD", sdld);
    core.setHandler("+CKPD", ckpd);
    core.setHandler("+CCLK", cclk);
}

} // namespace phonesim
