#pragma once
// Shared state of the main window that the subsystems read and set.

#include "common/ListTypes.h"

#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <cstddef>

// The secondary window a click on the program's tray icon brings forward. The number is
// the one in the window's objectName ("Form" + number), by which the tray finds it.
enum class ActiveWindow : int {
    Main = 0,
    PhoneInfo = 5,
    Compose = 8,
    Calendar = 14,
    AlarmEditor = 15,
};

struct MainState
{
    // The current file of a list, and its modified flag (nullptr for the call list, which
    // has none). The main window keeps them; a subsystem changes them only through
    // MainWindowHost::listChanged and listSavedAs, which also show the change.
    QString &filePath(ListKind kind) { return this->*kFilePaths[static_cast<std::size_t>(kind)]; }
    const QString &filePath(ListKind kind) const { return this->*kFilePaths[static_cast<std::size_t>(kind)]; }
    bool *modifiedFlag(ListKind kind)
    {
        bool MainState::*flag = kModifiedFlags[static_cast<std::size_t>(kind)];
        return flag ? &(this->*flag) : nullptr;
    }
    bool isModified(ListKind kind) const
    {
        bool MainState::*flag = kModifiedFlags[static_cast<std::size_t>(kind)];
        return flag && this->*flag;
    }

    // Current file of each list; "" = untitled.
    QString PhoneBookFilePath;
    QString SMSFilePath;
    QString CallsFilePath;
    QString AlarmFilePath;
    bool PhoneBookModified = false;
    bool SMSModified = false;
    bool AlarmsModified = false;
    // The find, replace and normalise dialogs of the phone book are open.
    bool FindDialogOpen = false;
    bool ReplaceDialogOpen = false;
    bool NormalizeDialogOpen = false;
    // The secondary window a tray click brings forward; each sets itself when activated
    // and Main when it closes.
    ActiveWindow ActiveWindowId = ActiveWindow::Main;
    // The compose window is open: the main window takes no input meanwhile, the detection
    // tick skips and the tray brings the compose window forward.
    bool ComposeWindowOpen = false;
    // The AT console is open: the user talks to the phone by hand, the detection tick
    // does nothing meanwhile.
    bool ATConsoleOpen = false;
    // The "Kdo Volá ?" box is open.
    bool WhoIsCallingOpen = false;
    // A notice box of the alarm tick is open.
    bool AlarmNoticeOpen = false;
    // What loading the settings did with a PIN2 an older version left in the settings
    // file; the settings dialog shows it ("" nothing).
    QString Pin2LoadNote;
    // Rows the last SMS read added.
    int NewSMSCount = 0;
    // The last SMS read left a message that is still unread.
    bool NewSMSRead = false;
    // Messages already reported as undecodable ("memory:index:PDU"): the detection tick
    // reads the same phone again and again, and one box per message is enough.
    QSet<QString> ReportedUndecodableSMS;
    // Messages a read appended to the receive file that the phone then kept ("memory:index:"
    // and the message): a later read deletes them again without filing them twice.
    QSet<QString> SMSFiledButKeptInPhone;
    // Messages the SMS files refused during the operation that runs now (characters their
    // code page lacks), told in one box when it ends: the file and the message's list
    // position ("" when it has none). The depth counts the operations nested in it.
    struct SMSFileRefusal
    {
        QString file;
        QString position;
    };
    QList<SMSFileRefusal> SMSFileRefusals;
    int SMSFileRefusalDepth = 0;
    QString SMSFileRefusalTitle;
    // True from the loading to the end of the first activation.
    bool FirstActivation = false;
    // Tick counter of the detection timer; new SMS are read when it is 0.
    int SMSPollCounter = 0;
    // Page of the phone-information window to reopen.
    int LastInfoTab = 0;
    // 0 normal or 2 maximised: the state the tray icons restore.
    int RestoreWindowState = 0;
    // The file chosen in the last file dialog of the main window.
    QString LastDialogFile;
    // The file named on the command line, as given (opened into the phone book).
    QString CommandLineFile;

private:
    // In tab order, indexed by the kind's number.
    static constexpr std::array<QString MainState::*, ListKindCount> kFilePaths = {
        &MainState::PhoneBookFilePath, &MainState::SMSFilePath, &MainState::CallsFilePath,
        &MainState::AlarmFilePath};
    static constexpr std::array<bool MainState::*, ListKindCount> kModifiedFlags = {
        &MainState::PhoneBookModified, &MainState::SMSModified, nullptr, &MainState::AlarmsModified};
};
