#include "InstallSubsystems.h"

#include "files/InstallFiles.h"
#include "mainwindow/MainWindowHost.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallFiles(host);
}
