// AT+CPBS, AT+CPBR and AT+CPBW over the phone-book memories, call lists included.

#include "Commands.h"
#include "GsmText.h"
#include "JoinedMemory.h"
#include "PhoneCore.h"

namespace phonesim {

namespace {

// A selectable phone-book memory.
class BookView : public JoinedMemory<PhoneBookMemory, PhoneBookEntry, &PhoneBookMemory::entries>
{
public:
    using JoinedMemory::JoinedMemory;

    // A joined memory can be written only if both parts can, since a position may fall into
    // either.
    bool writable() const { return m_first->writable && (!m_second || m_second->writable); }
    // Without a position this is the larger limit of the two parts, as announced by the test
    // commands. cpbw checks an entry against the overload below, which asks the part that holds
    // the position.
    int numberLength() const
    {
        return m_second ? qMax(m_first->numberLength, m_second->numberLength) : m_first->numberLength;
    }
    int nameLength() const
    {
        return m_second ? qMax(m_first->nameLength, m_second->nameLength) : m_first->nameLength;
    }
    int numberLength(int position) const { return part(position).first->numberLength; }
    int nameLength(int position) const { return part(position).first->nameLength; }
};

// Sets the order of the AT+CPBS=? list. A memory whose code is not in here cannot be selected,
// even if the phone state has it.
const QStringList kOrder = {QStringLiteral("SM"), QStringLiteral("ME"), QStringLiteral("MT"),
                            QStringLiteral("FD"), QStringLiteral("ON"), QStringLiteral("LD"),
                            QStringLiteral("MC"), QStringLiteral("RC")};

// A Sagem offers "MT" when it has both "SM" and "ME", and never lists "ME" by itself. Any other
// family offers exactly the codes that the state holds, so "MT" needs an entry of its own there.
QStringList selectable(const PhoneCore &core)
{
    const PhoneState &s = core.state();
    QStringList out;
    for (const QString &code : kOrder) {
        if (s.family == Family::Sagem) {
            if (code == u"MT" && s.phoneBooks.contains(QStringLiteral("SM")) &&
                s.phoneBooks.contains(QStringLiteral("ME")))
                out.append(code);
            else if (code != u"ME" && code != u"MT" && s.phoneBooks.contains(code))
                out.append(code);
        } else if (s.phoneBooks.contains(code)) {
            out.append(code);
        }
    }
    return out;
}

// Gives a view that points into the phone state, so writes through it change the phone itself. Get
// a new one for each command rather than keeping it.
std::optional<BookView> view(PhoneCore &core, const QString &code)
{
    // Must come before the lookups below: operator[] would add an empty memory for an unknown
    // code.
    if (!selectable(core).contains(code))
        return std::nullopt;
    auto &books = core.state().phoneBooks;
    if (code == u"MT")
        return BookView(&books[QStringLiteral("SM")], &books[QStringLiteral("ME")]);
    return BookView(&books[code]);
}

bool ucs2(const PhoneCore &core)
{
    return core.cscs == "UCS2";
}

// In UCS2 each UTF-16 unit becomes four upper-case hex digits, padded with zeros: "Aé" is sent as
// 004100E9.
QByteArray textOut(const PhoneCore &core, const QString &text)
{
    if (!ucs2(core))
        return nameToWire(text);
    QByteArray out;
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

// The reverse of textOut. Nothing is returned when UCS2 input is not made of whole groups of four
// hex digits; empty input is a valid empty text.
std::optional<QString> textIn(const PhoneCore &core, const QByteArray &raw)
{
    if (!ucs2(core))
        return nameFromWire(raw);
    if (raw.size() % 4 != 0)
        return std::nullopt;
    QString out;
    for (qsizetype i = 0; i < raw.size(); i += 4) {
        bool ok = false;
        const uint v = raw.mid(i, 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        out.append(QChar(char16_t(v)));
    }
    return out;
}

QByteArray entryLine(const PhoneCore &core, int position, const PhoneBookEntry &e)
{
    return "+CPBR: " + QByteArray::number(position) + ',' + quoted(e.number.toLatin1()) + ',' +
           QByteArray::number(e.type) + ',' + quoted(textOut(core, e.name));
}

// A "+" is accepted only in front. The empty string passes, so an entry may have a name and no
// number.
bool validNumber(const QString &number)
{
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (c == u'+' && i == 0)
            continue;
        if (!c.isDigit() && !QStringView(u"*#pPwW").contains(c))
            return false;
    }
    return true;
}

AtResult cpbs(PhoneCore &c, const AtCommand &cmd)
{
    switch (cmd.kind) {
    case AtCommand::Test: {
        QByteArray list;
        // The list has only what view() would accept, so each code offered can also be set.
        for (const QString &code : selectable(c))
            list += (list.isEmpty() ? "" : ",") + quoted(code.toLatin1());
        return AtResult::ok({"+CPBS: (" + list + ')'});
    }
    case AtCommand::Query: {
        const auto v = view(c, c.phoneBookMemory);
        if (!v)
            return c.cmeError(3);
        return AtResult::ok({"+CPBS: " + quoted(c.phoneBookMemory.toLatin1()) + ',' +
                             QByteArray::number(v->used()) + ',' + QByteArray::number(v->size())});
    }
    case AtCommand::Set: {
        // The code may come in lower case. If it cannot be selected, the current memory stays as
        // it was.
        const QString code = QString::fromLatin1(unquote(splitArgs(cmd.args).value(0))).toUpper();
        if (!view(c, code))
            return c.cmeError(4);
        c.phoneBookMemory = code;
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

AtResult cpbr(PhoneCore &c, const AtCommand &cmd)
{
    auto v = view(c, c.phoneBookMemory);
    if (!v)
        return c.cmeError(3);
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"+CPBR: (1-" + QByteArray::number(v->size()) + ")," +
                             QByteArray::number(v->numberLength()) + ',' +
                             QByteArray::number(v->nameLength())});
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    const QList<QByteArray> a = splitArgs(cmd.args);
    int from = 0;
    int to = 0;
    if (a.size() > 2 || !toNumber(a.value(0), &from))
        return AtResult::error();
    // With one argument the range is that single position, and the free-position answers below
    // depend on this.
    to = from;
    if (a.size() == 2 && !toNumber(a.at(1), &to))
        return AtResult::error();
    // After this check 1 <= from <= to <= size holds, so the loop asks only for positions that
    // exist.
    if (from < 1 || to > v->size() || from > to)
        return c.cmeError(21);
    QList<QByteArray> lines;
    for (int p = from; p <= to; ++p)
        if (const PhoneBookEntry *e = v->find(p))
            lines.append(entryLine(c, p, *e));
    // A Siemens answers a free position with OK alone; a Sagem reports it as not found.
    // Other phones say "EMPTY" or refuse: the control line "phonebook free" picks one.
    if (lines.isEmpty() && from == to) {
        if (c.phoneBookFreeAnswer == "ok")
            return AtResult::ok();
        if (c.phoneBookFreeAnswer == "empty")
            return AtResult::ok({"EMPTY"});
        if (c.phoneBookFreeAnswer == "error")
            return AtResult::error();
    }
    // Reached for a single free position if no answer above was picked, and for a range without
    // entries. A Sagem then says "not found"; the others answer OK without lines.
    if (lines.isEmpty() && c.state().family == Family::Sagem)
        return c.cmeError(22);
    return AtResult::ok(lines);
}

// Every check comes before put() or remove(), so a refused command leaves the entries untouched.
// The order of the checks decides which error the PC sees when several apply.
AtResult cpbw(PhoneCore &c, const AtCommand &cmd)
{
    auto v = view(c, c.phoneBookMemory);
    if (!v)
        return c.cmeError(3);
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"+CPBW: (1-" + QByteArray::number(v->size()) + ")," +
                             QByteArray::number(v->numberLength()) + ",(129,145)," +
                             QByteArray::number(v->nameLength())});
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    if (!v->writable())
        return c.cmeError(3);
    if (c.phoneBookWriteAnswer == "error")
        return AtResult::error();
    // Nothing is stored and no result code follows, so the PC gets at most its own echo.
    if (c.phoneBookWriteAnswer == "echo")
        return AtResult::silent();
    // Writing "FD" needs PIN2 first. The flag records that the phone has asked for it.
    if (c.phoneBookMemory == u"FD" && !c.pin2Entered) {
        c.pin2Wanted = true;
        return c.cmeError(17);
    }

    const QList<QByteArray> a = splitArgs(cmd.args);
    if (a.size() > 4)
        return AtResult::error();
    int position = 0;
    // An empty position followed by more fields, as in AT+CPBW=,"123", means the first free one.
    // firstFree() gives 0 when the memory is full.
    if (a.value(0).isEmpty()) {
        if (a.size() == 1)
            return AtResult::error();
        position = v->firstFree();
        if (position == 0)
            return c.cmeError(20);
    } else if (!toNumber(a.at(0), &position)) {
        return AtResult::error();
    }
    if (position < 1 || position > v->size())
        return c.cmeError(21);

    const QString number = QString::fromLatin1(unquote(a.value(1)));
    const auto name = textIn(c, unquote(a.value(3)));
    if (!name)
        return c.cmeError(24);
    // A position alone, or one with both number and name empty, deletes the entry. This has to be
    // decided before an entry is built, or a blank one would be stored.
    if (a.size() == 1 || (number.isEmpty() && name->isEmpty())) {
        v->remove(position);
        return AtResult::ok();
    }
    if (!validNumber(number))
        return c.cmeError(27);
    // The "+" does not count towards the length: "+4930123" counts as 7.
    if (QString(number).remove(u'+').size() > v->numberLength(position))
        return c.cmeError(26);
    if (name->size() > v->nameLength(position))
        return c.cmeError(24);
    PhoneBookEntry entry;
    entry.number = number;
    entry.type = number.startsWith(u'+') ? 145 : 129;
    // A type sent by the PC replaces the one derived from the "+"; an empty field keeps the
    // derived one.
    if (a.size() >= 3 && !a.at(2).isEmpty() && !toNumber(a.at(2), &entry.type))
        return AtResult::error();
    // Keeps number and type in step: "4930123" with type 145 is stored as "+4930123".
    if (entry.type == 145 && !entry.number.isEmpty() && entry.number.at(0).isDigit())
        entry.number.prepend(u'+');
    entry.name = *name;
    v->put(position, entry);
    return AtResult::ok();
}

// Finds names that begin with the given text, without regard to case, by going through every
// position of the current memory. No match is an error here, not an empty OK.
AtResult cpbf(PhoneCore &c, const AtCommand &cmd)
{
    auto v = view(c, c.phoneBookMemory);
    if (!v)
        return c.cmeError(3);
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok(
            {"+CPBF: " + QByteArray::number(v->numberLength()) + ',' + QByteArray::number(v->nameLength())});
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    const auto wanted = textIn(c, unquote(splitArgs(cmd.args).value(0)));
    if (!wanted)
        return c.cmeError(24);
    QList<QByteArray> lines;
    for (int p = 1; p <= v->size(); ++p) {
        const PhoneBookEntry *e = v->find(p);
        if (e && e->name.startsWith(*wanted, Qt::CaseInsensitive))
            lines.append("+CPBF" + entryLine(c, p, *e).mid(5));
    }
    if (lines.isEmpty())
        return c.cmeError(22);
    return AtResult::ok(lines);
}

// Own numbers, from the memory "ON".
AtResult cnum(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Action)
        return AtResult::error();
    QList<QByteArray> lines;
    // Reads "ON" directly, so the memory chosen with AT+CPBS neither matters nor changes. A phone
    // without it answers a plain OK.
    const auto own = c.state().phoneBooks.constFind(QStringLiteral("ON"));
    if (own == c.state().phoneBooks.cend())
        return AtResult::ok();
    for (const PhoneBookEntry &e : own->entries) {
        // A Sagem puts an empty line between the entries.
        if (c.state().family == Family::Sagem && !lines.isEmpty())
            lines.append(QByteArray());
        // The name comes first here, and there is no position, unlike in entryLine.
        lines.append("+CNUM: " + quoted(textOut(c, e.name)) + ',' + quoted(e.number.toLatin1()) + ',' +
                     QByteArray::number(e.type));
    }
    return AtResult::ok(lines);
}

} // namespace

// The names include the "+", because runCommands looks them up in that form.
void registerPhoneBookCommands(PhoneCore &core)
{
    core.setHandler("+CPBF", cpbf);
    core.setHandler("+CNUM", cnum);
    core.setHandler("+CPBS", cpbs);
    core.setHandler("+CPBR", cpbr);
    core.setHandler("+CPBW", cpbw);
}

} // namespace phonesim
