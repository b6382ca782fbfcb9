#include "InstallPhoneBook.h"

#include "InstallPhoneBookEditors.h"
#include "NameReferences.h"
#include "PhoneBookListBehaviour.h"
#include "PhoneBookListCommands.h"
#include "ReadCoverage.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ReportList.h"

namespace {
// Menu items do nothing while a long operation runs or the phone is being asked.
std::function<void()> whenIdle(MainWindowHost *host, void (*command)(MainWindowHost &))
{
    return [host, command] {
        if (!host->isBusy() && !ExchangeInProgress())
            command(*host);
    };
}
// The rules of the menu "Položky" (mnuPolozky), asked as it opens: nothing while a long
// operation runs; the items that work on rows only while the phone book has some; the
// paste while the clipboard list holds rows.
void installMenuRules(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    SubsystemHooks &hooks = host.hooks();
    const auto ready = [h]() -> std::optional<bool> { return !h->isBusy(); };
    const auto rows = [h]() -> std::optional<bool> {
        return !h->isBusy() && h->list(ListKind::PhoneBook)->rowCount() > 0;
    };
    for (const MenuItem item :
         {MenuItem::PhoneBookNew, MenuItem::PhoneBookInsertEmpty, MenuItem::PhoneBookDialOnModem})
        hooks.registerEnableRule(item, ready);
    for (const MenuItem item :
         {MenuItem::PhoneBookEdit, MenuItem::PhoneBookDelete, MenuItem::PhoneBookFind,
          MenuItem::PhoneBookReplace, MenuItem::PhoneBookNormalize, MenuItem::PhoneBookCopyToPosition,
          MenuItem::PhoneBookMoveToPosition, MenuItem::PhoneBookRemoveEmpty, MenuItem::PhoneBookDialOnPhone,
          MenuItem::PhoneBookSendToSelected, MenuItem::PhoneBookSelectAll, MenuItem::PhoneBookInvertSelection,
          MenuItem::PhoneBookClearSelection, MenuItem::PhoneBookCopy, MenuItem::PhoneBookCut,
          MenuItem::PhoneBookPrintSelected, MenuItem::PhoneBookRereadSelected,
          MenuItem::PhoneBookWriteSelected})
        hooks.registerEnableRule(item, rows);
    hooks.registerEnableRule(MenuItem::PhoneBookPaste, [h]() -> std::optional<bool> {
        return !h->isBusy() && h->clipboardList()->rowCount() > 0;
    });
    // The toolbar's "new" and "edit" keys work on the phone book's tab (they show, greyed,
    // on the call tab too).
    hooks.registerEnableRule(
        Command::NewEntry, [h]() -> std::optional<bool> { return h->currentList() == ListKind::PhoneBook; });
    hooks.registerEnableRule(Command::EditEntry, [h]() -> std::optional<bool> {
        return h->currentList() == ListKind::PhoneBook && h->list(ListKind::PhoneBook)->rowCount() > 0;
    });
}
} // namespace

void InstallPhoneBook(MainWindowHost &host)
{
    installMenuRules(host);
    InstallPhoneBookListBehaviour(host);
    InstallNameReferences(host);
    WatchReadCoverage(host.list(ListKind::PhoneBook));

    MainWindowHost *h = &host;
    host.registerMenuItem(MenuItem::PhoneBookWriteSelected, whenIdle(h, WriteSelectedEntries));
    host.registerMenuItem(MenuItem::PhoneBookRereadSelected, whenIdle(h, RereadSelectedEntries));
    host.registerMenuItem(MenuItem::PhoneBookInsertEmpty, whenIdle(h, InsertFreePositions));
    host.registerMenuItem(MenuItem::PhoneBookRemoveEmpty, whenIdle(h, RemoveEmptyRows));
    host.hooks().registerDeleteStep(ListKind::PhoneBook, [h] {
        if (!h->isBusy() && !ExchangeInProgress())
            DeleteSelectedEntries(*h);
    });
    InstallPhoneBookEditors(host);
}
