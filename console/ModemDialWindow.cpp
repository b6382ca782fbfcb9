/*
 * Shows a number field and one toggle button that dials when pressed and hangs up when released,
 * with the work on the port left to m_call. The toggle's checked state is the window's record of a
 * call, read by the key handling and by closing. Mouse clicks, Enter, Escape and closing all reach
 * the modem through the button's click and toggleClicked, where a click during a wait is undone.
 * Code that must move the toggle without dialling or hanging up uses setPressed.
 */
#include "console/ModemDialWindow.h"

#include "common/TextRoutines.h"
#include "console/ModemNumber.h"
#include "lists/Twips.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString dialTip = QStringLiteral("Vytočit číslo");
const QString hangUpTip = QStringLiteral("Zavěsit volání");

// The toggle's two pictures: a green handset to dial, a red one laid down to hang up.
QPixmap handset(const QColor &colour, bool laidDown)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle of the 24 x 24 picture before the rotation, so the handset
    // turns about its own centre and stays in view.
    painter.translate(12, 12);
    painter.rotate(laidDown ? 135 : 45);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(-3, -10, 6, 20), 2, 2);
    painter.drawRoundedRect(QRectF(-6, -11, 9, 6), 2, 2);
    painter.drawRoundedRect(QRectF(-6, 5, 9, 6), 2, 2);
    return pixmap;
}

