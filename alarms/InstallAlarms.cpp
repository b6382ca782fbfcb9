#include "InstallAlarms.h"

#include "AlarmDueCheck.h"
#include "AlarmTransfer.h"

#include "mainwindow/MainWindowHost.h"
#include "transfer/ReadSteps.h"

void InstallAlarms(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    host.services().AlarmTick = [h] { RunAlarmCheck(*h); };
    RegisterReadStep(ReadStep::Alarms,
                     [](MainWindowHost &target) { return ReadAlarmsFromPhone(target, true); });
}
