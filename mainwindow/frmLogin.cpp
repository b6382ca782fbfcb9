#include "mainwindow/frmLogin.h"

#include "mainwindow/StartupPassword.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

LoginAttempts::LoginAttempts(std::function<bool(const QString &)> check) : m_check(std::move(check)) {}

LoginAttempts::Outcome LoginAttempts::Submit(const QString &typed)
{
    if (m_attempt > MaxAttempts)
        return Outcome::Refused;
    if (m_check(typed))
        return Outcome::Accepted;
    if (m_attempt >= MaxAttempts) {
        m_attempt = MaxAttempts + 1;
        return Outcome::Refused;
    }
    ++m_attempt;
    return Outcome::TryAgain;
}

frmLogin::frmLogin(QWidget *parent, std::function<bool(const QString &)> check)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_attempts(check ? std::move(check) : std::function<bool(const QString &)>(CheckStartupPassword))
{
    setWindowTitle(QStringLiteral("Telkavo"));
    setFixedSize(220, 103);

    auto *frame = new QGroupBox(QStringLiteral("Přihlášení do programu "), this);
    frame->setGeometry(5, 4, 210, 93);
    // The controls inside stand where the design puts them within the frame.

    txtPassword = new QLineEdit(frame);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    txtPassword->setGeometry(53, 30, 143, 20);

    auto *label = new QLabel(QStringLiteral("&Heslo :"), frame);
    label->setBuddy(txtPassword);
    label->setGeometry(11, 32, 40, 16);

    cmdOK = new QPushButton(QStringLiteral("OK"), frame);
    cmdOK->setGeometry(27, 61, 71, 23);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), frame);
    cmdCancel->setGeometry(113, 61, 71, 23);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    // Esc and the close box reject the dialog; LoginSucceeded stays false.

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtPassword->setFocus();
}

void frmLogin::cmdOK_Click()
{
    switch (m_attempts.Submit(txtPassword->text())) {
    case LoginAttempts::Outcome::Accepted:
        LoginSucceeded = true;
        accept();
        return;
    case LoginAttempts::Outcome::TryAgain:
        platform::messageBox(QStringLiteral("Chybné heslo, zkuste znovu!"), QStringLiteral("Přihlášení"),
                             platform::MsgButton::Ok, platform::MsgIcon::Warning, platform::MsgButton::Ok,
                             this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    case LoginAttempts::Outcome::Refused:
        LoginSucceeded = false;
        reject();
        return;
    }
}

void frmLogin::cmdCancel_Click()
{
    LoginSucceeded = false;
    reject();
}
