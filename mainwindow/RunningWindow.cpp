#include "RunningWindow.h"

#include "StartWindow.h"
#include "alarms/AlarmRules.h"
#include "config/SaveAllSettings.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "host/SecondaryWindows.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/Shell.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

void bringForward(QWidget *w)
{
    if (!w)
        return;
    w->raise();
    w->activateWindow();
    w->setFocus();
}

Qt::WindowState windowStateOf(int stored)
{
    return stored == 2 ? Qt::WindowMaximized : stored == 1 ? Qt::WindowMinimized : Qt::WindowNoState;
}

struct ListToSave
{
    ListKind kind;
    bool SettingsRecord::*autoSave;
    const char16_t *question;
};

// The order in which the exit handles the lists; the call list has nothing to lose.
const ListToSave ListsToSave[] = {
    {ListKind::PhoneBook, &SettingsRecord::AutoSaveTel, u"Údaje v telefonním seznamu byly změněny !"},
    {ListKind::Alarms, &SettingsRecord::AutoSaveAlm, u"Údaje v seznamu alarmů byly změněny !"},
    {ListKind::SMS, &SettingsRecord::AutoSaveSMS, u"Údaje v seznamu SMS byly změněny !"},
};

} // namespace

bool EmptySMSBasket(const QString &path, const QStringList &columnTitles, QString *error)
{
    QString header;
    for (const QString &title : columnTitles)
        header += title.trimmed() + u';';
    header += u"\r\n"_s;
    // Written aside and put in place at once: a failure leaves the basket as it was.
    const platform::FileResult written = platform::WriteTextFileAtomically(path, header);
    if (!written.ok() && error)
        *error = written.errorString;
    return written.ok();
}

RunningWindow::RunningWindow(MainWindowHost &host)
    : QObject(host.dialogParent()),
      m_host(host), m_parts{host.dialogParent(), host.timer(MainTimer::Detection),
                            host.timer(MainTimer::Alarm), host.topMenu(TopMenu::Phone)}
{
    setObjectName(u"RunningWindow"_s);
    m_programIcon.setObjectName(u"TrayArea1"_s);
    m_programIcon.setIcon(MainIcon(22));
    m_programIcon.setToolTip(u" Telkavo "_s);
    m_newSMSIcon.setObjectName(u"TrayArea2"_s);
    m_newSMSIcon.setIcon(RowIcon(14));
    m_newSMSIcon.setToolTip(u" Načteny nové SMS !!! "_s);
    connect(&m_programIcon, &platform::TrayIcon::leftClicked, this, &RunningWindow::RestoreWindow);
    connect(&m_programIcon, &platform::TrayIcon::rightClicked, this, &RunningWindow::ShowTrayMenu);
    connect(&m_newSMSIcon, &platform::TrayIcon::doubleClicked, this, &RunningWindow::ShowNewSMS);

    popUpMenu = [](QMenu *menu) { menu->exec(QCursor::pos()); };
    endProgram = [] { QCoreApplication::quit(); };

    SubsystemHooks &hooks = m_host.hooks();
    // A minimised window hides itself only where an icon can bring it back.
    if (platform::TrayAvailable())
        hooks.registerQuery(MainQuery::TrayIconShown, [] { return platform::TrayAvailable(); });
    hooks.provideService(HostService::HideNewSMSTrayIcon, [this] { m_newSMSIcon.setVisible(false); });
    hooks.provideService(HostService::ShowNewSMSTrayIcon, [this] { m_newSMSIcon.setVisible(true); });

    m_host.registerMenuItem(MenuItem::PhoneRestoreWindow, [this] { RestoreWindow(); });
    m_host.registerMenuItem(MenuItem::PhoneExitProgram, [this] {
        if (m_parts.window)
            m_parts.window->close();
    });
    // Choosing it only closes the menu.
    m_host.registerMenuItem(MenuItem::PhoneCloseMenu, [] {});

    hooks.provideService(HostService::HideStartWindow, [] { HideStartWindow(); });

    if (m_parts.detectionTimer)
        connect(m_parts.detectionTimer, &QTimer::timeout, this, &RunningWindow::DetectionTick);
    if (m_parts.alarmTimer) {
        connect(m_parts.alarmTimer, &QTimer::timeout, this,
                [this] { m_host.hooks().runStep(MainStep::AlarmTick); });
    }
    hooks.registerStatusPanelDoubleClick([this](int panel) {
        if (panel >= 4 && panel <= 7)
            PanelDoubleClick(panel);
    });
    if (m_parts.window)
        m_parts.window->installEventFilter(this);
    // Logging off runs the same steps as closing the window, its questions included.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            if (m_shutDownDone)
                return;
            manager.allowsInteraction();
            if (ExchangeInProgress() || m_host.isBusy() || !QueryShutdown()) {
                manager.cancel();
                return;
            }
            FinishShutdown();
            m_shutDownDone = true;
        });
    }

    m_windowSink = &statusSink();
    setStatusSink(this);
}

