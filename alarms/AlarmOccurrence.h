#pragma once
// On which days an alarm occurs: the due check and the calendar ask the same rule.

#include <QDateTime>
#include <QString>

// Whether an alarm dated alarmDate ("DD.MM.YYYY") with that repetition occurs on the date
// of day. A one-time alarm ("Datum") occurs on its own date only, past or future; a
// repeating one on its matching days from today (the program's clock) on: "Denně" every
// day, "Týdně" the same weekday, "Měsíčně" the same day of the month (the 31st only in
// months that have one), "Ročně" the same day and month (29 February only in leap
// years). An unreadable date or another repetition never occurs.
bool AlarmOccursOn(const QDateTime &day, const QString &alarmDate, const QString &repetition);
bool AlarmOccursOn(const QDate &day, const QString &alarmDate, const QString &repetition);

// The date of an alarm row's date and time cell ("2004/08/31  07:30") as "31.08.2004";
// "" when the cell holds none.
QString AlarmDateText(const QString &dateTimeCell);
