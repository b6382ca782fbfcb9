// The main window's part of the phone-family switch: brings the window into line with
// Configuration.PhoneType. Asks nothing, talks to no phone, changes no setting and never
// the current tab beyond leaving a tab the family does not have.

#include "MainWindow.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "host/CommandIds.h"
#include "lists/IconTables.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

void MainWindow::ApplyPhoneTypeToMainWindow()
{
    const bool siemens = HasCallAndAlarmTabs(Configuration.PhoneType);
    auto show = [this](MenuItem name, bool visible) {
        if (QAction *item = menuItem(name))
            item->setVisible(visible);
    };
    // Sub-menus and separators, by their objectNames.
    auto showEntry = [this](QStringView name, bool visible) {
        if (QAction *entry = actionNamed(name))
            entry->setVisible(visible);
    };
    show(MenuItem::SMSDialOnPhone, siemens);
    // A kind that is disabled cannot stay current; the phone book takes its place, as the
    // settings dialog does when it applies Sagem on those pages.
    if (!hooks().tabShownFor(currentList(), Configuration.PhoneType))
        m_tabs->setCurrentIndex(0);
    for (const ListKind kind : AllListKinds)
        m_tabs->setTabEnabled(int(indexOf(kind)), hooks().tabShownFor(kind, Configuration.PhoneType));
    show(MenuItem::PhoneSyncTime, siemens);
    show(MenuItem::FileQuickConfig, siemens);
    showEntry(u"mnuTelefonZvoneniMain", siemens);
    show(MenuItem::PhoneWhoIsCalling, siemens);
    showEntry(u"mnuTelefonSMSStatusMain", siemens);
    show(MenuItem::SMSReadNew, siemens);
    show(MenuItem::PhoneLockKeys, siemens);
    show(MenuItem::FileSynchronize, siemens);
    showEntry(u"sepSMS14", siemens);
    showEntry(u"sep99", siemens);
    m_mainStatusBar->setPanelEnabledLook(6, Configuration.DetectSMS);
    UpdateAlarmCheckPanel();
    m_mainStatusBar->setPanelEnabledLook(5, Configuration.DetectCall);
    for (int panel = 4; panel <= 6; ++panel)
        m_mainStatusBar->setPanelVisible(panel, siemens);
    ToolbarButton(Command::QuickConfig)->setVisible(siemens);
    ToolbarButton(Command::Synchronize)->setVisible(siemens);
    ToolbarButtonAt(12)->setVisible(siemens);
}
