/*
 * Puts the alarm menu's rules and commands on the rows of the alarm list. The enable rules are
 * lambdas that look up the selected row and the busy state anew each time they are asked, so no
 * row pointer is kept between calls. The commands edit the cells first, then report the change to
 * the host, and write to the phone last. A row counts as used when its type icon is above 0, so
 * empty and unknown slots are both refused by the rules that need an alarm.
 */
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

// "Aktivovat" is offered unless the alarm is an inactive one-time alarm whose minute has
// come or passed: the count of minute boundaries from now to it must be above 0.
bool mayToggle(const AlarmRow &row)
{
    // Only an inactive one-time alarm can be refused for its time; an active one may be switched
    // off even when its minute has passed.
    if (row.repetition != u"Datum" || row.active == u"Ano")
        return true;
    // The format holds two spaces between date and time, as the cell does; a cell that does not
    // match it makes the toggle unavailable.
    const QDateTime when = QDateTime::fromString(row.dateTime, QStringLiteral("yyyy/MM/dd  hh:mm"));
    if (!when.isValid())
        return false;
    const QDateTime now = platform::clock().now();
    // The seconds are cut so that whole minutes are compared. For an alarm at 07:30, a clock of
    // 07:29:50 becomes 07:29 and gives 60 / 60 = 1, which is allowed; 07:30:10 becomes 07:30 and
    // gives 0, which is refused.
    const QDateTime nowMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
    return nowMinute.secsTo(when) / 60 > 0;
}

} // namespace

QString AlarmNumberOf(MainWindowHost &host, const QTreeWidgetItem *row)
{
    if (!row)
        return {};
    const AlarmRow alarm = alarmRowOf(row);
    // A stored real number wins over the note, because the note may show a name instead of the
    // digits.
    if (!alarm.realNote.isEmpty())
        return alarm.realNote;
    return NameToNumber(host, alarm.note);
}

void InstallAlarmMenuRules(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    SubsystemHooks &hooks = host.hooks();
    const auto idle = [h] { return !h->isBusy(); };
    const auto anyUsed = [h] {
        ReportList *list = alarmList(*h);
        // The null test sits in the loop condition, so a missing list simply counts as having no
        // used row.
        for (int i = 0; list && i < list->rowCount(); ++i) {
            if (alarmRowOf(list->row(i)).typeIcon > 0)
                return true;
        }
        return false;
    };
    const auto selectedUsed = [h] {
        const QTreeWidgetItem *selected = selectedAlarm(*h);
        return selected && alarmRowOf(selected).typeIcon > 0;
    };
    const auto hasNumber = [h] {
        const QTreeWidgetItem *selected = selectedAlarm(*h);
        return selected && IsValidNumber(AlarmNumberOf(*h, selected));
    };

    hooks.registerEnableCondition(MenuItem::AlarmEdit,
                                  [idle, selectedUsed] { return selectedUsed() && idle(); });
    // FindFreeAlarmSlot gives a 1-based row and 0 when no slot is left, hence the test for above
    // 0. Unknown slots count as free here.
    hooks.registerEnableCondition(MenuItem::AlarmNew, [h, idle] {
        ReportList *list = alarmList(*h);
        return list && FindFreeAlarmSlot(list) > 0 && idle();
    });
    for (const MenuItem item : {MenuItem::AlarmDelete, MenuItem::AlarmFind, MenuItem::AlarmPrintSelected})
        hooks.registerEnableCondition(item, [idle, anyUsed] { return anyUsed() && idle(); });
    // These need no used row: rereading, for one, must work while the slots are still unknown.
    for (const MenuItem item :
         {MenuItem::AlarmRereadSelected, MenuItem::AlarmWriteSelected, MenuItem::AlarmSelectAll,
          MenuItem::AlarmInvertSelection, MenuItem::AlarmClearSelection})
        hooks.registerEnableCondition(item, idle);
    hooks.registerEnableCondition(MenuItem::AlarmCalendar, [idle, anyUsed, selectedUsed] {
        return selectedUsed() && anyUsed() && idle();
    });
    for (const MenuItem item :
         {MenuItem::AlarmDialOnModem, MenuItem::AlarmDialOnPhone, MenuItem::AlarmSendSMS})
        hooks.registerEnableCondition(item, [idle, hasNumber] { return idle() && hasNumber(); });
    hooks.registerEnableCondition(MenuItem::AlarmActivate, [h, idle, selectedUsed] {
        // selectedUsed() has to come first: it proves that a row is selected, and the last term
        // dereferences that row without a test of its own.
        return selectedUsed() && idle() && mayToggle(alarmRowOf(selectedAlarm(*h)));
    });

    // "Aktivovat" or "Deaktivovat" by the selected alarm.
    hooks.addMenuOpening(TopMenu::Alarms, [h, selectedUsed] {
        QAction *toggle = h->menuItem(MenuItem::AlarmActivate);
        if (!toggle)
            return;
        // With no used row selected the caption falls back to "Aktivovat"; the same short circuit
        // guards the dereference.
        const bool deactivates = selectedUsed() && alarmRowOf(selectedAlarm(*h)).active == u"Ano";
        toggle->setText(deactivates ? QStringLiteral("Deaktivovat") : QStringLiteral("Aktivovat"));
    });
}

void ToggleSelectedAlarm(MainWindowHost &host)
{
    QTreeWidgetItem *selected = selectedAlarm(host);
    if (!selected || alarmRowOf(selected).typeIcon <= 0)
        return;
    // Any text other than "Ano" counts as inactive, so the first toggle of such a row activates
    // it.
    const bool activate = alarmRowOf(selected).active != u"Ano";
    setCellText(selected, AlarmColumn::Active, activate ? QStringLiteral("Ano") : QStringLiteral("Ne"));
    // Activation sets the notice-pending flag again, which ShowAlarmNotice clears once its box has
    // closed; deactivation drops it.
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
    host.setStatusPanelText(MainPanel::Message, QString());
    // The number is not checked again here; the menu's rule offers dialling only when
    // IsValidNumber accepts it.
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
    // With OnlineAlarm the question has three outcomes: Yes empties the rows here and in the
    // phone, No only here, and any other answer leaves before a row is touched. Without it,
    // everything but Yes leaves.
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
    // Rows are emptied in place and not removed, so the indexes stay valid during the loop and the
    // number of slots is kept.
    for (int i = 0; i < list->rowCount(); ++i) {
        QTreeWidgetItem *row = list->row(i);
        if (!row->isSelected())
            continue;
        AlarmRow emptied;
        // The position is the one value carried over, since it ties the row to its slot; all other
        // fields take their defaults.
        emptied.position = alarmRowOf(row).position;
        // An unknown slot the user deletes is known to be empty from now on.
        changed = changed || alarmRowOf(row) != emptied;
        writeRow(row, emptied);
    }
    // Deleting slots that were already empty leaves the list unmodified, though the steps below
    // still run.
    if (changed) {
        host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
    }
    {
        // The busy state spans both the re-sorting and the phone write, and ends with this block.
        // Re-sorting waits until the loop is done, as moving rows during it could skip some or
        // visit them twice.
        const BusyScope busy(host);
        host.reapplyListOrder(ListKind::Alarms);
        host.refreshView();
        if (alsoInPhone)
            WriteAlarmsToPhone(host, 0, -1);
    }
}
