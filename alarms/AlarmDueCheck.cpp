#include "AlarmDueCheck.h"

#include "AlarmNotice.h"
#include "AlarmOccurrence.h"

#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Clock.h"
#include "settings/SettingsRecord.h"

#include <QDateTime>

namespace {

// "hh:mm" of the cell (its last five characters).
QString timeOfCell(const QString &dateTimeCell)
{
    return dateTimeCell.trimmed().right(5);
}

bool occurs(const QDate &day, const QString &dateTimeCell, const QString &repetition)
{
    return AlarmOccursOn(day, AlarmDateText(dateTimeCell), repetition);
}

} // namespace

void RunAlarmCheck(MainWindowHost &host)
{
    // A notice box of a tick is open: later ticks wait for it.
    if (host.state().AlarmNoticeOpen)
        return;
    const SettingsRecord &c = Configuration;
    const QDateTime now = platform::clock().now();
    // The warning looks at the full date and time of now + lead: an alarm at 00:05 is
    // warned about at 23:55 of the day before, not of its own day.
    const QDateTime warnAt = now.addSecs(qint64(c.AlarmTimeBefore) * 60);
    const QString nowTime = now.toString(QStringLiteral("hh:mm"));
    const QString warnTime = warnAt.toString(QStringLiteral("hh:mm"));
    ReportList *list = host.list(ListKind::Alarms);
    for (int i = 0; i < list->rowCount(); ++i) {
        QTreeWidgetItem *item = list->row(i);
        const AlarmRow row = alarmRowOf(item);
        if (row.typeIcon <= 0)
            continue;
        const bool today = occurs(now.date(), row.dateTime, row.repetition);
        const bool atWarning = occurs(warnAt.date(), row.dateTime, row.repetition);
        if (!today && !atWarning)
            continue;
        const bool pending = item->data(0, AlarmNoticePendingRole).toBool();
        const QString time = timeOfCell(row.dateTime);
        if (c.CheckAlarmBefore && atWarning && time == warnTime) {
            if (!pending)
                continue;
            host.state().AlarmNoticeOpen = true;
            ShowAlarmNotice(host, item, c.AlarmTimeBefore);
            host.state().AlarmNoticeOpen = false;
            return;
        }
        if (c.CheckAlarm && today && time == nowTime) {
            if (!pending)
                continue;
            // Only the cell: not a change the user made, so neither modified nor written.
            if (row.repetition == u"Datum")
                setCellText(item, AlarmColumn::Active, QStringLiteral("Ne"));
            host.state().AlarmNoticeOpen = true;
            ShowAlarmNotice(host, item, 0);
            host.state().AlarmNoticeOpen = false;
            return;
        }
        item->setData(0, AlarmNoticePendingRole, row.active == u"Ano");
    }
}
