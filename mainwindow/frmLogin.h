#pragma once
// The start-up password dialog: three attempts, then the start is refused.

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

// Counts the attempts and judges each one; the dialog only shows the outcome.
class LoginAttempts
{
public:
    enum class Outcome { Accepted, TryAgain, Refused };
    static constexpr int MaxAttempts = 3;

    explicit LoginAttempts(std::function<bool(const QString &)> check);

    Outcome Submit(const QString &typed);
    int Attempt() const { return m_attempt; }

private:
    std::function<bool(const QString &)> m_check;
    int m_attempt = 1;
};

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    // check judges a typed password; by default the stored start-up password does.
    explicit frmLogin(QWidget *parent = nullptr, std::function<bool(const QString &)> check = {});

    void cmdOK_Click();
    void cmdCancel_Click();

    bool LoginSucceeded = false;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    LoginAttempts m_attempts;
};
