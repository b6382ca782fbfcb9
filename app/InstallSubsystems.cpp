#include "InstallSubsystems.h"

#include "link/InstallLink.h"
#include "mainwindow/MainWindowHost.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallLink(host);
}
