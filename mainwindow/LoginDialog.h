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

class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    // check judges a typed password; by default the stored start-up password does.
    explicit LoginDialog(QWidget *parent = nullptr, std::function<bool(const QString &)> check = {});

    // True once a typed password was accepted.
    bool succeeded() const { return m_succeeded; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Submit();
    void Cancel();

    LoginAttempts m_attempts;
    bool m_succeeded = false;
    QLineEdit *m_passwordEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
