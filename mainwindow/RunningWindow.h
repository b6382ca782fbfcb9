#pragma once
// The main window while the program runs beside the phone: its first activation (probe,
// SMS read on start, each timer's tick once, the tray icon), the detection tick of the
// detection timer, the switches on status panels 5 to 7, the two tray icons and the
// shut-down. It works on the window, its timers, status panels and "Telefon" menu through
// MainWindowHost, as a subsystem does, and watches the window's events itself.

#include "link/StatusSink.h"
#include "platform/Tray.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class MainWindowHost;
class QMenu;
class QTimer;
class QWidget;

class RunningWindow : public QObject, public StatusSink
{
    Q_OBJECT
public:
    explicit RunningWindow(MainWindowHost &host);
    ~RunningWindow() override;

    // The first activation: does its work once, while FirstActivation is set.
    void FirstActivation();
    // One tick of the detection timer.
    void DetectionTick();
    // A double click on panel 5 (call detection), 6 (SMS detection) or 7 (port kept open).
    void PanelDoubleClick(int panel);

    // The program's icon and the new-SMS icon.
    platform::TrayIcon &programIcon() { return m_programIcon; }
    platform::TrayIcon &newSMSIcon() { return m_newSMSIcon; }
    // The left click on the program's icon: the window named by ActiveWindowId comes
    // forward, a hidden main window comes back.
    void RestoreWindow();
    // The right click: the opening query of "Telefon", then that menu as the tray menu.
    void ShowTrayMenu();
    // The double click on the new-SMS icon: the window back on the SMS tab.
    void ShowNewSMS();

    // The shut-down's first half: false when the user keeps the program running.
    bool QueryShutdown();
    // Its second half: the SMS basket emptied when configured, the tray icons removed.
    void FinishShutdown();

    // How the tray menu pops up (a test replaces it); default: at the mouse, until closed.
    std::function<void(QMenu *menu)> popUpMenu;
    // Ends the program once the shut-down has run; default: the application quits.
    std::function<void()> endProgram;

    // StatusSink: forwards to the window's own sink and swaps the tray picture while an
    // exchange runs.
    void setPortPicture(PortPicture picture) override;
    void setStatusText(const QString &text) override;
    void setTrayBusy(bool busy) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readSMSAfterProbe();
    void afterNewSMS();
    void swapTrayMenuItems(bool tray);
    bool windowHidden() const;
    void closeWhenExchangeEnds();
    // The window's own "Window" keys and the lists' column widths (with the settings at exit).
    void saveWindowKeys();

    // What it drives of the main window, as the host gives it.
    struct Parts
    {
        QWidget *window = nullptr;        // the main window
        QTimer *detectionTimer = nullptr; // Timer1
        QTimer *alarmTimer = nullptr;     // Timer2 (its tick is the alarms')
        QMenu *phoneMenu = nullptr;       // "Telefon", which is also the tray menu
    };

    MainWindowHost &m_host;
    Parts m_parts;
    StatusSink *m_windowSink = nullptr;
    platform::TrayIcon m_programIcon;
    platform::TrayIcon m_newSMSIcon;
    bool m_trayMenuOpen = false;
    bool m_activating = false;
    bool m_shutDownDone = false;
    bool m_closePending = false;
};

// Empties the SMS basket to the header line of the SMS list file in one atomic write;
// false (and the file as it was) when it cannot be written.
bool EmptySMSBasket(const QString &path, const QStringList &columnTitles, QString *error);