RunningWindow::~RunningWindow()
{
    if (&statusSink() == this)
        setStatusSink(m_windowSink == this ? nullptr : m_windowSink);
}

void RunningWindow::setPortPicture(PortPicture picture)
{
    if (m_windowSink)
        m_windowSink->setPortPicture(picture);
}

void RunningWindow::setStatusText(const QString &text)
{
    if (m_windowSink)
        m_windowSink->setStatusText(text);
}

void RunningWindow::setTrayBusy(bool busy)
{
    m_programIcon.setIcon(MainIcon(busy ? 29 : 22));
    if (m_windowSink)
        m_windowSink->setTrayBusy(busy);
}

bool RunningWindow::windowHidden() const
{
    return m_parts.window && (!m_parts.window->isVisible() || m_parts.window->isMinimized());
}

// ---- first activation ------------------------------------------------------------------------

void RunningWindow::FirstActivation()
{
    MainState &state = m_host.state();
    // Its probe processes events, which bring more activations: they find it running.
    if (!state.FirstActivation || m_activating)
        return;
    m_activating = true;
    m_host.reapplyListOrder(ListKind::PhoneBook);
    m_host.reapplyListOrder(ListKind::Alarms);
    // No input while the phone is probed; the detection tick waits as well.
    if (m_parts.window)
        m_parts.window->setEnabled(false);
    const SettingsRecord &c = Configuration;
    if (c.DetectSMS || (c.SMSOnStartup && c.ReadSMSOnStartup)) {
        if (c.ReadSMSOnStartup)
            m_host.showList(ListKind::SMS);
        m_host.setStatusPanelText(MainPanel::Message, u"Inicializace portu, moment ... "_s);
        PhoneReply reply;
        ClearAbortRequest();
        for (int n = 1; n <= 10; ++n) {
            m_host.setStatusPanelText(MainPanel::Message, u"Inicializace komunikace, moment ...   (zbývá "_s +
                                                              QString::number(11 - n) + u" pokusů)"_s);
            reply = SendATCommand(u"AT"_s);
            // A port the user gave up on in its error box is not asked nine times more.
            if (reply.isOk() || AbortRequested())
                break;
        }
        m_host.setStatusPanelText(MainPanel::Message, QString());
        // With SMS detection on, the detection tick below reads them.
        if (!c.DetectSMS) {
            if (reply.isOk())
                readSMSAfterProbe();
            else
                ShowCommError();
        }
    }
    if (m_parts.window)
        m_parts.window->setEnabled(true);
    if (m_parts.detectionTimer && m_parts.detectionTimer->isActive())
        DetectionTick();
    if (m_parts.alarmTimer && m_parts.alarmTimer->isActive())
        m_host.hooks().runStep(MainStep::AlarmTick);
    m_host.focusActiveList();
    CloseStartWindow();
    m_programIcon.setVisible(true);
    state.FirstActivation = false;
    m_activating = false;
}

void RunningWindow::readSMSAfterProbe()
{
    if (!m_host.hooks().hasStep(MainStep::FirstActivationSMSRead))
        return;
    {
        BusyScope busy(m_host);
        m_host.hooks().runStep(MainStep::FirstActivationSMSRead);
    }
    platform::beep();
}

// ---- detection tick ----------------------------------------------------------------------------

void RunningWindow::DetectionTick()
{
    MainState &state = m_host.state();
    const SettingsRecord &c = Configuration;
    const SubsystemHooks &hooks = m_host.hooks();
    const bool mayWork = AnswersStatusQueries(c.PhoneType) && !m_host.isBusy() && !ExchangeInProgress() &&
                         (!m_parts.window || m_parts.window->isEnabled()) && !state.ComposeWindowOpen &&
                         !state.ATConsoleOpen;
    if (mayWork) {
        BusyScope busy(m_host);
        m_host.setStatusPanelText(MainPanel::Message, QString());
        const bool smsTurn = c.DetectSMS && state.SMSPollCounter == 0;
        if (c.DetectCall || smsTurn) {
            if (!SendATCommand(u"AT"_s).isOk()) {
                m_host.setStatusPanelText(MainPanel::Message,
                                          u"Chyba při detekci : telefon neodpovídá ..."_s);
            } else {
                if (c.DetectCall)
                    hooks.runStep(MainStep::CallQuery);
                if (smsTurn && hooks.hasStep(MainStep::DetectionSMSRead)) {
                    state.NewSMSCount = 0;
                    hooks.runStep(MainStep::DetectionSMSRead);
                    if (state.NewSMSCount > 0)
                        afterNewSMS();
                }
            }
        }
    }
    // The counter runs on whether the tick worked or not; a modulus below 1 is no modulus.
    state.SMSPollCounter = (state.SMSPollCounter + 1) % std::max(1, c.DetectSMSNumInt);
}

