#include "InstallSubsystems.h"

#include "mainwindow/MainWindowHost.h"
#include "sms/InstallSMS.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallSMS(host);
}
