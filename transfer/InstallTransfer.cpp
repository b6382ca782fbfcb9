#include "InstallTransfer.h"

#include "DeleteCommand.h"

#include "mainwindow/CommandIds.h"
#include "mainwindow/MainWindowHost.h"

void InstallTransfer(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    host.registerCommand(CommandKey::Delete, [h] { RunDeleteCommand(*h); });
}
