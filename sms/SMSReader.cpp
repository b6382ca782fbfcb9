#include "SMSReader.h"

#include "SMSFiles.h"
#include "SMSListAccess.h"
#include "SMSListRules.h"
#include "SMSPDU.h"
#include "SMSPhone.h"
#include "SMSRowLogic.h"
#include "TextModeSMS.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "link/PhoneReply.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QSet>
#include <QTreeWidgetItem>

#include <memory>

namespace {

// How long the phone must stay silent after an "OK" before a text-mode listing counts
// as ended: far above the gap between two lines, even at 1,200 baud.
constexpr std::uint32_t kListingQuietMs = 500;

const QString kSaveReadTitle = QStringLiteral("Uložit načtené SMS");

// Status panel 1 during a read. An error shown there stays until a later progress text
// replaces it, and the read's closing text must not hide one still shown.
class ReadPanel
{
public:
    explicit ReadPanel(MainWindowHost &host) : m_host(host) {}
    void progress(const QString &text)
    {
        m_host.setStatusPanelText(MainPanel::Message, text);
        m_errorShown = false;
    }
    void error(const QString &text)
    {
        m_host.setStatusPanelText(MainPanel::Message, text);
        m_errorShown = true;
    }
    // ShowCommError writes its text into panel 1.
    void commError()
    {
        ShowCommError();
        m_errorShown = true;
    }
    bool errorShown() const { return m_errorShown; }

private:
    MainWindowHost &m_host;
    bool m_errorShown = false;
};

// AT+CMGD of a message just read, on the memory selected last; true when the phone said OK,
// else the panel shows the failure.
bool deleteReadSMS(ReadPanel &panel, const QString &index)
{
    if (SendATCommand(QStringLiteral("AT+CMGD=") + index).isOk())
        return true;
    panel.error(QStringLiteral("!!! Chyba při mazání SMS "));
    return false;
}

// After the line that ends at lineEnd: blank lines, then the final "OK" line.
bool finalOkFollows(const QString &reply, qsizetype lineEnd)
{
    qsizetype at = lineEnd;
    while (QStringView(reply).mid(at, 2) == u"\r\n")
        at += 2;
    return at > lineEnd && QStringView(reply).mid(at, 4) == u"OK\r\n";
}

bool rulesSwitchedOn()
{
    return ReadSetting(Setting::SMSRulesActive) == u"True";
}

// The messages of the read that stay in the phone, not read whole, in one box.
void ReportUnreadSMS(MainWindowHost &host, const QStringList &positions)
{
    if (positions.isEmpty())
        return;
    platform::messageBox(QStringLiteral("Nespecifikovaná chyba při načítání příchozí SMS #") +
                             positions.join(QStringLiteral(", #")),
                         QStringLiteral("SMS"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                         platform::MsgButton::Ok, host.dialogParent());
}

// What became of a new message that a reader handed to the SMS rules.
struct IncomingSMSRuleOutcome
{
    // The message must leave the list (a rule moved or deleted it).
    bool consumed = false;
    // A rule wanted the message somewhere (a file, the basket) and could not put it there:
    // the reader then leaves the message in the phone, whatever the settings say.
    bool targetFailed = false;
    // The rules already handled this very message earlier in the session: it is no new
    // message to count or announce again.
    bool repeated = false;
};

// The rules on the row of a message just read, while they are switched on. The list
// position (memory offset and index) tells one stored message from another.
IncomingSMSRuleOutcome applyRules(MainWindowHost &host, SMSRulesEngine &rules, QTreeWidgetItem *row,
                                  int listPosition)
{
    if (!rulesSwitchedOn())
        return {};
    const SMSMessagePlace place{QStringLiteral("phone"), listPosition};
    const SMSRulesResult result = ApplySMSRulesToItem(host, rules, row, place);
    IncomingSMSRuleOutcome outcome;
    outcome.consumed = result.consumed;
    outcome.targetFailed = !result.mayDeleteInPhone();
    outcome.repeated = result.repeated;
    return outcome;
}

// The row that already shows this message at this list position: a message an earlier
// read listed but could not delete in the phone is read again and must not be listed twice.
QTreeWidgetItem *listedRowOf(MainWindowHost &host, int listPosition, const QString &date,
                             const QString &number, const QString &text)
{
    ReportList *list = SMSList(host);
    for (int i = 0; i < list->rowCount(); ++i) {
        QTreeWidgetItem *item = list->row(i);
        if (SMSListPositionValue(cellText(item, SMSColumn::Position)) != listPosition)
            continue;
        const SMSRow row = smsRowOf(item);
        if (row.dateTime.trimmed() == date.trimmed() && row.text.trimmed() == text.trimmed() &&
            RealNumberOfRow(host, item).trimmed() == number.trimmed())
            return item;
    }
    return nullptr;
}

class PduRead
{
public:
    PduRead(MainWindowHost &host, SMSRulesEngine &rules, bool onlyNew)
        : m_host(host), m_rules(rules), m_onlyNew(onlyNew), m_panel(host),
          m_receiveFile(Configuration.PathReadSMS)
    {
    }

    void run()
    {
        m_panel.progress(QStringLiteral("... načítám SMS"));
        ClearAbortRequest();
        m_host.state().NewSMSCount = 0;
        m_host.state().NewSMSRead = false;
        if (!SendATCommand(QStringLiteral("AT")).isOk()) {
            ShowCommError();
            return;
        }
        {
            // What the receive file and the rules' files refuse is told once for the read.
            const SMSFileRefusalNotice notice(m_host, kSaveReadTitle);
            readMemory(QStringLiteral("SM"), Configuration.SMSSim, 0,
                       QStringLiteral("Chyba při inicializaci načítání SMS ze SIM !"));
            if (Configuration.SMSTel > 0 && !AbortRequested())
                readMemory(QStringLiteral("ME"), Configuration.SMSTel, Configuration.SMSSim,
                           QStringLiteral("Chyba při inicializaci načítání SMS z telefonu !"));
            reportUndecodable();
        }
        FinishSMSRead(m_host, m_panel.errorShown());
    }

private:
    void readMemory(const QString &memory, int count, int offset, const QString &failure)
    {
        const PhoneReply reply = SendATCommand(QStringLiteral("AT+CPMS=\"%1\"").arg(memory));
        if (!reply.isOk()) {
            m_panel.commError();
            if (reply.result() == PhoneReply::Result::CmsError)
                m_panel.error(failure);
            return;
        }
        m_memory = memory;
        for (int index = 1; index <= count; ++index) {
            if (!(m_onlyNew && IsSMSInList(SMSList(m_host), offset + index)))
                readAtIndex(index, offset);
            if (AbortRequested())
                break;
        }
    }

    // ReadSMSAtIndex: one position of the memory selected last.
    void readAtIndex(int index, int offset)
    {
        QString progress = QStringLiteral("... načítám SMS #") + QString::number(index);
        if (Configuration.DelReadOnlyInputSMS)
            progress += QStringLiteral("  (pouze příchozí)");
        m_panel.progress(progress);

        const PhoneReply reply = SendATCommand(QStringLiteral("AT+CMGR=") + QString::number(index));
        if (!reply.text().contains(QStringLiteral("+CMGR:"))) {
            // A free position: an error answer that came whole, also the plain ERROR of a
            // phone whose extended errors are off.
            if (!reply.isError())
                m_panel.commError();
            return;
        }
        const CMGRReply read = ParseCMGRReply(reply.text());
        const int status = read.status;
        if (Configuration.DelReadOnlyInputSMS && status >= 2)
            return;
        if (!read.whole) {
            // Nothing of it is kept, so nothing may go: the message stays in the phone.
            m_panel.commError();
            return;
        }
        const QString pdu = read.pdu;
        if (pdu.isEmpty())
            return;

        const DecodedSMS decoded = DecodeSMSPdu(pdu, status);
        const bool received = status == 0 || status == 1;
        if (decoded.layout == SMSPduLayout::None || !decoded.complete ||
            (received && (decoded.number.trimmed().isEmpty() || decoded.date.trimmed().isEmpty()))) {
            // Not decoded whole: no row, and the message stays in the phone.
            const QString key = m_memory + u':' + QString::number(index) + u':' + pdu;
            if (!m_host.state().ReportedUndecodableSMS.contains(key)) {
                m_host.state().ReportedUndecodableSMS.insert(key);
                m_undecodable.append(index);
            }
            return;
        }
        handleMessage(index, offset, status, decoded);
    }

    void handleMessage(int index, int offset, int status, const DecodedSMS &decoded)
    {
        ReportList *list = SMSList(m_host);
        const bool toReceiveFile = Configuration.DelReadSMS && Configuration.AppendReadSMS;
        const bool receiveFileShown =
            toReceiveFile && SameFilePath(Configuration.PathReadSMS, m_host.state().SMSFilePath);
        const int listPosition = offset + index;
        // A stored SUBMIT has no time stamp; a received message kept under another status
        // still shows when it came.
        const QString date = decoded.layout == SMSPduLayout::StoredSubmit ? QString() : decoded.date;

        // What an earlier read kept but could not delete in the phone comes again: it gets
        // no second row and no second record, only the delete once more.
        QTreeWidgetItem *listed = nullptr;
        if (Configuration.DelReadSMS && (!toReceiveFile || receiveFileShown))
            listed = listedRowOf(m_host, listPosition, date, decoded.number, decoded.text);
        QSet<QString> &filedButKept = m_host.state().SMSFiledButKeptInPhone;
        const QChar sep(0x1f);
        const QString filedKey = m_memory + u':' + QString::number(index) + u':' + date + sep +
                                 decoded.number + sep + decoded.text;
        // The file is asked too: a record the user took out of it since is written again.
        const bool inReceiveFile = toReceiveFile && filedButKept.contains(filedKey) &&
                                   m_receiveFile.holds(date, decoded.number, decoded.text);
        if (inReceiveFile && !listed) {
            if (deleteInPhone(index))
                filedButKept.remove(filedKey);
            return;
        }

        // Read only for the receive file: a row of no list unless that file is shown.
        std::unique_ptr<QTreeWidgetItem> scratch;
        QTreeWidgetItem *item = listed;
        if (!item) {
            SMSRow row;
            row.position = toReceiveFile ? QStringLiteral(" ") : SMSListPositionText(listPosition);
            const SMSStatus shown = StatusOfPduStatus(status);
            row.status = shown.text;
            row.statusIcon = shown.icon;
            row.dateTime = date;
            SetShownNumber(m_host, row, decoded.number);
            row.text = decoded.text;
            item = makeItem(row);
            if (!toReceiveFile)
                MarkSMSRowFromPhone(item);
            if (toReceiveFile && !receiveFileShown)
                scratch.reset(item);
            else
                list->addTopLevelItem(item);
            ++m_host.state().NewSMSCount;
        }

        // The rules handled a message the receive file holds when it was appended.
        const IncomingSMSRuleOutcome outcome =
            inReceiveFile ? IncomingSMSRuleOutcome{} : applyRules(m_host, m_rules, item, listPosition);
        if (!listed) {
            if (outcome.repeated)
                --m_host.state().NewSMSCount;
            else if (SmallIcon(item) == SMSStatusIcon::New)
                m_host.state().NewSMSRead = true;
        }

        // The phone may let go of the message only once it is kept: in the list, in the
        // receive file or where a rule put it.
        bool keptSafely = !outcome.targetFailed;
        if (toReceiveFile && !outcome.consumed && keptSafely && !inReceiveFile) {
            const SMSRow now = smsRowOf(item);
            if (!platform::codePageHolds(now.text)) {
                // The receive file would keep "?" in place of the text: the phone keeps it.
                keptSafely = false;
                const QString key =
                    QStringLiteral("file:") + m_memory + u':' + QString::number(index) + u':' + now.text;
                if (!m_host.state().ReportedUndecodableSMS.contains(key)) {
                    m_host.state().ReportedUndecodableSMS.insert(key);
                    NoteSMSFileRefusal(m_host, Configuration.PathReadSMS, QString::number(listPosition));
                }
            } else {
                keptSafely = AppendSMSRecord(m_host, now.status, now.dateTime, decoded.number, now.text,
                                             QString(), QString());
            }
        }
        const bool leftThePhone = Configuration.DelReadSMS && keptSafely && deleteInPhone(index);
        if (toReceiveFile && keptSafely && !outcome.consumed) {
            if (leftThePhone)
                filedButKept.remove(filedKey);
            else
                filedButKept.insert(filedKey);
        }

        if (outcome.consumed) {
            if (!scratch)
                delete list->takeTopLevelItem(list->indexOfTopLevelItem(item));
        } else if (!scratch) {
            // The position says whether the phone still holds the message: the next read
            // knows the row by it.
            const QString position = !leftThePhone   ? SMSListPositionText(listPosition)
                                     : toReceiveFile ? QStringLiteral(" ")
                                                     : QString();
            const bool moved = cellText(item, SMSColumn::Position) != position;
            if (moved) {
                setCellText(item, SMSColumn::Position, position);
                if (!leftThePhone)
                    MarkSMSRowFromPhone(item);
            }
            // The receive file shown holds what its rows show.
            if (!toReceiveFile && (!listed || moved))
                m_host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
        }
        if (list->rowCount() > 0)
            RedrawSMSPreviewForCurrent(m_host);
    }

    bool deleteInPhone(int index) { return deleteReadSMS(m_panel, QString::number(index)); }

    void reportUndecodable()
    {
        QStringList positions;
        for (int index : std::as_const(m_undecodable))
            positions.append(QString::number(index));
        ReportUnreadSMS(m_host, positions);
    }

    MainWindowHost &m_host;
    SMSRulesEngine &m_rules;
    bool m_onlyNew;
    ReadPanel m_panel;
    QString m_memory;
    QList<int> m_undecodable;
    SMSFileMessages m_receiveFile;
};

} // namespace

CMGRReply ParseCMGRReply(const QString &reply)
{
    CMGRReply result;
    const qsizetype head = reply.indexOf(QStringLiteral("+CMGR:"));
    if (head < 0)
        return result;
    result.found = true;
    QString rest = reply.mid(head + 6);
    if (rest.startsWith(u' '))
        rest.remove(0, 1);
    result.status = SMSListPositionValue(rest.section(u',', 0, 0));
    const qsizetype lineEnd = rest.indexOf(QStringLiteral("\r\n"));
    // A header without a PDU line: nothing to read.
    if (lineEnd >= 0 && finalOkFollows(rest, lineEnd)) {
        result.whole = true;
        return result;
    }
    const qsizetype pduEnd = lineEnd < 0 ? -1 : rest.indexOf(QStringLiteral("\r\n"), lineEnd + 2);
    if (pduEnd < 0 || !finalOkFollows(rest, pduEnd))
        return result;
    result.whole = true;
    result.pdu = rest.mid(lineEnd + 2, pduEnd - lineEnd - 2).trimmed();
    return result;
}

bool IsSMSInList(const ReportList *list, int position)
{
    if (position <= 0)
        return false;
    for (int i = 0; i < list->rowCount(); ++i) {
        if (SMSListPositionValue(cellText(list->row(i), SMSColumn::Position)) == position)
            return true;
    }
    return false;
}

void ReadAllSMS(MainWindowHost &host, SMSRulesEngine &rules)
{
    PduRead(host, rules, false).run();
}

void ReadNewSMS(MainWindowHost &host, SMSRulesEngine &rules)
{
    PduRead(host, rules, true).run();
}

void ReadSMSAsConfigured(MainWindowHost &host, SMSRulesEngine &rules)
{
    if (Configuration.DelReadSMS)
        ReadAllSMS(host, rules);
    else
        ReadNewSMS(host, rules);
}

void ReadAllSMSOfFamily(MainWindowHost &host, SMSRulesEngine &rules)
{
    if (ReadsSMSInTextMode(Configuration.PhoneType))
        ReadAllSMSText(host, rules);
    else
        ReadAllSMS(host, rules);
}

void ReadAllSMSText(MainWindowHost &host, SMSRulesEngine &rules)
{
    host.state().NewSMSCount = 0;
    host.state().NewSMSRead = false;
    ClearAbortRequest();
    SendATCommand(QStringLiteral("AT+CPMS=\"MT\""));
    if (!SendATCommand(QStringLiteral("AT+CMGF=1")).isOk()) {
        ShowCommError();
        return;
    }
    // A message text may hold an "OK" line: the listing is read on until the phone is quiet.
    SMSFileRefusalNotice notice(host, kSaveReadTitle);
    const CheckedTextModeSMSList listing = ParseCheckedTextModeSMSList(
        SendATCommandUntilQuiet(QStringLiteral("AT+CMGL"), kListingQuietMs).text());
    ReadPanel panel(host);
    ReportList *list = SMSList(host);
    QStringList notWhole;
    int n = 0;
    for (qsizetype i = 0; i < listing.entries.size(); ++i) {
        const TextModeSMSEntry &entry = listing.entries.at(i);
        panel.progress(QStringLiteral("... načítám SMS #") + QString::number(++n));
        const int position = SMSListPositionValue(entry.index);
        const QString text = WithLfLineBreaks(entry.text);
        const QString status = StatusTextOfTextMode(entry.status);
        // A message an earlier read listed but could not delete is listed already.
        QTreeWidgetItem *const listed =
            Configuration.DelReadSMS
                ? listedRowOf(host, position, entry.hasTimeStamp ? entry.timeStamp : QString(), entry.number,
                              text)
                : nullptr;
        QTreeWidgetItem *item = listed;
        if (!item) {
            SMSRow row;
            row.position = PadLeft(entry.index, 4);
            row.statusIcon = position < Configuration.TelMin ? 1 : 2;
            row.status = status;
            SetShownNumber(host, row, entry.number);
            if (entry.hasTimeStamp)
                row.dateTime = entry.timeStamp;
            row.text = text;
            item = makeItem(row);
            MarkSMSRowFromPhone(item);
            list->addTopLevelItem(item);
            ++host.state().NewSMSCount;
            host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
            RedrawSMSPreviewForCurrent(host);
        }

        // The phone listed it unread: it is announced even when a rule marks it read.
        const bool listedUnread = status == u"Nová";
        // The rules run before the delete, so a rule whose target failed keeps the
        // message in the phone.
        const IncomingSMSRuleOutcome outcome = applyRules(host, rules, item, position);
        if (!listed) {
            if (outcome.repeated)
                --host.state().NewSMSCount;
            else if (listedUnread)
                host.state().NewSMSRead = true;
        }
        // A message that did not come whole stays in the phone.
        const bool whole = listing.whole.at(i);
        if (!whole) {
            const QString key = QStringLiteral("text:") + entry.index + u':' + entry.text;
            if (!host.state().ReportedUndecodableSMS.contains(key)) {
                host.state().ReportedUndecodableSMS.insert(key);
                notWhole.append(entry.index);
            }
        }
        // After Esc the messages stay in the phone: the read ends as interrupted.
        if (Configuration.DelReadSMS && !outcome.targetFailed && whole && !AbortRequested()) {
            if (deleteReadSMS(panel, entry.index.trimmed())) {
                setCellText(item, SMSColumn::Position, QString());
                if (listed && !outcome.consumed)
                    host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
            }
        }
        if (outcome.consumed)
            delete list->takeTopLevelItem(list->indexOfTopLevelItem(item));
    }
    host.updateTabCaption(ListKind::SMS);
    ReportUnreadSMS(host, notWhole);
    notice.tell();
    FinishSMSRead(host, panel.errorShown());
}

void FinishSMSRead(MainWindowHost &host, bool errorShown)
{
    const int count = host.state().NewSMSCount;
    if (!errorShown) {
        QString text = count > 0 ? QStringLiteral(" Zprávy načteny   (") + QString::number(count) + u')'
                                 : QStringLiteral(" Žádné zprávy k načtení");
        if (AbortRequested())
            text += QStringLiteral(" (přerušeno uživatelem)");
        host.setStatusPanelText(MainPanel::Message, text);
    }
    // A missing or broken sound file is passed over.
    if (Configuration.SoundOnNewSMS && count > 0)
        platform::PlayWavFile(Configuration.SoundNameOnNewSMS);
    if (host.state().NewSMSRead && Configuration.TrayOnNewSMS)
        host.hooks().useService(HostService::ShowNewSMSTrayIcon);
}
