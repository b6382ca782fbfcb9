// The compose window's recipients field: what may be typed into it, the names behind its
// numbers, the phone-book picker, the recipient history and the group files.
#include "ComposeWindow.h"
#include "ComposeWindowShared.h"

#include "RecipientList.h"
#include "common/TextRoutines.h"
#include "files/ListFiles.h"
#include "host/MainWindowHost.h"
#include "lists/Twips.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "sms/RecipientEntries.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace compose;

namespace {

// Fills and checks the recipients field from the keyboard, the picker, the history and group
// files. eventFilter() tests typed characters, tidies the field when it loses the focus and
// remembers whether the recipients or the message was used last; pick() relies on that memory,
// because the picker has taken the focus by then. Whichever way the field changes, its textChanged
// signal leads to updateRecipientInfo(), which sets height, count, tooltip and send state, though
// only in a visible window.
void selectEnd(QPlainTextEdit *box)
{
    // textCursor() hands out a copy, so the move has no effect until the cursor is set back.
    QTextCursor c = box->textCursor();
    c.movePosition(QTextCursor::End);
    box->setTextCursor(c);
}

} // namespace

QString ComposeWindow::recipientsText() const
{
    return m_recipients->toPlainText();
}

void ComposeWindow::setRecipientsText(const QString &text)
{
    m_recipients->setPlainText(text);
    selectEnd(m_recipients);
}

void ComposeWindow::updateRecipientInfo()
{
    if (!isVisible())
        return;
    const QString field = m_recipients->toPlainText();
    // Wrapped lines count too. With a line spacing of 15, three lines give 57 pixels, and from the
    // fifth line on the height stays at 87.
    const int lines = std::clamp(m_recipients->document()->lineCount(), 1, 5);
    m_recipients->setFixedHeight(m_recipients->fontMetrics().lineSpacing() * lines + 12);
    updateCommandStates();
    m_recipientCountPanel->setText(QStringLiteral(" Počet adresátů : ") + u' ' +
                                   QString::number(RecipientCount(field)) + QStringLiteral("  "));
    m_sendStatePanel->setText(kUnsent);
    if (field.trimmed().isEmpty()) {
        m_recipients->setToolTip(
            m_mode == ComposeMode::Send
                ? QStringLiteral("Telefonní číslo, nebo seznam čísel oddělený středníkem")
                : QStringLiteral("Telefonní číslo"));
        return;
    }
    QStringList names;
    for (const QString &entry : RecipientEntries(field)) {
        QString name = NumberToName(m_host, entry);
        // Everything from the last opening bracket on is cut from the name: "Shop (Brno) (123)"
        // becomes "Shop (Brno)".
        const qsizetype paren = name.lastIndexOf(u'(');
        if (paren >= 0)
            name = name.left(paren).trimmed();
        names.append(name);
    }
    m_recipients->setToolTip(names.join(QStringLiteral(", ")));
}

