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
#include "platform/FileAccess.h"
#include "settings/SettingsRecord.h"

#include <QFile>
#include <QFileInfo>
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

// Takes the copies of the rows that stayed out of the basket again: the basket is written
// anew as it was before this run, with the copies of the rows that left. Should that
// fail, the basket keeps every copy: more, not less.
void takeBackBasketCopies(const QString &basket, qint64 sizeBefore, const QList<QTreeWidgetItem *> &copies,
                          const QSet<QTreeWidgetItem *> &leaving)
{
    QByteArray bytes;
    if (!platform::ReadRegularFile(basket, bytes).ok())
        return;
    const qsizetype before = qsizetype(std::max<qint64>(sizeBefore, 0));
    // The run appended a header or a line end perhaps, then one line per copy.
    QList<QByteArray> added = bytes.mid(before).split('\n');
    if (!added.isEmpty() && added.last().isEmpty())
        added.removeLast();
    if (added.size() < copies.size())
        return;
    QByteArray kept = bytes.left(before);
    const qsizetype firstRecord = added.size() - copies.size();
    int keptRecords = 0;
    for (qsizetype i = 0; i < added.size(); ++i) {
        const bool record = i >= firstRecord;
        if (record && !leaving.contains(copies.at(i - firstRecord)))
            continue;
        kept += added.at(i) + '\n';
        keptRecords += record ? 1 : 0;
    }
    if (sizeBefore < 0 && keptRecords == 0) {
        QFile::remove(basket);
        return;
    }
    platform::WriteFileAtomically(basket, kept);
}

} // namespace

void DeleteSelectedSMS(MainWindowHost &host)
{
    if (ExchangeInProgress())
        return;
    host.setStatusPanelText(MainPanel::Message, QString());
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

    const SMSFileRefusalNotice notice(host, QStringLiteral("Pozor - mazání SMS"));
    std::optional<BusyScope> busy(std::in_place, host);
    // The basket gets its copies before anything is deleted, and never a copy of itself:
    // a copy that cannot be written leaves every message where it is, and a message the
    // basket cannot hold stays where it is.
    const bool toBasket = Configuration.SMSBasket && !basketShown;
    const QString basket = Configuration.PathSMSBasket;
    const QFileInfo basketBefore(basket);
    const qint64 basketSizeBefore = basketBefore.exists() ? basketBefore.size() : -1;
    QList<QTreeWidgetItem *> copies;
    QSet<QTreeWidgetItem *> unkept;
    if (toBasket) {
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->row(i)->isSelected())
                copies.append(list->row(i));
        }
        if (!AppendSMSRowsToFile(host, copies, basket, unkept)) {
            busy.reset();
            RefreshViewKeepingStatus(host);
            return;
        }
        copies.removeIf([&unkept](QTreeWidgetItem *item) { return unkept.contains(item); });
    }

    // The rows this run takes out of the list; a row that was "???" before stays unless
    // it is one of them.
    QSet<QTreeWidgetItem *> leaving;
    QSet<QTreeWidgetItem *> goneFromPhone;
    QStringList otherMessages;
    if (reach == Reach::Phone) {
        bool ready = false;
        if (ReadsSMSInTextMode(Configuration.PhoneType)) {
            // The Sagem lists its messages from the one memory "MT"; the indexes are its.
            const PhoneReply reply = SendATCommand(QStringLiteral("AT+CPMS=\"MT\""));
            ClearAbortRequest();
            ready = reply.isOk();
        } else {
            ClearAbortRequest();
            ready = SendATCommand(QStringLiteral("AT")).isOk();
        }
        if (!ready) {
            ShowCommError();
        } else {
            QString failure;
            for (int i = 0; i < list->rowCount(); ++i) {
                QTreeWidgetItem *item = list->row(i);
                if (item->isSelected() && !unkept.contains(item)) {
                    bool otherMessage = false;
                    if (DeleteSMSInPhone(host, item, &otherMessage)) {
                        leaving.insert(item);
                        if (!cellText(item, SMSColumn::Position).trimmed().isEmpty())
                            goneFromPhone.insert(item);
                    } else {
                        failure = host.statusPanelText(MainPanel::Message);
                        if (otherMessage)
                            otherMessages.append(cellText(item, SMSColumn::Position).trimmed());
                    }
                }
                if (AbortRequested()) {
                    failure = QStringLiteral(" Přerušeno uživatelem ");
                    break;
                }
            }
            // The next row's progress text would hide a failure: the last one stays shown.
            if (!failure.isEmpty())
                host.setStatusPanelText(MainPanel::Message, failure);
            if (!otherMessages.isEmpty())
                platform::messageBox(
                    QStringLiteral("V telefonu je na pozici #") + otherMessages.join(QStringLiteral(", #")) +
                        QStringLiteral(" jiná zpráva, než ukazuje seznam (seznam je ze souboru?).\n\n"
                                       "Tyto zprávy nebyly v telefonu smazány."),
                    QStringLiteral("Pozor - mazání SMS"), platform::MsgButton::Ok, platform::MsgIcon::Warning,
                    platform::MsgButton::Ok, host.dialogParent());
        }
    } else {
        leaving = QSet<QTreeWidgetItem *>(selected.begin(), selected.end());
        leaving.subtract(unkept);
    }

    // The basket holds what really left the list: copies of rows that stay go again.
    if (toBasket && leaving.size() != copies.size())
        takeBackBasketCopies(basket, basketSizeBefore, copies, leaving);

    const int removed = RemoveSMSRows(list, leaving);
    host.hooks().useService(HostService::HideNewSMSTrayIcon);
    // An untitled list emptied is a new list; anything else that went is a change.
    if (list->rowCount() == 0 && host.listFile(ListKind::SMS).isEmpty())
        host.listSavedAs(ListKind::SMS, QString());
    else if (removed > 0 || !goneFromPhone.isEmpty())
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    ClearProgressText(host);
    ReselectCurrentSMSRow(host);
    busy.reset();
    host.updateTabCaption(ListKind::SMS);
    RefreshViewKeepingStatus(host);
}
