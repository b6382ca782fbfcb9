#include "InstallPhoneInfo.h"

#include "OperatorListWindow.h"
#include "PhoneInfoWindow.h"
#include "SettingsPage.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"

void InstallPhoneInfo(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    host.registerCommand(CommandKey::Info, [h] { PhoneInfoWindow::Open(*h); });
    host.registerMenuItem(MenuItemName::mnuTelefonInfo, [h] { h->runCommand(CommandKey::Info); });
    host.registerMenuItem(MenuItemName::mnuOperators, [h] {
        if (!h->isBusy() && !ExchangeInProgress())
            OperatorListWindow::ShowOperators(*h);
    });
    // The clock setting of the settings page, run with the window closed.
    host.registerMenuItem(MenuItemName::mnuTelefonSyncTime, [h] {
        if (!h->isBusy() && !ExchangeInProgress())
            SetPhoneClockFromPC(*h);
    });
}
