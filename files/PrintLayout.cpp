/*
 * Builds the printed text of phone-book, call, alarm and SMS rows as plain strings. The line
 * functions pad their fields to column widths and leave the last one unpadded. The date functions
 * rearrange a stored date to day.month.year and hand back text of another form unchanged.
 * WrapPrintText breaks long text with a width function from the caller, so nothing here depends on
 * a printer or font.
 */
#include "files/PrintLayout.h"

#include "common/ListTypes.h"
#include "common/TextRoutines.h"

#include <QRegularExpression>

namespace {

// "#" and the position without its blanks.
QString positionField(const QString &position, int width)
{
    QString digits = position;
    digits.remove(u' ');
    return PadLeft(QStringLiteral("#") + digits, width);
}

QString alarmTypeName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Alarm");
    case 2:
        return QStringLiteral("Setkání");
    case 3:
        return QStringLiteral("Volání");
    case 4:
        return QStringLiteral("Narozen.");
    default:
        return {};
    }
}

} // namespace

QString PhoneBookPageTitle(int page)
{
    return QString::fromUtf16(PrintText::PhoneBookTitle) + QString::number(page) + u')';
}

QString PhoneBookPrintLine(const PhoneBookRow &row, bool siemens)
{
    QString name = row.name;
    if (siemens && name.endsWith(u'!'))
        name.chop(1);
    QString note = row.note.left(35);
    // A note of 35 characters prints whole; one of 36 becomes its first 35 and " ...", 39 in all.
    if (row.note.size() > 35)
        note += QStringLiteral(" ...");
    return positionField(row.position, 6) + QString(7, u' ') + PadRight(name, 25) + PadRight(row.number, 22) +
           u' ' + PadRight(row.vip, 6) + note;
}

QString CallPrintLine(const CallRow &row)
{
    return positionField(row.position, 6) + QStringLiteral("  ") + PadRight(row.type, 18) +
           PadRight(row.name, 25) + row.number;
}

QString AlarmPrintDate(const QString &dateTime)
{
    // The whole text must match, with two blanks before the time: "2024/03/05  07:30" becomes
    // "05.03.2024  07:30".
    static const QRegularExpression form(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})  (\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(dateTime);
    if (!m.hasMatch())
        return dateTime;
    return m.captured(3) + u'.' + m.captured(2) + u'.' + m.captured(1) + QStringLiteral("  ") +
           m.captured(4) + u':' + m.captured(5);
}

QString AlarmPrintLine(const AlarmRow &row)
{
    return positionField(row.position, 4) + QStringLiteral("  ") +
           PadRight(AlarmPrintDate(row.dateTime), 20) + PadRight(row.active, 6) +
           PadRight(row.repetition, 10) + PadRight(alarmTypeName(row.typeIcon), 12) + row.note;
}

QString SMSPrintDate(const QString &dateTime)
{
    // There is no anchor at the end, so whatever follows the seconds is accepted and dropped:
    // "24/03/05,07:30:15+04" becomes "05.03.2024  07:30:15".
    static const QRegularExpression form(
        QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{2}),(\\d{2}):(\\d{2}):(\\d{2})"));
    const QRegularExpressionMatch m = form.match(dateTime.trimmed());
    if (!m.hasMatch())
        return dateTime;
    // Two-digit years 81 to 99 are taken as 19xx, 00 to 80 as 20xx.
    const QString century = m.captured(1).toInt() > 80 ? QStringLiteral("19") : QStringLiteral("20");
    return m.captured(3) + u'.' + m.captured(2) + u'.' + century + m.captured(1) + QStringLiteral("  ") +
           m.captured(4) + u':' + m.captured(5) + u':' + m.captured(6);
}

QString SMSPrintNumber(const QString &shown, const QString &plain)
{
    if (plain == shown)
        return plain;
    // The last bracket is the one cut at, so brackets within a name survive: "Office (2nd) (123)"
    // keeps "Office (2nd) ".
    const qsizetype open = shown.lastIndexOf(u'(');
    return plain + QStringLiteral("  { ") + (open < 0 ? shown : shown.left(open)) + QStringLiteral(" }");
}

QString SMSPrintHeader(const QString &number, const QString &date, const QString &status,
                       qsizetype textLength)
{
    return QStringLiteral("Číslo, jméno\t:      ") + number + QStringLiteral("\r\nDatum a čas\t:      ") +
           date + QStringLiteral("\r\nStav, délka\t:      ") + status + u'\t' + QString::number(textLength) +
           QStringLiteral(" zn.");
}

QString WrapPrintText(const QString &text, double limit, const std::function<double(const QString &)> &width)
{
    QString result;
    result.reserve(text.size() + text.size() / 40);
    QString line;         // the current result line, for measuring
    qsizetype blank = -1; // index in text of the last blank placed on the current line
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar ch = text.at(k);
        line += ch;
        // A line break in the text starts a new measurement. The blank must be forgotten too, or a
        // later overflow would go back to a line already finished.
        if (ch == u'\n') {
            line.clear();
            blank = -1;
        }
        if (width(line) <= limit) {
            if (ch == u' ')
                blank = k;
            result += ch;
            continue;
        }
        if (blank < 0) {
            // A word longer than a line is broken where it overflows.
            result += u'\n';
            result += ch;
            if (ch == u' ')
                blank = k;
        } else {
            // Back to the last blank: the characters after it start the new line.
            result.truncate(result.lastIndexOf(u' ') + 1);
            result += u'\n';
            // The loop goes on with the character after the blank, so what was cut from the result
            // is read and measured again. With limit 5 and a width of one per character, "abc
            // defg" overflows at "e", returns to index 3 and becomes "abc ", a line break and
            // "defg".
            k = blank;
            blank = -1;
        }
        line.clear();
    }
    return result;
}
