#include "InstallPhoneBook.h"

#include "InstallPhoneBookEditors.h"
#include "NameReferences.h"
#include "PhoneBookListCommands.h"
#include "ReadCoverage.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"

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
