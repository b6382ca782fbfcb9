/*
 * Builds the entry editor for a new or an existing phone-book entry and runs it modally. The
 * active tab decides what a new entry starts with, and the free positions are collected before a
 * dialog is made, so a refusal costs no window. The Prepare functions hand back a filled but
 * unshown dialog that the caller owns; the other two show it and drop it when it closes.
 */
#include "EntryEditorOpeners.h"

#include "EntryEditorDialog.h"
#include "PhoneBookListRows.h"
#include "platform/WaitCursor.h"

#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {
// Toolbar pictures of the keys "New" and "Edit".
constexpr int NewKeyPicture = 6;
constexpr int EditKeyPicture = 7;
} // namespace

std::unique_ptr<EntryEditorDialog> PrepareNewPhoneBookEntry(MainWindowHost &host)
{
    const ListKind tab = host.currentList();
    QTreeWidgetItem *source = nullptr;
    // These two tabs supply the number to store, so without a selected row there is nothing to
    // open. Other tabs leave source null, and the switch below does not touch it for them.
    if (tab == ListKind::SMS || tab == ListKind::Calls) {
        source = host.list(tab)->selectedRow();
        if (!source)
            return nullptr;
    }
    QList<int> positions;
    {
        // The braces end the hourglass before the message box or the dialog can appear.
        const platform::WaitCursor hourglass;
        host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, zjišťuji volné pozice ..."));
        positions = FreeListPositions(host.list(ListKind::PhoneBook));
        host.setStatusPanelText(MainPanel::Message, QString());
    }
    if (positions.isEmpty()) {
        platform::messageBox(QStringLiteral("Není volná pozice pro novou položku tlf. seznamu !!!"),
                             QStringLiteral("Chyba"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                             platform::MsgButton::Ok, host.dialogParent());
        return nullptr;
    }
    auto dialog = std::make_unique<EntryEditorDialog>(host, host.dialogParent());
    switch (tab) {
    case ListKind::SMS:
        dialog->setWindowTitle(QStringLiteral("Uložit číslo"));
        // A message gives only its number; the name stays blank for the user to type.
        dialog->prepareNew(positions, QString(), realNumberOf(source));
        break;
    case ListKind::Calls:
        dialog->setWindowTitle(QStringLiteral("Uložit volání"));
        dialog->prepareNew(positions, cellText(source, CallColumn::Name),
                           cellText(source, CallColumn::Number));
        // Lets the editor put the stored name into this call row, so the row must outlive the
        // dialog.
        dialog->setCallRow(source);
        break;
    // The phone book's own tab and the remaining ones start blank.
    default:
        dialog->setWindowTitle(QStringLiteral("Nová položka"));
        dialog->prepareNew(positions, QString(), QString());
        break;
    }
    dialog->setWindowIcon(MainIcon(NewKeyPicture));
    return dialog;
}

std::unique_ptr<EntryEditorDialog> PrepareEditPhoneBookEntry(MainWindowHost &host)
{
    ReportList *book = host.list(ListKind::PhoneBook);
    if (book->rowCount() == 0)
        return nullptr;
    // A list with rows may still have none selected, hence the second test.
    QTreeWidgetItem *row = book->selectedRow();
    if (!row)
        return nullptr;
    auto dialog = std::make_unique<EntryEditorDialog>(host, host.dialogParent());
    dialog->prepareEdit(row);
    dialog->setWindowTitle(QStringLiteral("Upravit položku"));
    dialog->setWindowIcon(MainIcon(EditKeyPicture));
    return dialog;
}

void NewPhoneBookEntry(MainWindowHost &host)
{
    if (auto dialog = PrepareNewPhoneBookEntry(host)) {
        // The position already has a preset choice, so typing can begin with the name.
        dialog->nameBox()->setFocus();
        dialog->exec();
    }
}

void EditPhoneBookEntry(MainWindowHost &host)
{
    if (auto dialog = PrepareEditPhoneBookEntry(host))
        dialog->exec();
}
