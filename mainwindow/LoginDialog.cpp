#include "mainwindow/LoginDialog.h"

#include "host/StartupPassword.h"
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

LoginDialog::LoginDialog(QWidget *parent, std::function<bool(const QString &)> check)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_attempts(check ? std::move(check) : std::function<bool(const QString &)>(CheckStartupPassword))
{
    setWindowTitle(QStringLiteral("Telkavo"));
    setFixedSize(220, 103);
    setObjectName(QStringLiteral("frmLogin"));

    auto *frame = new QGroupBox(QStringLiteral("Přihlášení do programu "), this);
    frame->setGeometry(5, 4, 210, 93);
    // The controls inside stand where the design puts them within the frame.

    m_passwordEdit = new QLineEdit(frame);
    m_passwordEdit->setObjectName(QStringLiteral("txtPassword"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    m_passwordEdit->setGeometry(53, 30, 143, 20);

    auto *label = new QLabel(QStringLiteral("&Heslo :"), frame);
    label->setBuddy(m_passwordEdit);
    label->setGeometry(11, 32, 40, 16);

    m_okButton = new QPushButton(QStringLiteral("OK"), frame);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setGeometry(27, 61, 71, 23);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), frame);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setGeometry(113, 61, 71, 23);

    connect(m_okButton, &QPushButton::clicked, this, &LoginDialog::Submit);
    connect(m_cancelButton, &QPushButton::clicked, this, &LoginDialog::Cancel);
    // Esc and the close box reject the dialog; m_succeeded stays false.

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LoginDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_passwordEdit->setFocus();
}

void LoginDialog::Submit()
{
    switch (m_attempts.Submit(m_passwordEdit->text())) {
    case LoginAttempts::Outcome::Accepted:
        m_succeeded = true;
        accept();
        return;
    case LoginAttempts::Outcome::TryAgain:
        platform::messageBox(QStringLiteral("Chybné heslo, zkuste znovu!"), QStringLiteral("Přihlášení"),
                             platform::MsgButton::Ok, platform::MsgIcon::Warning, platform::MsgButton::Ok,
                             this);
        m_passwordEdit->setFocus();
        m_passwordEdit->selectAll();
        return;
    case LoginAttempts::Outcome::Refused:
        m_succeeded = false;
        reject();
        return;
    }
}

void LoginDialog::Cancel()
{
    m_succeeded = false;
    reject();
}