void RunningWindow::afterNewSMS()
{
    MainState &state = m_host.state();
    if (Configuration.AutoSaveReadSMS && !state.SMSFilePath.trimmed().isEmpty())
        m_host.hooks().saveListFile(ListKind::SMS, state.SMSFilePath, false, ListSaveMode::Unattended);
    if (!Configuration.NotifyNewSMS)
        return;
    if (state.FirstActivation)
        HideStartWindow();
    const QString count =
        u"Byly načteny nové SMS zprávy  ("_s + QString::number(state.NewSMSCount) + u")  !   "_s;
    const bool startsMinimised =
        state.FirstActivation && ReadSetting(Setting::MainWindowState).trimmed() == u"1";
    if (windowHidden() || startsMinimised) {
        const MsgButton answer = platform::messageBox(count + u"\n\nObnovit okno ?"_s, u"Detekce SMS"_s,
                                                      MsgButton::Ok | MsgButton::Cancel,
                                                      platform::MsgIcon::Information, MsgButton::Ok);
        if (answer == MsgButton::Ok)
            RestoreWindow();
    } else {
        platform::messageBox(count, u"Detekce SMS"_s, MsgButton::Ok, platform::MsgIcon::Information,
                             MsgButton::Ok, m_parts.window);
    }
}

// ---- status panels -----------------------------------------------------------------------------

void RunningWindow::PanelDoubleClick(int panel)
{
    SettingsRecord &c = Configuration;
    auto detectionTimerRule = [this, &c] {
        if (!m_parts.detectionTimer)
            return;
        if (c.DetectCall || c.DetectSMS)
            m_parts.detectionTimer->start();
        else
            m_parts.detectionTimer->stop();
    };
    switch (panel) {
    case 4: {
        // (due, before): off/off -> off/on -> on/off -> on/on -> off/off.
        const int step = ((c.CheckAlarm ? 2 : 0) + (c.CheckAlarmBefore ? 1 : 0) + 1) % 4;
        c.CheckAlarm = step >= 2;
        c.CheckAlarmBefore = step % 2 == 1;
        m_host.setStatusPanelText(MainPanel::AlarmChecks,
                                  AlarmCheckPanelText(c.CheckAlarm, c.CheckAlarmBefore));
        m_host.setStatusPanelEnabledLook(4, c.CheckAlarm || c.CheckAlarmBefore);
        if (m_parts.alarmTimer) {
            if (IsSiemens(c.PhoneType) && (c.CheckAlarm || c.CheckAlarmBefore))
                m_parts.alarmTimer->start();
            else
                m_parts.alarmTimer->stop();
        }
        break;
    }
    case 5:
        c.DetectCall = !c.DetectCall;
        detectionTimerRule();
        m_host.setStatusPanelEnabledLook(5, c.DetectCall);
        break;
    case 6:
        c.DetectSMS = !c.DetectSMS;
        detectionTimerRule();
        m_host.setStatusPanelEnabledLook(6, c.DetectSMS);
        break;
    case 7: {
        // The port is not touched under a waiting exchange.
        if (ExchangeInProgress())
            return;
        c.KeepPortOpen = !c.KeepPortOpen;
        platform::SerialPort &port = PhonePort();
        if (c.KeepPortOpen)
            port.open();
        else
            port.close();
        port.clearError();
        m_host.refreshView();
        break;
    }
    default:
        break;
    }
}

// ---- tray icons --------------------------------------------------------------------------------

