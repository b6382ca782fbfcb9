#include "InstallAlarms.h"

#include "AlarmDueCheck.h"
#include "AlarmListCommands.h"
#include "AlarmTransfer.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "transfer/DeleteCommand.h"
#include "transfer/ReadSteps.h"

#include <QMenu>

void InstallAlarms(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    host.services().AlarmTick = [h] { RunAlarmCheck(*h); };

    host.registerMenuItem(MenuItem::AlarmActivate, [h] { ToggleSelectedAlarm(*h); });
    host.registerMenuItem(MenuItem::AlarmDialOnPhone, [h] { DialSelectedAlarm(*h); });
    host.registerMenuItem(MenuItem::AlarmRereadSelected, [h] { RereadSelectedAlarms(*h); });
    host.registerMenuItem(MenuItem::AlarmWriteSelected, [h] { WriteSelectedAlarms(*h); });
    host.registerMenuItem(MenuItem::AlarmSelectAll, [h] { SelectAlarmRows(*h, 1); });
    host.registerMenuItem(MenuItem::AlarmInvertSelection, [h] { SelectAlarmRows(*h, 2); });
    host.registerMenuItem(MenuItem::AlarmClearSelection, [h] { SelectAlarmRows(*h, 3); });
    if (QMenu *menu = host.topMenu(u"mnuAlarm"))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [h] { UpdateAlarmMenu(*h); });

    RegisterDeleteBranch(ListKind::Alarms, [](MainWindowHost &target) { DeleteSelectedAlarms(target); });
    RegisterAlarmWriteStep([](MainWindowHost &target) { WriteAlarmsToPhone(target, 1, 0); });
    RegisterReadStep(ReadStep::Alarms,
                     [](MainWindowHost &target) { return ReadAlarmsFromPhone(target, true); });
}
