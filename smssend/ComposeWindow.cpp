// The compose window itself: its opening, its state and counters, the commands on the
// message text, and closing. The widgets, the menus, the recipients field and the send
// command have files of their own (ComposeWindowLayout, ComposeWindowMenus,
// ComposeWindowRecipients, SendRun).
#include "ComposeWindow.h"
#include "ComposeWindowShared.h"

#include "ComposedSMSRecord.h"
#include "MessageParts.h"
#include "PartPreviewWindow.h"
#include "RecipientList.h"
#include "common/TextRoutines.h"
#include "files/ListFiles.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/OpenChildWindow.h"
#include "platform/SettingsStore.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

using namespace compose;

namespace {

// Built anew at each use, so restoring in the constructor and saving in changeEvent and
// finishClose work with the same key and the same default sizes.
platform::StoredWindowFrame storedFrame()
{
    using Edge = platform::StoredWindowFrame::Edge;
    return StoredFrameOf(FramedWindow::Compose,
                         {{Edge::Height, 4500}, {Edge::Width, 5850}, {Edge::Left, 100}, {Edge::Top, 100}});
}

// Existing CR LF pairs are first reduced to LF, since expanding LF directly would turn them into
// CR CR LF. "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc". A CR standing alone is left as
// it is.
QString crLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return out;
}

} // namespace

// A closed window can live on for a while, until its deferred deletion or the end of a send run.
// The m_closed test keeps such a window from being handed out as the open one.
ComposeWindow *ComposeWindow::openIn(MainWindowHost &host)
{
    return platform::OpenChildWindow<ComposeWindow>(
        host.dialogParent(), [](const ComposeWindow &window) { return !window.m_closed; });
}

