/*
 * Shows and edits the current row of the SMS list in a modal dialog. The list holds the state: the
 * window keeps no row pointer of its own but asks for the current row again in each operation, so
 * moving to another message means changing the list's current row and then calling
 * fillFromCurrentRow. An edit lives only in the text box until confirmTextChange writes it to the
 * row, and stepping, closing and the compose and mail commands go through that question before
 * they proceed. The compose and mail commands also close the window first and carry on only if it
 * really closed. m_filling separates text set by the program from text typed by the user.
 */
#include "SMSViewWindow.h"

#include "EmailGateway.h"
#include "SMSListAccess.h"
#include "SMSMenu.h"
#include "SMSRowLogic.h"
#include "files/PrintList.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/Dialogs.h"
#include "platform/PlainTextEdit.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Builds a box that looks like a label, without a frame and in the window's own background colour,
// but whose text can still be selected and copied.
QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFrame(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    return box;
}

// Used for both restoring and saving, so the two work on the same stored window and the same
// default edges.
platform::StoredWindowFrame storedFrame()
{
    using Edge = platform::StoredWindowFrame::Edge;
    return StoredFrameOf(FramedWindow::SMSView,
                         {{Edge::Height, 4500}, {Edge::Width, 5850}, {Edge::Left, 100}, {Edge::Top, 100}});
}

// "02/08/29,10:15:00" -> "29.08.2002  10:15:00"; a column without a comma follows whole.
QString viewDate(const QString &column)
{
    // An empty column gives an empty date; without this test the fixed parts below would still
    // produce "..20".
    if (column.trimmed().isEmpty())
        return {};
    // With "02/08/29,10:15:00" the comma is at 8 and the time is "10:15:00". Without a comma,
    // "02/08/29" becomes "29.08.2002  02/08/29".
    const qsizetype comma = column.indexOf(u',');
    const QString time = comma < 0 ? column : column.mid(comma + 1);
    // The date is cut at fixed positions: day at 6, month at 3, year at 0, with the century fixed
    // as 20. A column that is too short yields empty parts, since mid() past the end returns an
    // empty string.
    return column.mid(6, 2) + u'.' + column.mid(3, 2) + QStringLiteral(".20") + column.mid(0, 2) +
           QStringLiteral("  ") + time;
}

} // namespace

