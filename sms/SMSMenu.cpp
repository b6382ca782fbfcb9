/*
 * Connects the SMS menu to the message list. One function registers enable conditions and a
 * caption callback with the host, and the others carry out commands on the selected rows or the
 * current one. The conditions read the list and the busy flag each time they run, so no menu state
 * is kept here. Marking and its conditions share the text of the status column, which makes the
 * exact words "Nová" and "Přečtena" part of the logic. Dialling and reading test the busy state
 * themselves instead of relying on greyed items.
 */
#include "SMSMenu.h"

#include "EmailGateway.h"
#include "SMSFiles.h"
#include "SMSListAccess.h"
#include "SMSReader.h"
#include "common/TextRoutines.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QTreeWidgetItem>

namespace {

// Runs once after a marking loop, even when no row changed, so the tab caption and the preview
// match the final statuses.
void refreshAfterMarking(MainWindowHost &host)
{
    host.updateTabCaption(host.currentList());
    RedrawSMSPreview(host, CurrentSMSRow(host));
}

// What the marks and the join work on: the selected rows and whether new or read ones
// are among them.
struct SMSSelection
{
    // Exact only until selectionOf stops early. It may be compared with 0 or 1 but is no total to
    // show.
    int selected = 0;
    bool newSelected = false;
    bool readSelected = false;
};

// Scans the rows in list order and stops once more rows cannot change an answer. If the first two
// selected rows are a new and a read one, it returns selected = 2 although 50 may be selected.
SMSSelection selectionOf(const ReportList *list)
{
    SMSSelection s;
    for (int i = 0; i < list->rowCount(); ++i) {
        const QTreeWidgetItem *item = list->row(i);
        if (!item->isSelected())
            continue;
        ++s.selected;
        const QString status = cellText(item, SMSColumn::Status);
        // "Nová" must match in full, while a longer status that contains "Přečtena" still counts
        // as read. The marking commands use the same two tests, so an enabled item has a row to
        // change.
        s.newSelected = s.newSelected || status == u"Nová";
        s.readSelected = s.readSelected || status.contains(QStringLiteral("Přečtena"));
        if (s.selected > 1 && s.newSelected && s.readSelected)
            break;
    }
    return s;
}

// The captions that follow the current row: an answer to a message sent from here goes to
// its recipient; without rows the "send again" item sends a new message.
void captionSMSMenu(MainWindowHost &host)
{
    const int n = SMSList(host)->rowCount();
    QAction *reply = host.menuItem(MenuItem::SMSReplyToSender);
    // With an empty list or a busy host the reply item keeps its last caption, and the current row
    // is not looked at.
    if (n >= 1 && !host.isBusy() && reply) {
        const int icon = SmallIcon(CurrentSMSRow(host));
        reply->setText(icon == SMSStatusIcon::Sent || icon == SMSStatusIcon::Unsent
                           ? QStringLiteral("Poslat SMS adresátovi ...")
                           : QStringLiteral("Odpovědět odesílateli ..."));
    }
    if (QAction *send = host.menuItem(MenuItem::SMSSendAgain))
        send->setText(n > 0 ? QStringLiteral("Odeslat vybranou zprávu ...")
                            : QStringLiteral("Poslat SMS ..."));
}

} // namespace

// The lambdas hold the host's address and outlive this call, so the host must exist for as long as
// its hooks can run them. The small helper lambdas are captured by value because they are locals
// of this function.
void InstallSMSMenuRules(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    SubsystemHooks &hooks = host.hooks();
    const auto idle = [h] { return !h->isBusy(); };
    // Most items need a row to work on.
    const auto ready = [h] { return SMSList(*h)->rowCount() >= 1 && !h->isBusy(); };
    const auto current = [h](SMSColumn column) { return cellText(CurrentSMSRow(*h), column); };

    // More than one selected row implies a filled list, so idle is enough here and the row count
    // needs no test.
    hooks.registerEnableCondition(MenuItem::SMSJoinSelected,
                                  [h, idle] { return idle() && selectionOf(SMSList(*h)).selected > 1; });
    // These three also work on an empty list.
    for (const MenuItem item : {MenuItem::SMSReadNew, MenuItem::SMSNew, MenuItem::SMSSendAgain})
        hooks.registerEnableCondition(item, idle);
    for (const MenuItem item : {MenuItem::SMSDelete, MenuItem::SMSView, MenuItem::SMSForwardText,
                                MenuItem::SMSPrintSelected, MenuItem::SMSDialOnPhone, MenuItem::SMSSelectAll,
                                MenuItem::SMSInvertSelection, MenuItem::SMSClearSelection,
                                MenuItem::SMSCopyToFile, MenuItem::SMSMoveToFile, MenuItem::SMSStoreInPhone,
                                MenuItem::SMSNewFromSelected, MenuItem::SMSDialOnModem, MenuItem::SMSFind})
        hooks.registerEnableCondition(item, ready);
    // ready() stands first so that the current row is read only when the list has rows. The
    // conditions below keep the same order.
    hooks.registerEnableCondition(MenuItem::SMSReplyToSender, [ready, current] {
        return ready() && !current(SMSColumn::Number).trimmed().isEmpty();
    });
    for (const MenuItem item : {MenuItem::SMSReplyToMail, MenuItem::SMSMailToAddress})
        hooks.registerEnableCondition(
            item, [ready, current] { return ready() && IsEmailSMS(current(SMSColumn::Text)); });
    hooks.registerEnableCondition(MenuItem::SMSMarkRead,
                                  [h, ready] { return ready() && selectionOf(SMSList(*h)).newSelected; });
    hooks.registerEnableCondition(MenuItem::SMSMarkUnread,
                                  [h, ready] { return ready() && selectionOf(SMSList(*h)).readSelected; });
    // The column taken as it stands: a name reference is no number to save.
    hooks.registerEnableCondition(MenuItem::SMSSaveToPhoneBook, [ready, current] {
        return ready() && IsValidNumber(current(SMSColumn::Number));
    });
    hooks.addMenuOpening(TopMenu::SMS, [h] { captionSMSMenu(*h); });
}

