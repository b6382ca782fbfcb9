#pragma once
// A main window on a fresh settings store, with scripted dialogs and a phone port that
// points at nothing, so no test touches a real serial device.

#include "alarms/AlarmListBehaviour.h"
#include "app/InstallSubsystems.h"
#include "link/PhonePorts.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/StartOptions.h"
#include "phonebook/PhoneBookListBehaviour.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSListBehaviour.h"
#include "support/FreshSession.h"
#include "support/ScriptedDialogs.h"

#include <QTreeWidgetItem>
#include <functional>
#include <memory>

// What the lists' subsystems add to the window's handling of their lists (new file, double
// click, the SMS preview, pop-up defaults, the families of the tabs, the keys' guards), for
// a window without the rest of those subsystems.
inline void InstallListBehaviours(MainWindow &window)
{
    InstallPhoneBookListBehaviour(window);
    InstallSMSListBehaviour(window);
    InstallAlarmListBehaviour(window);
}

struct MainWindowFixture
{
    FreshSession settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    MainWindowFixture()
    {
        platform::SaveSetting(QStringLiteral("CommPort"), QStringLiteral("Device"),
                              settings.folder() + QStringLiteral("/no-such-tty"));
        platform::SaveSetting(QStringLiteral("CommPort"), QStringLiteral("Open"), QStringLiteral("False"));
    }
    ~MainWindowFixture() { window.reset(); }

    // Creates and loads the window with these command-line arguments; beforeLoad may
    // register subsystem steps first. withSubsystems installs every subsystem as the program
    // does; without, the window still gets the lists' own rules (InstallListBehaviours), so it
    // handles its four lists as in the program.
    MainWindow &load(const QStringList &arguments = {},
                     const std::function<void(MainWindow &)> &beforeLoad = {}, bool withSubsystems = false)
    {
        window = std::make_unique<MainWindow>(ParseCommandLine(arguments));
        if (withSubsystems)
            InstallSubsystems(*window);
        else
            InstallListBehaviours(*window);
        if (beforeLoad)
            beforeLoad(*window);
        window->LoadAndShow();
        return *window;
    }
};

inline QTreeWidgetItem *addRow(QTreeWidget *list, const QStringList &cells)
{
    auto *row = new QTreeWidgetItem(cells);
    list->addTopLevelItem(row);
    return row;
}