// Builds the widgets, connects them and restores the stored look, but loads no message. The caller
// has to run fillFromCurrentRow before showing the window, because that sets the texts and the
// enabled states.
SMSViewWindow::SMSViewWindow(MainWindowHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("SMS zpráva "));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *menuBar = new QMenuBar(this);
    QMenu *action = menuBar->addMenu(QStringLiteral("&Akce"));
    m_reply = action->addAction(QStringLiteral("Odpovědět ...      "));
    m_reply->setObjectName(QStringLiteral("mnuAction(0)"));
    m_reply->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    m_forward = action->addAction(QStringLiteral("Přeposlat text ..."));
    m_forward->setObjectName(QStringLiteral("mnuAction(1)"));
    m_forward->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    m_sendAgain = action->addAction(QStringLiteral("Odeslat znovu ...   "));
    m_sendAgain->setObjectName(QStringLiteral("mnuAction(2)"));
    m_sendAgain->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    action->addSeparator();
    m_delete = action->addAction(QStringLiteral("Smazat ..."));
    m_delete->setObjectName(QStringLiteral("mnuZpravaDelete"));
    m_delete->setShortcut(QKeySequence(QStringLiteral("Shift+Del")));
    action->addSeparator();
    m_print = action->addAction(QStringLiteral("Tisk"));
    m_print->setObjectName(QStringLiteral("mnuPrint"));
    m_print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    action->addSeparator();
    // The part after the tab is only displayed in the shortcut column and registers no shortcut.
    // Esc, PgUp and PgDn are handled in keyPressEvent and eventFilter.
    m_back = action->addAction(QStringLiteral("Zpět\tESC"));
    m_back->setObjectName(QStringLiteral("mnuZpravaZpet"));
    QMenu *view = menuBar->addMenu(QStringLiteral("&Zobrazit"));
    m_prev = view->addAction(QStringLiteral("Předchozí\tPgUp"));
    m_prev->setObjectName(QStringLiteral("mnuZpravaPrev"));
    m_next = view->addAction(QStringLiteral("Další\tPgDn"));
    m_next->setObjectName(QStringLiteral("mnuZpravaNext"));
    view->addSeparator();
    m_mailShow = view->addAction(QStringLiteral("Položky pro mail     "));
    m_mailShow->setObjectName(QStringLiteral("mnuMailShow"));
    m_mailShow->setCheckable(true);
    m_mailMenu = menuBar->addMenu(QStringLiteral("&Mail"));
    m_mailMenu->setObjectName(QStringLiteral("mnuMail"));
    m_mailSMS = m_mailMenu->addAction(QStringLiteral("Odeslat SMS na email ...   "));
    m_mailSMS->setObjectName(QStringLiteral("mnuMailSMS"));
    m_mailSMS->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    m_mailEmail = m_mailMenu->addAction(QStringLiteral("Poslat email ...     "));
    m_mailEmail->setObjectName(QStringLiteral("mnuMailEmail"));
    m_mailEmail->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    // A QDialog has no menu bar area of its own, so the layout places the bar above its contents.
    layout->setMenuBar(menuBar);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Makes a toolbar button whose icon comes from the desktop theme, with the program's own
    // MainIcon as the fallback when the theme lacks that name.
    const auto key = [this](const char *name, const QString &tip, int icon, const char *theme) {
        QAction *button = m_toolbar->addAction(QIcon::fromTheme(QLatin1String(theme), MainIcon(icon)), tip);
        button->setObjectName(QLatin1String(name));
        button->setData(QLatin1String(name));
        button->setToolTip(tip);
        return button;
    };
    m_keyRE = key("RE", QStringLiteral("Odpovědět ..."), 8, "mail-reply-sender");
    m_keyFW = key("FW", QStringLiteral("Přeposlat text ..."), 12, "mail-forward");
    m_keyPrint = key("Print", QStringLiteral("Tisknout zprávu"), 3, "document-print");
    m_keyDelete = key("Delete", QStringLiteral("Smazat ..."), 10, "edit-delete");
    m_keyPrev =
        m_toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Předchozí"));
    m_keyPrev->setObjectName(QStringLiteral("Prev"));
    m_keyNext = m_toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Další"));
    m_keyNext->setObjectName(QStringLiteral("Next"));
    m_keyMail = key("Mail", QStringLiteral("Odeslat SMS na email ..."), 12, "mail-send");
    m_keyEMail = key("EMail", QStringLiteral("Odeslat email ..."), 8, "mail-message-new");
    layout->addWidget(m_toolbar);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Frame1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *fields = new QWidget(this);
    auto *form = new QFormLayout(fields);
    form->setContentsMargins(8, 6, 8, 4);
    form->setVerticalSpacing(2);
    m_status = readOnlyBox(fields, "Text2");
    m_position = readOnlyBox(fields, "Text1");
    m_position->setAlignment(Qt::AlignRight);
    m_position->setMaximumWidth(TwipsToPixels(1200));
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_position);
    form->addRow(QStringLiteral("Stav zprávy :"), statusRow);
    m_date = readOnlyBox(fields, "Text3");
    form->addRow(QStringLiteral("Datum a čas :"), m_date);
    m_number = readOnlyBox(fields, "Text4");
    form->addRow(QStringLiteral("Číslo, jméno :"), m_number);
    m_mailLabel = new QLabel(QStringLiteral("Email adresa :"), fields);
    m_mailLabel->setObjectName(QStringLiteral("Label5"));
    m_mail = readOnlyBox(fields, "Text6");
    form->addRow(m_mailLabel, m_mail);
    layout->addWidget(fields);

    m_text = new PlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text5"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets eventFilter see the keys before the editor uses them for cutting or scrolling.
    m_text->installEventFilter(this);
    auto *textMargin = new QVBoxLayout;
    textMargin->setContentsMargins(8, 0, 8, 4);
    textMargin->addWidget(m_text);
    layout->addLayout(textMargin, 1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    // The dialog already has a size grip, switched on above; the status bar's own would be a
    // second one.
    statusBar->setSizeGripEnabled(false);
    m_count = new QLabel(statusBar);
    m_index = new QLabel(statusBar);
    statusBar->addWidget(m_count, 1);
    statusBar->addPermanentWidget(m_index);
    layout->addWidget(statusBar);
    setMinimumSize(TwipsToPixels(4200), TwipsToPixels(3000));

    // A menu item and its toolbar button are separate actions, so both are connected here, and
    // fillFromCurrentRow has to enable or disable both. The number passed is the index into the
    // tables in composeAction.
    connect(m_reply, &QAction::triggered, this, [this] { composeAction(0); });
    connect(m_keyRE, &QAction::triggered, this, [this] { composeAction(0); });
    connect(m_forward, &QAction::triggered, this, [this] { composeAction(1); });
    connect(m_keyFW, &QAction::triggered, this, [this] { composeAction(1); });
    connect(m_sendAgain, &QAction::triggered, this, [this] { composeAction(2); });
    connect(m_mailSMS, &QAction::triggered, this, [this] { composeAction(3); });
    connect(m_keyMail, &QAction::triggered, this, [this] { composeAction(3); });

    connect(m_text, &QPlainTextEdit::textChanged, this, &SMSViewWindow::textChanged);
    connect(m_delete, &QAction::triggered, this, &SMSViewWindow::deleteShown);
    connect(m_keyDelete, &QAction::triggered, this, &SMSViewWindow::deleteShown);
    connect(m_print, &QAction::triggered, this, &SMSViewWindow::printShown);
    connect(m_keyPrint, &QAction::triggered, this, &SMSViewWindow::printShown);
    connect(m_back, &QAction::triggered, this, &QDialog::close);
    connect(m_prev, &QAction::triggered, this, [this] { step(-1); });
    connect(m_keyPrev, &QAction::triggered, this, [this] { step(-1); });
    connect(m_next, &QAction::triggered, this, [this] { step(1); });
    connect(m_keyNext, &QAction::triggered, this, [this] { step(1); });
    connect(m_mailShow, &QAction::triggered, this, &SMSViewWindow::toggleMailFields);
    connect(m_mailEmail, &QAction::triggered, this, &SMSViewWindow::mailToSender);
    connect(m_keyEMail, &QAction::triggered, this, &SMSViewWindow::mailToSender);

    loadGeometry();
    // Only the exact text "True" shows the mail fields; a missing or different value hides them.
    const bool mailShown = ReadSetting(Setting::SMSViewShowsMail) == u"True";
    applyMailFields(mailShown);
}

