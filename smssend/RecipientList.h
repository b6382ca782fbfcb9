#pragma once
// A recipient list: numbers separated by ";", blanks anywhere ignored, empty entries
// dropped ("123; ;456;" holds two entries).

#include <QString>
#include <QStringList>

inline QStringList RecipientEntries(const QString &list)
{
    QString compact = list;
    compact.remove(QLatin1Char(' '));
    return compact.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
