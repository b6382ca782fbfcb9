/*
 * Reads the alarm cells as dates and switches off one-time alarms whose time is over. The caller
 * supplies the present time, so one pass over the list judges each row by the same moment.
 */
#include "AlarmRules.h"

#include "lists/ListRowItems.h"

#include <QTreeWidget>

QDateTime AlarmDateTime(const QString &text)
{
    // Runs of spaces shrink to one, which is why the formats have a single space where the cell
    // has two. A bare date is read as midnight.
    const QString t = text.simplified();
    for (const char *format : {"yyyy/MM/dd hh:mm", "yyyy/MM/dd hh:mm:ss", "dd.MM.yyyy hh:mm", "yyyy/MM/dd"}) {
        const QDateTime when = QDateTime::fromString(t, QLatin1String(format));
        if (when.isValid())
            return when;
    }
    return {};
}

bool OneTimeAlarmHasPassed(const AlarmRow &row, const QDateTime &now)
{
    if (row.repetition != u"Datum" || row.active != u"Ano")
        return false;
    const QDateTime when = AlarmDateTime(row.dateTime);
    // Strictly earlier: an alarm at 07:30 has not passed at 07:30:00 but has at 07:30:01.
    return when.isValid() && when < now;
}

AlarmExpiry ExpireOneTimeAlarms(QTreeWidget *alarmList, const QDateTime &now)
{
    AlarmExpiry result;
    for (int i = 0; i < alarmList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = alarmList->topLevelItem(i);
        const AlarmRow row = alarmRowOf(item);
        if (OneTimeAlarmHasPassed(row, now)) {
            setCellText(item, AlarmColumn::Active, QStringLiteral("Ne"));
            result.expired = true;
        }
        // An alarm just expired still counts as used, since only its active cell changed.
        if (row.typeIcon > 0)
            ++result.usedSlots;
    }
    return result;
}

QString AlarmCheckPanelText(bool checkDue, bool checkBefore)
{
    return QString(checkBefore ? u'*' : u' ') + QStringLiteral("ALM") + QString(checkDue ? u'*' : u' ');
}