ComposeWindow::ComposeWindow(MainWindowHost &host, const ComposeRequest &request)
    : QMainWindow(host.dialogParent(), Qt::Window), m_host(host), m_mode(request.mode),
      m_answeredRow(request.answeredRow), m_reply(request.reply)
{
    setObjectName(QStringLiteral("Form8"));
    // The main window takes no input while this one is open, without its controls being
    // disabled one by one; the detection tick and the tray read ComposeWindowOpen.
    setWindowModality(Qt::WindowModal);
    // The widget and action members are null until these two calls have run, and the rest of the
    // constructor uses them without checking.
    buildWidgets();
    buildMenusAndToolbar();
    // Never smaller than the option frames and the counters need.
    const QSize needed = minimumSizeHint();
    setMinimumSize(std::max(m_minimumWidth, needed.width()), std::max(TwipsToPixels(4600), needed.height()));
    setWindowTitle(caption());
    const bool store = m_mode == ComposeMode::NewInPhone;
    setWindowIcon(style()->standardIcon(store ? QStyle::SP_DialogSaveButton : QStyle::SP_ArrowForward));
    if (store) {
        m_sendButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        m_sendButton->setToolTip(QStringLiteral("Zapsat SMS do telefonu"));
        m_sendItem->setText(request.sendItemCaption.isEmpty() ? QStringLiteral("Zapsat SMS")
                                                              : request.sendItemCaption);
        m_sendItem->setShortcuts({QKeySequence(QStringLiteral("Ctrl+S")), QKeySequence(Qt::Key_Return)});
    }

    // Loading: placement, the picker, the question on closing.
    storedFrame().restore(*this);
    // The number in brackets is the phone book row counted from 1, so row 0 with the name "Eva"
    // gets " (1)" after the padded name. Rows without a name are skipped but still counted, so the
    // number keeps pointing at the right row. It is needed because sorting the picker below breaks
    // the link between an item's position and its row.
    if (ReportList *book = host.list(ListKind::PhoneBook)) {
        for (int i = 0; i < book->rowCount(); ++i) {
            const QString name = cellText(book->row(i), PhoneBookColumn::Name);
            if (!name.isEmpty())
                m_picker->addItem(PadRight(name, 20) + QStringLiteral(" (") + QString::number(i + 1) + u')');
        }
    }
    m_picker->sortItems();
    m_phoneBookButton->setEnabled(m_picker->count() > 0);
    m_phoneBookItem->setEnabled(m_picker->count() > 0);
    m_askToSaveItem->setChecked(boolSetting(Setting::ComposeAsksToSave));
    m_tabs->setCurrentIndex(0);

    // Filled before it is shown: no change counts yet.
    m_recipients->setPlainText(request.recipients);
    m_text->setPlainText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The first setPosition places the anchor and the second, with KeepAnchor, stretches the
    // selection from it. characterCount() includes the closing paragraph separator, so the last
    // valid position is one less: "abc" counts 4 and allows positions 0 to 3. A request reaching
    // past the end is cut to that position.
    if (request.selectionStart >= 0) {
        QTextCursor c = m_text->textCursor();
        c.setPosition(std::min<int>(request.selectionStart, m_text->document()->characterCount() - 1));
        c.setPosition(std::min<int>(request.selectionStart + request.selectionLength,
                                    m_text->document()->characterCount() - 1),
                      QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
    }
    // Has to stay after the filling of both fields, so that the opener's own text does not bring
    // up the question on closing.
    m_changed = false;
}

ComposeWindow::~ComposeWindow() = default;

QString ComposeWindow::caption() const
{
    switch (m_mode) {
    case ComposeMode::NewInPhone:
        return QStringLiteral("Nová SMS");
    case ComposeMode::EmailReply:
        return QStringLiteral("Odpovědět na mail");
    case ComposeMode::Send:
        break;
    }
    return QStringLiteral("Poslat SMS");
}

// Each line break counts as two characters here, which matters wherever the length of this text is
// compared with a limit.
QString ComposeWindow::typedText() const
{
    return crLf(m_text->toPlainText());
}

// The form depends on pduMode(), unlike signedText(), which passes true in its place. The previews
// and the part length use this one.
QString ComposeWindow::outgoingText() const
{
    return OutgoingSMSText(typedText(), m_signatureCheck->isChecked(), m_signature->text(), pduMode());
}

// Saving uses this form, so a record's text is the same whichever mode the phone is driven in.
QString ComposeWindow::signedText() const
{
    return OutgoingSMSText(typedText(), m_signatureCheck->isChecked(), m_signature->text(), true);
}

QString ComposeWindow::sendState() const
{
    return m_sendStatePanel->text();
}

// There is no separate flag: the toolbar's enabled state is the flag, switched by setBusyState.
// Disabling the toolbar for another reason would make closeEvent refuse to close the window.
bool ComposeWindow::busy() const
{
    return !m_toolbar->isEnabled();
}

int ComposeWindow::partLength() const
{
    return SMSPartLengthFor(outgoingText(), m_numberPartsCheck->isChecked(), pduMode());
}

// The settings are loaded on the first show only, so showing the window again after minimising
// keeps the user's choices. It cannot be done in the constructor, because updateSMSCounter does
// nothing while the window is invisible.
void ComposeWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

void ComposeWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_host.state().ActiveWindowId = ActiveWindow::Compose;
    // Minimising takes the main window down too, and that state is not stored; a change to any
    // other state is.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            if (QWidget *main = m_host.dialogParent())
                main->showMinimized();
        } else {
            storedFrame().saveState(*this);
        }
    }
}