void MarkSelectedSMSRead(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    for (QTreeWidgetItem *item : SelectedSMSRows(list)) {
        if (cellText(item, SMSColumn::Status) != u"Nová")
            continue;
        // Icon and status text change as a pair: the marking conditions go by the text, the reply
        // caption by the icon.
        SetSmallIcon(item, SMSStatusIcon::Read);
        setCellText(item, SMSColumn::Status, QStringLiteral("Přečtena"));
        // Inside the loop and after the status test, so the tray icon goes only when a new message
        // has really been marked.
        host.hooks().useService(HostService::HideNewSMSTrayIcon);
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    }
    refreshAfterMarking(host);
}

void MarkSelectedSMSUnread(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    for (QTreeWidgetItem *item : SelectedSMSRows(list)) {
        // Whatever else the old status said is lost: the row becomes plain "Nová", and marking it
        // read again gives the bare "Přečtena".
        if (!cellText(item, SMSColumn::Status).contains(QStringLiteral("Přečtena")))
            continue;
        SetSmallIcon(item, SMSStatusIcon::New);
        setCellText(item, SMSColumn::Status, QStringLiteral("Nová"));
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    }
    refreshAfterMarking(host);
}

void ArchiveSelectedSMS(MainWindowHost &host, bool move)
{
    // The append runs for copy and move alike. The second operand only limits the refresh to a
    // successful move.
    if (AppendSelectedSMSToFile(host, QString(), move) && move)
        RefreshViewKeepingStatus(host);
}

void DialSMSSender(MainWindowHost &host)
{
    // Ctrl+F8 and the menu reach it; an exchange already waiting keeps the phone.
    if (host.isBusy() || ExchangeInProgress())
        return;
    host.setStatusPanelText(MainPanel::Message, QString());
    const QTreeWidgetItem *current = CurrentSMSRow(host);
    if (!current)
        return;
    // The real number behind a name reference; the whole number is checked before it
    // goes into the command line.
    const QString number = RealNumberOfRow(host, current).trimmed();
    if (!IsValidNumber(number)) {
        platform::messageBox(QStringLiteral("Číslo „") + number + QStringLiteral("“ nelze vytočit."),
                             QStringLiteral("Vytočit na telefonu"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning, platform::MsgButton::Ok, host.dialogParent());
        return;
    }
    // A voice call: ATDT= would start a data call on a GSM phone.
    if (!SendATCommand(QStringLiteral("ATD=") + number + u';').isOk())
        ShowCommError();
}

void ReadNewSMSCommand(MainWindowHost &host, SMSRulesEngine &rules)
{
    if (ReadsSMSInTextMode(Configuration.PhoneType) || host.isBusy() || ExchangeInProgress())
        return;
    {
        // The block ends the scope object's life before the view is refreshed below.
        BusyScope busy(host);
        ReadNewSMS(host, rules);
        RedrawSMSPreview(host, CurrentSMSRow(host));
    }
    RefreshViewKeepingStatus(host);
}

void SelectSMSRows(MainWindowHost &host, int how)
{
    ApplySelectionItem(SMSList(host), how);
    host.focusActiveList();
}

void MailToEmailSMSSender(MainWindowHost &host)
{
    // Comes before the row test, so the tray icon is hidden even when there is no current row.
    host.hooks().useService(HostService::HideNewSMSTrayIcon);
    const QTreeWidgetItem *current = CurrentSMSRow(host);
    if (!current)
        return;
    const EmailSMSReply reply = EmailSMSReplyOf(cellText(current, SMSColumn::Text));
    const QString url = EmailReplyUrl(reply.address);
    // An empty URL is the sign of an unusable address. The box quotes the address as it was taken
    // from the message text.
    if (url.isEmpty()) {
        platform::messageBox(QStringLiteral("Adresa odesílatele „") + reply.address +
                                 QStringLiteral("“ není platná e-mailová adresa."),
                             QStringLiteral("Poslat mail"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning, platform::MsgButton::Ok, host.dialogParent());
        return;
    }
    OpenFileWithAssociation(url);
}
