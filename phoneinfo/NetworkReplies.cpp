/*
 * Turns the phone's reply texts into lists of networks and slots, and builds the command that
 * writes one slot. The parsers get their result lines from inforeplies, pick the values out by
 * quote scanning or a regular expression, and bring codes into one shape with FormatNetworkCode.
 * Lookups compare codes through NetworkCodeValue, so the blank inside a code does not matter. For
 * the preferred networks, PreferredRangeOf gives the argument of the read, PreferredSlotsOf parses
 * its answer and PreferredSlotsInRows turns that into gapless rows.
 */
#include "NetworkReplies.h"

#include "InfoReplies.h"

#include <QMap>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace networkreplies {

namespace {

QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

// The quoted texts of a piece of a reply, in order; an unclosed quote ends the list.
QStringList quotedTexts(const QString &text)
{
    QStringList out;
    qsizetype i = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'"', i);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        out << text.mid(open + 1, close - open - 1);
        i = close + 1;
    }
    return out;
}

} // namespace

QString FormatNetworkCode(const QString &code)
{
    const QString digits = withoutBlanks(code);
    if (!IsFiveDigitCode(digits))
        return code;
    return digits.left(3) + u' ' + digits.mid(3);
}

long long NetworkCodeValue(const QString &code)
{
    const QString digits = withoutBlanks(code);
    static const QRegularExpression number(u"^[0-9]+$"_s);
    if (!number.match(digits).hasMatch())
        return 0;
    // Fifteen digits stay well inside the range of long long, so a longer text is cut instead of
    // overflowing. "230 01" gives 23001.
    return inforeplies::NumericValue(digits.left(15));
}

bool IsFiveDigitCode(const QString &code)
{
    static const QRegularExpression five(u"^[0-9]{5}$"_s);
    return five.match(withoutBlanks(code)).hasMatch();
}

QList<KnownNetwork> KnownNetworksOf(const QString &reply)
{
    QList<KnownNetwork> out;
    for (const QString &line : inforeplies::ResultLines(reply, u"+COPN:"_s)) {
        const QStringList q = quotedTexts(line);
        if (q.size() < 2)
            continue;
        // The reply names the code before the name, while KnownNetwork holds the name first.
        out.append({q.at(1), FormatNetworkCode(q.at(0).left(5))});
    }
    return out;
}

QList<AvailableNetwork> AvailableNetworksOf(const QString &reply)
{
    QList<AvailableNetwork> out;
    const auto line = inforeplies::ResultLine(reply, u"+COPS:"_s);
    if (!line)
        return out;
    // The networks end where the lists of modes and formats begin: ",,(".
    const qsizetype end = line->indexOf(",,("_L1);
    const QString networks = end >= 0 ? line->left(end) : *line;
    // Group 1 is the status, group 2 the rest of the entry. Excluding parentheses from group 2
    // keeps a match from running into the next entry.
    static const QRegularExpression entry(u"\\(\\s*(\\d+)\\s*,([^()]*)\\)"_s);
    auto it = entry.globalMatch(networks);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // "long","short","numeric": the short one is empty on a Siemens and may be left out.
        const QStringList q = quotedTexts(m.captured(2));
        // A bare list of numbers such as "(0,1,2)" also fits the pattern, but it holds no quoted
        // text and is dropped here.
        if (q.isEmpty())
            continue;
        AvailableNetwork n;
        n.status = m.captured(1).toInt();
        n.name = FormatNetworkCode(q.first());
        // The code is the last quoted text, whether or not a short name stands before it. A single
        // text counts as the name and leaves the code empty.
        n.code = q.size() >= 2 ? FormatNetworkCode(q.last().left(5)) : QString();
        out.append(n);
    }
    return out;
}

int StatusPicture(int status)
{
    switch (status) {
    case 0:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

std::optional<QString> PreferredRangeOf(const QString &reply)
{
    if (!reply.contains("^SPLR: ("_L1))
        return std::nullopt;
    const auto line = inforeplies::ResultLine(reply, u"^SPLR:"_s);
    if (!line)
        return std::nullopt;
    static const QRegularExpression range(u"\\(\\s*(\\d+)\\s*-\\s*(\\d+)\\s*\\)"_s);
    const QRegularExpressionMatch m = range.match(*line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) + u',' + m.captured(2);
}

QList<PreferredSlot> PreferredSlotsOf(const QString &reply)
{
    QList<PreferredSlot> out;
    for (const QString &rest : inforeplies::ResultLines(reply, u"^SPLR:"_s)) {
        const qsizetype comma = rest.indexOf(u',');
        // The answer to the range query "^SPLR: (1-50)" and lines without a slot are no slots.
        if (comma <= 0 || rest.startsWith(u'('))
            continue;
        PreferredSlot slot;
        slot.index = rest.left(comma).trimmed();
        // With the blank, " 9" sorts before "10" when compared as text.
        if (slot.index.size() == 1)
            slot.index.prepend(u' ');
        QString code = rest.mid(comma + 1).trimmed();
        code.remove(u'"');
        code = code.left(5);
        // An empty text, one that is no number and one of zeros alone all have the value 0 and
        // make an empty slot.
        slot.code = NetworkCodeValue(code) > 0 ? FormatNetworkCode(code) : QString();
        out.append(slot);
    }
    return out;
}

std::optional<QList<PreferredSlot>> PreferredSlotsInRows(const QList<PreferredSlot> &read, int lastSlot)
{
    QMap<int, QString> codes;
    for (const PreferredSlot &slot : read) {
        bool number = false;
        const int n = slot.index.trimmed().toInt(&number);
        // One bad entry rejects the whole read, since skipping it would show its slot as empty.
        if (!number || n < 1 || n > lastSlot || codes.contains(n))
            return std::nullopt;
        codes.insert(n, slot.code);
    }
    // QMap keeps its keys sorted, so the last key is the highest slot. Slots 1 and 3 give three
    // rows, and codes.value(2) supplies the empty code between them.
    const int rows = codes.isEmpty() ? 0 : codes.lastKey();
    QList<PreferredSlot> out;
    out.reserve(rows);
    for (int n = 1; n <= rows; ++n) {
        PreferredSlot slot{QString::number(n), codes.value(n)};
        if (slot.index.size() == 1)
            slot.index.prepend(u' ');
        out.append(slot);
    }
    return out;
}

QString LookupNetworkName(const QString &code, const QList<KnownNetwork> &known)
{
    const long long value = NetworkCodeValue(code);
    if (value <= 0)
        return QString();
    for (const KnownNetwork &n : known) {
        if (NetworkCodeValue(n.code) == value)
            return n.name;
    }
    // Taking three characters from the left and two from the right works for "23001" and "230 01"
    // alike.
    return u"Cc : "_s + code.left(3) + u"    Nc : "_s + code.right(2);
}

QString PreferredWriteCommand(int position, const QString &code)
{
    QString command = u"AT^SPLW="_s + QString::number(position);
    // trimmed() strips only the outer blanks: position 3 with "230 01" gives "AT^SPLW=3,230 01".
    if (NetworkCodeValue(code) != 0)
        command += u',' + code.trimmed();
    return command;
}

} // namespace networkreplies
