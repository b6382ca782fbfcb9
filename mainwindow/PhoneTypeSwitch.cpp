// The main window's part of the phone-family switch: brings its tabs and status panels into
// line with Configuration.PhoneType (each subsystem's reaction does the same with its own
// keys and items, and the separators beside them follow). Asks nothing, talks to no phone,
// changes no setting and never the current tab beyond leaving a tab the family does not have.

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
    // A kind that is disabled cannot stay current; the phone book takes its place, as the
    // settings dialog does when it applies Sagem on those pages.
    if (!siemens && (currentList() == ListKind::Calls || currentList() == ListKind::Alarms))
        m_tabs->setCurrentIndex(0);
    m_tabs->setTabEnabled(2, siemens);
    m_tabs->setTabEnabled(3, siemens);
    m_mainStatusBar->setPanelEnabledLook(6, Configuration.DetectSMS);
    UpdateAlarmCheckPanel();
    m_mainStatusBar->setPanelEnabledLook(5, Configuration.DetectCall);
    for (int panel = 4; panel <= 6; ++panel)
        m_mainStatusBar->setPanelVisible(panel, siemens);
}

void MainWindow::AlignFamilySeparators()
{
    // Each opens a group whose entries all follow the family with its first one.
    const struct
    {
        QStringView separator;
        MenuItem firstOfGroup;
    } menuSeparators[] = {{u"sep99", MenuItem::PhoneSyncTime}, {u"sepSMS14", MenuItem::SMSReadNew}};
    for (const auto &s : menuSeparators) {
        QAction *separator = actionNamed(s.separator);
        const QAction *first = menuItem(s.firstOfGroup);
        if (separator && first)
            separator->setVisible(first->isVisible());
    }
    // The separator that closes the synchronisation key's group of one.
    ToolbarButtonAt(12)->setVisible(ToolbarButton(Command::Synchronize)->isVisible());
}
