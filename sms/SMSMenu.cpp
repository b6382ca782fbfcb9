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

void setItem(MainWindowHost &host, MenuItem name, bool rule, std::optional<Command> command = std::nullopt)
{
    QAction *item = host.menuItem(name);
    if (!item)
        return;
    const bool wired = host.hasMenuItem(name) || (command && host.hasCommand(*command));
    item->setEnabled(rule && wired);
}

void refreshAfterMarking(MainWindowHost &host)
{
    host.updateTabCaption(host.currentList());
    RedrawSMSPreview(host, CurrentSMSRow(host));
}

} // namespace

void UpdateSMSMenu(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    const int n = list->rowCount();
    const bool idle = !host.isBusy();
    const bool ready = n >= 1 && idle;

    int selected = 0;
    bool newSelected = false;
    bool readSelected = false;
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem *item = list->row(i);
        if (!item->isSelected())
            continue;
        ++selected;
        const QString status = cellText(item, SMSColumn::Status);
        newSelected = newSelected || status == u"Nová";
        readSelected = readSelected || status.contains(QStringLiteral("Přečtena"));
        if (selected > 1 && newSelected && readSelected)
            break;
    }
    const QTreeWidgetItem *current = CurrentSMSRow(host);

    setItem(host, MenuItem::SMSJoinSelected, idle && selected > 1);
    setItem(host, MenuItem::SMSReadNew, idle);
    setItem(host, MenuItem::SMSDelete, ready, Command::Delete);
    setItem(host, MenuItem::SMSView, ready);
    setItem(host, MenuItem::SMSNew, idle, Command::NewSMS);

    QAction *reply = host.menuItem(MenuItem::SMSReplyToSender);
    if (ready && reply) {
        const int icon = SmallIcon(current);
        reply->setText(icon == SMSStatusIcon::Sent || icon == SMSStatusIcon::Unsent
                           ? QStringLiteral("Poslat SMS adresátovi ...")
                           : QStringLiteral("Odpovědět odesílateli ..."));
    }
    setItem(host, MenuItem::SMSReplyToSender,
            ready && !cellText(current, SMSColumn::Number).trimmed().isEmpty());
    setItem(host, MenuItem::SMSForwardText, ready);
    if (QAction *send = host.menuItem(MenuItem::SMSSendAgain))
        send->setText(n > 0 ? QStringLiteral("Odeslat vybranou zprávu ...")
                            : QStringLiteral("Poslat SMS ..."));
    setItem(host, MenuItem::SMSSendAgain, idle);

    const bool mail = ready && IsEmailSMS(cellText(current, SMSColumn::Text));
    setItem(host, MenuItem::SMSReplyToMail, mail);
    setItem(host, MenuItem::SMSMailToAddress, mail);

    for (const MenuItem name :
         {MenuItem::SMSPrintSelected, MenuItem::SMSDialOnPhone, MenuItem::SMSSelectAll,
          MenuItem::SMSInvertSelection, MenuItem::SMSClearSelection, MenuItem::SMSCopyToFile,
          MenuItem::SMSMoveToFile, MenuItem::SMSStoreInPhone, MenuItem::SMSNewFromSelected})
        setItem(host, name, ready);
    setItem(host, MenuItem::SMSDialOnModem, ready, Command::ModemDial);
    setItem(host, MenuItem::SMSFind, ready, Command::Find);
    setItem(host, MenuItem::SMSMarkRead, ready && newSelected);
    setItem(host, MenuItem::SMSMarkUnread, ready && readSelected);
    // The column taken as it stands: a name reference is no number to save.
    setItem(host, MenuItem::SMSSaveToPhoneBook, ready && IsValidNumber(cellText(current, SMSColumn::Number)));
}

void MarkSelectedSMSRead(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    for (QTreeWidgetItem *item : SelectedSMSRows(list)) {
        if (cellText(item, SMSColumn::Status) != u"Nová")
            continue;
        SetSmallIcon(item, SMSStatusIcon::Read);
        setCellText(item, SMSColumn::Status, QStringLiteral("Přečtena"));
        host.hooks().useService(HostService::HideNewSMSTrayIcon);
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    }
    refreshAfterMarking(host);
}

void MarkSelectedSMSUnread(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    for (QTreeWidgetItem *item : SelectedSMSRows(list)) {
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
    if (AppendSelectedSMSToFile(host, QString(), move) && move)
        RefreshViewKeepingStatus(host);
}

void DialSMSSender(MainWindowHost &host)
{
    // Ctrl+F8 and the menu reach it; an exchange already waiting keeps the phone.
    if (host.isBusy() || ExchangeInProgress())
        return;
    host.setStatusPanelText(1, QString());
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
    host.hooks().useService(HostService::HideNewSMSTrayIcon);
    const QTreeWidgetItem *current = CurrentSMSRow(host);
    if (!current)
        return;
    const EmailSMSReply reply = EmailSMSReplyOf(cellText(current, SMSColumn::Text));
    const QString url = EmailReplyUrl(reply.address);
    if (url.isEmpty()) {
        platform::messageBox(QStringLiteral("Adresa odesílatele „") + reply.address +
                                 QStringLiteral("“ není platná e-mailová adresa."),
                             QStringLiteral("Poslat mail"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning, platform::MsgButton::Ok, host.dialogParent());
        return;
    }
    OpenFileWithAssociation(url);
}
