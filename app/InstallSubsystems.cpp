#include "InstallSubsystems.h"

#include "config/InstallConfig.h"
#include "mainwindow/MainWindowHost.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallConfig(host);
}
