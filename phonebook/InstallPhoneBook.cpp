#include "InstallPhoneBook.h"

#include "InstallPhoneBookEditors.h"
#include "NameReferences.h"
#include "PhoneBookListCommands.h"
#include "ReadCoverage.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "transfer/DeleteCommand.h"

namespace {
// Menu items do nothing while a long operation runs or the phone is being asked.
std::function<void()> whenIdle(MainWindowHost *host, void (*command)(MainWindowHost &))
{
    return [host, command] {
        if (!host->isBusy() && !ExchangeInProgress())
            command(*host);
    };
}
} // namespace

void InstallPhoneBook(MainWindowHost &host)
{
    InstallNameReferences(host);
    WatchReadCoverage(host.list(ListKind::PhoneBook));

    MainWindowHost *h = &host;
    host.registerMenuItem(MenuItemName::mnuSeznamWrite, whenIdle(h, WriteSelectedEntries));
    host.registerMenuItem(MenuItemName::mnuSeznamRead, whenIdle(h, RereadSelectedEntries));
    host.registerMenuItem(MenuItemName::mnuSeznamInsertEmpty, whenIdle(h, InsertFreePositions));
    host.registerMenuItem(MenuItemName::mnuSeznamDelEmpty, whenIdle(h, RemoveEmptyRows));
    RegisterDeleteBranch(ListKind::PhoneBook, [](MainWindowHost &target) {
        if (!target.isBusy() && !ExchangeInProgress())
            DeleteSelectedEntries(target);
    });
    InstallPhoneBookEditors(host);
}
