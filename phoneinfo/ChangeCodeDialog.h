#pragma once
// The dialog "Změnit PIN" / "Změnit PIN2" / "Změnit kód přístroje" (Form17): the old code,
// the new one twice, and AT+CPWD. Codes are kept as typed ("0123" stays "0123"); a new PIN2
// goes to the program's settings and the secret store at once.

#include <QDialog>

class QLineEdit;
class QPushButton;

enum class CodeKind { Pin = 0, Pin2 = 1, DeviceCode = 2 };

class ChangeCodeDialog : public QDialog
{
    Q_OBJECT
public:
    ChangeCodeDialog(CodeKind kind, QWidget *owner);

    // "AT+CPWD="<facility>",<old>,<new>".
    static QString Command(CodeKind kind, const QString &oldCode, const QString &newCode);
    // Whether "Změnit" may act on these texts.
    static bool MayChange(const QString &oldCode, const QString &newCode, const QString &confirmation);

    void setCodes(const QString &oldCode, const QString &newCode, const QString &confirmation);
    bool changeEnabled() const;
    // "Změnit": true when the phone took the new code (the dialog then closes).
    bool change();

private:
    void updateButton();

    CodeKind m_kind;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirmation;
    QPushButton *m_change;
};
