#include "console/InstallConsole.h"

#include "common/TextRoutines.h"
#include "console/ATConsoleWindow.h"
#include "console/ModemDialWindow.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"

#include <QString>

namespace {

// A name reference ("name (i)") back to its number; without the phone book's service
// the text stays as it is.
QString numberBehind(MainWindowHost &host, const QString &text)
{
    return NameToNumber(host, text);
}

void openConsole(MainWindowHost &host)
{
    ATConsoleWindow console(host.dialogParent());
    // The detection tick leaves the phone to the user meanwhile.
    host.state().ATConsoleOpen = true;
    console.exec();
    host.state().ATConsoleOpen = false;
}

void openDialler(MainWindowHost &host)
{
    ModemDialWindow dialler(ModemNumberOfSelectedRow(host), host.dialogParent());
    dialler.exec();
}

} // namespace

QString ModemNumberOfSelectedRow(MainWindowHost &host)
{
    const ListKind kind = host.currentList();
    const ReportList *list = host.list(kind);
    if (!list || list->rowCount() == 0)
        return QString();
    const QTreeWidgetItem *row = list->selectedRow();
    if (!row)
        return QString();
    switch (kind) {
    case ListKind::PhoneBook:
        return phoneBookRowOf(row).number;
    case ListKind::SMS:
        return numberBehind(host, realNumberOf(row));
    case ListKind::Calls:
        return callRowOf(row).number;
    case ListKind::Alarms: {
        const QString number = numberBehind(host, realNoteOf(row));
        return IsValidNumber(number) ? number : QString();
    }
    }
    return QString();
}

void InstallConsole(MainWindowHost &host)
{
    // The menu items carry these keys, so they run through the dispatcher as a click on
    // the key does (F8 included).
    host.registerCommand(Command::ATConsole, [&host] { openConsole(host); });
    host.registerCommand(Command::ModemDial, [&host] { openDialler(host); });
}
