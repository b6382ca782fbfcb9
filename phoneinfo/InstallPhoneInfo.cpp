/*
 * Hooks the phone-information window, the operator list and the clock setting into the main
 * window's commands and menu. Only callbacks are registered here; the work is done when the host
 * calls them.
 */
#include "InstallPhoneInfo.h"

#include "OperatorListWindow.h"
#include "PhoneInfoWindow.h"
#include "SettingsPage.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "settings/SettingsRecord.h"

void InstallPhoneInfo(MainWindowHost &host)
{
    // The callbacks keep a copy of this pointer, so the host must outlive them.
    MainWindowHost *h = &host;
    host.registerCommand(Command::PhoneInfo, [h] { PhoneInfoWindow::Open(*h); });
    host.registerMenuItem(MenuItem::PhoneInfo, [h] { h->runCommand(Command::PhoneInfo); });
    host.registerMenuItem(MenuItem::PhoneOperators, [h] {
        if (!h->isBusy() && !ExchangeInProgress())
            OperatorListWindow::ShowOperators(*h);
    });
    // The clock setting of the settings page, run with the window closed.
    host.registerMenuItem(MenuItem::PhoneSyncTime, [h] {
        if (!h->isBusy() && !ExchangeInProgress())
            SetPhoneClockFromPC(*h);
    });
    host.hooks().addPhoneFamilyReaction(
        [h] { h->setMenuItemVisible(MenuItem::PhoneSyncTime, IsSiemens(Configuration.PhoneType)); });
}
