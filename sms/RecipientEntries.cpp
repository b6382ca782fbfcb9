/*
 * Takes the blanks out before splitting, so "1234; 5678; " becomes "1234;5678;" and gives "1234"
 * and "5678".
 */
#include "RecipientEntries.h"

QStringList RecipientEntries(const QString &list)
{
    QString text = list;
    text.remove(u' ');
    return text.split(u';', Qt::SkipEmptyParts);
}
