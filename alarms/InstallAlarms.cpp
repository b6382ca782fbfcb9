#include "InstallAlarms.h"

#include "AlarmDueCheck.h"
#include "AlarmListBehaviour.h"
#include "AlarmListCommands.h"
#include "AlarmTransfer.h"

#include "AlarmRules.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "platform/Clock.h"

namespace {
// A slot holds an alarm when its row has a type icon.
bool anySlot(const ReportList *alarms, bool used)
{
    for (int i = 0; i < alarms->rowCount(); ++i) {
        if ((SmallIcon(alarms->row(i)) > 0) == used)
            return true;
    }
    return false;
}

// The alarm tab's own rules: its one-time alarms whose time has passed are switched off
// when it is shown; "Nový alarm" while a slot is free, "Upravit" on a used slot, printing
// while any slot is used; the phone book's "new alarm" item on its rows while a slot is
// free.
void installAlarmRules(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    SubsystemHooks &hooks = host.hooks();
    hooks.addTabShownStep(ListKind::Alarms, [h] {
        if (ExpireOneTimeAlarms(h->list(ListKind::Alarms), platform::clock().now()).expired) {
            h->listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
        }
    });
    hooks.registerEnableRule(Command::NewAlarm, [h]() -> std::optional<bool> {
        return anySlot(h->list(ListKind::Alarms), false);
    });
    hooks.registerEnableRule(Command::EditAlarm, [h]() -> std::optional<bool> {
        if (const QTreeWidgetItem *alarm = h->list(ListKind::Alarms)->selectedRow())
            return SmallIcon(alarm) > 0;
        return std::nullopt;
    });
    hooks.registerEnableRule(MenuItem::FilePrintAll, [h]() -> std::optional<bool> {
        if (h->currentList() != ListKind::Alarms)
            return std::nullopt;
        return anySlot(h->list(ListKind::Alarms), true);
    });
    hooks.registerEnableRule(MenuItem::PhoneBookNewAlarm, [h]() -> std::optional<bool> {
        return !h->isBusy() && h->list(ListKind::PhoneBook)->rowCount() > 0 &&
               anySlot(h->list(ListKind::Alarms), false);
    });
}
} // namespace

void InstallAlarms(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    installAlarmRules(host);
    host.hooks().registerStep(MainStep::AlarmTick, [h] { RunAlarmCheck(*h); });

    host.registerMenuItem(MenuItem::AlarmActivate, [h] { ToggleSelectedAlarm(*h); });
    host.registerMenuItem(MenuItem::AlarmDialOnPhone, [h] { DialSelectedAlarm(*h); });
    host.registerMenuItem(MenuItem::AlarmRereadSelected, [h] { RereadSelectedAlarms(*h); });
    host.registerMenuItem(MenuItem::AlarmWriteSelected, [h] { WriteSelectedAlarms(*h); });
    host.registerMenuItem(MenuItem::AlarmSelectAll, [h] { SelectAlarmRows(*h, 1); });
    host.registerMenuItem(MenuItem::AlarmInvertSelection, [h] { SelectAlarmRows(*h, 2); });
    host.registerMenuItem(MenuItem::AlarmClearSelection, [h] { SelectAlarmRows(*h, 3); });
    InstallAlarmMenuRules(host);
    InstallAlarmListBehaviour(host);

    host.hooks().registerDeleteStep(ListKind::Alarms, [h] { DeleteSelectedAlarms(*h); });
    host.hooks().registerWriteStep(WriteStep::Alarms, [h] { return WriteAlarmsToPhone(*h, 1, 0); });
    host.hooks().registerReadStep(ReadStep::Alarms,
                                  [h](const ReadRun &) { return ReadAlarmsFromPhone(*h, true); });
}
