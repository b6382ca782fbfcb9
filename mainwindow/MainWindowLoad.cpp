#include "MainWindow.h"
#include "StartWindow.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "WindowGeometry.h"
#include "alarms/AlarmSlots.h"
#include "host/CommandIds.h"
#include "link/DebugLog.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "lists/ListKindTraits.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>

void MainWindow::RestoreWindowFromKeys(const MainWindowKeys &keys)
{
    const QRect stored(TwipsToPixels(keys.Left), TwipsToPixels(keys.Top), TwipsToPixels(keys.Width),
                       TwipsToPixels(keys.Height));
    const MainWindowKeys defaults;
    const QSize defaultSize(TwipsToPixels(defaults.Width), TwipsToPixels(defaults.Height));
    // Wholly on the screen the window was on; one stored on a screen that is gone comes
    // back onto the primary screen.
    const QRect frame = platform::FitFrameToAreas(stored, platform::ScreenAreas(), defaultSize);
    resize(frame.size());
    move(frame.topLeft());
}

MainWindowKeys MainWindow::windowKeys() const
{
    MainWindowKeys keys;
    // Position of the frame and size of the client area, as RestoreWindowFromKeys sets them.
    QRect normal(pos(), size());
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        const QPoint frameOffset = pos() - geometry().topLeft();
        normal = normalGeometry();
        normal.moveTopLeft(normal.topLeft() + frameOffset);
    }
    keys.Left = PixelsToTwips(normal.left());
    keys.Top = PixelsToTwips(normal.top());
    keys.Width = PixelsToTwips(normal.width());
    keys.Height = PixelsToTwips(normal.height());
    keys.State = (windowState() & Qt::WindowMinimized) ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
    keys.ResPos = NaviPanelWidth();
    keys.ResPos2 = PreviewHeight();
    keys.SMSPreview = menuItem(MenuItem::SMSPreview)->isChecked();
    return keys;
}

