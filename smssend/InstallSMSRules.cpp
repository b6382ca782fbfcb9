/*
 * Runs the SMS rules over the selected rows of the SMS list and opens the editor for those rules.
 * The list command works in two passes: the rules first run on a fixed list of rows, then the
 * consumed rows are deleted and a current row is chosen. InstallSMSRules ties both functions to
 * their menu items and supplies the engine that the list command uses.
 */
#include "InstallSMSRules.h"

#include "common/ListTypes.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "sms/SMSFiles.h"
#include "sms/SMSListRules.h"
#include "sms/SMSMenu.h"
#include "smssend/SMSRulesEditor.h"

#include <QSet>

using platform::MsgButton;

void ApplySMSRulesToSelection(MainWindowHost &host, SMSRulesEngine &engine)
{
    ReportList *list = host.list(ListKind::SMS);
    if (!list)
        return;
    const MsgButton answer = platform::messageBox(
        QStringLiteral("Označit jako přečtené  +  aplikovat SMS pravidla na vybrané ?   \r\n\r\n"
                       "Ne  =  aplikovat pouze pravidla "),
        QStringLiteral("Aplikovat SMS pravidla"), MsgButton::Yes | MsgButton::No | MsgButton::Cancel,
        platform::MsgIcon::Warning, MsgButton::Yes, host.dialogParent());
    // NoButton is treated like Cancel, so a box that ends without an answer changes nothing.
    if (answer == MsgButton::Cancel || answer == MsgButton::NoButton)
        return;

    // This object and the wait cursor last until the function returns, so they cover marking,
    // rules and deletion alike.
    const SMSFileRefusalNotice notice(host, QStringLiteral("Aplikovat SMS pravidla"));
    const platform::WaitCursor hourglass;
    // The rows as the list stands now: rows a rule adds (a move into the file shown) are not visited.
    QList<QTreeWidgetItem *> selected;
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->row(i)->isSelected())
            selected << list->row(i);
    }
    bool changed = false;
    if (answer == MsgButton::Yes)
        MarkSelectedSMSRead(host);
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, aplikuji pravidla ..."));
    // Consumed rows are only collected during the pass and deleted after it, so the pointers in
    // the selection stay valid while rules run.
    QSet<QTreeWidgetItem *> consumed;
    for (QTreeWidgetItem *item : std::as_const(selected)) {
        const SMSRulesResult result = ApplySMSRulesToItem(host, engine, item);
        changed = changed || result.markedRead;
        if (result.consumed)
            consumed.insert(item);
    }
    // Read after the rules have run and cleared below if that row is deleted, so that no pointer
    // to a deleted row is set as current.
    QTreeWidgetItem *current = list->currentItem();
    for (QTreeWidgetItem *item : std::as_const(consumed)) {
        if (item == current)
            current = nullptr;
        // Deleting a tree item also takes it out of its list.
        delete item;
    }
    // A surviving current row is set again, since deletions can move the current position; if it
    // was consumed, the first remaining row takes over.
    if (current)
        list->setCurrentItem(current);
    else if (list->rowCount() > 0 && !consumed.isEmpty())
        list->setCurrentItem(list->row(0));
    if (changed || !consumed.isEmpty()) {
        host.listChanged(ListKind::SMS); // modified, caption, view and preview
    }
    host.setStatusPanelText(MainPanel::Message, QString());
    host.updateTabCaption(ListKind::SMS);
}

void OpenSMSRulesEditor(MainWindowHost &host)
{
    SMSRulesEditor editor(host, host.dialogParent());
    editor.exec();
}

void InstallSMSRules(MainWindowHost &host)
{
    // The rows of the list command are no messages being read: nothing of them is
    // remembered, so this engine need not be the readers'.
    const std::shared_ptr<SMSRulesEngine> engine = MakeSMSRulesEngine(host);
    host.registerMenuItem(MenuItem::FileSMSRules, [&host] { OpenSMSRulesEditor(host); });
    // The handler holds its own shared pointer, which keeps the engine alive after this function
    // returns.
    host.registerMenuItem(MenuItem::SMSRules, [&host, engine] { ApplySMSRulesToSelection(host, *engine); });
}
