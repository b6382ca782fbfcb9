#include "AlarmListCommands.h"

#include "AlarmSlots.h"
#include "AlarmTransfer.h"

#include "common/TextRoutines.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QDateTime>

namespace {

ReportList *alarmList(MainWindowHost &host)
{
    return host.list(ListKind::Alarms);
}

// The selected row: the current one when it is selected, else the first selected.
QTreeWidgetItem *selectedAlarm(MainWindowHost &host)
{
    ReportList *list = alarmList(host);
    return list && list->rowCount() > 0 ? list->selectedRow() : nullptr;
}

void setItem(MainWindowHost &host, MenuItem name, bool rule, std::optional<Command> command = std::nullopt)
{
    QAction *item = host.menuItem(name);
    if (!item)
        return;
    const bool wired = host.hasMenuItem(name) || (command && host.hasCommand(*command));
    item->setEnabled(rule && wired);
}

// "Aktivovat" is offered unless the alarm is an inactive one-time alarm whose minute has
// come or passed: the count of minute boundaries from now to it must be above 0.
bool mayToggle(const AlarmRow &row)
{
    if (row.repetition != u"Datum" || row.active == u"Ano")
        return true;
    const QDateTime when = QDateTime::fromString(row.dateTime, QStringLiteral("yyyy/MM/dd  hh:mm"));
    if (!when.isValid())
        return false;
    const QDateTime now = platform::clock().now();
    const QDateTime nowMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
    return nowMinute.secsTo(when) / 60 > 0;
}

} // namespace

QString AlarmNumberOf(MainWindowHost &host, const QTreeWidgetItem *row)
{
    if (!row)
        return {};
    const AlarmRow alarm = alarmRowOf(row);
    if (!alarm.realNote.isEmpty())
        return alarm.realNote;
    return NameToNumber(host, alarm.note);
}

void UpdateAlarmMenu(MainWindowHost &host)
{
    ReportList *list = alarmList(host);
    const bool idle = !host.isBusy();
    bool anyUsed = false;
    for (int i = 0; list && i < list->rowCount(); ++i)
        anyUsed = anyUsed || alarmRowOf(list->row(i)).typeIcon > 0;
    QTreeWidgetItem *selected = selectedAlarm(host);
    const AlarmRow row = alarmRowOf(selected);
    const bool selectedUsed = selected && row.typeIcon > 0;
    const bool hasNumber = selected && IsValidNumber(AlarmNumberOf(host, selected));
    const bool freeSlot = list && FindFreeAlarmSlot(list) > 0;

    setItem(host, MenuItem::AlarmEdit, selectedUsed && idle, Command::EditAlarm);
    setItem(host, MenuItem::AlarmNew, freeSlot && idle, Command::NewAlarm);
    for (const MenuItem name : {MenuItem::AlarmDelete, MenuItem::AlarmFind})
        setItem(host, name, anyUsed && idle, name == MenuItem::AlarmDelete ? Command::Delete : Command::Find);
    setItem(host, MenuItem::AlarmPrintSelected, anyUsed && idle);
    for (const MenuItem name :
         {MenuItem::AlarmRereadSelected, MenuItem::AlarmWriteSelected, MenuItem::AlarmSelectAll,
          MenuItem::AlarmInvertSelection, MenuItem::AlarmClearSelection})
        setItem(host, name, idle);
    setItem(host, MenuItem::AlarmCalendar, selectedUsed && anyUsed && idle);
    setItem(host, MenuItem::AlarmDialOnModem, idle && hasNumber, Command::ModemDial);
    setItem(host, MenuItem::AlarmDialOnPhone, idle && hasNumber);
    setItem(host, MenuItem::AlarmSendSMS, idle && hasNumber);

    QAction *toggle = host.menuItem(MenuItem::AlarmActivate);
    if (!toggle)
        return;
    if (!selectedUsed) {
        toggle->setText(QStringLiteral("Aktivovat"));
        toggle->setEnabled(false);
        return;
    }
    toggle->setText(row.active == u"Ano" ? QStringLiteral("Deaktivovat") : QStringLiteral("Aktivovat"));
    toggle->setEnabled(idle && host.hasMenuItem(MenuItem::AlarmActivate) && mayToggle(row));
}

void ToggleSelectedAlarm(MainWindowHost &host)
{
    QTreeWidgetItem *selected = selectedAlarm(host);
    if (!selected || alarmRowOf(selected).typeIcon <= 0)
        return;
    const bool activate = alarmRowOf(selected).active != u"Ano";
    setCellText(selected, AlarmColumn::Active, activate ? QStringLiteral("Ano") : QStringLiteral("Ne"));
    selected->setData(0, AlarmNoticePendingRole, activate);
    host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
    if (Configuration.OnlineAlarm)
        WriteAlarmToPhone(host, alarmList(host)->indexOfTopLevelItem(selected));
}

void DialSelectedAlarm(MainWindowHost &host)
{
    QTreeWidgetItem *selected = selectedAlarm(host);
    if (!selected)
        return;
    host.setStatusPanelText(1, QString());
    if (!SendATCommand(QStringLiteral("ATDT=") + AlarmNumberOf(host, selected).trimmed()).isOk())
        ShowCommError();
}

void RereadSelectedAlarms(MainWindowHost &host)
{
    // The batch re-sorts the list itself, empty slots last when so configured.
    ReadAlarmsFromPhone(host, false);
}

void WriteSelectedAlarms(MainWindowHost &host)
{
    WriteAlarmsToPhone(host, 0, 0);
}

void SelectAlarmRows(MainWindowHost &host, int how)
{
    ApplySelectionItem(alarmList(host), how);
    host.focusActiveList();
}

void DeleteSelectedAlarms(MainWindowHost &host)
{
    ReportList *list = alarmList(host);
    if (!list || list->rowCount() == 0)
        return;
    using platform::MsgButton;
    const QString title = QStringLiteral("Pozor - mazání alarmů");
    bool alsoInPhone = false;
    if (Configuration.OnlineAlarm) {
        const MsgButton answer = platform::messageBox(
            QStringLiteral("Opravdu vymazat vybrané položky alarmů také v telefonu ?     \r\n\r\n"
                           "NE = smazat pouze v programu "),
            title, MsgButton::Yes | MsgButton::No | MsgButton::Cancel, platform::MsgIcon::Warning,
            MsgButton::No, host.dialogParent());
        if (answer != MsgButton::Yes && answer != MsgButton::No)
            return;
        alsoInPhone = answer == MsgButton::Yes;
    } else if (platform::messageBox(
                   QStringLiteral("Opravdu v programu vymazat vybrané položky alarmů ?     "), title,
                   MsgButton::Yes | MsgButton::No, platform::MsgIcon::Warning, MsgButton::No,
                   host.dialogParent()) != MsgButton::Yes) {
        return;
    }
    bool changed = false;
    for (int i = 0; i < list->rowCount(); ++i) {
        QTreeWidgetItem *row = list->row(i);
        if (!row->isSelected())
            continue;
        AlarmRow emptied;
        emptied.position = alarmRowOf(row).position;
        // An unknown slot the user deletes is known to be empty from now on.
        changed = changed || alarmRowOf(row) != emptied;
        writeRow(row, emptied);
    }
    if (changed) {
        host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
    }
    {
        const BusyScope busy(host);
        host.reapplyListOrder(ListKind::Alarms);
        host.refreshView();
        if (alsoInPhone)
            WriteAlarmsToPhone(host, 0, -1);
    }
}
