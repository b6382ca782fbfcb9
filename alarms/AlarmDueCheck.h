#pragma once
// When an alarm occurs, and the alarm timer's tick that announces due alarms and warns
// ahead of them (every 10 s while a Siemens phone is set and a check is on).

#include <QDate>
#include <QString>

class MainWindowHost;

// Whether an alarm dated alarmDate ("DD.MM.YYYY") with that repetition occurs on day. A
// one-time alarm ("Datum") occurs on its own date only, past or future; a repeating one on
// its matching days from today on ("Denně" every day, "Týdně" the same weekday,
// "Měsíčně" the same day of the month, "Ročně" the same day and month); an unreadable
// date or another repetition never.
bool AlarmOccursOn(const QDate &day, const QString &alarmDate, const QString &repetition);

// The date of an alarm row's date and time cell ("2004/08/31  07:30") as "31.08.2004";
// "" when the cell holds none.
QString AlarmDateText(const QString &dateTimeCell);

// One tick of the alarm timer: at most one row announced (ShowAlarmNotice), rows visited
// in the list's order, times compared to the minute on the program's clock.
void RunAlarmCheck(MainWindowHost &host);
