#pragma once
// "Parametry pro aktualizaci dat v telefonu": writes the PC's phone-book list, its alarm
// list or both into the phone in one run after a last warning. Made anew for every
// showing; it changes no list and no setting.

#include "host/SubsystemHooks.h"

#include <QDialog>

#include <functional>

class MainWindowHost;
class QCheckBox;
class QPushButton;

class WriteToPhoneDialog : public QDialog
{
    Q_OBJECT
public:
    // The alarm box is offered only while the alarm subsystem's write step is registered.
    WriteToPhoneDialog(MainWindowHost &host, QWidget *parent);

    // "&Aktualizovat" (everything = false) and "Aktualizovat &vše".
    void runWrite(bool everything);

private:
    void updateButtons();

    MainWindowHost &m_host;
    // Writes every alarm slot into the phone; empty while the program has none.
    SubsystemHooks::WriteStepRunner m_alarmWriter;
    QCheckBox *m_phoneBook = nullptr;  // Check1
    QCheckBox *m_alarms = nullptr;     // Check2
    QPushButton *m_write = nullptr;    // Command1(0)
    QPushButton *m_writeAll = nullptr; // Command1(1)
    QPushButton *m_back = nullptr;     // Command2
};
