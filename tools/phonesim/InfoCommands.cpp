// What the phone-information window reads of the radio side: the operator (AT+COPS), the
// operator table (AT+COPN), the networks around (AT+COPS=?, which takes its time), the
// registration with its cell (AT+CREG) and the preferred networks (AT^SPLR, AT^SPLW).
// Everything comes from the state's NetworkState, so a state file can set it.

#include "Commands.h"
#include "PhoneCore.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace phonesim {

namespace {

constexpr int kPreferredSlots = 50;

QByteArray bytes(const QString &text)
{
    return text.toLatin1();
}

bool isFiveDigits(const QString &code)
{
    static const QRegularExpression five(QStringLiteral("^[0-9]{5}$"));
    return five.match(code).hasMatch();
}

AtResult cops(PhoneCore &c, const AtCommand &cmd)
{
    const NetworkState &n = c.state().network;
    switch (cmd.kind) {
    case AtCommand::Test: {
        // A Siemens leaves the short name out of this list.
        QByteArray line = "+COPS: ";
        for (qsizetype i = 0; i < n.seen.size(); ++i)
            line += QByteArray(i ? "," : "") + '(' + QByteArray::number(n.seen[i].status) + ',' +
                    quoted(bytes(n.seen[i].longName)) + ",," + quoted(bytes(n.seen[i].code)) + ')';
        const AtResult result = AtResult::ok({line + ",,(0-4),(0-2)"});
        if (n.scanDelayMs <= 0)
            return result;
        // The answer comes after the scan; only the echo goes out now.
        QByteArray later;
        for (const QByteArray &l : result.lines)
            later += "\r\n" + l + "\r\n";
        c.sendLater(later + "\r\nOK\r\n", n.scanDelayMs);
        return AtResult{AtResult::Nothing, 0, {}};
    }
    case AtCommand::Query: {
        const QString &name = c.operatorFormat == 2   ? n.home.code
                              : c.operatorFormat == 1 ? n.home.shortName
                                                      : n.home.longName;
        return AtResult::ok({"+COPS: 0," + QByteArray::number(c.operatorFormat) + ',' + quoted(bytes(name))});
    }
    case AtCommand::Set: {
        const QList<QByteArray> a = splitArgs(cmd.args);
        int mode = -1;
        int format = c.operatorFormat;
        if (!toNumber(a.value(0), &mode) || mode < 0 || mode > 4 ||
            (a.size() >= 2 && (!toNumber(a.at(1), &format) || format < 0 || format > 2)))
            return c.cmeError(4);
        c.operatorFormat = format;
        if (mode == 1 || mode == 4) {
            const QString wanted = QString::fromLatin1(unquote(a.value(2)));
            const bool found = std::any_of(n.known.begin(), n.known.end(), [&](const SimNetwork &k) {
                return wanted == k.code || wanted == k.longName || wanted == k.shortName;
            });
            if (!found && mode == 1)
                return c.cmeError(3);
        }
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

AtResult copn(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Action)
        return AtResult::error();
    QList<QByteArray> lines;
    for (const SimNetwork &n : c.state().network.known) {
        // A Sagem puts an empty line between the entries.
        if (c.state().family == Family::Sagem && !lines.isEmpty())
            lines.append(QByteArray());
        lines.append("+COPN: " + quoted(bytes(n.code)) + ',' + quoted(bytes(n.longName)));
    }
    return AtResult::ok(lines);
}

AtResult splr(PhoneCore &c, const AtCommand &cmd)
{
    if (c.state().family != Family::Siemens)
        return AtResult::error();
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"^SPLR: (1-" + QByteArray::number(kPreferredSlots) + ')'});
    const QList<QByteArray> a = splitArgs(cmd.args);
    int from = 0;
    int to = 0;
    if (cmd.kind != AtCommand::Set || a.size() > 2 || !toNumber(a.value(0), &from))
        return AtResult::error();
    to = from;
    if (a.size() == 2 && !toNumber(a.at(1), &to))
        return AtResult::error();
    if (from < 1 || to > kPreferredSlots || from > to)
        return c.cmeError(21);
    const QMap<int, QString> &filled = c.state().preferredNetworks;
    QList<QByteArray> lines;
    for (int slot = from; slot <= to; ++slot) {
        if (filled.contains(slot))
            lines.append("^SPLR: " + QByteArray::number(slot) + ',' + quoted(bytes(filled.value(slot))));
        else if (c.state().network.listEmptySlots)
            lines.append("^SPLR: " + QByteArray::number(slot) + ",\"\"");
    }
    return AtResult::ok(lines);
}

AtResult splw(PhoneCore &c, const AtCommand &cmd)
{
    if (c.state().family != Family::Siemens)
        return AtResult::error();
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"^SPLW: (1-" + QByteArray::number(kPreferredSlots) + ')'});
    const QList<QByteArray> a = splitArgs(cmd.args);
    int slot = 0;
    if (cmd.kind != AtCommand::Set || a.size() > 2 || !toNumber(a.value(0), &slot))
        return AtResult::error();
    if (slot < 1 || slot > kPreferredSlots)
        return c.cmeError(21);
    if (a.size() == 1) {
        c.state().preferredNetworks.remove(slot);
        return AtResult::ok();
    }
    // Programs send the code as they show it, "230 01", quoted or not.
    QString code = QString::fromLatin1(unquote(a.at(1)));
    code.remove(u' ');
    if (!isFiveDigits(code))
        return c.cmeError(3);
    c.state().preferredNetworks.insert(slot, code);
    return AtResult::ok();
}

