/*
 * Carries out list commands on the phone-book rows, some in the program alone and some with the
 * phone. The phone traffic is left to WriteEntriesToPhone and RereadPhoneBookEntry; the code here
 * chooses the rows, asks the questions and keeps the status panel and the view in step. The list
 * rows themselves are the shared state: a deletion first blanks the selected rows and then lets
 * the write carry them over. Free positions are worked out from the position column and the
 * configured ranges, without asking the phone.
 */
#include "PhoneBookListCommands.h"

#include "PhoneBookMemory.h"
#include "PhoneBookReader.h"
#include "PhoneBookWriter.h"
#include "ReadCoverage.h"
#include "platform/WaitCursor.h"

#include "common/TextRoutines.h"
#include "host/AbortHintScope.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QSet>
#include <QTreeWidgetItem>

namespace {

ReportList *phoneBook(MainWindowHost &host)
{
    return host.list(ListKind::PhoneBook);
}

// Gives a snapshot of row pointers that the list still owns. A caller that lets other code run
// between two rows has to check that a row is still in the list before using it.
QList<QTreeWidgetItem *> selectedRowsInOrder(ReportList *list)
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->row(i)->isSelected())
            rows.append(list->row(i));
    }
    return rows;
}

// Rows whose position text is not a whole number are left out, so they block no position. Blanks
// from the right-aligned text are trimmed first: "  12" counts as 12.
QSet<int> positionsHeld(const ReportList *list)
{
    QSet<int> held;
    for (int i = 0; i < list->rowCount(); ++i) {
        bool ok = false;
        const int p = cellText(list->row(i), PhoneBookColumn::Position).trimmed().toInt(&ok);
        if (ok)
            held.insert(p);
    }
    return held;
}

// Adds a nameless row for each position in from..to that is neither held nor barred by
// MayAddFreeRow. With 2 and 3 held, the range 1..5 gives rows for 1, 4 and 5 if the read coverage
// lets them in. A fixedIcon of 0 means the icon follows from the position.
void addFreeRows(ReportList *list, QSet<int> &held, int from, int to, int fixedIcon)
{
    for (int p = from; p <= to; ++p) {
        if (held.contains(p) || !MayAddFreeRow(list, p))
            continue;
        PhoneBookRow row;
        row.position = PadLeft(QString::number(p), 4);
        row.memoryIcon = fixedIcon != 0 ? fixedIcon : MemoryIconForPosition(p);
        list->addTopLevelItem(makeItem(row));
        // Recorded at once, so a second range that overlaps this one does not add the position
        // again.
        held.insert(p);
    }
}

} // namespace

void WriteSelectedEntries(MainWindowHost &host)
{
    const BusyScope busy(host);
    WriteEntriesToPhone(host, 0, 0);
}

void RereadSelectedEntries(MainWindowHost &host)
{
    ReportList *list = phoneBook(host);
    if (list->rowCount() == 0)
        return;
    {
        const BusyScope busy(host);
        const AbortHintScope abortHint(host);
        // A request left from an earlier action would otherwise end this run after its first row.
        ClearAbortRequest();
        QString failure;
        for (QTreeWidgetItem *row : selectedRowsInOrder(list)) {
            // The rows were collected before the loop, and one may have left the list since; the
            // lookup compares pointers only, so it does not touch a deleted row.
            if (list->indexOfTopLevelItem(row) >= 0) {
                // An empty answer means the row was read; a later failure replaces an earlier one,
                // so the panel ends up showing the last.
                if (const QString f = RereadPhoneBookEntry(host, row); !f.isEmpty())
                    failure = f;
            }
            if (AbortRequested()) {
                failure = QStringLiteral(" Načítání přerušeno uživatelem ");
                break;
            }
        }
        // The next row's progress text must not hide a row left unread.
        if (!failure.isEmpty())
            host.setStatusPanelText(MainPanel::Message, failure);
        else if (host.statusPanelText(MainPanel::Message).startsWith(QStringLiteral("...")))
            host.setStatusPanelText(MainPanel::Message, QString());
    }
    // The refresh writes its own progress into panel 1; the result of the re-read stays.
    const QString result = host.statusPanelText(MainPanel::Message);
    host.refreshView();
    host.setStatusPanelText(MainPanel::Message, result);
}

