#pragma once
// The rules of the alarm list that do not depend on a window: when a one-time alarm has
// passed, and what status panel 4 shows for the two alarm checks.

#include "common/ListRows.h"

#include <QDateTime>
#include <QString>

class QTreeWidget;

// The date and time cell of an alarm row ("2024/05/17  07:30"); invalid when unreadable.
QDateTime AlarmDateTime(const QString &text);

// An active one-time alarm ("Datum", "Ano") whose time lies before now. An unreadable
// date never counts as passed: it must not stop the refresh nor lose the alarm.
bool OneTimeAlarmHasPassed(const AlarmRow &row, const QDateTime &now);

struct AlarmExpiry
{
    int usedSlots = 0;    // rows holding an alarm (a type icon)
    bool expired = false; // some alarm was turned to "Ne"
};

// Turns every passed one-time alarm of the list to "Ne" and counts the used slots.
AlarmExpiry ExpireOneTimeAlarms(QTreeWidget *alarmList, const QDateTime &now);

// Status panel 4: "*ALM*" with both checks on, " ALM*" due alarms only, "*ALM " the
// advance notice only, " ALM " neither.
QString AlarmCheckPanelText(bool checkDue, bool checkBefore);
