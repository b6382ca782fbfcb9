#include "InstallSubsystems.h"

#include "alarms/InstallAlarms.h"
#include "config/InstallConfig.h"
#include "console/InstallConsole.h"
#include "files/InstallFiles.h"
#include "host/MainWindowHost.h"
#include "mainwindow/InstallRunningWindow.h"
#include "phonebook/InstallPhoneBook.h"
#include "phoneinfo/InstallPhoneInfo.h"
#include "phoneinfo/PhoneMenuCommands.h"
#include "sms/InstallSMS.h"
#include "smssend/InstallCompose.h"
#include "smssend/InstallSMSRules.h"
#include "transfer/InstallSync.h"
#include "transfer/InstallTransfer.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallConfig(host);
    InstallPhoneBook(host);
    InstallTransfer(host);
    InstallSync(host);
    InstallConsole(host);
    InstallSMS(host);
    InstallFiles(host);
    InstallCompose(host);
    InstallSMSRules(host);
    InstallPhoneCommands(host);
    InstallPhoneInfo(host);
    InstallAlarms(host);
    // Last: the running window finds every service the others filled.
    InstallRunningWindow(host);
}
