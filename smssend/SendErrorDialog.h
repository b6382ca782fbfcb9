#pragma once
// "Chyba při odeslání SMS": the numbers a sending failed for, and the ways on from there.

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class SendErrorDialog : public QDialog
{
    Q_OBJECT
public:
    enum Outcome {
        BackWithAll,    // "Zpět - všechna čísla", Esc, the close box
        Resend,         // "Odeslat na tato čísla"
        BackWithFailed, // "Zpět - jen tato čísla"
        Quit,           // "Ukončit odeslání"
        StoredInPhone,  // "Uložit do telefonu" succeeded
    };

    // failedList: one number and ";" per line (CR LF); allRecipients: the compose
    // window's recipients field. store(number) stores the message in the phone for the
    // first failed number and says whether it worked.
    SendErrorDialog(const QString &failedList, const QString &allRecipients,
                    std::function<bool(const QString &number)> store, QWidget *parent);

    Outcome outcome() const { return m_outcome; }
    // The failed numbers as the recipients field takes them (the list without CR LF).
    QString failedRecipients() const;
    QString statusText() const;

private:
    void finish(Outcome outcome);
    void listChanged();
    void storeInPhone();

    QPlainTextEdit *m_list = nullptr;
    QPushButton *m_resend = nullptr;
    QPushButton *m_backFailed = nullptr;
    QStatusBar *m_status = nullptr;
    QString m_allRecipients;
    std::function<bool(const QString &)> m_store;
    Outcome m_outcome = BackWithAll;
};
