#include "InstallSync.h"

#include "SyncWindow.h"
#include "WriteToPhoneDialog.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "settings/SettingsRecord.h"

#include <QApplication>

namespace {

void openSyncWindow(MainWindowHost &host)
{
    // The window belongs to the phone book of a Siemens phone.
    if (ExchangeInProgress() || !IsSiemens(Configuration.PhoneType))
        return;
    host.setStatusPanelText(MainPanel::Message, QString());
    // The main window's timers and commands keep quiet while the window is open; the
    // window itself is not busy, so it keeps the normal pointer.
    const bool hadPointer = QApplication::overrideCursor() != nullptr;
    const BusyScope busy(host);
    const bool hourglass = !hadPointer && QApplication::overrideCursor() != nullptr;
    if (hourglass)
        QApplication::restoreOverrideCursor();
    SyncWindow window(host, host.dialogParent());
    window.exec();
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace

void InstallSync(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    // The main controls stay disabled while the dialog is open.
    host.hooks().registerHoldsMainControls(Command::WriteToPhone);
    host.registerCommand(Command::WriteToPhone, [h] {
        if (ExchangeInProgress())
            return;
        WriteToPhoneDialog dialog(*h, h->dialogParent());
        dialog.exec();
    });
    host.registerCommand(Command::Synchronize, [h] { openSyncWindow(*h); });
    host.hooks().addPhoneFamilyReaction([h] {
        const bool siemens = IsSiemens(Configuration.PhoneType);
        h->setCommandKeyVisible(Command::Synchronize, siemens);
        h->setMenuItemVisible(MenuItem::FileSynchronize, siemens);
    });
    host.registerMenuItem(MenuItem::PanelSynchronize, [h] {
        if (!h->isBusy())
            h->runCommand(Command::Synchronize);
    });
}