bool ComposeWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool inRecipients = watched == m_recipients || watched == m_recipients->viewport();
    const bool inText = watched == m_text || watched == m_text->viewport();
    if (event->type() == QEvent::MouseButtonPress && (inRecipients || inText || watched == m_signature))
        m_picker->hide();
    if (inRecipients && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Clipboard keys pass unchecked here; pasted text goes through TidyRecipients() when the
        // field loses the focus.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            return false;
        const QString text = key->text();
        // The recipients are not separated by line breaks, so Enter is swallowed with a beep.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QApplication::beep();
            return true;
        }
        // Only what would put a character into the field is checked: Delete carries the
        // control character DEL as its text.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // Only the Send mode takes a list. The test sees the characters of this key press
            // alone, not the whole field.
            const bool single = m_mode != ComposeMode::Send;
            const bool ok = single ? IsValidNumber(text) : IsValidNumberList(text);
            if (!ok) {
                QApplication::beep();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        if (inRecipients)
            m_pickTarget = PickTarget::Recipients;
        if (inText)
            m_pickTarget = PickTarget::Text;
    }
    if (event->type() == QEvent::FocusOut) {
        if (inRecipients) {
            m_pickTarget = PickTarget::Recipients;
            const QString tidy = TidyRecipients(m_recipients->toPlainText());
            // Written back only when something differs: setPlainText() moves the cursor, drops the
            // undo history and raises textChanged, which would mark an untouched message as
            // changed.
            if (tidy != m_recipients->toPlainText())
                m_recipients->setPlainText(tidy);
        }
        if (inText)
            m_pickTarget = PickTarget::Text;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ComposeWindow::showPicker()
{
    if (m_picker->count() == 0)
        return;
    m_picker->setGeometry(TwipsToPixels(1600), TwipsToPixels(150), TwipsToPixels(3600),
                          std::max(TwipsToPixels(600), height() - TwipsToPixels(1800)));
    m_picker->show();
    m_picker->raise();
    // Gives pick() an item to take even before the user has moved in the list.
    m_picker->setCurrentRow(0);
    m_picker->setFocus();
    m_picker->installEventFilter(this);
}

// Hands the chosen entry's number to the field used last. In the message it goes to the cursor
// with a space after it; in NewInPhone mode it replaces the recipient and the focus moves on to
// the text; otherwise it joins the recipients as, say, "123; ", ready for the next one.
void ComposeWindow::pick()
{
    QListWidgetItem *item = m_picker->currentItem();
    if (!item) {
        m_picker->hide();
        return;
    }
    const QString entry = item->text();
    const QString number = NameToNumber(m_host, entry);
    if (m_pickTarget == PickTarget::Text) {
        m_text->setFocus();
        m_text->textCursor().insertText(number + u' ');
    } else if (m_mode == ComposeMode::NewInPhone) {
        m_recipients->setPlainText(number);
        m_text->setFocus();
    } else {
        m_recipients->setFocus();
        setRecipientsText(JoinRecipients(m_recipients->toPlainText(), number + QStringLiteral("; ")));
    }
    m_picker->hide();
}

// An empty answer from the history leaves the field as it is; otherwise the entry replaces the
// whole field.
void ComposeWindow::recallHistory()
{
    const QString entry = RecallRecipientHistory(m_lastNumber);
    if (!entry.isEmpty())
        setRecipientsText(entry);
}

void ComposeWindow::insertGroup()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Načíst SMS skupinu");
    request.filter = QStringLiteral("SMS skupina (*.sgr);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().openFile(request);
    QString line;
    // The group joins the numbers already present. An empty path, a file that cannot be read or an
    // empty line adds nothing, and the cursor still goes to the end of the field.
    if (!path.isEmpty() && ReadGroupFile(path, &line) && !line.isEmpty())
        m_recipients->setPlainText(JoinRecipients(m_recipients->toPlainText(), line));
    selectEnd(m_recipients);
    m_recipients->setFocus();
}

void ComposeWindow::saveGroup()
{
    // The group file would keep "?" for what its code page lacks: the user decides first.
    if (!AgreesToLostCharacters(this, {m_recipients->toPlainText()})) {
        m_recipients->setFocus();
        return;
    }
    platform::FileRequest request;
    request.title = QStringLiteral("Uložit SMS skupinu");
    request.filter = QStringLiteral("SMS skupina (*.sgr);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().saveFile(request);
    // With an empty path nothing is written and no error is shown; the message is kept for a write
    // that failed.
    if (!path.isEmpty() && !WriteGroupFile(path, m_recipients->toPlainText()))
        platform::messageBox(QStringLiteral("Soubor : ") + path + QStringLiteral("\n\nSkupinu nelze uložit."),
                             QStringLiteral("Uložit SMS skupinu"), platform::MsgButton::Ok,
                             platform::MsgIcon::Critical, platform::MsgButton::Ok, this);
    m_recipients->setFocus();
}