// The smallest size given here is the same as the minimum size set in the constructor; change the
// two together.
void SMSViewWindow::loadGeometry()
{
    storedFrame().restore(*this, QSize(TwipsToPixels(4200), TwipsToPixels(3000)));
}

// Called by closeEvent. The words "True" and "False" must stay as they are, because the
// constructor compares the stored value with "True".
void SMSViewWindow::saveSettings()
{
    WriteSetting(Setting::SMSViewShowsMail,
                 m_mailShow->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    const platform::StoredWindowFrame frame = storedFrame();
    frame.save(*this);
    frame.saveState(*this, platform::StoredWindowFrame::States::NormalMinimisedMaximised);
}

QTreeWidgetItem *SMSViewWindow::currentRow() const
{
    return CurrentSMSRow(m_host);
}

// Gives the stored text with the line breaks in the form used for comparing it with the box, so
// that a mere difference in line break style does not count as an edit.
QString SMSViewWindow::rowTextWithCrLf() const
{
    return WithCrLfLineBreaks(cellText(currentRow(), SMSColumn::Text));
}

// Overwrites the text box without asking, so a caller that must keep an edit has to call
// confirmTextChange first or save the text itself, as deleteShown does. Without a current row the
// window stays as it was.
void SMSViewWindow::fillFromCurrentRow()
{
    ReportList *list = SMSList(m_host);
    QTreeWidgetItem *row = currentRow();
    if (!row)
        return;
    // NoUpdate moves the current row without touching the selection; the row is then selected
    // explicitly, and other selected rows stay selected.
    list->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    row->setSelected(true);
    list->scrollToItem(row);

    // Displaying a new message marks it read in the list. The box shows the transition this once;
    // the next time the same row is shown, it takes the other branch and gives the plain status.
    if (SmallIcon(row) == SMSStatusIcon::New) {
        setCellText(row, SMSColumn::Status, QStringLiteral("Přečtena"));
        SetSmallIcon(row, SMSStatusIcon::Read);
        m_status->setText(QStringLiteral("Nová -> Přečtena"));
        m_host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    } else {
        QString status = cellText(row, SMSColumn::Status);
        status.replace(u'+', QStringLiteral(" s odpovědí"));
        m_status->setText(status);
    }
    // The icon is read again here because the branch above may just have changed it from new to
    // read.
    const int icon = SmallIcon(row);
    setWindowIcon(icon > 0 ? RowIcon(icon) : QIcon());
    RedrawSMSPreview(m_host, row);

    const QString position = cellText(row, SMSColumn::Position).trimmed();
    m_position->setText(position.isEmpty() ? QString() : QStringLiteral("Pozice : ") + position);
    m_date->setText(viewDate(cellText(row, SMSColumn::DateTime)));
    const QString column = cellText(row, SMSColumn::Number);
    const QString number = RealNumberOfRow(m_host, row);
    // When the real number differs from the column, both are shown. A column "Jan(5)" with the
    // number 123 gives "123   Jan". Without a bracket lastIndexOf returns -1, and left(-1) returns
    // the whole column.
    m_number->setText(
        number != column ? number + QStringLiteral("   ") + column.left(column.lastIndexOf(u'(')) : column);
    // setText leaves the cursor at the end, which would scroll a long entry so that its beginning
    // is hidden.
    m_number->setCursorPosition(0);

    // The flag makes textChanged ignore the signal sent by setPlainText. The direct call
    // afterwards brings the count and the title up to date for the new message.
    m_filling = true;
    m_text->setPlainText(rowTextWithCrLf());
    m_filling = false;
    textChanged();

    // Counted from 1 for display, so the first of five rows shows "1 / 5". The tests for previous
    // and next below rely on this count.
    const int index = list->indexOfTopLevelItem(row) + 1;
    m_index->setText(u' ' + QString::number(index) + QStringLiteral(" / ") +
                     QString::number(list->rowCount()) + u' ');

    // The mail commands need both a message recognised as an email SMS and the mail fields
    // switched on.
    const bool mail = IsEmailSMS(cellText(row, SMSColumn::Text)) && m_mailShow->isChecked();
    m_mailEmail->setEnabled(mail);
    m_keyEMail->setEnabled(mail);
    // The answers go the way of the SMS list's items, which the compose window registers.
    const bool composing = m_host.hasMenuItem(MenuItem::SMSReplyToSender);
    m_mailSMS->setEnabled(mail && composing);
    m_keyMail->setEnabled(mail && composing);
    // Replying and sending again depend on a number, forwarding on some text other than blanks;
    // all of them also need the compose items to be registered.
    const bool hasNumber = !m_number->text().trimmed().isEmpty() && composing;
    const bool hasText = !m_text->toPlainText().trimmed().isEmpty() && composing;
    m_reply->setEnabled(hasNumber);
    m_sendAgain->setEnabled(hasNumber);
    m_keyRE->setEnabled(hasNumber);
    m_forward->setEnabled(hasText);
    m_keyFW->setEnabled(hasText);
    m_mail->setText(mail ? EmailSMSReplyOf(cellText(row, SMSColumn::Text)).address : QString());

    m_prev->setEnabled(index > 1);
    m_keyPrev->setEnabled(index > 1);
    m_next->setEnabled(index < list->rowCount());
    m_keyNext->setEnabled(index < list->rowCount());

    // The label loses its dots only for a row without a position, while the basket is on and the
    // open file is not the basket itself.
    const bool quiet = position.isEmpty() && Configuration.SMSBasket &&
                       !SameFilePath(m_host.state().SMSFilePath, Configuration.PathSMSBasket);
    m_delete->setText(quiet ? QStringLiteral("Smazat") : QStringLiteral("Smazat ..."));
}

// Runs on every edit and refreshes the character count and the star in the title that marks an
// unsaved change.
void SMSViewWindow::textChanged()
{
    if (m_filling)
        return;
    const QString text = m_text->toPlainText();
    // The box keeps LF; the phone counts a line break as one character (Siemens) or as
    // CR LF, two (Sagem).
    const int count = CountsLineBreakAsOneCharacter(Configuration.PhoneType)
                          ? int(text.size())
                          : int(WithCrLfLineBreaks(text).size());
    m_count->setText(QString::number(count) + QStringLiteral(" znaků "));
    const bool changed = WithCrLfLineBreaks(text) != rowTextWithCrLf();
    setWindowTitle(QStringLiteral("SMS zpráva ") + (changed ? QStringLiteral("*") : QString()));
}

// The callers in this window test only for 2, which means stop; the other results let them go on.
// Only Yes writes to the row, and No leaves the edit standing in the box.
int SMSViewWindow::confirmTextChange()
{
    QTreeWidgetItem *row = currentRow();
    if (!row)
        return 7;
    // Both sides are converted to CR LF before comparing, as in textChanged, so the question
    // appears exactly when the title would carry the star.
    if (!isVisible() || WithCrLfLineBreaks(m_text->toPlainText()) == rowTextWithCrLf())
        return 0;
    using platform::MsgButton;
    const MsgButton answer = platform::messageBox(
        QStringLiteral("Text zprávy byl změněn, uložit změny ?   "), QStringLiteral("Zobrazit SMS"),
        MsgButton::Yes | MsgButton::No | MsgButton::Cancel, platform::MsgIcon::Warning, MsgButton::Yes, this);
    if (answer == MsgButton::Yes) {
        // The row keeps LF line breaks. The preview and the list caption are then refreshed, and
        // textChanged removes the star, since box and row now agree.
        setCellText(row, SMSColumn::Text, WithLfLineBreaks(m_text->toPlainText()));
        RedrawSMSPreview(m_host, row);
        m_host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
        textChanged();
        return 6;
    }
    return answer == MsgButton::No ? 7 : 2;
}

void SMSViewWindow::step(int delta)
{
    // The page keys call this directly, past the disabled menu item, so the enabled state is
    // checked here to stop at the first and last message.
    QAction *item = delta < 0 ? m_prev : m_next;
    if (!item->isEnabled())
        return;
    if (confirmTextChange() == 2)
        return;
    ReportList *list = SMSList(m_host);
    QTreeWidgetItem *left = currentRow();
    const int index = list->indexOfTopLevelItem(left) + delta;
    if (index < 0 || index >= list->rowCount())
        return;
    // The new row becomes current before the old one is unselected; NoUpdate leaves the selection
    // alone, and fillFromCurrentRow then selects the new row.
    list->setCurrentItem(list->row(index), 0, QItemSelectionModel::NoUpdate);
    left->setSelected(false);
    fillFromCurrentRow();
}

void SMSViewWindow::deleteShown()
{
    // Only the message shown: rows selected before the window opened stay out of it.
    ReportList *list = SMSList(m_host);
    QTreeWidgetItem *shown = currentRow();
    if (!shown)
        return;
    // The selection is narrowed to the shown row for the delete command and put back afterwards.
    const QList<QTreeWidgetItem *> before = SelectedSMSRows(list);
    for (QTreeWidgetItem *item : before)
        item->setSelected(false);
    shown->setSelected(true);
    // Kept now because fillFromCurrentRow below replaces the contents of the box with the stored
    // text.
    const QString edited = m_text->toPlainText();
    m_host.runCommand(Command::Delete);
    // The command may have destroyed the row. indexOfTopLevelItem only compares pointers, so the
    // lookup is possible even then, but the item must not be used before it has been found. The
    // loop below follows the same rule.
    const bool stayed = list->indexOfTopLevelItem(shown) >= 0;
    // The other rows get their selection back.
    for (QTreeWidgetItem *item : before) {
        if (item != shown && list->indexOfTopLevelItem(item) >= 0)
            item->setSelected(true);
    }
    // With no row left confirmTextChange returns 7, so close() asks nothing about the text of the
    // deleted message.
    if (list->rowCount() == 0) {
        m_filling = true;
        m_text->clear();
        m_filling = false;
        close();
    } else {
        // If the deletion left the list without a current row, the first one is shown.
        if (!stayed && !list->currentItem())
            list->setCurrentItem(list->row(0), 0, QItemSelectionModel::NoUpdate);
        fillFromCurrentRow();
        // A delete answered with Cancel (or one that failed) leaves the message, and the
        // edit not yet stored stays in the box with it.
        if (stayed && currentRow() == shown && edited != m_text->toPlainText())
            m_text->setPlainText(edited);
    }
    m_host.updateTabCaption(ListKind::SMS);
}

// Prints without storing the edit and without asking about it; the row and the star in the title
// stay as they are.
void SMSViewWindow::printShown()
{
    // The row shown, with the text as it stands in the box, edited or not.
    PrintCurrentList(m_host, false, WithLfLineBreaks(m_text->toPlainText()));
}

void SMSViewWindow::mailToSender()
{
    if (!m_mailEmail->isEnabled())
        return;
    if (confirmTextChange() == 2)
        return;
    // closeEvent can refuse to close, and the window is then still visible and the command is
    // dropped. After a real close this object still exists, because exec() in OpenSMSViewWindow
    // cannot return before this slot ends, so m_host can still be used.
    close();
    if (isVisible())
        return;
    MailToEmailSMSSender(m_host);
}

void SMSViewWindow::composeAction(int action)
{
    // Indexed by action, which must be 0 to 3. The order has to match the numbers passed by the
    // connections in the constructor.
    QAction *const trigger[] = {m_reply, m_forward, m_sendAgain, m_mailSMS};
    if (!trigger[action]->isEnabled())
        return;
    if (confirmTextChange() == 2)
        return;
    close();
    if (isVisible())
        return;
    if (action == 3) {
        // The gateway reply runs as the SMS list's own item does.
        if (QAction *item = m_host.menuItem(MenuItem::SMSReplyToMail))
            item->trigger();
        return;
    }
    // Holds entries for 0 to 2 only; action 3 has returned above.
    const MenuItem answers[] = {MenuItem::SMSReplyToSender, MenuItem::SMSForwardText, MenuItem::SMSSendAgain};
    m_host.runMenuItem(answers[action]);
}

void SMSViewWindow::toggleMailFields()
{
    // The check mark is toggled by the click already.
    applyMailFields(m_mailShow->isChecked());
}

// setChecked sends toggled but not triggered, and toggleMailFields is connected to triggered, so
// this call does not come back here.
void SMSViewWindow::applyMailFields(bool shown)
{
    m_mailShow->setChecked(shown);
    m_mailLabel->setVisible(shown);
    m_mail->setVisible(shown);
    // A menu in the bar is hidden through its menu action, which removes the title from the bar.
    m_mailMenu->menuAction()->setVisible(shown);
    m_keyMail->setVisible(shown);
    m_keyEMail->setVisible(shown);
}

// Puts the focus into the message text, so typing edits it at once and the keys pass through
// eventFilter.
void SMSViewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_text->setFocus();
}

