/*
 * Turns rows of the SMS, phone book, call and alarm lists into messages. The composing functions
 * fill a ComposeRequest from cell texts and end in OpenComposeWindow, while storing goes to
 * StoreSMSInPhone and merging adds a row to the SMS list itself. No state is kept between calls:
 * the selection is read afresh from the host, and a command that lacks the row it needs returns
 * without a message. The request's mode, reply mark and answered row tell the compose window what
 * kind of message it is opened for.
 */
#include "SMSListActions.h"

#include "ComposeWindow.h"
#include "common/ListRows.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "sms/EmailGateway.h"
#include "sms/SMSListAccess.h"
#include "sms/SMSMenu.h"
#include "sms/SMSPhone.h"
#include "sms/SMSRowLogic.h"

#include <QTreeWidgetItem>

namespace {

void hideNewSMSTrayIcon(MainWindowHost &host)
{
    host.hooks().useService(HostService::HideNewSMSTrayIcon);
}

QString plainNumber(MainWindowHost &host, QTreeWidgetItem *row)
{
    return RealNumberOfRow(host, row);
}

} // namespace

QString MergedSMSText(const QStringList &texts)
{
    QString joined;
    for (const QString &text : texts) {
        // The test looks at what is joined so far, not at the current text. {"", "A", "", "B"}
        // gives "A", four LF, then "B": the leading empty text adds nothing, the later one still
        // brings its separator.
        if (!joined.isEmpty())
            joined += QStringLiteral("\n\n");
        joined += text.trimmed();
    }
    return joined;
}

QString StoredTextOfListSMS(const QString &text)
{
    // Cutting comes last, so a line break uses two of the 160 places: 158 letters, a break and
    // more text keep just the letters and the break.
    return WithCrLfLineBreaks(WithLfLineBreaks(text)).left(160);
}

void ComposeFromSelectedSMS(MainWindowHost &host, int index)
{
    QTreeWidgetItem *row = CurrentSMSRow(host);
    // Sending again (2) also works without a row and then opens an empty window; the other two
    // need one.
    if (!row && index != 2)
        return;
    ComposeRequest request;
    if (row) {
        const QString text = WithCrLfLineBreaks(cellText(row, SMSColumn::Text));
        // Reply (0) takes the number alone, forward (1) the text alone, and send again (2) passes
        // both tests and takes the two.
        if (index != 1)
            request.recipients = plainNumber(host, row);
        if (index != 0)
            request.text = text;
        const int icon = SmallIcon(row);
        // The row's status icon decides the reply mark, not the index. Rows with other icons leave
        // answeredRow unset.
        if (icon == SMSStatusIcon::Read || icon == SMSStatusIcon::New) {
            request.reply = true;
            request.answeredRow = row;
        }
    }
    hideNewSMSTrayIcon(host);
    OpenComposeWindow(host, request);
}

// Takes number and text as sending again does, but in the mode that writes to the phone, and it
// needs a row. The tray icon is left alone.
void NewFromSelectedSMS(MainWindowHost &host)
{
    QTreeWidgetItem *row = CurrentSMSRow(host);
    if (!row)
        return;
    ComposeRequest request;
    request.mode = ComposeMode::NewInPhone;
    request.sendItemCaption = QStringLiteral("Zapsat SMS           Enter");
    request.recipients = plainNumber(host, row);
    request.text = WithCrLfLineBreaks(cellText(row, SMSColumn::Text));
    OpenComposeWindow(host, request);
}

void StoreSelectedSMSInPhone(MainWindowHost &host)
{
    QTreeWidgetItem *row = CurrentSMSRow(host);
    // Nothing may start while the host is busy or an exchange with the phone is running, so this
    // is tested before the cursor and the status text change.
    if (!row || host.isBusy() || ExchangeInProgress())
        return;
    const platform::WaitCursor wait;
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, ukládám SMS ..."));
    const QString text = cellText(row, SMSColumn::Text);
    // Two forms of the text are handed over: the one cut to 160 characters and the whole one, both
    // with CR LF breaks.
    StoreSMSInPhone(host, plainNumber(host, row), StoredTextOfListSMS(text),
                    WithCrLfLineBreaks(WithLfLineBreaks(text)));
}

