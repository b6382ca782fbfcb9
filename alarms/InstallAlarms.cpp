#include "InstallAlarms.h"

#include "AlarmDueCheck.h"
#include "AlarmListCommands.h"
#include "AlarmTransfer.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"

#include <QMenu>

void InstallAlarms(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    host.hooks().registerStep(MainStep::AlarmTick, [h] { RunAlarmCheck(*h); });

    host.registerMenuItem(MenuItem::AlarmActivate, [h] { ToggleSelectedAlarm(*h); });
    host.registerMenuItem(MenuItem::AlarmDialOnPhone, [h] { DialSelectedAlarm(*h); });
    host.registerMenuItem(MenuItem::AlarmRereadSelected, [h] { RereadSelectedAlarms(*h); });
    host.registerMenuItem(MenuItem::AlarmWriteSelected, [h] { WriteSelectedAlarms(*h); });
    host.registerMenuItem(MenuItem::AlarmSelectAll, [h] { SelectAlarmRows(*h, 1); });
    host.registerMenuItem(MenuItem::AlarmInvertSelection, [h] { SelectAlarmRows(*h, 2); });
    host.registerMenuItem(MenuItem::AlarmClearSelection, [h] { SelectAlarmRows(*h, 3); });
    if (QMenu *menu = host.topMenu(u"mnuAlarm"))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [h] { UpdateAlarmMenu(*h); });

    host.hooks().registerDeleteStep(ListKind::Alarms, [h] { DeleteSelectedAlarms(*h); });
    host.hooks().registerWriteStep(WriteStep::Alarms, [h] { WriteAlarmsToPhone(*h, 1, 0); });
    host.hooks().registerReadStep(ReadStep::Alarms,
                                  [h](const ReadRun &) { return ReadAlarmsFromPhone(*h, true); });
}
