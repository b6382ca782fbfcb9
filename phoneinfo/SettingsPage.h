#pragma once
// Page 1 of the phone-information window, "&Nastavení / Přesměrování ": speaker volume,
// ring melody and ring volume with the ring test, vibration, the phone's clock set from
// the PC, and the call forwarding. Every control acts at once; the page reads the phone's
// values each time it is shown.

#include "StatePage.h"

#include <QHash>

class ForwardingFrame;
class MainWindowHost;
class QComboBox;
class QPushButton;

// "Synchronizovat s PC": the phone's clock set to the PC's time after a question. Touches
// no control of the window, so the menu "Telefon" runs it with the window closed.
void SetPhoneClockFromPC(MainWindowHost &host);

class SettingsPage : public StatePage
{
    Q_OBJECT
public:
    explicit SettingsPage(PhoneInfoWindow &window);

    QString caption() const override;
    void pageShown() override;
    void showUnknownState() override;
    void readState() override;
    QWidget *firstControl() const override;

    ForwardingFrame *forwarding() const { return m_forwarding; }

    // The actions of the controls, as a choice of the user runs them.
    void speakerVolumeChosen();
    void melodyChosen();
    void ringVolumeChosen();
    void ringTestPressed();
    void vibrationChanged();

private:
    bool mayStartExchange() const;
    // What a box shows when no choice of the user waits to be sent: the value read from the
    // phone, or the last choice taken.
    void settle(QComboBox *box);
    void settleAll();
    // A choice made while an exchange waits is not sent: the box goes back at once.
    bool choiceRefused(QComboBox *box);

    PhoneInfoWindow &m_window;
    QComboBox *m_speakerVolume;
    QComboBox *m_melody;
    QComboBox *m_ringVolume;
    QPushButton *m_ringTest;
    StateCheckBox *m_vibration;
    QPushButton *m_clock;
    ForwardingFrame *m_forwarding;
    QHash<QComboBox *, QString> m_settled;
};
