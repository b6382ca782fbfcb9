#include "InstallSubsystems.h"

#include "mainwindow/InstallRunningWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "phoneinfo/PhoneMenuCommands.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallPhoneCommands(host);
    // Last: the running window finds every service the others filled.
    InstallRunningWindow(host);
}
