/*
 * Composes the preview's strings from the cells of a row; each function depends on its arguments
 * alone.
 */
#include "sms/SMSPreviewText.h"

QString SMSPreviewHeader(const QString &date, const QString &number)
{
    QString header;
    if (date.trimmed().isEmpty()) {
        header = QString(36, QLatin1Char(' '));
    } else {
        // The date is cut at fixed places: "24/03/09,14:05:30" gives "09.03.2024  14:05:30".
        // Without a comma the whole cell stands as the time.
        const qsizetype comma = date.indexOf(QLatin1Char(','));
        const QString time = comma >= 0 ? date.mid(comma + 1) : date;
        header = QStringLiteral("     ") + date.mid(6, 2) + QLatin1Char('.') + date.mid(3, 2) +
                 QStringLiteral(".20") + date.mid(0, 2) + QStringLiteral("  ") + time;
    }
    header += QString(8, QLatin1Char(' '));
    // The last bracket counts, so a name with brackets of its own keeps them: "Jan (Brno) (12)"
    // gives "Jan (Brno) ".
    const qsizetype bracket = number.lastIndexOf(QLatin1Char('('));
    header += bracket >= 0 ? number.left(bracket) : number;
    return header;
}

QString SMSPreviewText(const QString &message)
{
    QString text = message;
    // Pairs go first; replacing single CRs first would turn each CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString SMSCharacterCountText(const QString &message, PhoneFamily family)
{
    qsizetype length = message.size();
    // "a\r\nb" has size 4 and counts as 3 here.
    if (CountsLineBreakAsOneCharacter(family))
        length -= message.count(QStringLiteral("\r\n"));
    return QStringLiteral("%1 zn.").arg(length);
}
