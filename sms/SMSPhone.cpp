/*
 * Holds the AT command dialogues that send a message, store one in the phone, delete one there,
 * and set or query the routing of status reports. The phone type chooses between text mode, where
 * number and text go as they are, and PDU mode, where they are encoded first. In PDU mode list
 * positions count the SIM first and the phone memory after it, so the SIM size is added after a
 * store and taken off before a delete. A delete goes ahead directly for rows marked as coming from
 * the phone; any other row is first compared with the message at its position.
 */
#include "SMSPhone.h"
#include "TextModeSMS.h"

#include "GsmAlphabet.h"
#include "SMSListAccess.h"
#include "SMSPDU.h"
#include "SMSReader.h"
#include "SMSRowLogic.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// Ends the text or PDU at the phone's prompt and lets it carry out the command.
const QChar kCtrlZ(26);

// True means refused and already reported to the user. Callers ask before the first command goes
// out, so a refused text leaves the phone untouched.
bool refuseControlCharacters(MainWindowHost &host, const QString &text)
{
    if (!HasForbiddenControlCharacter(text))
        return false;
    platform::messageBox(ForbiddenControlCharacterMessage(), QStringLiteral("SMS"), platform::MsgButton::Ok,
                         platform::MsgIcon::Critical, platform::MsgButton::Ok, host.dialogParent());
    return true;
}

