#include "InstallTransfer.h"

#include "ReadFromPhoneDialog.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "settings/SettingsRecord.h"

#include <QPointer>
#include <memory>

namespace {

// The read dialog exists from its first use on and is only hidden in between, so its
// range boxes keep what the user typed.
class ReadDialogHolder
{
public:
    explicit ReadDialogHolder(MainWindowHost &host) : m_host(host) {}
    bool exists() const { return !m_dialog.isNull(); }
    ReadFromPhoneDialog &dialog()
    {
        if (!m_dialog)
            m_dialog = new ReadFromPhoneDialog(m_host, m_host.dialogParent());
        return *m_dialog;
    }

private:
    MainWindowHost &m_host;
    QPointer<ReadFromPhoneDialog> m_dialog;
};

} // namespace

void InstallTransfer(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    auto holder = std::make_shared<ReadDialogHolder>(host);
    // New ranges from the settings dialog reach the read dialog's boxes and captions; before
    // its first use there is nothing to do (it loads the ranges then).
    host.hooks().addNotificationReaction(HostNotification::SettingsApplied, [holder] {
        if (holder->exists())
            holder->dialog().loadRanges();
    });

    // The window's dispatcher keeps the main controls disabled around this.
    host.registerCommand(Command::ReadFromPhone, [holder] {
        // A key pressed while the phone is answering something else waits for nothing.
        if (ExchangeInProgress())
            return;
        ReadFromPhoneDialog &dialog = holder->dialog();
        if (Configuration.NoReadDataDlg) {
            dialog.loadRanges();
            dialog.prepareForActiveTab();
            dialog.runRead();
            return;
        }
        dialog.prepareForActiveTab();
        if (dialog.exec() == QDialog::Accepted)
            dialog.runRead();
    });
    // "Načíst SMS" and "Načti všechna volání ...": the run by the active tab, with the
    // range boxes as they stand.
    const auto readUnseen = [holder] {
        if (ExchangeInProgress())
            return;
        ReadFromPhoneDialog &dialog = holder->dialog();
        dialog.prepareForActiveTab();
        dialog.runRead();
    };
    host.hooks().registerStep(MainStep::ReadFromPhoneUnseen, readUnseen);
    host.registerMenuItem(MenuItem::CallsReadAll, [h, readUnseen] {
        if (!h->isBusy())
            readUnseen();
    });
    host.registerCommand(Command::Delete, [h] { h->hooks().runDeleteStep(h->currentList()); });
}