void RunningWindow::RestoreWindow()
{
    QWidget *window = m_parts.window;
    if (!window)
        return;
    const MainState &state = m_host.state();
    if (!windowHidden()) {
        QWidget *secondary = SecondaryWindowOf(state.ActiveWindowId);
        bringForward(secondary ? secondary : window);
        return;
    }
    m_host.refreshView();
    window->setWindowState(windowStateOf(state.RestoreWindowState));
    window->show();
    if (window->isEnabled() && !state.ComposeWindowOpen) {
        bringForward(window);
        return;
    }
    // A window of the program holds the main window: it comes forward instead.
    QWidget *secondary = SecondaryWindowOf(state.ActiveWindowId);
    if (!secondary)
        return;
    if (state.ActiveWindowId == ActiveWindow::Compose)
        secondary->setWindowState(windowStateOf(ReadSetting(WindowStateKey(FramedWindow::Compose)).toInt()));
    else if (state.ActiveWindowId == ActiveWindow::PhoneInfo)
        secondary->setWindowState(Qt::WindowNoState);
    secondary->show();
    bringForward(secondary);
}

void RunningWindow::swapTrayMenuItems(bool tray)
{
    const auto separator = [this](const char16_t *name) {
        return m_parts.phoneMenu ? m_parts.phoneMenu->findChild<QAction *>(QString::fromUtf16(name))
                                 : nullptr;
    };
    for (const MenuItem name :
         {MenuItem::PhoneOperators, MenuItem::PhoneATConsole, MenuItem::PhoneTestCommunication}) {
        if (QAction *action = m_host.menuItem(name))
            action->setVisible(!tray);
    }
    if (QAction *action = separator(u"mnutelefonSep"))
        action->setVisible(!tray);
    for (const MenuItem name : {MenuItem::PhoneExitProgram, MenuItem::PhoneRestoreWindow,
                                MenuItem::PhoneCloseMenu, MenuItem::PhoneSendSMS, MenuItem::PhoneCalendar}) {
        if (QAction *action = m_host.menuItem(name))
            action->setVisible(tray);
    }
    if (QAction *action = separator(u"sepTelefonSms"))
        action->setVisible(tray);
}

void RunningWindow::ShowTrayMenu()
{
    // A second right click while the menu is open, and any during an exchange, do nothing.
    if (m_trayMenuOpen || ExchangeInProgress() || !m_parts.phoneMenu)
        return;
    m_trayMenuOpen = true;
    swapTrayMenuItems(true);
    // The compose window holds the main window by its modality, not by disabling it.
    const bool windowEnabled =
        (!m_parts.window || m_parts.window->isEnabled()) && !m_host.state().ComposeWindowOpen;
    // What needs the main window waits while another window of the program holds it.
    struct Held
    {
        QAction *action;
        bool enabled;
    };
    QList<Held> held;
    for (const MenuItem name : {MenuItem::PhoneSendSMS, MenuItem::PhoneInfo, MenuItem::PhoneCalendar}) {
        if (QAction *action = m_host.menuItem(name)) {
            held.append({action, action->isEnabled()});
            action->setEnabled(action->isEnabled() && windowEnabled);
        }
    }
    QAction *restore = m_host.menuItem(MenuItem::PhoneRestoreWindow);
    if (restore)
        restore->setEnabled(windowHidden() && windowEnabled);
    m_parts.phoneMenu->setDefaultAction(restore);
    // The menu's opening asks the phone for the check marks (the phone commands' own step).
    QPointer<QMenu> menu = m_parts.phoneMenu;
    // The menu belongs to the main window's menu bar and would be as disabled as the
    // window; popped up from the tray it stands on its own.
    QPointer<QWidget> owner = menu->parentWidget();
    const bool detached = owner && !menu->isEnabled();
    if (detached) {
        menu->setParent(nullptr, menu->windowFlags());
        menu->setEnabled(true);
    }
    popUpMenu(menu);
    if (menu && detached && owner)
        menu->setParent(owner, menu->windowFlags());
    if (menu)
        menu->setDefaultAction(nullptr);
    if (restore)
        restore->setEnabled(m_host.hasMenuItem(MenuItem::PhoneRestoreWindow));
    for (const Held &h : held)
        h.action->setEnabled(h.enabled);
    swapTrayMenuItems(false);
    m_trayMenuOpen = false;
}

void RunningWindow::ShowNewSMS()
{
    QWidget *window = m_parts.window;
    m_host.refreshView();
    m_host.showList(ListKind::SMS);
    if (!window)
        return;
    window->setWindowState(windowStateOf(m_host.state().RestoreWindowState));
    window->show();
    if (window->isEnabled()) {
        bringForward(window);
        m_host.list(ListKind::SMS)->setFocus();
    }
}

// ---- shut-down -------------------------------------------------------------------------------------

void RunningWindow::saveWindowKeys()
{
    SaveMainWindowKeys(m_host.windowKeys());
    SaveListColumnWidths(m_host);
}

