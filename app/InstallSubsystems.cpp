#include "InstallSubsystems.h"

#include "mainwindow/MainWindowHost.h"
#include "phonebook/InstallPhoneBook.h"
#include "smssend/InstallSMSRules.h"
#include "transfer/InstallTransfer.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallPhoneBook(host);
    InstallTransfer(host);
    InstallSMSRules(host);
}
