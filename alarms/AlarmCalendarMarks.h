#pragma once
// What the calendar shows of the alarm list: the frame of a day that has alarms, and the
// alarms that occur on one day.

#include <QDate>
#include <QList>
#include <QString>

class QTreeWidget;

// Whether a used slot of the list occurs on the day, and its frame colour: the active
// colour as soon as one active alarm occurs, else the inactive one. Without an alarm the
// colour is left as it was.
bool DayHasAlarm(const QTreeWidget *alarmList, const QDate &day, qint32 &frameColor);

// One alarm of a day as the calendar window's day list shows it.
struct DayAlarm
{
    QString time; // "hh:mm"
    int typeIcon = 0;
    QString note;       // as the alarm list shows it
    QString repetition; // "" for a one-time alarm
    QString active;
    int listRow = 0; // the row in the alarm list, counted from 1 in its present order
};

// The used slots that occur on the day, in the order of their time.
QList<DayAlarm> AlarmsOfDay(const QTreeWidget *alarmList, const QDate &day);
