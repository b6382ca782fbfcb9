#include "InstallSubsystems.h"

#include "mainwindow/MainWindowHost.h"
#include "smssend/InstallSMSRules.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallSMSRules(host);
}