void InsertFreePositions(MainWindowHost &host)
{
    const platform::WaitCursor hourglass;
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, zjišťuji volné pozice ..."));
    ReportList *list = phoneBook(host);
    QSet<int> held = positionsHeld(list);
    const SettingsRecord &c = Configuration;
    if (HasSiemensPhoneBookMemories(c.PhoneType)) {
        // On a Siemens the memories follow one another in a single run, so one pass from 1 covers
        // them and the position alone decides the icon.
        addFreeRows(list, held, 1, LastListPosition(), 0);
    } else {
        // The SIM range goes first: a position that also lies in the phone range gets its one row
        // here, with the SIM icon.
        addFreeRows(list, held, c.SimMin, c.SimMax, MemoryIcon::Sim);
        addFreeRows(list, held, c.TelMin, c.TelMax, 0);
    }
    // The new rows came at the end: put them in their places.
    host.reapplyListOrder(ListKind::PhoneBook);
    host.listChanged(ListKind::PhoneBook);
}

void RemoveEmptyRows(MainWindowHost &host)
{
    const platform::WaitCursor hourglass;
    ReportList *list = phoneBook(host);
    // The index moves on only when a row stays, because a removal shifts the next row into the
    // same place. takeTopLevelItem hands the row over to the caller, hence the delete.
    for (int i = 0; i < list->rowCount();) {
        if (cellText(list->row(i), PhoneBookColumn::Name).isEmpty())
            delete list->takeTopLevelItem(i);
        else
            ++i;
    }
    host.listChanged(ListKind::PhoneBook);
}

void DeleteSelectedEntries(MainWindowHost &host)
{
    ReportList *list = phoneBook(host);
    if (list->rowCount() == 0)
        return;
    bool alsoInPhone = false;
    if (Configuration.OnlinePhoneBook) {
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Opravdu vymazat vybrané položky tlf. seznamu také v telefonu ?     \n\n"
                           "NE = smazat pouze v programu "),
            QStringLiteral("Pozor - mazání v tel. seznamu"),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Warning, platform::MsgButton::No, host.dialogParent());
        // Cancel ends here with nothing changed, while No goes on and blanks the rows in the
        // program only.
        if (answer != platform::MsgButton::Yes && answer != platform::MsgButton::No)
            return;
        alsoInPhone = answer == platform::MsgButton::Yes;
    } else {
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Opravdu vymazat v počítači vybrané položky tlf. seznamu ?     "),
            QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
            platform::MsgIcon::Warning, platform::MsgButton::No, host.dialogParent());
        if (answer != platform::MsgButton::Yes)
            return;
    }
    for (QTreeWidgetItem *row : selectedRowsInOrder(list)) {
        // A position the read could not take ("???") stays as it is: blanked, it would be a
        // free position that a write carries into the phone, deleting an entry nobody saw.
        // The write below names it as not read.
        if (cellText(row, PhoneBookColumn::Name) == u"???" &&
            cellText(row, PhoneBookColumn::Number).isEmpty())
            continue;
        // Tested before the cells are blanked, as afterwards a filled row could not be told from
        // one that was already empty.
        if (!cellText(row, PhoneBookColumn::Name).isEmpty() ||
            !cellText(row, PhoneBookColumn::Number).isEmpty())
            host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
        setCellText(row, PhoneBookColumn::Name, QString());
        setCellText(row, PhoneBookColumn::Number, QString());
        setCellText(row, PhoneBookColumn::Note, QString());
    }
    host.updateTabCaption(ListKind::PhoneBook);
    host.refreshView();
    // Comes after the blanking, since the write works from the rows as they now stand.
    if (alsoInPhone)
        WriteEntriesToPhone(host, 0, -1);
}
