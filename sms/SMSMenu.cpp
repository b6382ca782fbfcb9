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

void setItem(MainWindowHost &host, QStringView name, bool rule, QStringView commandKey = {})
{
    QAction *item = host.menuItem(name);
    if (!item)
        return;
    const bool wired = host.hasMenuItem(name) || (!commandKey.isEmpty() && host.hasCommand(commandKey));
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
    namespace M = MenuItemName;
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

    setItem(host, M::mnuSMSConcat, idle && selected > 1);
    setItem(host, M::mnuSMSReadNew, idle);
    setItem(host, M::mnuSMSDelete, ready, CommandKey::Delete);
    setItem(host, M::mnuSMSEdit, ready);
    setItem(host, M::mnuSMSNew, idle, CommandKey::SMSNew);

    QAction *reply = host.menuItem(M::mnuSMSSend_0);
    if (ready && reply) {
        const int icon = SmallIcon(current);
        reply->setText(icon == SMSStatusIcon::Sent || icon == SMSStatusIcon::Unsent
                           ? QStringLiteral("Poslat SMS adresátovi ...")
                           : QStringLiteral("Odpovědět odesílateli ..."));
    }
    setItem(host, M::mnuSMSSend_0, ready && !cellText(current, SMSColumn::Number).trimmed().isEmpty());
    setItem(host, M::mnuSMSSend_1, ready);
    if (QAction *send = host.menuItem(M::mnuSMSSend_2))
        send->setText(n > 0 ? QStringLiteral("Odeslat vybranou zprávu ...")
                            : QStringLiteral("Poslat SMS ..."));
    setItem(host, M::mnuSMSSend_2, idle);

    const bool mail = ready && IsEmailSMS(cellText(current, SMSColumn::Text));
    setItem(host, M::mnuSMSSendToMail_0, mail);
    setItem(host, M::mnuSMSSendToMail_1, mail);

    for (QStringView name :
         {QStringView(M::mnuSMSPrint), QStringView(M::mnuSMSCall), QStringView(M::mnuSMSSelection_1),
          QStringView(M::mnuSMSSelection_2), QStringView(M::mnuSMSSelection_3),
          QStringView(M::mnuSMSArchiv_0), QStringView(M::mnuSMSArchiv_1), QStringView(M::mnuSMSSave),
          QStringView(M::mnuSMSUprav)})
        setItem(host, name, ready);
    setItem(host, M::mnuSMSCallOnPCl, ready, CommandKey::Modem);
    setItem(host, M::mnuSMSFind, ready, CommandKey::Find);
    setItem(host, M::mnuSMS_asRead, ready && newSelected);
    setItem(host, M::mnuSMS_asUnRead, ready && readSelected);
    // The column taken as it stands: a name reference is no number to save.
    setItem(host, M::mnuSMSUlozCislo, ready && IsValidNumber(cellText(current, SMSColumn::Number)));
}

void MarkSelectedSMSRead(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    for (QTreeWidgetItem *item : SelectedSMSRows(list)) {
        if (cellText(item, SMSColumn::Status) != u"Nová")
            continue;
        SetSmallIcon(item, SMSStatusIcon::Read);
        setCellText(item, SMSColumn::Status, QStringLiteral("Přečtena"));
        if (host.services().HideNewSMSTrayIcon)
            host.services().HideNewSMSTrayIcon();
        host.setModified(ListKind::SMS, true);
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
        host.setModified(ListKind::SMS, true);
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
    if (!SendATCommand(QStringLiteral("ATD=") + number + u';').contains(QStringLiteral("OK\r\n")))
        ShowCommError();
}

void ReadNewSMSCommand(MainWindowHost &host)
{
    if (ReadsSMSInTextMode(Configuration.PhoneType) || host.isBusy() || ExchangeInProgress())
        return;
    {
        BusyScope busy(host);
        ReadNewSMS(host);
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
    if (host.services().HideNewSMSTrayIcon)
        host.services().HideNewSMSTrayIcon();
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
