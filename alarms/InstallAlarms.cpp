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
    namespace M = MenuItemName;
    MainWindowHost *h = &host;
    host.services().AlarmTick = [h] { RunAlarmCheck(*h); };

    host.registerMenuItem(M::mnuAlarmActivate, [h] { ToggleSelectedAlarm(*h); });
    host.registerMenuItem(M::mnuAlarmCall, [h] { DialSelectedAlarm(*h); });
    host.registerMenuItem(M::mnuAlarmRead, [h] { RereadSelectedAlarms(*h); });
    host.registerMenuItem(M::mnuAlarmWrite, [h] { WriteSelectedAlarms(*h); });
    host.registerMenuItem(M::mnuAlarmSelection_1, [h] { SelectAlarmRows(*h, 1); });
    host.registerMenuItem(M::mnuAlarmSelection_2, [h] { SelectAlarmRows(*h, 2); });
    host.registerMenuItem(M::mnuAlarmSelection_3, [h] { SelectAlarmRows(*h, 3); });
    if (QMenu *menu = host.topMenu(u"mnuAlarm"))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [h] { UpdateAlarmMenu(*h); });

    RegisterDeleteBranch(ListKind::Alarms, [](MainWindowHost &target) { DeleteSelectedAlarms(target); });
    RegisterAlarmWriteStep([](MainWindowHost &target) { WriteAlarmsToPhone(target, 1, 0); });
    RegisterReadStep(ReadStep::Alarms,
                     [](MainWindowHost &target) { return ReadAlarmsFromPhone(target, true); });
}
