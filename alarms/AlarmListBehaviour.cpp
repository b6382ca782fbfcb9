#include "alarms/AlarmListBehaviour.h"

#include "alarms/AlarmSlots.h"
#include "common/TextRoutines.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"

#include <QAction>

namespace {

bool holdsAlarm(const QTreeWidgetItem *slot)
{
    return slot && SmallIcon(slot) > 0;
}

// "Nový ...": the thirty slots stay; what they hold is unknown again, so no write touches them.
bool newAlarmList(MainWindowHost &host)
{
    ReportList *alarms = host.list(ListKind::Alarms);
    if (alarms->rowCount() != AlarmSlotCount)
        MakeAlarmSlots(alarms);
    else
        ClearAlarmSlots(alarms);
    host.listSavedAs(ListKind::Alarms, QString());
    return true;
}

} // namespace

void InstallAlarmListBehaviour(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    SubsystemHooks &hooks = host.hooks();
    hooks.registerNewFileRule(ListKind::Alarms, [h] { return newAlarmList(*h); });
    hooks.registerDoubleClick(ListKind::Alarms, [h] {
        const ReportList *alarms = h->list(ListKind::Alarms);
        if (alarms->rowCount() > 0)
            h->runCommand(holdsAlarm(alarms->selectedRow()) ? Command::EditAlarm : Command::NewAlarm);
    });
    // "Upravit ..." when it can edit the selected slot, that is when the slot holds an alarm.
    hooks.registerPopupDefault(ListKind::Alarms, [h]() -> std::optional<MenuItem> {
        const QAction *edit = h->menuItem(MenuItem::AlarmEdit);
        const bool editable =
            edit && edit->isEnabled() && holdsAlarm(h->list(ListKind::Alarms)->selectedRow());
        return editable ? MenuItem::AlarmEdit : MenuItem::AlarmNew;
    });
    hooks.registerTabFamilies(ListKind::Alarms, HasCallAndAlarmTabs);
    // The note of the selected slot, as a number, is one that can be dialled.
    hooks.registerSelectedRowHasNumber(ListKind::Alarms, [h] {
        const QTreeWidgetItem *alarm = h->list(ListKind::Alarms)->selectedRow();
        if (!alarm || !alarm->isSelected())
            return false;
        return IsValidNumber(NameToNumber(h->list(ListKind::PhoneBook), cellText(alarm, AlarmColumn::Note)));
    });
    // The editor edits a selected slot.
    hooks.registerCommandGuard(Command::EditAlarm,
                               [h] { return !h->list(ListKind::Alarms)->selectedItems().isEmpty(); });
}
