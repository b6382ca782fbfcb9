#include "config/InstallConfig.h"

#include "config/MemoryCapacity.h"
#include "config/SettingsDialog.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"

namespace {

void openSettingsDialog(MainWindowHost &host)
{
    SettingsDialog dialog(host, host.dialogParent());
    dialog.exec();
}

} // namespace

void InstallConfig(MainWindowHost &host)
{
    host.registerCommand(Command::Settings, [&host] { openSettingsDialog(host); });
    host.registerCommand(Command::QuickConfig, [&host] { QuickReadConfiguration(host); });
    // The items run the keys, so the dispatcher's own steps come first as for a click.
    host.registerMenuItem(MenuItem::FileSettings, [&host] { host.runCommand(Command::Settings); });
    host.registerMenuItem(MenuItem::FileQuickConfig, [&host] { host.runCommand(Command::QuickConfig); });
    host.hooks().addPhoneFamilyReaction([&host] {
        const bool siemens = IsSiemens(Configuration.PhoneType);
        host.setCommandKeyVisible(Command::QuickConfig, siemens);
        host.setMenuItemVisible(MenuItem::FileQuickConfig, siemens);
    });

    // A settings file that cannot be written is said once, not at every change.
    // The store outlives any window, so the message goes to whichever window is active.
    platform::SettingsStore::setFailureReporter([](const QString &message) {
        if (Configuration.IgnoreFatalError)
            return;
        platform::messageBox(message, QStringLiteral("Nastavení programu"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning, platform::MsgButton::Ok);
    });
}
