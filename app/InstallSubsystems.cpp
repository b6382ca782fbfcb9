#include "InstallSubsystems.h"

#include "config/InstallConfig.h"
#include "files/InstallFiles.h"
#include "link/InstallLink.h"
#include "mainwindow/MainWindowHost.h"
#include "phonebook/InstallPhoneBook.h"
#include "transfer/InstallTransfer.h"

void InstallSubsystems(MainWindowHost &host)
{
    // Each subsystem's Install…(host) is called here, in the order the program needs.
    InstallConfig(host);
    InstallPhoneBook(host);
    InstallTransfer(host);
    InstallLink(host);
    InstallFiles(host);
}
