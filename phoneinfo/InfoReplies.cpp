/*
 * Turns the text of a phone's reply into values, and own-number rows into messages and the write
 * command. A reply is cut into lines and loses its echo, final results and unsolicited lines are
 * sifted out, and the line with the wanted prefix is split into fields. The functions keep no
 * state and send nothing, so each depends on its arguments alone. Where a caller must tell "not
 * told" from an empty or zero value, the result is optional.
 */
#include "InfoReplies.h"

#include "link/PhoneReply.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace inforeplies {

namespace {

bool isFinalResult(const QString &line)
{
    // "OK" and "ERROR" must be the whole line, while the +CME and +CMS forms carry an error code
    // after them and are matched by their start.
    return line == "OK"_L1 || line == "ERROR"_L1 || line.startsWith("+CME ERROR"_L1) ||
           line.startsWith("+CMS ERROR"_L1);
}

// Lines a phone sends on its own, whatever command is waiting for its answer.
bool isUnsolicited(const QString &line)
{
    // The colons matter: "+CMT:" does not match "+CMTI:", so each needs its own entry.
    static const char *const prefixes[] = {"RING",   "NO CARRIER", "+CRING:", "+CLIP:", "+CCWA:", "+CMTI:",
                                           "+CDSI:", "+CBM:",      "+CDS:",   "+CMT:",  "+CUSD:", "^SBC:"};
    for (const char *prefix : prefixes) {
        if (line.startsWith(QLatin1StringView(prefix)))
            return true;
    }
    // "+CREG: 1" arrives unasked; the answer to "AT+CREG?" has two or more values.
    static const QRegularExpression unsolicitedCreg(u"^\\+CREG: *\\d\\s*$"_s);
    return unsolicitedCreg.match(line).hasMatch();
}

// The reply cut at CR LF, each line without its CRs; the echo (the text before the first
// CR) is the first line.
QStringList rawLines(const QString &reply)
{
    QString text = reply;
    // Pairs are replaced first; otherwise each CR LF would turn into two breaks and add an empty
    // line.
    text.replace("\r\n"_L1, "\n"_L1);
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

// Where the answer starts: after the echo line, when the reply begins with one.
QStringList answerLines(const QString &reply)
{
    QStringList lines = rawLines(reply);
    // With the echo switched off the first line is already part of the answer and stays.
    if (!lines.isEmpty() && lines.first().trimmed().startsWith("AT"_L1, Qt::CaseInsensitive))
        lines.removeFirst();
    return lines;
}

QString unquoted(QString text)
{
    return text.remove(u'"');
}

// The fields of a result line split at the commas outside double quotes.
QStringList fields(const QString &line)
{
    // The quotes are left in the fields, and CellLocationOf() relies on them to find quoted
    // values. 1,"a,b",129 gives three fields; an empty line gives one empty field.
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

// The answer's one final result is "OK" (an error line anywhere, or none at all, is no
// answer to rely on). Whole lines are compared, so a name holding "ERROR" is no error.
bool endsInOkAlone(const QString &reply)
{
    if (!PhoneReply(reply).isOk())
        return false;
    bool ok = false;
    for (const QString &raw : answerLines(reply)) {
        const QString line = raw.trimmed();
        if (!isFinalResult(line))
            continue;
        if (line != "OK"_L1)
            return false;
        ok = true;
    }
    return ok;
}

} // namespace

QStringList InformationLines(const QString &reply)
{
    QStringList out;
    for (const QString &raw : answerLines(reply)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || isFinalResult(line) || isUnsolicited(line))
            continue;
        out << line;
    }
    return out;
}

QString FirstInformationLine(const QString &reply)
{
    const QStringList lines = InformationLines(reply);
    return lines.isEmpty() ? QString() : lines.first();
}

QString ValueAfterPrefix(const QString &reply)
{
    // "+CGMR: 12" gives "12"; a line without such a prefix is returned whole.
    const QString line = FirstInformationLine(reply);
    static const QRegularExpression prefix(u"^[+^][A-Z]+: ?"_s);
    const QRegularExpressionMatch m = prefix.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : line;
}

QStringList ResultLines(const QString &reply, const QString &prefix)
{
    QStringList out;
    for (const QString &raw : answerLines(reply)) {
        const QString line = raw.trimmed();
        // The whole line is tested for being unsolicited, so a "+CREG: 1" that slips in before the
        // real answer is not taken for it by ResultLine(), which uses the first match.
        if (line.startsWith(prefix) && !isUnsolicited(line))
            out << line.mid(prefix.size()).trimmed();
    }
    return out;
}

std::optional<QString> ResultLine(const QString &reply, const QString &prefix)
{
    const QStringList lines = ResultLines(reply, prefix);
    if (lines.isEmpty())
        return std::nullopt;
    return lines.first();
}

// Reads blanks, a sign and then digits up to the first other character: "17,9" gives 17. Text
// without a number gives 0, so callers that must notice a missing value have to check for it
// first.
long long NumericValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    long long value = 0;
    // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
    // nonsense, hence the limit to ASCII.
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        // Stops long before long long could overflow; further digits are dropped, and the callers
        // clamp the result anyway.
        if (value > 100000000000000LL)
            break;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

QString SimNumberOf(const QString &reply)
{
    if (const auto line = ResultLine(reply, u"^SCID:"_s))
        return line->trimmed();
    // Also takes a bare number or one behind a different prefix.
    return ValueAfterPrefix(reply).trimmed();
}

QString ServiceCentreOf(const QString &reply)
{
    const auto line = ResultLine(reply, u"+CSCA:"_s);
    if (!line)
        return QString();
    // The outermost quotes enclose the number: "+123",145 gives +123. Without a proper pair the
    // whole line is returned.
    const qsizetype first = line->indexOf(u'"');
    const qsizetype last = line->lastIndexOf(u'"');
    if (first < 0 || last <= first)
        return line->trimmed();
    return line->mid(first + 1, last - first - 1);
}

std::optional<QString> OperatorCodeOf(const QString &reply)
{
    const auto line = ResultLine(reply, u"+COPS:"_s);
    if (!line)
        return std::nullopt;
    const qsizetype quote = line->indexOf(u'"');
    if (quote < 0)
        return std::nullopt;
    // At most five characters, three for the country and two for the network; a shorter code ends
    // at its closing quote.
    QString code = line->mid(quote + 1, 5);
    const qsizetype end = code.indexOf(u'"');
    if (end >= 0)
        code.truncate(end);
    return code;
}

std::optional<QString> OperatorNameOf(const QString &reply)
{
    const auto line = ResultLine(reply, u"+COPS:"_s);
    if (!line)
        return std::nullopt;
    const qsizetype first = line->indexOf(u'"');
    if (first < 0)
        return std::nullopt;
    const qsizetype last = line->lastIndexOf(u'"');
    return last > first ? line->mid(first + 1, last - first - 1) : QString();
}

QString SplitOperatorCode(const QString &code)
{
    return code.left(3) + u' ' + code.mid(3, 2);
}

// Exactly four hex digits are accepted: "0A1B" gives "2587". Any other length gives no value.
std::optional<QString> HexToDecimalText(const QString &hex)
{
    static const QRegularExpression fourHex(u"^[0-9A-Fa-f]{4}$"_s);
    if (!fourHex.match(hex).hasMatch())
        return std::nullopt;
    return QString::number(hex.toUInt(nullptr, 16));
}

std::optional<CellLocation> CellLocationOf(const QString &reply)
{
    if (!PhoneReply(reply).isOk())
        return std::nullopt;
    const auto line = ResultLine(reply, u"+CREG:"_s);
    if (!line)
        return std::nullopt;
    // "2,1,"0A1B","1F2E"": the first two quoted fields are the area and the cell.
    QStringList quoted;
    for (const QString &field : fields(*line)) {
        const QString f = field.trimmed();
        if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
            quoted << f.mid(1, f.size() - 2);
    }
    if (quoted.size() < 2)
        return std::nullopt;
    const auto area = HexToDecimalText(quoted.at(0));
    const auto cell = HexToDecimalText(quoted.at(1));
    // Area and cell count only together; if one is malformed, neither is reported.
    if (!area || !cell)
        return std::nullopt;
    return CellLocation{*area, *cell};
}

int OwnNumberSlotCount(const QString &reply)
{
    long long total = 0;
    if (PhoneReply(reply).isOk()) {
        if (const auto line = ResultLine(reply, u"+CPBS:"_s)) {
            // The total is the last value: "ON",2,5 gives 5.
            const qsizetype comma = line->lastIndexOf(u',');
            if (comma >= 0)
                total = NumericValue(line->mid(comma + 1));
        }
    }
    // A missing, zero, negative or larger total becomes 5, the number of rows on the page, so
    // callers can index with the result unchecked.
    return total <= 0 || total > 5 ? 5 : int(total);
}

std::optional<OwnNumber> OwnNumberOf(const QString &reply)
{
    // Only a whole answer tells what the slot holds: anything else leaves it unknown.
    if (!endsInOkAlone(reply))
        return std::nullopt;
    const QStringList lines = InformationLines(reply);
    // A clean OK with no information line means an empty slot, which is a told value and not an
    // unknown one.
    if (lines.isEmpty())
        return OwnNumber{};
    const auto line = ResultLine(reply, u"+CPBR:"_s);
    // An extra or foreign line makes it unclear what the slot holds, so the slot counts as
    // unknown.
    if (lines.size() != 1 || !line)
        return std::nullopt;
    // <index>,"<number>",<type>,"<name>": the name may hold commas of its own.
    const QStringList f = fields(*line);
    if (f.size() < 4)
        return std::nullopt;
    OwnNumber own;
    own.number = unquoted(f.value(1)).trimmed();
    // Everything from the fourth field on belongs to the name; joining restores commas that stood
    // outside quotes.
    own.name = unquoted(f.mid(3).join(u','));
    return own;
}

QList<OwnNumber> OwnNumbersOfCnum(const QString &reply)
{
    QList<OwnNumber> out;
    for (const QString &line : ResultLines(reply, u"+CNUM:"_s)) {
        // Here the name comes first and the number second, the reverse of the +CPBR order. A
        // missing field gives an empty text.
        const QStringList f = fields(line);
        out.append({unquoted(f.value(0)), unquoted(f.value(1)).trimmed()});
    }
    return out;
}

std::optional<int> BatteryLevelOf(const QString &reply)
{
    const auto line = ResultLine(reply, u"+CBC:"_s);
    if (!line)
        return std::nullopt;
    const qsizetype comma = line->lastIndexOf(u',');
    // The level follows the last comma: 0,75 gives 75. Without a comma lastIndexOf() is -1 and the
    // reading starts at the beginning of the line.
    return int(qBound(0LL, NumericValue(line->mid(comma + 1, 3)), 1000LL));
}

QString BatteryText(int level)
{
    return (level == 0 ? QString() : QString::number(level)) + u'%';
}

int BatteryBars(int level)
{
    // One bar for each full 20 percent: 59 lights two, 100 all five.
    return qBound(0, level / 20, 5);
}

std::optional<int> SignalOf(const QString &reply)
{
    const auto line = ResultLine(reply, u"+CSQ:"_s);
    if (!line)
        return std::nullopt;
    // 17,99 gives 17, as NumericValue() stops at the comma. 99 stands for an unknown signal, and
    // larger values are brought down to it.
    return int(qBound(0LL, NumericValue(line->left(4)), 99LL));
}

QString SignalText(int rssi)
{
    if (rssi >= 99)
        return QString();
    // Steps of 2 dBm up from -113: 17 gives -79 dBm.
    return QString::number(-(113 - 2 * rssi)) + u" dBm"_s;
}

int SignalBars(int rssi)
{
    if (rssi >= 99)
        return 0;
    // The share of the top value 31 in percent, with a begun bar counted as lit. 17 gives 54
    // percent, 54 + 19 = 73, so three bars; 1 gives 3 percent and one bar; 0 gives none.
    return qBound(0, (19 + rssi * 100 / 31) / 20, 5);
}

std::optional<Indicators> IndicatorsOf(const QString &reply)
{
    if (!PhoneReply(reply).isOk())
        return std::nullopt;
    const auto line = ResultLine(reply, u"+CIND:"_s);
    if (!line)
        return std::nullopt;
    const QStringList f = fields(*line);
    // The first two indicators are battery and signal, already on the scale of five bars: 4,3,0
    // gives 4 and 3. A missing field counts as 0.
    return Indicators{int(qBound(0LL, NumericValue(f.value(0)), 5LL)),
                      int(qBound(0LL, NumericValue(f.value(1)), 5LL))};
}

bool IsOwnNumberAcceptable(const QString &number)
{
    // \z, not $: "$" also matches before a last line feed, which would go out with the command.
    static const QRegularExpression shape(u"\\A\\+?[0-9*#]+\\z"_s);
    // An empty number does not match, so callers have to treat it separately beforehand.
    return shape.match(number).hasMatch();
}

bool IsOwnNameAcceptable(const QString &name)
{
    for (const QChar c : name) {
        // These would break the command line: a quote ends the name early, a line end closes the
        // command, and Ctrl-Z ends text entry on a modem.
        if (c == u'"' || c == u'\r' || c == u'\n' || c == QChar(0x1a))
            return false;
    }
    return true;
}

bool IsOwnNumberUnknown(const QString &name, const QString &number)
{
    return name == "???"_L1 || number == "???"_L1;
}

QString OwnNumberProblem(int slot, const QString &name, const QString &number)
{
    // An empty number is allowed, with or without a name; only the name can then be at fault.
    if (number.isEmpty() && IsOwnNameAcceptable(name))
        return QString();
    const QString row = u"Vlastní číslo "_s + QString::number(slot);
    // The number is judged first, so a row with both parts bad gives one message, about the
    // number.
    if (!number.isEmpty() && !IsOwnNumberAcceptable(number))
        return row + u" : \""_s + number + u"\" není platné telefonní číslo."_s;
    if (!IsOwnNameAcceptable(name))
        return row + u" : jméno nesmí obsahovat uvozovky, konec řádku ani znak Ctrl-Z."_s;
    return QString();
}

QString OwnNumberProblemsMessage(const QStringList &problems)
{
    if (problems.isEmpty())
        return QString();
    return u"Tato vlastní čísla nebyla do telefonu zapsána :\n\n"_s + problems.join(u'\n') +
           u"\n\nČíslo smí obsahovat jen číslice, znaky * a # a na začátku +; jméno nesmí obsahovat "
           u"uvozovky, konec řádku ani znak Ctrl-Z."_s;
}

QString UnknownOwnNumbersText(const QList<int> &rows)
{
    if (rows.isEmpty())
        return QString();
    QStringList numbers;
    for (const int row : rows)
        numbers << QString::number(row);
    return (rows.size() == 1 ? u"!!! Nenačtená položka nezapsána : "_s
                             : u"!!! Nenačtené položky nezapsány : "_s) +
           numbers.join(u", "_s);
}

QString OwnNumberWriteCommand(int slot, const QString &name, const QString &number)
{
    const QString index = QString::number(slot);
    // AT+CPBW with nothing but the index deletes the slot.
    if (name.isEmpty() && number.isEmpty())
        return u"AT+CPBW="_s + index;
    // The plus is not sent; type 145 stands for it, 129 for a number without one. Slot 2 with +123
    // and Home gives AT+CPBW=2,"123",145,"Home". Nothing is escaped here, so the row must have
    // passed OwnNumberProblem().
    const bool international = number.startsWith(u'+');
    return u"AT+CPBW="_s + index + u",\""_s + (international ? number.mid(1) : number) + u"\","_s +
           (international ? u"145,"_s : u"129,"_s) + u'"' + name + u'"';
}

} // namespace inforeplies
