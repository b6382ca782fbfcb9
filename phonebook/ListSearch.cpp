/*
 * Answers, for one text at a time, whether a cell matches a search, what a replacement makes of
 * it, and whether a number is due a prefix; the functions share no state.
 */
#include "ListSearch.h"

#include <QLocale>

bool CellHoldsText(const QString &cell, const QString &wanted, bool matchCase)
{
    const QString c = cell.trimmed();
    const QString w = wanted.trimmed();
    // A blank cell holds nothing, not even an empty text.
    if (c.isEmpty())
        return false;
    if (matchCase)
        return c.contains(w);
    return c.toUpper().contains(w.toUpper());
}

QString ReplaceEveryOccurrence(const QString &cell, const QString &what, const QString &with, bool matchCase)
{
    if (what.isEmpty())
        return cell;
    QString out = cell;
    return out.replace(what, with, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int ThresholdValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    int sign = 1;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        sign = text.at(i) == u'-' ? -1 : 1;
        ++i;
    }
    qint64 value = 0;
    // Capping in each round keeps the product far from overflow however many digits follow; "12ab"
    // gives 12 and "-5" gives -5.
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = qMin<qint64>(value * 10 + (text.at(i).unicode() - u'0'), 1000000);
    return static_cast<int>(sign * value);
}

bool IsLocaleNumber(const QString &text)
{
    bool ok = false;
    QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

bool NumberWantsPrefix(const QString &number, int threshold, const QString &prefix)
{
    // With a threshold of 9, a nine-character number is left alone and a ten-character one goes on
    // to the prefix test.
    if (number.size() <= threshold)
        return false;
    return !number.trimmed().toUpper().startsWith(prefix.trimmed().toUpper());
}
