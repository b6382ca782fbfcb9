#pragma once
// "Nastavení programu": the one window in which the user sees and changes Configuration.
// Opening fills its five pages from Configuration; "OK", "&Použít" and "&Uložit" copy
// every control back and set the ports, timers and lists up anew; "Zpět" closes without
// applying. The phone-family buttons and the start-up password take effect at once.

#include "common/PhoneFamily.h"

#include <QDialog>
#include <memory>

class MainWindowHost;
class QLineEdit;
namespace Ui {
class SettingsDialog;
}

class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    enum class ApplyButton { Ok, Save, Apply };

    explicit SettingsDialog(MainWindowHost &host, QWidget *parent = nullptr);
    ~SettingsDialog() override;

    // The three applying buttons. False when nothing was applied: a box failed its check
    // (it has the focus) or an exchange with the phone is waiting.
    bool applySettings(ApplyButton button);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Filling from Configuration and applying back (SettingsDialog.cpp).
    void fill();
    void fillPortLists();
    // Where the PIN2 lives, when that is worth a word (no secret store, or an old one moved).
    void showPin2Note();
    void applyPorts();
    void openPhonePortAfterApply();
    void readFromPhone();
    void setPassword();
    void removePassword();
    // Writes the password key and says how it went; `done` is the text of success.
    void storePassword(const QString &password, const QString &done);
    void exportSettings();
    void cancel();

    // The dependent controls, the value checks and the pickers (SettingsDialogRules.cpp).
    void connectRules();
    void applyPhoneType();
    void applyDialogPhoneType();
    void phoneFamilyChosen(PhoneFamily family, bool byUser);
    void sentFileRule();
    void smsOnStartupRule();
    void basketRule();
    void openReceiveFileRule();
    void autoSaveRule();
    void alarmWarningRule();
    void dtrWarning();
    void soundChoice();
    void browse(QLineEdit *box);
    void pickColor(int target);
    void pageShown(int page);
    void updateOffset();
    void updatePasswordButton();
    void updateReadButton();
    // The value checks of the five number boxes; false when the box failed (it then has
    // the focus again, after a beep).
    bool checkBox(QLineEdit *box);
    // Every box checked before applying; false at the first that fails.
    bool checkAllBoxes();
    bool usableBox(const QLineEdit *box) const;
    void restoreBox(QLineEdit *box);
    void setBoxBackground(QLineEdit *box, bool usable);

    MainWindowHost &m_host;
    std::unique_ptr<Ui::SettingsDialog> m_ui;
    // Set while filling: the rules then run without their questions and file choices.
    bool m_filling = false;
};
