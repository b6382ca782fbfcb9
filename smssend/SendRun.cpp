// The send command of the compose window: the run through the phone, and around it in
// the window the part preview before and the error dialog after.
#include "SendRun.h"

#include "ComposeWindow.h"
#include "ComposeWindowShared.h"
#include "ComposedSMSRecord.h"
#include "MessageParts.h"
#include "PartPreviewWindow.h"
#include "RecipientList.h"
#include "SendErrorDialog.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSListAccess.h"
#include "sms/SMSPhone.h"
#include "sms/SMSRowLogic.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>

using namespace compose;

namespace {

// Compares addresses only and never reads through row, because the row may have been deleted since
// its pointer was kept. Callers must ask this before they use such a pointer.
bool rowIsInList(ReportList *list, const QTreeWidgetItem *row)
{
    if (!list || !row)
        return false;
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->row(i) == row)
            return true;
    return false;
}

} // namespace

// Sends every part to one recipient before going on to the next. A failure ends the work for that
// recipient only: the number goes into failedRecipients as "number;" with CR LF, and the run
// continues. Refused and Stopped return early, so failedRecipients is meaningful only with the
// other two outcomes.
SendResult RunSend(MainWindowHost &host, const SendOptions &options)
{
    // Without a callback the run is always wanted. It is asked again after the steps during which
    // the caller's window may disappear.
    const auto wanted = [&options] { return !options.stillWanted || options.stillWanted(); };
    QWidget *const parent = options.dialogParent ? options.dialogParent : host.dialogParent();
    SendResult result;
    result.partCount = SMSPartCount(options.text, options.partLength, pduMode());
    QString recipients = options.recipients;
    recipients.remove(u' ');
    const int shownCount = RecipientCount(options.recipients);
    bool allSent = true;

    if (pduMode()) {
        if (options.deliveryReport && options.reportsToSIM)
            SetStatusReportRouting(host, true, true);
    } else if (HasForbiddenControlCharacter(options.text)) {
        // Ctrl-Z or ESC would end or cancel the text early: nothing is sent.
        platform::messageBox(ForbiddenControlCharacterMessage(), QStringLiteral("SMS"),
                             platform::MsgButton::Ok, platform::MsgIcon::Critical, platform::MsgButton::Ok,
                             parent);
        result.outcome = SendResult::Refused;
        return result;
    } else if (!SendATCommand(QStringLiteral("AT+CMGF=1")).isOk()) {
        ShowCommError();
        platform::messageBox(QStringLiteral("Chyba komunikace - zpráva nemohla být odeslána."),
                             QStringLiteral("SMS"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                             platform::MsgButton::Ok, parent);
        // Without text mode nothing can go out, so every recipient counts as failed: "601;602"
        // becomes "601;" and "602" on two lines. Emptying recipients leaves the loop below nothing
        // to do, and the run ends as SomeFailed.
        result.failedRecipients = QString(recipients).replace(QStringLiteral(";"), QStringLiteral(";\r\n"));
        recipients.clear();
        allSent = false;
    }
    if (!wanted()) {
        result.outcome = SendResult::Stopped;
        return result;
    }

    const int count = RecipientCount(recipients);
    const int m = result.partCount;
    for (int r = 1; r <= count; ++r) {
        const QString number = RecipientAt(recipients, r).trimmed();
        // Parts are numbered from 1 to m. A delivery report is asked for with the last part only,
        // so a message of 3 parts asks for one report per recipient, not three.
        for (int i = 1; i <= m; ++i) {
            host.setStatusPanelText(MainPanel::Message,
                                    QStringLiteral("Odesílání SMS : adresát %1/%2,  zpráva %3/%4  ...")
                                        .arg(r)
                                        .arg(shownCount)
                                        .arg(i)
                                        .arg(m));
            // The whole number is checked before any command is built from it.
            const QString part = TrimBlanks(SMSPart(options.text, i, options.partLength));
            // Text mode ignores the two flags.
            const bool sent = IsValidNumber(number) &&
                              SendSMS(host, number, part, !options.flash, options.deliveryReport && i == m);
            // Asked before the result of the part is used: once the caller is gone, neither the
            // failed list nor the sent file is touched any more.
            if (!wanted()) {
                result.outcome = SendResult::Stopped;
                return result;
            }
            // The remaining parts are skipped. If part 2 of 3 fails, part 1 has already gone out
            // and part 3 is not tried; sending to this number again starts from part 1.
            if (!sent) {
                allSent = false;
                result.failedRecipients += number + QStringLiteral(";\r\n");
                break;
            }
            // Reached with i equal to m only when all parts went out, so each served recipient
            // gets one record, however many parts the message had. An empty sentFile means no
            // records here.
            if (i == m && !options.sentFile.isEmpty())
                SaveComposedSMS(host, number, options.sentFile, kSent, options.sentFileText,
                                &result.sentFileLostCharacters);
        }
    }
    result.outcome = allSent ? SendResult::AllSent : SendResult::SomeFailed;
    return result;
}

void ComposeWindow::markAnsweredRow()
{
    ReportList *list = m_host.list(ListKind::SMS);
    // The row chosen when the window opened, if it is still in the list.
    if (!rowIsInList(list, m_answeredRow))
        return;
    // The row is read, changed and written back as a whole, so its other columns keep their
    // values. The preview and the host are told afterwards, when the row already holds the new
    // state.
    SMSRow row = smsRowOf(m_answeredRow);
    row.status = QStringLiteral("Přečtena+");
    row.statusIcon = SMSStatusIcon::ReadAnswered;
    writeRow(m_answeredRow, row);
    RedrawSMSPreview(m_host, m_answeredRow);
    m_host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
}

// Runs one sending from the window's fields to its outcome, and may call itself for a resend.
// Preview, sending and dialogs can let other events run, so the window may be closed or destroyed
// meanwhile. After such steps self is checked before any member is touched, and the other exits go
// through leave.
void ComposeWindow::sendCommand()
{
    if (m_picker->isVisible()) {
        pick();
        return;
    }
    // A busy host refuses a new sending, except when this window's own run made it busy: a resend
    // arrives here with m_runDepth at 1 and must pass.
    if (m_host.isBusy() && m_runDepth == 0)
        return;
    if (ExchangeInProgress())
        return;
    QPointer<ComposeWindow> self(this);
    ++m_runDepth;
    setBusyState(true);
    const QString outgoing = outgoingText();
    // The record of the sent message holds what was sent: the activation after the preview
    // may cut the box to a limit that a signature ticked meanwhile made shorter.
    const QString sentText = signedText();
    // Undoes one level of the run. If the window was closed meanwhile, only the outermost run
    // deletes it: a resend goes from depth 2 to 1 and leaves it alive for the caller, which goes
    // from 1 to 0 and calls deleteLater.
    auto leave = [&] {
        if (!self)
            return;
        --m_runDepth;
        if (m_closed) {
            m_host.setBusy(false);
            if (m_runDepth == 0)
                deleteLater();
            return;
        }
        setBusyState(false);
    };

    // In this mode nothing is sent. The result of the store needs no check here: success has
    // closed the window, failure leaves it open, and leave handles both.
    if (m_mode == ComposeMode::NewInPhone) {
        storeInPhone(m_recipients->toPlainText(), outgoing);
        leave();
        return;
    }

    const int length = partLength();
    const int m = SMSPartCount(outgoing, length, pduMode());
    m_allSent = true;
    if (m > 1 && m_previewBeforeSendCheck->isChecked()) {
        PartPreviewWindow preview(outgoing, m_numberPartsCheck->isChecked(), pduMode(), true, this);
        preview.exec();
        m_sendConfirmed = preview.confirmed();
        if (self && !m_closed)
            activate();
    } else {
        m_sendConfirmed = true;
    }
    if (!self)
        return;
    if (!m_sendConfirmed) {
        leave();
        return;
    }

    SendOptions options;
    options.recipients = m_recipients->toPlainText();
    options.text = outgoing;
    options.partLength = length;
    options.flash = m_flashButton->isChecked();
    options.deliveryReport = m_deliveryReportButton->isChecked();
    options.reportsToSIM = m_reportToSIMItem->isChecked();
    // There are two ways to keep sent messages. With SaveSMSForAll RunSend writes a record for
    // each recipient served, even if others fail; without it a single record is written below, and
    // only when all were served.
    if (m_saveSentCheck->isChecked() && Configuration.SaveSMSForAll) {
        options.sentFile = Configuration.PathSaveSMS;
        options.sentFileText = sentText;
    }
    // The lambda holds its own copy of the guarded pointer, so it can be called after the window
    // is destroyed and then returns false. It does not look at m_closed.
    options.stillWanted = [self] { return !self.isNull(); };
    options.dialogParent = this;
    const SendResult result = RunSend(m_host, options);
    if (!self)
        return;
    if (result.outcome == SendResult::Refused) {
        leave();
        return;
    }
    m_allSent = result.outcome == SendResult::AllSent;
    const QString failed = result.failedRecipients;
    bool sentFileLostCharacters = result.sentFileLostCharacters;

    if (m_allSent) {
        m_host.setStatusPanelText(MainPanel::Message, QString());
        m_sendStatePanel->setText(kSent);
        if (m_markAnsweredCheck->isChecked())
            markAnsweredRow();
        // One record for the whole sending, under the first recipient: 3 recipients give 1 record
        // here, against 3 with SaveSMSForAll.
        if (m_saveSentCheck->isChecked() && !Configuration.SaveSMSForAll)
            SaveComposedSMS(m_host, RecipientAt(m_recipients->toPlainText(), 1), Configuration.PathSaveSMS,
                            kSent, sentText, &sentFileLostCharacters);
        // The singular text is used only for one recipient and one part; one recipient with 2
        // parts gives 2 and so the plural.
        m_host.setStatusPanelText(MainPanel::Message,
                                  RecipientCount(m_recipients->toPlainText()) * m == 1
                                      ? QStringLiteral("Zpráva byla úspěšně odeslána.")
                                      : QStringLiteral("Všechny zprávy byly úspěšně odeslány."));
        PushRecipientHistory(m_recipients->toPlainText());
        // Sent: nothing is left unsaved.
        m_changed = false;
        if (sentFileLostCharacters)
            TellSentFileLostCharacters(Configuration.PathSaveSMS, this);
        if (!self)
            return;
        // leave comes after close because it reads m_closed to decide between freeing the window
        // and making it usable again. It checks self first, so it can be called even if closing
        // destroyed the window.
        if (m_closeAfterSendCheck->isChecked()) {
            setBusyState(false);
            close();
            leave();
            return;
        }
        leave();
        return;
    }

    // Not every recipient got it: whatever an earlier run showed, the message is unsent.
    m_sendStatePanel->setText(kUnsent);
    if (sentFileLostCharacters) {
        TellSentFileLostCharacters(Configuration.PathSaveSMS, this);
        if (!self)
            return;
    }
    SendErrorDialog dialog(
        failed, m_recipients->toPlainText(),
        [this, self](const QString &number) {
            if (!self)
                return false;
            m_host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, ukládám SMS ..."));
            const platform::WaitCursor hourglass;
            // The text is read afresh from the window. At most 160 characters go to the phone,
            // while the full text is passed along as written: of 200 characters, 160 are stored.
            const QString written = outgoingText();
            return storeInPhone(number, written.left(160), written);
        },
        this);
    dialog.exec();
    if (!self)
        return;
    // A successful store from the dialog has already called close(), so a closed window skips the
    // choices and goes straight to leave.
    if (!m_closed) {
        switch (dialog.outcome()) {
        // The recipients field must hold the failed numbers before the nested call, which reads it
        // anew. That call raises m_runDepth to 2 and lowers it again itself; the window may be
        // gone when it returns, hence the check after the switch.
        case SendErrorDialog::Resend:
            setRecipientsText(dialog.failedRecipients());
            activate();
            sendCommand();
            break;
        case SendErrorDialog::BackWithFailed:
            setRecipientsText(dialog.failedRecipients());
            activate();
            break;
        case SendErrorDialog::Quit:
            setBusyState(false);
            close();
            break;
        case SendErrorDialog::BackWithAll:
        case SendErrorDialog::StoredInPhone:
            activate();
            break;
        }
    }
    if (!self)
        return;
    leave();
}

// An empty position means the phone did not take the message: nothing is changed and the window
// stays open for another try.
bool ComposeWindow::storeInPhone(const QString &number, const QString &text, const QString &asWritten)
{
    const QString position = StoreSMSInPhone(m_host, number, text, asWritten);
    if (position.isEmpty())
        return false;
    // Only the window's store mode ("Nová SMS") shows the stored message as a row; the
    // send-error dialog's store does not.
    if (isVisible() && m_mode == ComposeMode::NewInPhone)
        AddStoredSMSRow(m_host, position, number, text);
    // Cleared before close(), so that the closing window already counts the message as saved.
    m_changed = false;
    m_toolbar->setEnabled(true);
    close();
    m_host.setBusy(false);
    return true;
}
