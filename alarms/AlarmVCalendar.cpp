/*
 * Turns one alarm row into the vCalendar text of a phone slot and back. On the way out
 * BuildAlarmVCalendarHex checks the date text, has AlarmVCalendarText compose the lines, converts
 * them to code page bytes and gives these as hex. On the way in ParseAlarmVCalendar takes text
 * already decoded and fills a row from the keys it knows. Both ways share the Categories table, so
 * a type number and its keyword stay in step.
 */
#include "AlarmVCalendar.h"

#include "platform/CodePage.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

struct Category
{
    int type;
    const char16_t *value;
};
// Looked up by typeIcon when writing and by keyword when reading. A type outside 1 to 4 is written
// with an empty CATEGORIES value.
constexpr Category Categories[] = {
    {1, u"MISCELLANEOUS"},
    {2, u"MEETING"},
    {3, u"PHONE CALL"},
    {4, u"ANNIVERSARY"},
};

// "2002/03/01  12:00" -> "20020301T120000".
QString dateTimeValue(const QString &listText)
{
    QString digits = listText;
    digits.remove(u'/').remove(u':').remove(u' ');
    // Cuts by position and checks nothing, so it relies on a text that AlarmDateTextIsValid
    // accepts.
    return digits.left(8) + u'T' + digits.mid(8, 4) + QStringLiteral("00");
}

// Any other text, such as the "Datum" that ParseAlarmVCalendar sets, gives an empty string and so
// no RRULE line.
QString ruleLine(const QString &repetition)
{
    if (repetition == u"Měsíčně")
        return QStringLiteral("RRULE:M1");
    if (repetition == u"Denně")
        return QStringLiteral("RRULE:D1");
    if (repetition == u"Týdně")
        return QStringLiteral("RRULE:W1");
    if (repetition == u"Ročně")
        return QStringLiteral("RRULE:Y1");
    return {};
}

// The repetition a rule value names by its first two characters; "" for none.
QString repetitionOfRule(const QString &value)
{
    // Reads more forms than ruleLine writes (MD, D7 and YD too); what follows the two characters
    // is ignored, so "W1 #0" is weekly.
    const QStringView head = QStringView(value).left(2);
    if (head == u"MD" || head == u"M1")
        return QStringLiteral("Měsíčně");
    if (head == u"D1")
        return QStringLiteral("Denně");
    if (head == u"D7" || head == u"W1")
        return QStringLiteral("Týdně");
    if (head == u"YD" || head == u"Y1")
        return QStringLiteral("Ročně");
    return {};
}

// "20020301T120000" -> "2002/03/01  12:00"; missing characters give empty pieces.
QString listDateTime(const QString &value)
{
    // Index 8 is the "T" and is skipped; the seconds from index 13 on are dropped.
    return value.mid(0, 4) + u'/' + value.mid(4, 2) + u'/' + value.mid(6, 2) + QStringLiteral("  ") +
           value.mid(9, 2) + u':' + value.mid(11, 2);
}

// The note the object carries: a call alarm's real number, else the note as it stands.
QString objectNote(const AlarmRow &row, const NumberLookup &nameToNumber)
{
    if (row.typeIcon != 3)
        return row.note;
    if (!row.realNote.isEmpty())
        return row.realNote;
    // The lookup may be an empty std::function, which would throw if called.
    return nameToNumber ? nameToNumber(row.note) : row.note;
}

} // namespace

QString AlarmTypeName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Alarm");
    case 2:
        return QStringLiteral("Setkání");
    case 3:
        return QStringLiteral("Volání");
    case 4:
        return QStringLiteral("Narozeniny");
    default:
        return {};
    }
}

// "2002/03/01  12:00" has 10 + 2 + 5 = 17 characters. "2002/02/30  12:00" has the right shape but
// fails as a date.
bool AlarmDateTextIsValid(const QString &text)
{
    // Date and time apart: a local time that a clock change skips is still a valid alarm.
    return text.size() == 17 && QStringView(text).mid(10, 2) == u"  " &&
           QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd")).isValid() &&
           QTime::fromString(text.mid(12), QStringLiteral("hh:mm")).isValid();
}