// Callers pass occupied = true when the phone answered with an error, and false when the expected
// answer did not come.
void storeFailureBox(MainWindowHost &host, bool occupied)
{
    platform::messageBox(occupied ? QStringLiteral("Zprávu se nepodařilo uložit (pozice obsazeny).    ")
                                  : QStringLiteral("Zprávu se nepodařilo uložit - opakuj uložení.    "),
                         QStringLiteral("SMS"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                         platform::MsgButton::Ok, host.dialogParent());
}

// The text after "+CMGW:" up to its line end, as the phone sent it.
QString storedIndexText(const QString &reply)
{
    const qsizetype at = reply.indexOf(QStringLiteral("+CMGW:"));
    if (at < 0)
        return {};
    // Skips the six characters of "+CMGW:" only, so a blank after the colon stays: "+CMGW: 12"
    // gives " 12". A reply without a line end gives all that is left.
    const QString rest = reply.mid(at + 6);
    const qsizetype end = rest.indexOf(QStringLiteral("\r\n"));
    return end < 0 ? rest : rest.left(end);
}

// A character beyond U+FFFF takes two QChars, so the loops that use this go by code point and
// never list half a character.
QString characterText(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

// What of the written text did not reach the phone as written: the end beyond one message
// and the characters that went as "?". In PDU mode our encoder cuts at 160 septets and has
// no code for some characters; in text mode the text goes in the link's code page.

void reportStoredTextLoss(MainWindowHost &host, const QString &text, const QString &asWritten, bool textMode)
{
    // The tail counts as cut only when the stored text is an exact beginning of the written one.
    // With 170 characters written and the first 160 passed on, it is the last 10; when the two
    // differ in another way, no tail is reported here.
    QString cut =
        asWritten.size() > text.size() && asWritten.startsWith(text) ? asWritten.mid(text.size()) : QString();
    QString replaced;
    if (textMode) {
        for (const uint codePoint : text.toUcs4()) {
            const QString character = characterText(codePoint);
            // Each lost character is listed once, in the order of its first use.
            if (!platform::codePageHolds(character) && !replaced.contains(character))
                replaced += character;
        }
    } else {
        const GsmTextLoss loss = GsmTextLossOf(text);
        // What the encoder cut off stands before the tail the caller had already removed, so it
        // goes in front to keep the written order.
        cut.prepend(loss.cut);
        replaced = loss.replaced;
    }
    if (cut.isEmpty() && replaced.isEmpty())
        return;
    QString message = QStringLiteral("Zpráva byla uložena, ale ne celá tak, jak byla napsána:");
    if (!cut.isEmpty()) {
        // Only the excerpt for the box is changed and shortened. The count in the message comes
        // from the full cut text.
        QString shown = cut;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
        // When the 40th unit is the first half of a surrogate pair, the excerpt ends one unit
        // earlier so that the pair is not split.
        if (shown.size() > 40)
            shown = shown.left(shown.at(39).isHighSurrogate() ? 39 : 40) + u'…';
        message += QStringLiteral("\r\n\r\n- Do jedné SMS se vejde 160 znaků") +
                   (textMode ? QString() : QStringLiteral(" (€ [ ] { } \\ ^ ~ | zabírají dvě místa)")) +
                   QStringLiteral("; konec textu nebyl uložen (znaků: ") +
                   QString::number(cut.toUcs4().size()) + QStringLiteral("): „") + shown +
                   QStringLiteral("“");
    }
    if (!replaced.isEmpty()) {
        QStringList characters;
        for (const uint codePoint : replaced.toUcs4())
            characters << characterText(codePoint);
        message += QStringLiteral("\r\n\r\n- Tyto znaky nelze do telefonu přenést, uloženy byly jako „?“: ") +
                   characters.join(u' ');
    }
    platform::messageBox(message + QStringLiteral("    "), QStringLiteral("SMS"), platform::MsgButton::Ok,
                         platform::MsgIcon::Warning, platform::MsgButton::Ok, host.dialogParent());
}

// The memory the phone writes into, from AT+CPMS? (its second memory); "" when unknown.
QString writeMemory()
{
    const PhoneReply answer = SendATCommand(QStringLiteral("AT+CPMS?"));
    const QString &reply = answer.text();
    const qsizetype at = reply.indexOf(QStringLiteral("+CPMS:"));
    if (at < 0 || !answer.isOk())
        return {};
    QString line = reply.mid(at + 6);
    // Without a line end indexOf gives -1, and left(-1) keeps the whole string.
    line = line.left(line.indexOf(QStringLiteral("\r\n")));
    const QStringList fields = line.split(u',');
    // "SM",used,total,"SM",used,total,...: the fourth field is the write memory.
    if (fields.size() < 4)
        return {};
    // With "SM",5,20,"ME",3,100 the field at index 3 is "ME" in quotes. Quotes and case are
    // removed so the caller can compare it with plain ME.
    QString memory = fields.at(3).trimmed();
    memory.remove(u'"');
    return memory.toUpper();
}

// Marks the rows this session read from the phone or stored in it (in their first cell).
constexpr int kFromPhoneRole = Qt::UserRole + 9;

// A "#" field as a list position within the phone's memories: digits alone, 1 and up, and
// in PDU mode within SMSSim + SMSTel; 0 for anything else.
int phonePositionValue(const QString &field, bool textMode)
{
    // Six digits at most keep toInt() within range. Testing each character also refuses signs,
    // blanks inside the field and lists such as "1,4".
    if (field.isEmpty() || field.size() > 6 ||
        !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    const int p = field.toInt();
    // Text mode has no upper limit here. In PDU mode with SMSSim 20 and SMSTel 10, positions 1 to
    // 30 pass; a negative SMSTel counts as 0.
    if (p < 1 || (!textMode && p > Configuration.SMSSim + std::max(Configuration.SMSTel, 0)))
        return 0;
    return p;
}

// Reads the message at the position (its memory selected) and compares it with the row:
// number, date and text as a read would have shown them.
bool messageAtPositionIs(const SMSRow &row, const QString &readCommand, bool textMode)
{
    // The shown number may be a name reference, while the phone reports digits, so the real number
    // is preferred when the row has one.
    const QString number = (row.realNumber.isEmpty() ? row.number : row.realNumber).trimmed();
    if (textMode) {
        // A text may hold an "OK" line: the reply is read on until the phone is quiet.
        const QString reply = SendATCommandUntilQuiet(readCommand, 500).text();
        const qsizetype head = reply.indexOf(QStringLiteral("+CMGR:"));
        const qsizetype lineEnd = head < 0 ? -1 : reply.indexOf(QStringLiteral("\r\n"), head);
        // Without the closing OK the reply may have been cut short, and a partial text must not be
        // taken for a match.
        if (lineEnd < 0 || !reply.endsWith(QStringLiteral("\r\nOK\r\n")))
            return false;
        // The 6 is the length of the closing OK with its line breaks, and the 2 skips the break
        // after the header line.
        QString text = reply.mid(lineEnd + 2, reply.size() - 6 - lineEnd - 2);
        while (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        const QString header = reply.mid(head, lineEnd - head);
        // The second comma-separated field of the header is the number, in quotes.
        const QString shownNumber = header.section(u',', 1, 1).trimmed().remove(u'"');
        // In text mode number and text decide; the date is not compared. Both line-break styles
        // are brought to LF first, the form that AddStoredSMSRow gives its rows.
        return shownNumber == number && WithLfLineBreaks(text).trimmed() == row.text.trimmed();
    }
    const CMGRReply read = ParseCMGRReply(SendATCommand(readCommand).text());
    // A failed or damaged read gives the same answer as a different message, so in doubt the
    // caller deletes nothing.
    if (!read.whole || read.pdu.isEmpty())
        return false;
    const DecodedSMS decoded = DecodeSMSPdu(read.pdu, read.status);
    if (!decoded.complete)
        return false;
    const QString date = decoded.layout == SMSPduLayout::StoredSubmit ? QString() : decoded.date;
    return decoded.number.trimmed() == number && date.trimmed() == row.dateTime.trimmed() &&
           decoded.text.trimmed() == row.text.trimmed();
}

} // namespace

// A dialogue of two steps: the command with the number or length, then the body closed by Ctrl+Z.
// True needs the phone's confirmation of the second step. An invalid number gives false without a
// message, and so do failures in text mode; a failure in PDU mode shows the communication error.
bool SendSMS(MainWindowHost &host, const QString &number, const QString &message, bool normalClass,
             bool deliveryReport)
{
    // The number goes into the command line: anything but a phone number is refused here.
    if (!IsValidNumber(number.trimmed()))
        return false;
    if (ReadsSMSInTextMode(Configuration.PhoneType)) {
        if (refuseControlCharacters(host, message))
            return false;
        const QString trimmed = number.trimmed();
        const PhoneReply prompt = SendATCommand(QStringLiteral("AT+CMGS=\"") + trimmed + u'"');
        // Finding the number in the reply means that the phone echoed the command, so the check
        // depends on echo being on. Without it the text is not sent.
        if (!prompt.text().contains(trimmed) || prompt.isError())
            return false;
        return TextModeSendConfirmed(SendATCommand(message + kCtrlZ).text(), message);
    }
    const QString pdu = SMSSubmitPdu(number.trimmed(), message, deliveryReport, !normalClass);
    const PhoneReply reply =
        SendATCommand(QStringLiteral("AT+CMGS=") + QString::number(PduCommandLength(pdu)));
    // As in text mode, the echo must be there before the body is sent. The colon in "+CMGS:" below
    // tells the phone's answer from the echo, which has "=".
    if (!reply.isError() && reply.text().contains(QStringLiteral("AT+CMGS="))) {
        if (SendATCommand(pdu + kCtrlZ).text().contains(QStringLiteral("+CMGS:")))
            return true;
    }
    ShowCommError();
    return false;
}

// Returns the list position as text, or "" when nothing was stored and the user has been told.
// "text" is what goes to the phone; "asWritten" serves only the report on what was lost.
QString StoreSMSInPhone(MainWindowHost &host, const QString &number, const QString &text,
                        const QString &asWritten)
{
    const QString cislo = number.trimmed();
    // The number goes into the command line (text mode) or the PDU: only a phone number.
    if (!IsValidNumber(cislo)) {
        platform::messageBox(QStringLiteral("Číslo „") + cislo +
                                 QStringLiteral("“ není platné telefonní číslo."),
                             QStringLiteral("SMS"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                             platform::MsgButton::Ok, host.dialogParent());
        return {};
    }
    PhoneReply last;
    if (ReadsSMSInTextMode(Configuration.PhoneType)) {
        if (refuseControlCharacters(host, text))
            return {};
        if (!SendATCommand(QStringLiteral("AT+CMGF=1")).isOk()) {
            ShowCommError();
            return {};
        }
        // The text follows only after the command's echo. Otherwise "last" still holds this first
        // reply, and the test for "+CMGW:" below fails on it and leads to the right failure box.
        last = SendATCommand(QStringLiteral("AT+CMGW=\"") + cislo + u'"');
        if (last.text().contains(cislo))
            last = SendATCommand(text + kCtrlZ);
        if (!last.text().contains(QStringLiteral("+CMGW:"))) {
            // An error reply is shown as occupied positions, anything else as a broken exchange
            // worth another try.
            if (last.isError()) {
                host.setStatusPanelText(MainPanel::Message, QString());
                storeFailureBox(host, true);
            } else {
                ShowCommError();
                storeFailureBox(host, false);
            }
            return {};
        }
    } else {
        const QString pdu = StoredSubmitPdu(cislo, text);
        last = SendATCommand(QStringLiteral("AT+CMGW=") + QString::number(PduCommandLength(pdu)));
        // In PDU mode an error can already answer the length, before any of the message has been
        // sent.
        if (last.isError()) {
            host.setStatusPanelText(MainPanel::Message, QString());
            storeFailureBox(host, true);
            return {};
        }
        if (!last.text().contains(QStringLiteral("AT+CMGW="))) {
            ShowCommError();
            storeFailureBox(host, false);
            return {};
        }
        last = SendATCommand(pdu + kCtrlZ);
        if (!last.text().contains(QStringLiteral("+CMGW:"))) {
            ShowCommError();
            storeFailureBox(host, false);
            return {};
        }
    }
    // Taken from the reply before writeMemory() starts an exchange of its own.
    const QString n = storedIndexText(last.text());
    // With SMSSim at 20, index 3 in "ME" becomes position 23, and DeleteSMSInPhone turns it back.
    // Text mode keeps the phone's index as it is.
    int position = SMSListPositionValue(n);
    // The index counts within the memory the phone wrote to; the list counts the phone
    // memory after the SIM.
    if (!ReadsSMSInTextMode(Configuration.PhoneType) && position > 0 && writeMemory() == u"ME")
        position += Configuration.SMSSim;
    // An index that gives no position is shown and returned as the phone wrote it.
    const QString shownIndex = position > 0 ? QString::number(position) : n.trimmed();
    if (ReadsSMSInTextMode(Configuration.PhoneType)) {
        host.setStatusPanelText(MainPanel::Message, QString());
        platform::messageBox(QStringLiteral("Zpráva úspěšně uložena na pozici :  #") + shownIndex +
                                 QStringLiteral("    "),
                             QStringLiteral("SMS"), platform::MsgButton::Ok, platform::MsgIcon::Information,
                             platform::MsgButton::Ok, host.dialogParent());
    } else {
        host.setStatusPanelText(MainPanel::Message,
                                QStringLiteral("Zpráva úspěšně uložena na pozici :  #") + shownIndex);
    }
    // Reached only after a successful store, so this warning adds to the success message and does
    // not replace it.
    reportStoredTextLoss(host, text, asWritten, ReadsSMSInTextMode(Configuration.PhoneType));
    return position > 0 ? SMSListPositionText(position) : PadLeft(n.trimmed(), 4);
}

// The mark sits in the list item, not in SMSRow, so an item newly built with makeItem has to be
// marked after that, as AddStoredSMSRow does.
void MarkSMSRowFromPhone(QTreeWidgetItem *row)
{
    row->setData(0, kFromPhoneRole, true);
}

// A row that was never marked has no value in this role, which reads as false.
bool IsSMSRowFromPhone(const QTreeWidgetItem *row)
{
    return row->data(0, kFromPhoneRole).toBool();
}

// True means that the message is gone from the phone or that the row has no position, so there was
// nothing to delete. When it returns false, otherMessage tells a failed comparison, including a
// read that did not succeed, from the other failures.
bool DeleteSMSInPhone(MainWindowHost &host, QTreeWidgetItem *row, bool *otherMessage)
{
    // Cleared first so that it has a defined value on every way out.
    if (otherMessage)
        *otherMessage = false;
    const QString positionText = cellText(row, SMSColumn::Position).trimmed();
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("... mažu SMS #") + positionText);
    const bool textMode = ReadsSMSInTextMode(Configuration.PhoneType);
    // The field goes into AT+CMGD as it stands: "1,4" would empty the whole memory.
    const int p = positionText.isEmpty() ? 0 : phonePositionValue(positionText, textMode);
    // Tells an empty field, which is allowed, from one that is filled but unusable. Both have p =
    // 0.
    if (!positionText.isEmpty() && p == 0) {
        host.setStatusPanelText(MainPanel::Message,
                                QStringLiteral("!!! SMS #") + positionText +
                                    QStringLiteral(" nelze smazat: neplatná pozice v telefonu"));
        return false;
    }
    // The read command uses the index within the selected memory, so this may run only after the
    // right memory has been chosen.
    const auto sameMessage = [&](const QString &readCommand) {
        // A row from a file names a position that may hold another message by now.
        if (IsSMSRowFromPhone(row) || messageAtPositionIs(smsRowOf(row), readCommand, textMode))
            return true;
        if (otherMessage)
            *otherMessage = true;
        host.setStatusPanelText(MainPanel::Message,
                                QStringLiteral("!!! SMS #") + positionText +
                                    QStringLiteral(" v telefonu je jiná zpráva; nesmazána"));
        return false;
    };
    if (textMode) {
        // The listed index of the one memory "MT", selected by the caller.
        if (positionText.isEmpty())
            return true;
        if (!sameMessage(QStringLiteral("AT+CMGR=") + QString::number(p)))
            return false;
        if (SendATCommand(QStringLiteral("AT+CMGD=") + QString::number(p)).isOk())
            return true;
        host.setStatusPanelText(MainPanel::Message, QStringLiteral("!!! Chyba při mazání SMS "));
        return false;
    }
    // An empty field gives 0 here and takes the SIM branch below. The value is not used, because
    // the function returns before the delete.
    QString phonePosition = QString::number(p);
    PhoneReply reply;
    // With SMSSim at 20, position 23 is index 3 in "ME", and position 20 is still index 20 in
    // "SM".
    if (p > Configuration.SMSSim) {
        reply = SendATCommand(QStringLiteral("AT+CPMS=\"ME\""));
        phonePosition = QString::number(p - Configuration.SMSSim);
    } else {
        reply = SendATCommand(QStringLiteral("AT+CPMS=\"SM\""));
    }
    // If the memory could not be selected, the index would count in whichever one was active
    // before, so nothing may be deleted.
    if (!reply.isOk()) {
        ShowCommError();
        if (reply.result() == PhoneReply::Result::CmsError)
            host.setStatusPanelText(MainPanel::Message,
                                    QStringLiteral("Chyba při inicializaci mazání SMS !"));
        return false;
    }
    // Tested only after the memory was selected, so even a row without a position returns false
    // when the phone refuses that command.
    if (positionText.isEmpty())
        return true;
    if (!sameMessage(QStringLiteral("AT+CMGR=") + phonePosition))
        return false;
    // Only the phone's OK counts: an echoed command with ERROR left the message there.
    if (SendATCommand(QStringLiteral("AT+CMGD=") + phonePosition).isOk())
        return true;
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("!!! Chyba při mazání SMS "));
    return false;
}

// When setting, the result is 0 whether or not the phone agreed; only the status panel shows
// success. When asking, 2 means that reports are stored, 1 any other setting and 0 that no usable
// answer came.
int SetStatusReportRouting(MainWindowHost &host, bool set, bool store)
{
    if (set) {
        if (SendATCommand(QStringLiteral("AT+CNMI=") +
                          (store ? QStringLiteral("1,0,0,2,1") : QStringLiteral("0,0,0,0,1")))
                .isOk())
            host.setStatusPanelText(MainPanel::Message,
                                    store ? QStringLiteral("Ukládání nastaveno !   (do vypnutí telefonu)")
                                          : QStringLiteral("Ukládání vypnuto !"));
        return 0;
    }
    const PhoneReply answer = SendATCommand(QStringLiteral("AT+CNMI?"));
    if (!answer.isOk())
        return 0;
    const QString &reply = answer.text();
    const qsizetype at = reply.indexOf(QStringLiteral("+CNMI:"));
    if (at < 0)
        return 0;
    // Skips "+CNMI:" and the blank after it. In "1,0,0,2,1" the characters at 0 and 6 are the
    // first and fourth fields, the two that differ when storing is on. This holds while the first
    // three fields have one digit each.
    const QString v = reply.mid(at + 7).trimmed();
    return v.size() >= 7 && v.at(0) == u'1' && v.at(6) == u'2' ? 2 : 1;
}

void AddStoredSMSRow(MainWindowHost &host, const QString &position, const QString &number,
                     const QString &text)
{
    SMSRow row;
    const bool textMode = ReadsSMSInTextMode(Configuration.PhoneType);
    // With AppendReadSMS set in PDU mode the row gets no position, so it is not marked as coming
    // from the phone below, and DeleteSMSInPhone finds nothing to delete for it.
    row.position = !textMode && Configuration.AppendReadSMS ? QStringLiteral("    ") : position;
    row.status = QStringLiteral("Neodesl.");
    // In text mode the position picks the icon: with TelMin at 21, position 20 gives icon 1 and
    // position 21 gives icon 2.
    row.statusIcon = textMode ? (SMSListPositionValue(position) < Configuration.TelMin ? 1 : 2)
                              : int(SMSStatusIcon::Unsent);
    SetShownNumber(host, row, number.trimmed());
    row.text = WithLfLineBreaks(text);
    QTreeWidgetItem *item = makeItem(row);
    if (!row.position.trimmed().isEmpty())
        MarkSMSRowFromPhone(item);
    // The row must be in the list before the preview and the caption are brought up to date.
    SMSList(host)->addTopLevelItem(item);
    RedrawSMSPreviewForCurrent(host);
    host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
}
