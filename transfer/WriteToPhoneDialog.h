#pragma once
// "Parametry pro aktualizaci dat v telefonu": writes the PC's phone-book list, its alarm
// list or both into the phone in one run after a last warning. Made anew for every
// showing; it changes no list and no setting.

#include <QDialog>

#include <functional>

class MainWindowHost;
class QCheckBox;
class QPushButton;

// Writes every alarm slot into the phone (the alarm subsystem's write step); empty while
// the program has none, and the alarm box stays disabled then.
using AlarmWriter = std::function<void(MainWindowHost &host)>;

class WriteToPhoneDialog : public QDialog
{
    Q_OBJECT
public:
    WriteToPhoneDialog(MainWindowHost &host, AlarmWriter alarmWriter, QWidget *parent);

    // "&Aktualizovat" (everything = false) and "Aktualizovat &vše".
    void runWrite(bool everything);

private:
    void updateButtons();

    MainWindowHost &m_host;
    AlarmWriter m_alarmWriter;
    QCheckBox *m_phoneBook = nullptr;  // Check1
    QCheckBox *m_alarms = nullptr;     // Check2
    QPushButton *m_write = nullptr;    // Command1(0)
    QPushButton *m_writeAll = nullptr; // Command1(1)
    QPushButton *m_back = nullptr;     // Command2
};
