/*
 * Walks the alarm list row by row to tell the calendar which frame colour a day gets and which
 * alarms it lists. Both functions use the same test for a hit, so a framed day and its day list
 * agree on what occurs.
 */
#include "alarms/AlarmCalendarMarks.h"

#include "alarms/AlarmOccurrence.h"
#include "alarms/AlarmRules.h"
#include "lists/ListRowItems.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Whether the used slot of this row occurs on the day.
bool occursOn(const AlarmRow &row, const QDate &day)
{
    // A typeIcon of 0 or less marks an empty slot, whose date text is not looked at.
    if (row.typeIcon <= 0)
        return false;
    return AlarmOccursOn(day, AlarmDateText(row.dateTime), row.repetition);
}

} // namespace

bool DayHasAlarm(const QTreeWidget *alarmList, const QDate &day, qint32 &frameColor)
{
    bool any = false;
    for (int i = 0; i < alarmList->topLevelItemCount(); ++i) {
        const AlarmRow row = alarmRowOf(alarmList->topLevelItem(i));
        if (!occursOn(row, day))
            continue;
        any = true;
        // The first active hit settles the colour and ends the walk; an inactive hit is
        // provisional, so an active row further down still wins.
        if (row.active == u"Ano"_s) {
            frameColor = Configuration.AlmActiveColor;
            return true;
        }
        frameColor = Configuration.AlmNoActiveColor;
    }
    return any;
}

QList<DayAlarm> AlarmsOfDay(const QTreeWidget *alarmList, const QDate &day)
{
    QList<DayAlarm> alarms;
    for (int i = 0; i < alarmList->topLevelItemCount(); ++i) {
        const AlarmRow row = alarmRowOf(alarmList->topLevelItem(i));
        if (!occursOn(row, day))
            continue;
        DayAlarm alarm;
        alarm.time = AlarmDateTime(row.dateTime).toString(u"hh:mm"_s);
        alarm.typeIcon = row.typeIcon;
        alarm.note = row.note;
        alarm.repetition = row.repetition == u"Datum"_s ? QString() : row.repetition;
        alarm.active = row.active;
        alarm.listRow = i + 1;
        alarms.append(alarm);
    }
    // Zero-padded texts sort like the times, "09:30" before "10:00"; alarms of the same minute
    // keep their list order.
    std::stable_sort(alarms.begin(), alarms.end(),
                     [](const DayAlarm &a, const DayAlarm &b) { return a.time < b.time; });
    return alarms;
}