AtResult creg(PhoneCore &c, const AtCommand &cmd)
{
    const NetworkState &n = c.state().network;
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok({"+CREG: (0-2)"});
    case AtCommand::Query: {
        takeNextCell(c);
        QByteArray line =
            "+CREG: " + QByteArray::number(c.registrationMode) + ',' + QByteArray::number(n.registration);
        // With mode 2 a registered phone also tells the location area and the cell.
        if (c.registrationMode == 2 && (n.registration == 1 || n.registration == 5))
            line += ',' + quoted(bytes(n.areaCode)) + ',' + quoted(bytes(n.cellId));
        return AtResult::ok({line});
    }
    case AtCommand::Set: {
        int v = -1;
        if (!toNumber(cmd.args, &v) || v < 0 || v > 2)
            return c.cmeError(4);
        c.registrationMode = v;
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

bool number(const QString &word, int *value, int min, int max)
{
    bool ok = false;
    *value = word.toInt(&ok);
    return ok && *value >= min && *value <= max;
}

} // namespace

bool parseNetworkLine(const QString &key, const QStringList &w, NetworkState &s, QString *why)
{
    static const QRegularExpression fourHex(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    const auto args = [&](qsizetype count) { return w.size() == count + 1; };
    if (key == u"operator" && (args(2) || args(3))) {
        if (!isFiveDigits(w.at(1)))
            *why = QStringLiteral("operator needs a 5-digit code and a name");
        else
            s.home = {w.at(1), w.at(2), w.size() > 3 ? w.at(3) : w.at(2)};
    } else if (key == u"cell" && args(2)) {
        if (!fourHex.match(w.at(1)).hasMatch() || !fourHex.match(w.at(2)).hasMatch())
            *why = QStringLiteral("cell needs the area code and the cell id, 4 hexadecimal digits each");
        s.areaCode = w.at(1).toUpper();
        s.cellId = w.at(2).toUpper();
    } else if (key == u"registration" && args(1)) {
        if (!number(w.at(1), &s.registration, 0, 5))
            *why = QStringLiteral("registration is 0 to 5");
    } else if (key == u"known" && args(2)) {
        if (!std::exchange(s.knownFromFile, true))
            s.known.clear();
        s.known.append({w.at(1), w.at(2), w.at(2)});
    } else if (key == u"available" && args(3)) {
        if (!std::exchange(s.seenFromFile, true))
            s.seen.clear();
        SeenNetwork n;
        if (!number(w.at(1), &n.status, 0, 3))
            *why = QStringLiteral("available needs a status 0 to 3, a code and a name");
        n.code = w.at(2);
        n.longName = w.at(3);
        s.seen.append(n);
    } else if (key == u"scandelay" && args(1)) {
        if (!number(w.at(1), &s.scanDelayMs, 0, 600000))
            *why = QStringLiteral("scandelay needs milliseconds");
    } else if (key == u"preferredlisting" && args(1)) {
        if (w.at(1) != u"filled" && w.at(1) != u"all")
            *why = QStringLiteral("preferredlisting is filled or all");
        s.listEmptySlots = w.at(1) == u"all";
    } else if (key == u"smscentre" && args(1)) {
        s.smsCentre = w.at(1);
    } else {
        return false;
    }
    return true;
}

void registerInfoCommands(PhoneCore &core)
{
    core.setHandler("+COPS", cops);
    core.setHandler("+COPN", copn);
    core.setHandler("^SPLR", splr);
    core.setHandler("^SPLW", splw);
    core.setHandler("+CREG", creg);
    if (!core.state().network.smsCentre.isEmpty())
        core.serviceCentre = core.state().network.smsCentre;
}

} // namespace phonesim
