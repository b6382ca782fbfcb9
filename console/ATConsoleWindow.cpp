/*
 * Builds a dialog that sends one AT command at a time to the phone and shows the answer. A button
 * click starts an exchange: the typed text becomes a command line, goes out through SendATCommand,
 * and the reply is judged, cut and given uniform line breaks before it reaches the read-only box.
 * Both kinds of exchange lock the two buttons through setWaiting and feed the combo box through
 * addToHistory. Configuration.PhoneType decides whether the list button is visible.
 */
#include "console/ATConsoleWindow.h"

#include "console/ConsoleText.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/StatusSink.h"
#include "lists/Twips.h"
#include "platform/PlainTextEdit.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {

// The window's outer frame (borders and caption) as the layout rules count it: they
// measure the whole window, the controls live in its inside.
constexpr double frameWidthTwips = 135;
constexpr double frameHeightTwips = 405;

// The reply as a text box shows it: line breaks of any kind become one.
QString displayText(const QString &reply)
{
    QString text = reply;
    // CR LF goes first: if the lone CR were replaced first, every CR LF would end up as two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

ATConsoleWindow::ATConsoleWindow(QWidget *parent)
    : QDialog(parent), m_atLabel(new QLabel(QStringLiteral("AT"), this)), m_commandBox(new QComboBox(this)),
      m_listCommandsButton(new QPushButton(QStringLiteral("AT ?"), this)),
      m_sendButton(new QPushButton(QStringLiteral("Odešli"), this)), m_replyBox(new PlainTextEdit(this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("AT konzola  (COM") + QString::number(Configuration.PortNumber) +
                   QStringLiteral(" - ") + PhonePort().settings() + QLatin1Char(')'));

    m_atLabel->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_atLabel->font();
    bold.setBold(true);
    m_atLabel->setFont(bold);

    m_commandBox->setObjectName(QStringLiteral("Combo1"));
    m_commandBox->setEditable(true);
    // The history is kept sorted by addToHistory; Enter sends instead of adding.
    m_commandBox->setInsertPolicy(QComboBox::NoInsert);

    m_listCommandsButton->setObjectName(QStringLiteral("Command2"));
    m_listCommandsButton->setToolTip(QStringLiteral("Načti povolené AT příkazy z telefonu"));
    // An auto-default button becomes the default while it has the focus, so Enter would fetch the
    // list instead of sending.
    m_listCommandsButton->setAutoDefault(false);
    m_listCommandsButton->setVisible(ConsoleNeedsCtrlZ(Configuration.PhoneType));

    m_sendButton->setObjectName(QStringLiteral("Command1"));
    m_sendButton->setToolTip(QStringLiteral("Pošli příkaz do telefonu"));
    m_sendButton->setDefault(true);

    m_replyBox->setObjectName(QStringLiteral("Text1"));
    m_replyBox->setReadOnly(true);
    m_replyBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_replyBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_replyBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setPointSizeF(9.75);
    fixed.setStyleHint(QFont::TypeWriter);
    // Where Courier New is missing, fontconfig may offer a "mono" font whose glyphs are
    // not all of one width; the replies' columns need one that is.
    if (!QFontInfo(fixed).fixedPitch()) {
        QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (!QFontInfo(system).fixedPitch())
            system.setFamily(QStringLiteral("DejaVu Sans Mono"));
        if (QFontInfo(system).fixedPitch()) {
            system.setPointSizeF(fixed.pointSizeF());
            fixed = system;
        }
    }
    m_replyBox->setFont(fixed);

    const auto place = [this](QWidget *w, double left, double top, double width, double height) {
        w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    };
    // Positions are twips inside the frame. The reply box of 4620 x 2055 is what resizeEvent works
    // out for the 4785 x 2700 set below: 4785 + 135 - 300 and 2700 + 405 - 1050.
    place(m_atLabel, 105, 195, 255, 195);
    place(m_commandBox, 375, 128, 2700, 315);
    place(m_listCommandsButton, 3225, 128, 495, 315);
    place(m_sendButton, 3915, 135, 750, 315);
    place(m_replyBox, 90, 540, 4620, 2055);
    // Never smaller than 3000 x 2000 twips, the frame included.
    setMinimumSize(TwipsToPixels(3000 - frameWidthTwips), TwipsToPixels(2000 - frameHeightTwips));
    resize(TwipsToPixels(4785), TwipsToPixels(2700));

    connect(m_sendButton, &QPushButton::clicked, this, &ATConsoleWindow::sendCommand);
    connect(m_listCommandsButton, &QPushButton::clicked, this, &ATConsoleWindow::listPhoneCommands);
}

ATConsoleWindow::~ATConsoleWindow() = default;

// Either button starts an exchange, so both are locked together. A disabled default button ignores
// Enter as well.
void ATConsoleWindow::setWaiting(bool waiting)
{
    m_sendButton->setEnabled(!waiting);
    m_listCommandsButton->setEnabled(!waiting);
}

void ATConsoleWindow::addToHistory(const QString &text)
{
    QStringList entries;
    for (int i = 0; i < m_commandBox->count(); ++i)
        entries << m_commandBox->itemText(i);
    // With "+CGMI" and "+CSQ" in the box, "+COPS" gets position 1; an exact duplicate gets -1 and
    // is dropped. The search counts on a sorted list, so new entries have to come in through this
    // method.
    const int position = HistoryInsertPosition(entries, text);
    if (position < 0)
        return;
    // Inserting must not replace what the user sees typed in the field.
    const QString typed = m_commandBox->currentText();
    m_commandBox->insertItem(position, text);
    // Qt makes the first item put into an empty combo box current and writes it into the field, so
    // the saved text goes back after the insertion.
    m_commandBox->setEditText(typed);
}

void ATConsoleWindow::sendCommand()
{
    // Kept as typed for the history: "+CSQ" is stored without the "AT" and Ctrl-Z that
    // ConsoleCommandLine may add.
    const QString typed = m_commandBox->currentText();
    QString reply;
    {
        const platform::WaitCursor hourglass;
        statusSink().setStatusText(QString());
        setWaiting(true);
        m_replyBox->clear();
        reply = SendATCommand(ConsoleCommandLine(typed, Configuration.PhoneType)).text();
        // An "ERROR" line counts as an answer, so it raises no communication error. Whatever did
        // arrive is shown in either case.
        if (ConsoleReplyFailed(reply))
            ShowCommError();
        m_replyBox->setPlainText(displayText(ConsoleReplyShown(reply)));
        setWaiting(false);
        // Selects from the start of the selection, or from the cursor when there is none
        // (selectionStart is -1), to the end; Qt cuts the length off at the end of the text.
        if (QLineEdit *field = m_commandBox->lineEdit())
            field->setSelection(field->selectionStart() < 0 ? field->cursorPosition()
                                                            : field->selectionStart(),
                                int(field->text().size()));
        m_commandBox->setFocus();
    }
    if (!typed.isEmpty())
        addToHistory(typed);
}

void ATConsoleWindow::listPhoneCommands()
{
    const platform::WaitCursor hourglass;
    setWaiting(true);
    // The phone's list replaces the history typed so far. Clearing comes before the request, so
    // the box is also empty after a failed one.
    m_commandBox->clear();
    statusSink().setStatusText(QStringLiteral("Moment, načítám AT příkazy ..."));
    const PhoneReply reply = SendATCommand(QStringLiteral("AT+CLAC"));
    if (reply.isOk()) {
        for (const QString &command : ClacCommands(reply.text()))
            addToHistory(command);
        statusSink().setStatusText(QString());
        if (m_commandBox->count() > 0)
            m_commandBox->setCurrentIndex(0);
        m_commandBox->setFocus();
        if (isVisible() && m_commandBox->count() > 0)
            m_commandBox->showPopup();
    } else {
        ShowCommError();
    }
    setWaiting(false);
}

void ATConsoleWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The window's own rules, in twips of the whole window.
    const double windowWidth = std::max(3000.0, PixelsToTwips(width()) + frameWidthTwips);
    const double windowHeight = std::max(2000.0, PixelsToTwips(height()) + frameHeightTwips);
    QRect box = m_replyBox->geometry();
    // With the lower limits above, the box is at least 3000 - 300 = 2700 twips wide and 2000 -
    // 1050 = 950 high.
    box.setWidth(TwipsToPixels(std::abs(windowWidth - 300)));
    box.setHeight(TwipsToPixels(std::abs(windowHeight - 1050)));
    m_replyBox->setGeometry(box);
    m_sendButton->move(box.left() + box.width() - m_sendButton->width(), m_sendButton->y());
    // Laid out from right to left, each place depending on the one before. At the starting size
    // the send button lands at 90 + 4620 - 750 = 3960 twips, this one at 3960 - 495 - 100 = 3365,
    // and the combo box becomes 3365 - 375 - 100 = 2890 wide.
    m_listCommandsButton->move(m_sendButton->x() - m_listCommandsButton->width() - TwipsToPixels(100),
                               m_listCommandsButton->y());
    // The gap of the hidden "AT ?" button (Siemens) stays free.
    m_commandBox->resize(m_listCommandsButton->x() - m_commandBox->x() - TwipsToPixels(100),
                         m_commandBox->height());
}
