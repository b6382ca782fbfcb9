/*
 * Hooks the phone-book and call tabs into the main window by handing small functions to the host's
 * SubsystemHooks: double clicks, pop-up defaults, command guards and the rule for a new call list.
 * Those that need the window hold a pointer to the host and look the list up when they run, so
 * they see the rows as they are then. The guards and the new-list rule answer with a bool, false
 * when their condition is not met or the user declines.
 */
#include "phonebook/PhoneBookListBehaviour.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"

namespace {

// "Nový ..." on the call list: a list with rows goes only when the user says so.
bool newCallList(MainWindowHost &host)
{
    ReportList *calls = host.list(ListKind::Calls);
    // An empty list has nothing to lose, so it skips the question and goes straight to the
    // clearing.
    if (calls->rowCount() > 0) {
        const platform::MsgButton answer =
            platform::messageBox(QStringLiteral("Opravdu založit prázdný seznam volání ?"),
                                 QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                                 platform::MsgIcon::Warning, platform::MsgButton::Yes, host.dialogParent());
        if (answer != platform::MsgButton::Yes)
            return false;
    }
    calls->clear();
    host.listSavedAs(ListKind::Calls, QString());
    return true;
}

} // namespace

void InstallPhoneBookListBehaviour(MainWindowHost &host)
{
    // The lambdas copy this pointer, as they run after this function has returned; the host must
    // still exist then.
    MainWindowHost *h = &host;
    SubsystemHooks &hooks = host.hooks();

    hooks.registerDoubleClick(ListKind::PhoneBook, [h] { h->runCommand(Command::EditEntry); });
    hooks.registerPopupDefault(ListKind::PhoneBook,
                               [] { return std::optional<MenuItem>(MenuItem::PhoneBookEdit); });
    // The entry editor edits a selected entry.
    hooks.registerCommandGuard(Command::EditEntry, [h] {
        const ReportList *book = h->list(ListKind::PhoneBook);
        return book->rowCount() > 0 && !book->selectedItems().isEmpty();
    });
    // The find window searches the tab's list, which needs rows; it is open from here on.
    hooks.registerCommandGuard(Command::Find, [h] {
        const ReportList *list = h->list(h->currentList());
        // The current tab may have no list, so the pointer is tested before the rows are counted.
        if (!list || list->rowCount() == 0)
            return false;
        // Set only after the check has passed: a refused find leaves the flag as it was.
        h->state().FindDialogOpen = true;
        return true;
    });

    hooks.registerNewFileRule(ListKind::Calls, [h] { return newCallList(*h); });
    hooks.registerDoubleClick(ListKind::Calls, [h] {
        if (h->list(ListKind::Calls)->rowCount() > 0)
            h->runMenuItem(MenuItem::CallsSaveToPhoneBook);
    });
    hooks.registerPopupDefault(ListKind::Calls,
                               [] { return std::optional<MenuItem>(MenuItem::CallsSaveToPhoneBook); });
    hooks.registerTabFamilies(ListKind::Calls, HasCallAndAlarmTabs);
}