bool RunningWindow::QueryShutdown()
{
    // A message being written holds the user's typing and asks about it when its window
    // closes; the program ending under it would drop it unasked. It asks first, while
    // nothing of the exit has happened yet, and its Cancel keeps the program running.
    if (QWidget *compose = SecondaryWindowOf(ActiveWindow::Compose); compose && compose->isVisible()) {
        if (!compose->close())
            return false;
    }
    MainState &state = m_host.state();
    const SubsystemHooks &hooks = m_host.hooks();
    platform::SerialPort &port = PhonePort();
    if (port.isOpen())
        port.close();
    auto putFilesAway = [&] {
        WriteSetting(Setting::LastPhoneBookFile, state.PhoneBookFilePath);
        WriteSetting(Setting::LastAlarmFile, state.AlarmFilePath);
        WriteSetting(Setting::LastSMSFile, state.SMSFilePath);
        hooks.runStep(MainStep::SavePanel);
    };
    putFilesAway();
    if (Configuration.SaveConfiguration) {
        SaveSettings();
        saveWindowKeys();
    }
    // Nothing the user did not choose to drop is lost: a list stays unless it was saved
    // or the answer was No.
    bool savedAny = false;
    for (const ListToSave &l : ListsToSave) {
        if (!m_host.isListModified(l.kind))
            continue;
        m_host.showList(l.kind);
        // Without the list files nothing could be saved: there is nothing to ask.
        if (!hooks.hasListFileSaver())
            continue;
        if (Configuration.*l.autoSave) {
            if (!hooks.saveListFile(l.kind, m_host.listFile(l.kind), false))
                return false;
            savedAny = true;
            continue;
        }
        if (!Configuration.AskSave)
            continue;
        const MsgButton answer =
            platform::messageBox(QString::fromUtf16(l.question) + u"\n\nUložit do souboru ?"_s, u"Pozor"_s,
                                 MsgButton::Yes | MsgButton::No | MsgButton::Cancel,
                                 platform::MsgIcon::Warning, MsgButton::Yes, m_parts.window);
        if (answer == MsgButton::No)
            continue;
        if (answer != MsgButton::Yes || !hooks.saveListFile(l.kind, m_host.listFile(l.kind), false))
            return false;
        savedAny = true;
    }
    // A list saved here may have been given its file in the save dialog just now.
    if (savedAny)
        putFilesAway();
    return true;
}

void RunningWindow::FinishShutdown()
{
    m_host.hooks().notify(HostNotification::ProgramEnding);
    const SettingsRecord &c = Configuration;
    const QFileInfo basket(c.PathSMSBasket);
    if (c.SMSBasket && c.SMSBasketEmpty && !c.PathSMSBasket.isEmpty() && basket.isFile()) {
        QStringList titles;
        const ReportList *sms = m_host.list(ListKind::SMS);
        for (int column = 0; column < sms->columnCount(); ++column)
            titles << sms->headerItem()->text(column);
        QString error;
        if (!EmptySMSBasket(c.PathSMSBasket, titles, &error) && !c.IgnoreFatalError)
            platform::messageBox(u"Koš SMS nebyl vyprázdněn, zůstává, jak byl.\n\nSoubor : "_s +
                                     c.PathSMSBasket + u"\n"_s + error,
                                 u"Pozor"_s, MsgButton::Ok, platform::MsgIcon::Warning, MsgButton::Ok,
                                 m_parts.window);
    }
    m_programIcon.setVisible(false);
    m_newSMSIcon.setVisible(false);
}

void RunningWindow::closeWhenExchangeEnds()
{
    if (m_closePending)
        return;
    m_closePending = true;
    auto *poll = new QTimer(this);
    poll->setInterval(50);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (ExchangeInProgress() || m_host.isBusy())
            return;
        poll->deleteLater();
        m_closePending = false;
        if (m_parts.window)
            m_parts.window->close();
    });
    poll->start();
}

bool RunningWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_parts.window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
        // Once the window is up (or starts minimised, where no activation comes), after
        // it has painted.
        if (m_host.state().FirstActivation)
            QTimer::singleShot(0, this, &RunningWindow::FirstActivation);
        break;
    case QEvent::Close: {
        if (m_shutDownDone)
            break;
        // Never under a waiting exchange: the operation is asked to stop, the window closes
        // once it has.
        if (ExchangeInProgress() || m_host.isBusy()) {
            RequestAbort();
            event->ignore();
            closeWhenExchangeEnds();
            return true;
        }
        if (!QueryShutdown()) {
            event->ignore();
            return true;
        }
        FinishShutdown();
        m_shutDownDone = true;
        if (endProgram)
            QTimer::singleShot(0, this, [this] { endProgram(); });
        break;
    }
    default:
        break;
    }
    return false;
}