QString OneLineAlarmNote(const QString &note, bool *changed)
{
    QString line = note;
    // CR LF must go first, or each pair would leave two blanks instead of one.
    line.replace(LineEnd, QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ').remove(QChar(26));
    if (changed)
        *changed = line != note;
    return line;
}

QString AlarmVCalendarText(const AlarmRow &row, const NumberLookup &nameToNumber)
{
    const QString when = dateTimeValue(row.dateTime);
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:1.0"),
                      QStringLiteral("BEGIN:VEVENT")};
    QString category;
    for (const Category &c : Categories) {
        if (c.type == row.typeIcon)
            category = QString::fromUtf16(c.value);
    }
    lines << QStringLiteral("CATEGORIES:") + category;
    const QString rule = ruleLine(row.repetition);
    if (!rule.isEmpty())
        lines << rule;
    // DTSTART is written either way, so an inactive alarm keeps its date; the DALARM line is what
    // reads back as "Ano".
    if (row.active == u"Ano")
        lines << QStringLiteral("DALARM:") + when << QStringLiteral("AALARM:") + when;
    lines << QStringLiteral("DTSTART:") + when;
    lines << QStringLiteral("DESCRIPTION:") + OneLineAlarmNote(objectNote(row, nameToNumber))
          << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    // join puts nothing after the last line, and a reader that counts only ended lines would lose
    // END:VCALENDAR.
    return lines.join(LineEnd) + LineEnd;
}

AlarmVCalendarHex BuildAlarmVCalendarHex(const AlarmRow &row, const NumberLookup &nameToNumber)
{
    AlarmVCalendarHex out;
    // A garbled date would reach the phone as a garbled DTSTART.
    if (!AlarmDateTextIsValid(row.dateTime)) {
        out.invalidDate = true;
        return out;
    }
    // Called for its flag only; AlarmVCalendarText cleans the note itself.
    OneLineAlarmNote(objectNote(row, nameToNumber), &out.noteLineBreaks);
    const QString text = AlarmVCalendarText(row, nameToNumber);
    const QByteArray bytes = platform::toCodePage(text);
    out.hex = QString::fromLatin1(bytes.toHex().toUpper());
    // A character that has no byte does not survive the way there and back, so the two texts
    // differ.
    out.lostCharacters = platform::fromCodePage(bytes) != text;
    return out;
}

void ParseAlarmVCalendar(const QString &text, AlarmRow &record, const NumberLookup &numberToName)
{
    // Only whole lines count; a last piece without CR LF is not read.
    QStringList lines = text.split(LineEnd);
    // split gives at least one piece even for an empty text, so there is always one to remove.
    lines.removeLast();
    record.active = QStringLiteral("Ne");
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(u"DALARM:"))
            record.active = QStringLiteral("Ano");
    }
    record.repetition = QStringLiteral("Datum");
    for (const QString &line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        // The key keeps its colon and the value may hold more of them: "DESCRIPTION:a:b" gives
        // "a:b".
        const QStringView key = QStringView(line).left(colon + 1);
        const QString value = line.mid(colon + 1);
        if (key == u"CATEGORIES:") {
            for (const Category &c : Categories) {
                if (value == QStringView(c.value))
                    record.typeIcon = c.type;
            }
            // An unlisted keyword leaves a fresh record at type 0, which readSlot in
            // AlarmTransfer.cpp counts as not read.
            record.type = QString::number(record.typeIcon);
        } else if (key == u"DTSTART:") {
            record.dateTime = listDateTime(value);
        } else if (key == u"RRULE:") {
            const QString repetition = repetitionOfRule(value);
            if (!repetition.isEmpty())
                record.repetition = repetition;
        } else if (key == u"DESCRIPTION:") {
            record.note = value;
            record.realNote.clear();
            // Depends on typeIcon, so CATEGORIES has to come before DESCRIPTION, as
            // AlarmVCalendarText writes them.
            if (record.typeIcon == 3 && numberToName) {
                record.note = numberToName(value);
                // Kept only when the lookup changed the text; objectNote then writes this number
                // back instead of the name.
                if (record.note != value)
                    record.realNote = value;
            }
        }
    }
}