void MergeSelectedSMS(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    const QList<QTreeWidgetItem *> rows = SelectedSMSRows(list);
    // Merging needs at least two rows.
    if (rows.size() < 2)
        return;
    const platform::MsgButton answer = platform::messageBox(
        QStringLiteral("Po sloučení vymazat původní vybrané zprávy ?     "), QStringLiteral("Sloučit SMS"),
        platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
        platform::MsgIcon::Warning, platform::MsgButton::Yes, host.dialogParent());
    // Cancel, or any answer other than Yes and No, leaves the list untouched, since nothing has
    // been added yet.
    if (answer != platform::MsgButton::Yes && answer != platform::MsgButton::No)
        return;
    QStringList texts;
    for (QTreeWidgetItem *row : rows)
        texts.append(cellText(row, SMSColumn::Text));
    // The merged row inherits its other fields from the first selected row; only position and text
    // are replaced.
    SMSRow merged = smsRowOf(rows.first());
    merged.position = QStringLiteral(" ");
    merged.text = MergedSMSText(texts);
    list->addTopLevelItem(makeItem(merged));
    // The delete command is given no rows, so it relies on the list's selection. The merged row
    // was added without being selected, and the row pointers are not used after this.
    if (answer == platform::MsgButton::Yes)
        host.runCommand(Command::Delete);
    host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
}

void ReplyToSelectedEmailSMS(MainWindowHost &host)
{
    // Done before the row is looked up, so the icon goes away even when nothing is selected.
    hideNewSMSTrayIcon(host);
    QTreeWidgetItem *row = CurrentSMSRow(host);
    if (!row)
        return;
    const EmailSMSReply reply = EmailSMSReplyOf(cellText(row, SMSColumn::Text));
    ComposeRequest request;
    request.mode = ComposeMode::EmailReply;
    request.reply = true;
    request.answeredRow = row;
    request.recipients = reply.number;
    request.text = reply.gateway == 0 ? QString() : EmailReplyText(reply);
    // The last tailLength characters are preselected, limited to the text's length. A text of 50
    // with a tail of 12 selects from 38; with gateway 0 the text is empty and nothing is selected.
    const int tail = std::min<int>(reply.tailLength, int(request.text.size()));
    if (tail > 0) {
        request.selectionStart = int(request.text.size()) - tail;
        request.selectionLength = tail;
    }
    OpenComposeWindow(host, request);
}

void ComposeToSelectedPhoneBookRows(MainWindowHost &host)
{
    ReportList *book = host.list(ListKind::PhoneBook);
    // An empty list opens no window, but a filled one with nothing selected opens it without
    // recipients.
    if (!book || book->rowCount() == 0)
        return;
    ComposeRequest request;
    for (int i = 0; i < book->rowCount(); ++i) {
        QTreeWidgetItem *row = book->row(i);
        const QString number = cellText(row, PhoneBookColumn::Number);
        // Rows without a number are skipped, so they leave no empty entry between the separators.
        if (row->isSelected() && !number.isEmpty())
            request.recipients += number + QStringLiteral("; ");
    }
    OpenComposeWindow(host, request);
}

void ComposeToSelectedCalls(MainWindowHost &host)
{
    ReportList *calls = host.list(ListKind::Calls);
    if (!calls || calls->rowCount() == 0)
        return;
    ComposeRequest request;
    for (int i = 0; i < calls->rowCount(); ++i) {
        QTreeWidgetItem *row = calls->row(i);
        if (row->isSelected())
            request.recipients += cellText(row, CallColumn::Number) + QStringLiteral("; ");
    }
    OpenComposeWindow(host, request);
}

void ComposeToSelectedAlarm(MainWindowHost &host)
{
    ReportList *alarms = host.list(ListKind::Alarms);
    // A missing list and a missing selection both end up as a null row.
    QTreeWidgetItem *row = alarms ? alarms->selectedRow() : nullptr;
    if (!row)
        return;
    // The real number behind a shown name reference, when the note is one.
    const QString note = realNoteOf(row);
    ComposeRequest request;
    request.recipients = NameToNumber(host, note) + u';';
    OpenComposeWindow(host, request);
}

void ComposeEmpty(MainWindowHost &host, bool newInPhone)
{
    ComposeRequest request;
    request.mode = newInPhone ? ComposeMode::NewInPhone : ComposeMode::Send;
    OpenComposeWindow(host, request);
}
