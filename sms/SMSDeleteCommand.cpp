#include "SMSDeleteCommand.h"

#include "SMSFiles.h"
#include "SMSListAccess.h"
#include "SMSPhone.h"
#include "SMSRowLogic.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

#include <optional>

namespace {

enum class Reach { Stop, ListOnly, Phone };

Reach ask(MainWindowHost &host, bool inPhone, bool basketShown)
{
    using platform::MsgButton;
    const QString title = QStringLiteral("Pozor - mazání SMS");
    if (inPhone) {
        const MsgButton answer = platform::messageBox(
            QStringLiteral(
                "Opravdu vymazat SMS položku(y)  také v telefonu ?     \n\nNE = smazat pouze v programu "),
            title, MsgButton::Yes | MsgButton::No | MsgButton::Cancel, platform::MsgIcon::Warning,
            MsgButton::No, host.dialogParent());
        return answer == MsgButton::Yes  ? Reach::Phone
               : answer == MsgButton::No ? Reach::ListOnly
                                         : Reach::Stop;
    }
    QString question;
    if (Configuration.SMSBasket) {
        if (!basketShown)
            return Reach::ListOnly;
        question = QStringLiteral("Opravdu trvale odstranit SMS položku(y) ?     ");
    } else {
        question = QStringLiteral("Opravdu v programu vymazat SMS položku(y) ?     ");
    }
    const MsgButton answer =
        platform::messageBox(question, title, MsgButton::Yes | MsgButton::No, platform::MsgIcon::Warning,
                             MsgButton::No, host.dialogParent());
    return answer == MsgButton::Yes ? Reach::ListOnly : Reach::Stop;
}

} // namespace

void DeleteSelectedSMS(MainWindowHost &host)
{
    if (ExchangeInProgress())
        return;
    host.setStatusPanelText(1, QString());
    ReportList *list = SMSList(host);
    if (list->rowCount() == 0)
        return;
    const QList<QTreeWidgetItem *> selected = SelectedSMSRows(list);
    bool inPhone = false;
    for (const QTreeWidgetItem *item : selected) {
        if (!cellText(item, SMSColumn::Position).trimmed().isEmpty()) {
            inPhone = true;
            break;
        }
    }
    const bool basketShown = SameFilePath(host.state().SMSFilePath, Configuration.PathSMSBasket);
    const Reach reach = ask(host, inPhone, basketShown);
    if (reach == Reach::Stop)
        return;

    std::optional<BusyScope> busy(std::in_place, host);
    // The rows this run takes out of the list; a row that was "???" before stays unless
    // it is one of them.
    QSet<QTreeWidgetItem *> leaving;
    QSet<QTreeWidgetItem *> goneFromPhone;
    if (reach == Reach::Phone) {
        bool ready = false;
        if (ReadsSMSInTextMode(Configuration.PhoneType)) {
            // The Sagem lists its messages from the one memory "MT"; the indexes are its.
            const QString reply = SendATCommand(QStringLiteral("AT+CPMS=\"MT\""));
            ClearAbortRequest();
            ready = reply.contains(QStringLiteral("OK"));
        } else {
            ClearAbortRequest();
            ready = SendATCommand(QStringLiteral("AT")).contains(QStringLiteral("OK\r\n"));
        }
        if (!ready) {
            ShowCommError();
        } else {
            QString failure;
            for (int i = 0; i < list->rowCount(); ++i) {
                QTreeWidgetItem *item = list->row(i);
                if (item->isSelected()) {
                    if (DeleteSMSInPhone(host, item)) {
                        leaving.insert(item);
                        if (!cellText(item, SMSColumn::Position).trimmed().isEmpty())
                            goneFromPhone.insert(item);
                    } else {
                        failure = host.statusPanelText(1);
                    }
                }
                if (AbortRequested()) {
                    failure = QStringLiteral(" Přerušeno uživatelem ");
                    break;
                }
            }
            // The next row's progress text would hide a failure: the last one stays shown.
            if (!failure.isEmpty())
                host.setStatusPanelText(1, failure);
        }
    } else {
        leaving = QSet<QTreeWidgetItem *>(selected.begin(), selected.end());
    }

    // The basket gets what really leaves the list, and never a copy of itself.
    if (Configuration.SMSBasket && !basketShown && !leaving.isEmpty()) {
        QList<QTreeWidgetItem *> copies;
        for (int i = 0; i < list->rowCount(); ++i) {
            if (leaving.contains(list->row(i)))
                copies.append(list->row(i));
        }
        if (!AppendSMSRowsToFile(host, copies, Configuration.PathSMSBasket)) {
            // Not in the basket: nothing may be lost, so the rows stay, without the
            // position of a message the phone no longer holds.
            for (QTreeWidgetItem *item : std::as_const(goneFromPhone))
                setCellText(item, SMSColumn::Position, QString());
            leaving.clear();
        }
    }

    const int removed = RemoveSMSRows(list, leaving);
    if (host.services().HideNewSMSTrayIcon)
        host.services().HideNewSMSTrayIcon();
    bool *modified = host.modifiedFlag(ListKind::SMS);
    const bool nowModified = (removed > 0 || !goneFromPhone.isEmpty() || (modified && *modified)) &&
                             !(list->rowCount() == 0 && host.state().SMSFilePath.isEmpty());
    host.setModified(ListKind::SMS, nowModified);
    ClearProgressText(host);
    ReselectCurrentSMSRow(host);
    busy.reset();
    host.updateTabCaption(ListKind::SMS);
    RefreshViewKeepingStatus(host);
}