// Runs on the first show and again after the preview. Each run reads the stored settings afresh,
// so the option boxes return to them; only the flash and delivery report choices of this message
// can outlast a run.
void ComposeWindow::activate()
{
    // Back from a modal window of its own: the focus returns here, not to the main window.
    if (isVisible()) {
        raise();
        activateWindow();
    }
    MainState &state = m_host.state();
    state.ActiveWindowId = ActiveWindow::Compose;
    state.ComposeWindowOpen = true;
    const bool email = m_mode == ComposeMode::EmailReply;
    const bool store = m_mode == ComposeMode::NewInPhone;
    m_flashCheck->setEnabled(!email);
    m_deliveryReportCheck->setEnabled(!email);
    // A preset that changes state carries this message's option with it; one that stays
    // as it was leaves what the user chose for this message (after the preview, say).
    const bool flashPreset = !email && boolSetting(Setting::ComposeFlash);
    const bool ackPreset = !email && boolSetting(Setting::ComposeDeliveryReport);
    // The box still holds its value from before this call, so the comparison must come before the
    // box is set below; afterwards the two would always be equal. For example, with the preset off
    // both times, a flash choice ticked for this message survives the preview.
    if (!m_presetsLoaded || flashPreset != m_flashCheck->isChecked())
        m_flashItem->setChecked(flashPreset);
    if (!m_presetsLoaded || ackPreset != m_deliveryReportCheck->isChecked())
        m_deliveryReportItem->setChecked(ackPreset);
    m_presetsLoaded = true;
    m_flashCheck->setChecked(flashPreset);
    m_deliveryReportCheck->setChecked(ackPreset);
    m_signatureCheck->setChecked(boolSetting(Setting::ComposeSigns));
    m_ignoreDiacriticsCheck->setChecked(boolSetting(Setting::ComposeIgnoresDiacritics));
    m_closeAfterSendCheck->setChecked(boolSetting(Setting::ComposeClosesAfterSend));
    m_signature->setText(ReadSetting(Setting::ComposeSignature));
    m_markAnsweredCheck->setEnabled(m_reply);
    m_markAnsweredCheck->setChecked(m_reply);
    // Called once the signature box and its text are both loaded, because it enables the field by
    // the one and counts with the other.
    signatureClicked();
    m_previewBeforeSendCheck->setChecked(boolSetting(Setting::ComposePreviewsBeforeSend));
    m_numberPartsCheck->setChecked(boolSetting(Setting::ComposeNumbersParts));
    m_reportToSIMItem->setChecked(boolSetting(Setting::ComposeReportToSIM));
    const bool statRep = !email && pduMode();
    m_reportToSIMItem->setVisible(statRep);
    m_reportToSIMSeparator->setVisible(statRep);
    // Only operators 1 to 3 have a template item; a missing, non-numeric or other value, such as
    // 7, falls back to 1.
    bool ok = false;
    int last = ReadSetting(Setting::LastEmailGateway).toInt(&ok);
    if (!ok || last < 1 || last > 3)
        last = 1;
    tickTemplateItem(last);

    const bool counters = !store && !email;
    m_recipientCountPanel->setVisible(counters);
    m_partCountPanel->setVisible(counters);
    m_sendStatePanel->setVisible(!store);
    m_lastNumberItem->setVisible(!store);
    for (QAction *groupButton : {m_groupSeparator, m_openGroupButton, m_saveGroupButton})
        groupButton->setVisible(counters);
    m_openGroupItem->setVisible(counters);
    m_saveGroupItem->setVisible(counters);
    // The counter reads this tab's visibility to decide whether to show the part length and the
    // limit, so it is set before updateSMSCounter is called below.
    m_tabs->setTabVisible(1, !store);
    const bool perMessage = !email && !store;
    m_flashButton->setVisible(perMessage);
    m_deliveryReportButton->setVisible(perMessage);
    m_perMessageSeparator->setVisible(perMessage);
    m_optionsMenuAction->setVisible(perMessage);

    updateRecipientInfo();
    updateSMSCounter();
    m_tabs->setCurrentIndex(0);
    // With recipients already filled in, as in a reply, typing starts in the text; otherwise it
    // starts in the recipients field.
    if (!m_recipients->toPlainText().isEmpty()) {
        if (m_text->isEnabled())
            m_text->setFocus();
    } else if (m_recipients->isEnabled()) {
        m_recipients->setFocus();
    }
    m_saveSentCheck->setEnabled(Configuration.SaveSMS);
    m_saveSentCheck->setChecked(Configuration.SaveSMS);
    updateTextLimits();
}