QIcon toggleIcon()
{
    QIcon icon;
    // The Off and On pictures follow the button's checked state, so no code has to swap them.
    icon.addPixmap(handset(QColor(0x2e, 0xa0, 0x3c), false), QIcon::Normal, QIcon::Off);
    icon.addPixmap(handset(QColor(0xd0, 0x30, 0x28), true), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

// The status panel is created with m_statusBar as its parent, so m_statusBar must stay declared
// before m_statusPanel in the class.
ModemDialWindow::ModemDialWindow(const QString &number, QWidget *parent)
    : QDialog(parent), m_numberLabel(new QLabel(QStringLiteral("&Telefonní číslo"), this)),
      m_numberBox(new QLineEdit(this)), m_dialButton(new QToolButton(this)),
      m_statusBar(new QStatusBar(this)), m_statusPanel(new QLabel(m_statusBar))
{
    setObjectName(QStringLiteral("Form12"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Vytočit na portu COM") + QString::number(Configuration.ModemPortNumber));

    m_numberLabel->setObjectName(QStringLiteral("Label2"));
    m_numberLabel->setBuddy(m_numberBox);
    m_numberBox->setObjectName(QStringLiteral("Text1"));
    m_dialButton->setObjectName(QStringLiteral("Check1"));
    m_dialButton->setCheckable(true);
    m_dialButton->setIcon(toggleIcon());
    m_dialButton->setIconSize(QSize(24, 24));
    m_dialButton->setToolTip(dialTip);
    // The number field is disabled while a call is up, so the button must be able to hold the
    // focus and receive the keys.
    m_dialButton->setFocusPolicy(Qt::StrongFocus);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1Panel1"));
    m_statusBar->addWidget(m_statusPanel, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(m_numberLabel);
    row->addWidget(m_numberBox, 1);
    row->addWidget(m_dialButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(120), 0);
    layout->addLayout(row);
    layout->addWidget(m_statusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(TwipsToPixels(3090));

    // The window sees the keys before its controls do.
    m_numberBox->installEventFilter(this);
    m_dialButton->installEventFilter(this);

    m_call.showStatus = [this](const QString &text) { m_statusPanel->setText(text); };
    connect(m_numberBox, &QLineEdit::textChanged, this, &ModemDialWindow::updateToggle);
    connect(m_dialButton, &QToolButton::clicked, this, &ModemDialWindow::toggleClicked);

    m_numberBox->setText(ModemDialNumber(number, Configuration));
    m_numberBox->selectAll();
    // Setting an empty number on the empty field emits no textChanged, so the button's state is
    // worked out once here.
    updateToggle();
}

ModemDialWindow::~ModemDialWindow() = default;

// Also true while dialling is still in progress, as the toggle goes down before the first command
// is sent.
bool ModemDialWindow::callUp() const
{
    return m_dialButton->isChecked();
}

QString ModemDialWindow::statusText() const
{
    return m_statusPanel->text();
}

void ModemDialWindow::updateToggle()
{
    // A pressed toggle stays enabled whatever the field holds, or the call could not be hung up.
    m_dialButton->setEnabled(!m_numberBox->text().isEmpty() || m_dialButton->isChecked());
}

void ModemDialWindow::setPressed(bool pressed)
{
    const QSignalBlocker quiet(m_dialButton);
    m_dialButton->setChecked(pressed);
    // The enabled state depends on the pressed state, and with signals blocked nothing else would
    // bring it up to date.
    updateToggle();
}

// Qt flips the toggle before it emits clicked, so `pressed` is already the new state and the
// opposite value restores the old one.
void ModemDialWindow::toggleClicked(bool pressed)
{
    // Two commands never overlap on the modem port: a click during a wait is undone.
    if (m_call.waiting()) {
        setPressed(!pressed);
        return;
    }
    if (pressed)
        dial();
    else
        hangUp();
}

void ModemDialWindow::dial()
{
    const QString number = m_numberBox->text();
    // The key filter lets a paste through: the number goes onto the modem's command
    // line, so it is checked whole before anything is written.
    if (!IsValidNumber(number)) {
        setPressed(false);
        platform::messageBox(QStringLiteral("Telefonní číslo smí obsahovat jen číslice a znaky + * ? , #"),
                             QStringLiteral("Neplatné číslo"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning);
        m_numberBox->setFocus();
        return;
    }
    // Locked before the first command, so the field keeps showing the number being dialled. After
    // a placed call it stays locked until hangUp.
    m_numberBox->setEnabled(false);
    if (m_call.dial(number, Configuration.ModemToneDial) == ModemCall::DialResult::Placed) {
        m_dialButton->setToolTip(hangUpTip);
        return;
    }
    // The port is closed by now, so the hang-up could write nothing: released as it stands.
    setPressed(false);
    m_numberBox->setEnabled(true);
}

// The field is freed whatever the modem answers; the tip changes back only after a confirmed
// hang-up. After NoAnswer the port is still open, and a further dial goes on without opening it
// again.
void ModemDialWindow::hangUp()
{
    m_numberBox->setEnabled(true);
    if (m_call.hangUp() == ModemCall::HangUpResult::HungUp)
        m_dialButton->setToolTip(dialTip);
    updateToggle();
}

// Returns true for a key that must go no further, even when it did nothing, such as Enter on a
// disabled toggle. Escape works in two steps: with a call up it hangs up, and the next press
// closes the window.
bool ModemDialWindow::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_call.waiting() && m_dialButton->isEnabled())
            m_dialButton->click();
        return true;
    case Qt::Key_Escape:
        if (m_call.waiting())
            return true;
        if (m_dialButton->isChecked())
            m_dialButton->click();
        else
            close();
        return true;
    default:
        return false;
    }
}

// Returning true keeps the key from the control. Backspace passes because its text is not
// printable, and Ctrl or Alt combinations pass too, so Ctrl+V can bring in text that only dial
// checks.
bool ModemDialWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (handleKey(keyEvent->key()))
            return true;
        // Typed characters must be those of a number; other keys (arrows, Delete) pass.
        if (watched == m_numberBox && !keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint() &&
            !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !IsValidNumberKey(keyEvent->text().at(0))) {
            platform::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Serves keys that reach the dialog itself. Left to QDialog, Escape would call reject and close
// the window at once instead of only hanging up first.
void ModemDialWindow::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event->key()))
        QDialog::keyPressEvent(event);
}

// The click runs the whole hang-up before it returns. Its result does not hold the window back:
// only a running wait does.
bool ModemDialWindow::hangUpBeforeClosing()
{
    if (m_call.waiting())
        return false;
    // A call that is up is hung up before the window goes.
    if (m_dialButton->isChecked())
        m_dialButton->click();
    return true;
}

void ModemDialWindow::reject()
{
    if (hangUpBeforeClosing())
        QDialog::reject();
}

// QDialog::closeEvent calls reject for a visible dialog, so the check runs a second time there; by
// then the toggle is released and nothing more is sent.
void ModemDialWindow::closeEvent(QCloseEvent *event)
{
    if (!hangUpBeforeClosing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
