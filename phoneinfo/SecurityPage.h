#pragma once
// Page 2 of the phone-information window, "&Zabezpečení / Blokování": the key lock, the
// device's SIM lock, the PIN request at power-on, fixed dialling, network call barring with
// its status, and the buttons that open the change-code dialog. The lock states are read
// each time the page is shown; codes are typed for each action and not kept by the page.

#include "StatePage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
enum class CodeKind;

class SecurityPage : public StatePage
{
    Q_OBJECT
public:
    explicit SecurityPage(PhoneInfoWindow &window);

    QString caption() const override;
    void pageShown() override;
    void showUnknownState() override;
    void readState() override;
    QWidget *firstControl() const override;

    // The barring facility of each entry of "Typ ", in its order.
    static QStringList BarringFacilities();
    // A code box enables its button: numeric, at least 4 characters, not blank.
    static bool CodeUsable(const QString &text);

    void keyLockChanged();
    // "Kontrola SIM" (device) or "PIN při zapnutí".
    void applyDeviceLock();
    void applyPinRequest();
    void applyFixedDialling();
    void askBarringStatus();
    void changeBarring(bool activate);
    // Opened by the code buttons; the page is read anew when the dialog closes.
    void changeCode(CodeKind kind);

private:
    void applyLock(QCheckBox *box, const QString &facility, QLineEdit *code, const QString &errorText);
    void updateCodeButtons();
    void barringStatus();

    PhoneInfoWindow &m_window;
    StateCheckBox *m_keyLock;
    StateCheckBox *m_deviceLock;
    StateCheckBox *m_pinRequest;
    StateCheckBox *m_fixedDialling;
    QLineEdit *m_deviceCode;
    QLineEdit *m_pin;
    QLineEdit *m_pin2;
    QLineEdit *m_barringPassword;
    QPushButton *m_applyDevice;
    QPushButton *m_applyPin;
    QPushButton *m_applyFixed;
    QComboBox *m_barringType;
    QComboBox *m_barringCallType;
    QPushButton *m_barringOn;
    QPushButton *m_barringOff;
    QPushButton *m_barringQuery;
    std::array<QCheckBox *, 3> m_barringStatus{};
    std::array<QPushButton *, 3> m_codeButtons{};
};
