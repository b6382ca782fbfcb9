#include "InstallSync.h"

#include "SyncWindow.h"
#include "ReadSteps.h"
#include "WriteToPhoneDialog.h"

#include "settings/SettingsRecord.h"
#include "link/ATEngine.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"

namespace {

void openSyncWindow(MainWindowHost &host)
{
    // The window belongs to the phone book of a Siemens phone.
    if (ExchangeInProgress() || !IsSiemens(Configuration.PhoneType))
        return;
    host.setStatusPanelText(1, QString());
    // Timers keep quiet while the window talks to the phone.
    const BusyScope busy(host);
    SyncWindow window(host, host.dialogParent());
    window.exec();
}

} // namespace

void InstallSync(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    // The window's dispatcher keeps the main controls disabled around this.
    host.registerCommand(CommandKey::Odesli, [h] {
        if (ExchangeInProgress())
            return;
        WriteToPhoneDialog dialog(*h, AlarmWriteStep(), h->dialogParent());
        dialog.exec();
    });
    host.registerCommand(CommandKey::Sync, [h] { openSyncWindow(*h); });
    host.registerMenuItem(MenuItemName::mnuPanelSync, [h] {
        if (!h->isBusy())
            h->runCommand(CommandKey::Sync);
    });
}