void ComposeWindow::signatureClicked()
{
    const bool on = m_signatureCheck->isChecked();
    m_signature->setEnabled(on);
    m_signature->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    updateSMSCounter();
}

// Sets how many characters may be typed and cuts a text that is already longer. The full 1600
// applies only to an ordinary message in Send mode; flash messages and the other modes get 160. A
// signature takes its length plus one for the blank before it: "Eva" with flash leaves 160 - 4 =
// 156. The length is measured with CR LF breaks.
void ComposeWindow::updateTextLimits()
{
    int limit = 1600;
    if (m_mode != ComposeMode::Send || m_flashButton->isChecked())
        limit = 160;
    if (m_signatureCheck->isChecked())
        limit -= int(m_signature->text().size()) + 1;
    m_textLimit = limit;
    const QString typed = typedText();
    if (typed.size() > limit) {
        // The old value is put back rather than false, so a call made while the flag is already
        // set leaves it set for the outer caller.
        const bool wasIn = m_inTextChange;
        m_inTextChange = true;
        m_text->setPlainText(
            QString(typed.left(limit)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_inTextChange = wasIn;
    }
    updateSMSCounter();
}

// Writing into the phone needs only a text, while sending also needs a valid list with at least
// one recipient. Saving to a file asks for no valid recipients. The recipients field is disabled
// during a run, which is why its state takes part in these conditions.
void ComposeWindow::updateCommandStates()
{
    const bool hasText = !TrimBlanks(typedText()).isEmpty();
    const bool fieldOn = m_recipients->isEnabled();
    const QString recipients = m_recipients->toPlainText();
    const bool validList = IsValidNumberList(recipients) && RecipientCount(recipients) > 0;
    const bool send = hasText && (m_mode == ComposeMode::NewInPhone || (fieldOn && validList));
    m_sendItem->setEnabled(send);
    m_sendButton->setEnabled(send);
    m_saveItem->setEnabled(fieldOn && hasText);
    m_saveButton->setEnabled(fieldOn && hasText);
    const bool clear = fieldOn && (hasText || !recipients.trimmed().isEmpty());
    m_clearItem->setEnabled(clear);
    m_clearButton->setEnabled(clear);
    const bool groupSave = fieldOn && IsValidNumberList(recipients);
    m_saveGroupButton->setEnabled(groupSave);
    m_saveGroupItem->setEnabled(groupSave);
}

void ComposeWindow::updateSMSCounter()
{
    if (!isVisible())
        return;
    QString counted = typedText();
    // In this mode a line break is counted as one character instead of two.
    if (pduMode())
        counted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m_signatureCheck->isChecked())
        counted += u' ' + m_signature->text();
    updateCommandStates();
    const int length = SMSPartLengthFor(counted, m_numberPartsCheck->isChecked(), false);
    const int n = SMSPartCount(counted, length, false);
    // Room left in the last part only: when that part takes 40 septets, 120 are left. An empty
    // text has no part, so the whole 160 is shown.
    const int left = n == 0 ? 160 : 160 - SMSSeptets(SMSPart(counted, n, length));
    QString panel1 =
        u' ' + QString::number(SMSSeptets(counted)) + QStringLiteral(" / ") + QString::number(left);
    // Shows the nominal limit, not m_textLimit itself: a short signature lowers 1600 to, say,
    // 1596, and the panel still says 1600.
    if (m_tabs->isTabVisible(1))
        panel1 += QStringLiteral("   [") + QString::number(length) + QStringLiteral(" / ") +
                  (m_textLimit > 160 ? QStringLiteral("1600] ") : QStringLiteral("160] "));
    else
        panel1 += QStringLiteral("  ");
    m_lengthPanel->setText(panel1);
    m_partCountPanel->setText(m_mode == ComposeMode::NewInPhone
                                  ? QStringLiteral("  ")
                                  : QStringLiteral(" Počet SMS : ") + u' ' + QString::number(n) +
                                        QStringLiteral("  "));
    // Every recount marks the message as unsent. closeEvent and saveCommand read this panel, so a
    // sent state has to be written after the last recount.
    m_sendStatePanel->setText(kUnsent);
    m_previewButton->setEnabled(!counted.isEmpty());
    m_previewItem->setEnabled(!counted.isEmpty());
}

// The host is told first, even when the window has been closed during a run, so that its own busy
// state is still released. The widgets of a closed window are then left alone.
void ComposeWindow::setBusyState(bool busy)
{
    m_host.setBusy(busy);
    if (m_closed)
        return;
    if (busy)
        m_waitCursor.emplace();
    m_smsMenu->setEnabled(!busy);
    m_editMenu->setEnabled(!busy);
    m_optionsMenu->setEnabled(!busy);
    m_recipients->setEnabled(!busy);
    m_toolbar->setEnabled(!busy);
    m_tabs->setEnabled(!busy);
    if (!busy) {
        // The commands follow the fields again, now that the recipients field is back.
        updateCommandStates();
        m_recipients->setFocus();
        m_waitCursor.reset();
    }
}

void ComposeWindow::closeEvent(QCloseEvent *event)
{
    if (busy() && !m_closed) {
        event->ignore();
        return;
    }
    // The question comes up only when there is something to lose: a changed message that can be
    // saved, is not marked as sent, and with asking switched on. In NewInPhone mode the send state
    // does not matter.
    if (!m_closed && (m_sendStatePanel->text() == kUnsent || m_mode == ComposeMode::NewInPhone) &&
        m_changed && m_saveItem->isEnabled() && m_askToSaveItem->isChecked()) {
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Uložit změny  ?") + QString(38, u' '), caption(),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Warning, platform::MsgButton::Yes, this);
        if (answer == platform::MsgButton::Cancel || answer == platform::MsgButton::NoButton) {
            event->ignore();
            return;
        }
        if (answer == platform::MsgButton::Yes) {
            saveCommand();
            // saveCommand returns nothing, so m_changed is the only sign of its result. Still set,
            // it means that the user backed out or a record failed, and the window stays open with
            // the text.
            if (m_changed) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    finishClose();
}

// The early return makes a second call harmless, and m_closed is set before anything else so that
// calls arriving during the steps below already see the window as closed.
void ComposeWindow::finishClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // Done before the frame is saved, so that the size and position taken are those of a normal
    // window.
    if (isMaximized() || isMinimized())
        showNormal();
    {
        platform::SettingsStore::Batch batch;
        const platform::StoredWindowFrame frame = storedFrame();
        frame.saveState(*this);
        frame.save(*this);
    }
    MainState &state = m_host.state();
    state.ActiveWindowId = ActiveWindow::Main;
    state.ComposeWindowOpen = false;
    m_host.focusActiveList();
    // A send run that is still on the stack deletes the window when it ends.
    if (m_runDepth == 0)
        deleteLater();
}

void ComposeWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape works in two stages: it first hides an open picker and gives the focus back to the
    // field the pick was meant for, and only without a picker does it close the window.
    if (event->key() == Qt::Key_Escape) {
        if (m_picker->isVisible()) {
            m_picker->hide();
            (m_pickTarget == PickTarget::Text ? static_cast<QWidget *>(m_text) : m_recipients)->setFocus();
        } else {
            close();
        }
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_picker->isVisible()) {
        pick();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ComposeWindow::previewCommand()
{
    PartPreviewWindow preview(outgoingText(), m_numberPartsCheck->isChecked(), pduMode(), false, this);
    preview.exec();
    // exec() runs its own event loop, so the window may have been closed by the time it returns;
    // activating it then would mark it as open in the host's state again.
    if (!m_closed)
        activate();
}

// Runs through three points where the user can back out: the question on several recipients, the
// lost characters and the file name. Nothing is written before all of them are passed, and
// m_changed stays set after backing out.
void ComposeWindow::saveCommand()
{
    const QString field = m_recipients->toPlainText();
    const int count = RecipientCount(field);
    bool each = false;
    if (count > 1) {
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Uložit zprávu pro každého adresáta  (") + QString::number(count) +
                QStringLiteral(")  ?     "),
            QStringLiteral("Uložit SMS"),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Question, platform::MsgButton::Yes, this);
        if (answer != platform::MsgButton::Yes && answer != platform::MsgButton::No)
            return;
        each = answer == platform::MsgButton::Yes;
    }
    const QString status = m_sendStatePanel->text() == kSent ? kSent : kUnsent;
    // With three recipients, Yes gives three records and No a single one for the first recipient.
    // Recipients are numbered from 1 in both loops.
    const int records = each ? count : 1;
    // The file would keep "?" for what its code page lacks: the user decides first.
    QStringList lines;
    const QString now = ComposedSMSTimeStamp(platform::clock().now());
    for (int i = 1; i <= records; ++i)
        lines.append(ComposedSMSRecordLine(status, now, RecipientAt(field, i), signedText()));
    if (!AgreesToLostCharacters(this, lines))
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Uložit (přidat) SMS do souboru");
    request.filter = QStringLiteral("SMS seznam (*.sms);;Všechny soubory (*)");
    request.parent = this;
    request.saveMode = platform::SaveMode::Append;
    const QString path = platform::dialogs().saveFile(request);
    if (path.isEmpty())
        return;
    bool allSaved = true;
    for (int i = 1; i <= records; ++i)
        allSaved = SaveComposedSMS(m_host, RecipientAt(field, i), path, status, signedText()) && allSaved;
    PushRecipientHistory(field);
    // A record that did not reach the file leaves the message unsaved: closing asks again.
    if (allSaved)
        m_changed = false;
    m_host.updateTabCaption(ListKind::SMS);
}

void ComposeWindow::insertTextFile()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Načíst text zprávy");
    request.filter = QStringLiteral("Textový soubor (*.txt);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().openFile(request);
    QByteArray bytes;
    // A FIFO or device would never end (or block the window until a writer comes).
    if (!path.isEmpty() && platform::ReadRegularFile(path, bytes).ok()) {
        QString text = platform::fromCodePage(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The box keeps at most its limit anyway: more would only make the insert crawl.
        text.truncate(m_textLimit);
        m_text->setFocus();
        // Goes in at the cursor and replaces a selection if there is one; the rest of the typed
        // text stays.
        m_text->textCursor().insertText(text);
    }
    m_text->setFocus();
}

void ComposeWindow::clearCommand()
{
    // Fields holding nothing but blanks are cleared without asking.
    if (!(m_recipients->toPlainText() + m_text->toPlainText()).trimmed().isEmpty() &&
        platform::messageBox(QStringLiteral("Opravdu vymazat pole Komu a Text ?"),
                             QStringLiteral("Vymazání okna"),
                             platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Question,
                             platform::MsgButton::Yes, this) != platform::MsgButton::Yes)
        return;
    m_recipients->clear();
    m_text->clear();
    m_recipients->setFocus();
}

// When a window is already open, the whole request is dropped, its mode included, so the returned
// window may be in a different mode from the one asked for. The caller does not own the result:
// the window deletes itself after closing, so the pointer must not be kept beyond that.
ComposeWindow *OpenComposeWindow(MainWindowHost &host, const ComposeRequest &request)
{
    if (ComposeWindow *open = ComposeWindow::openIn(host)) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *window = new ComposeWindow(host, request);
    window->show();
    return window;
}