void MainWindow::LoadAndShow()
{
    // What the subsystems plugged in before loading counts from here on.
    refreshCommandAvailability();

    const ProgramVersion version = CurrentProgramVersion();
    setWindowTitle(MainWindowCaption(version.major, version.minor, version.revision));

    ProgramSession().setDebugLog(m_options.debug || m_options.debug0);
    if (m_options.debug0)
        EmptyDebugLog();

    m_state.LastInfoTab = 0;
    m_state.FirstActivation = true;
    m_mainStatusBar->setPanelVisible(2, false);

    // Every field, StateOfStart and PhoneType among them, before the window keys apply.
    m_state.Pin2LoadNote = LoadSettings();
    const MainWindowKeys keys = LoadMainWindowKeys();
    int windowState = Configuration.StateOfStart == 3 ? keys.State : Configuration.StateOfStart;
    if (m_options.tray)
        windowState = 1;

    // A panel never takes more than the screen has; a negative size is the default.
    const MainWindowKeys defaults;
    const QRect screenArea =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    m_naviPanel->setFixedWidth(
        TwipsToPixels(PanelSizeOrDefault(keys.ResPos, defaults.ResPos, PixelsToTwips(screenArea.width()))));
    if (m_previewResized)
        m_previewResized->setFixedHeight(TwipsToPixels(
            PanelSizeOrDefault(keys.ResPos2, defaults.ResPos2, PixelsToTwips(screenArea.height()))));

    QAction *preview = menuItem(MenuItem::SMSPreview);
    preview->setChecked(!keys.SMSPreview);
    ToggleSMSPreview();

    for (const ListKind kind : AllListKinds) {
        ReportList *columns = list(kind);
        for (int column = 0; column < columns->columnCount(); ++column) {
            const ColumnWidths table = ColumnWidthsOf(kind);
            int width = TwipsToPixels(LoadColumnWidth(table, column, columns->designWidthTwips(column)));
            // A width never stored is the design width, widened where this screen's font
            // would not show the content in it; a stored width is the user's own.
            if (!HasSetting(ColumnWidthKey(table, column)))
                width = std::max(width, columns->minimumUsefulWidth(column));
            columns->setColumnWidth(column, width);
        }
    }

    hooks().runStep(MainStep::LoadPanel);

    for (const ListKind kind : AllListKinds)
        list(kind)->setGridLines(Configuration.GridLines);

    SetupPhonePort();
    SetupModemPort();

    ApplyStartSortOrder();

    m_state.PhoneBookModified = false;
    m_state.AlarmsModified = false;
    m_state.SMSModified = false;
    m_state.PhoneBookFilePath.clear();
    m_state.SMSFilePath.clear();
    m_state.CallsFilePath.clear();
    m_state.AlarmFilePath.clear();
    m_state.SMSPollCounter = 0;

    setupTimers();
    UpdateAlarmCheckPanel();
    MakeAlarmSlots(m_alarmList);
    applyPhoneType();

    // Opening the port is a convenience here: any failure leaves it as it is, silently.
    platform::SerialPort &port = PhonePort();
    if (port.isOpen() != Configuration.KeepPortOpen) {
        if (Configuration.KeepPortOpen)
            port.open();
        else
            port.close();
        port.clearError();
    }

    if (hooks().hasListFileOpener()) {
        const QString lastAlarm = ReadSetting(Setting::LastAlarmFile);
        if (!lastAlarm.isEmpty() && hooks().tabShownFor(ListKind::Alarms, Configuration.PhoneType) &&
            Configuration.OpenLastAlarm) {
            m_tabs->setCurrentIndex(3);
            hooks().openListFile(ListKind::Alarms, lastAlarm, false);
        }
        if (Configuration.OpenReceiveSMSFile && Configuration.AppendReadSMS) {
            m_tabs->setCurrentIndex(1);
            hooks().openListFile(ListKind::SMS, Configuration.PathReadSMS, false);
        } else {
            const QString lastSMS = ReadSetting(Setting::LastSMSFile);
            if (!lastSMS.isEmpty() && Configuration.OpenLastSMS) {
                m_tabs->setCurrentIndex(1);
                hooks().openListFile(ListKind::SMS, lastSMS, false);
            }
        }
        m_tabs->setCurrentIndex(0);
        const QString lastBook = ReadSetting(Setting::LastPhoneBookFile);
        if (!lastBook.isEmpty() && Configuration.OpenLastTelBook)
            hooks().openListFile(ListKind::PhoneBook, lastBook, false);
    }
    m_tabs->setCurrentIndex(0);

    // The file named on the command line, kept exactly as given: Linux paths are case
    // sensitive and may hold blanks.
    m_state.CommandLineFile = m_options.fileArgument;
    if (!m_state.CommandLineFile.trimmed().isEmpty()) {
        const int fileTab = static_cast<int>(m_options.fileKind);
        if (m_options.fileKind != ListKind::PhoneBook) {
            // A list file of another kind goes into its own list, on its tab; on a family
            // without that tab it is not opened at all (never into the phone book).
            if (hooks().hasListFileOpener() && m_tabs->isTabEnabled(fileTab)) {
                m_tabs->setCurrentIndex(fileTab);
                hooks().openListFile(m_options.fileKind, m_state.CommandLineFile, false);
            }
        } else if (hooks().hasListFileOpener()) {
            hooks().openListFile(ListKind::PhoneBook, m_state.CommandLineFile, false);
        } else {
            // Without the list files the phone book stays empty under that file's name.
            QString name = m_state.CommandLineFile;
            if (!QFileInfo(name).fileName().contains(u'.'))
                name += QStringLiteral(".tlf");
            m_state.PhoneBookFilePath = name;
        }
    }

    hooks().runStep(MainStep::RefreshNodeIcons);

    m_tabs->setCurrentIndex(Configuration.SMSOnStartup ? 1 : 0);
    // The list of a file of another kind named on the command line stays in view.
    if (m_options.fileKind != ListKind::PhoneBook && !m_state.CommandLineFile.trimmed().isEmpty() &&
        m_tabs->isTabEnabled(static_cast<int>(m_options.fileKind)))
        m_tabs->setCurrentIndex(static_cast<int>(m_options.fileKind));
    RefreshForTab(currentList());

    if (m_phoneBookList->rowCount() > 0) {
        QTreeWidgetItem *first = m_phoneBookList->row(0);
        m_phoneBookList->setCurrentItem(first);
        first->setSelected(true);
    }

    // Applied last, once every control has its final visibility, so that no passing
    // minimum size of the layout clips the stored size.
    layout()->activate();
    RestoreWindowFromKeys(keys);
    m_state.RestoreWindowState = windowState == 2 ? 2 : 0;
    switch (windowState) {
    case 1:
        // A minimised main window leaves the task bar and lives in the notification area;
        // without a tray icon to lead back it stays on the task bar, minimised.
        if (hooks().hasQuery(MainQuery::TrayIconShown))
            setWindowState(Qt::WindowMinimized);
        else
            showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    default:
        show();
        break;
    }
}
