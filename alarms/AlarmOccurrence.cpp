/*
 * Decides by calendar date alone whether an alarm falls on a day, and turns a list cell into the
 * date text that this decision expects. Times of day play no part.
 */
#include "AlarmOccurrence.h"

#include "platform/Clock.h"

bool AlarmOccursOn(const QDateTime &day, const QString &alarmDate, const QString &repetition)
{
    return AlarmOccursOn(day.date(), alarmDate, repetition);
}

bool AlarmOccursOn(const QDate &day, const QString &alarmDate, const QString &repetition)
{
    const QDate date = QDate::fromString(alarmDate, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid() || !day.isValid())
        return false;
    // Tested before the comparison with today, so a past one-time alarm still occurs on its date.
    if (repetition == u"Datum")
        return day == date;
    if (day < platform::clock().now().date())
        return false;
    if (repetition == u"Denně")
        return true;
    // The alarm's own date is no lower bound: one dated Tuesday 31.08.2004 matches each Tuesday
    // from today on, even earlier ones.
    if (repetition == u"Týdně")
        return day.dayOfWeek() == date.dayOfWeek();
    if (repetition == u"Měsíčně")
        return day.day() == date.day();
    if (repetition == u"Ročně")
        return day.day() == date.day() && day.month() == date.month();
    return false;
}

QString AlarmDateText(const QString &dateTimeCell)
{
    const QDate date = QDate::fromString(dateTimeCell.left(10), QStringLiteral("yyyy/MM/dd"));
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
