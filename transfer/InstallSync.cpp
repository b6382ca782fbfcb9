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
    host.registerCommand(Command::WriteToPhone, [h] {
        if (ExchangeInProgress())
            return;
        WriteToPhoneDialog dialog(*h, AlarmWriteStep(), h->dialogParent());
        dialog.exec();
    });
    host.registerCommand(Command::Synchronize, [h] { openSyncWindow(*h); });
    host.registerMenuItem(MenuItem::PanelSynchronize, [h] {
        if (!h->isBusy())
            h->runCommand(Command::Synchronize);
    });
}