// Returning true keeps the key from the editor. An editor may claim Shift+Del as a cut key before
// the menu shortcut sees it, so it is caught here. The page keys are swallowed even when there is
// no further message; a plain Del still edits the text.
bool SMSViewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // The window sees its keys first: Shift+Del deletes the message, not the selection.
        if (key == Qt::Key_Delete && keyEvent->modifiers() == Qt::ShiftModifier) {
            deleteShown();
            return true;
        }
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            step(key == Qt::Key_PageDown ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Receives keys that the focused widget did not use, which makes the page keys work outside the
// text box too. Esc goes through close(), so that closeEvent asks about changes and saves the
// settings.
void SMSViewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        step(1);
        return;
    case Qt::Key_PageUp:
        step(-1);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SMSViewWindow::closeEvent(QCloseEvent *event)
{
    // The answer is taken before anything is closed. The settings are saved even after Cancel;
    // ignoring the event then keeps the window visible, which is what composeAction and
    // mailToSender test after close().
    const bool cancelled = isVisible() && confirmTextChange() == 2;
    saveSettings();
    if (cancelled) {
        event->ignore();
        return;
    }
    m_host.setStatusPanelText(MainPanel::Message, QString());
    m_host.updateTabCaption(ListKind::SMS);
    QDialog::closeEvent(event);
}

// The window lives on the stack and exec() blocks until it is closed. Filling comes before exec(),
// so the message and the enabled states are ready when the window appears.
void OpenSMSViewWindow(MainWindowHost &host)
{
    if (SMSList(host)->rowCount() == 0)
        return;
    SMSViewWindow window(host, host.dialogParent());
    window.fillFromCurrentRow();
    window.exec();
}
