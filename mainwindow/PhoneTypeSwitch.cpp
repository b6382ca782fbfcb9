#include "PhoneTypeSwitch.h"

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

namespace {

struct SwitchPart
{
    QPointer<QObject> owner;
    std::function<void()> apply;
};

QList<SwitchPart> &switchParts()
{
    static QList<SwitchPart> parts;
    return parts;
}

} // namespace

void AddPhoneTypeSwitch(QObject *owner, std::function<void()> applyPart)
{
    switchParts().append({QPointer<QObject>(owner), std::move(applyPart)});
}

void ApplyPhoneType()
{
    if (MainWindow *main = MainForm())
        main->ApplyPhoneTypeToMainWindow();
    QList<SwitchPart> &parts = switchParts();
    parts.removeIf([](const SwitchPart &p) { return p.owner.isNull(); });
    // A part may register another window; run over a copy.
    const QList<SwitchPart> current = parts;
    for (const SwitchPart &p : current) {
        if (!p.owner.isNull())
            p.apply();
    }
}

void MainWindow::ApplyPhoneTypeToMainWindow()
{
    const bool siemens = HasCallAndAlarmTabs(Configuration.PhoneType);
    auto show = [this](QStringView name, bool visible) {
        if (QAction *item = menuItem(name))
            item->setVisible(visible);
    };
    show(MenuItemName::mnuSMSCall, siemens);
    // A kind that is disabled cannot stay current; the phone book takes its place, as the
    // settings dialog does when it applies Sagem on those pages.
    if (!siemens && (currentList() == ListKind::Calls || currentList() == ListKind::Alarms))
        m_tabs->setCurrentIndex(0);
    m_tabs->setTabEnabled(2, siemens);
    m_tabs->setTabEnabled(3, siemens);
    show(MenuItemName::mnuTelefonSyncTime, siemens);
    show(MenuItemName::mnuTelefonQuickConfig, siemens);
    show(u"mnuTelefonZvoneniMain", siemens);
    show(MenuItemName::mnuTelefonWhoIsCalling, siemens);
    show(u"mnuTelefonSMSStatusMain", siemens);
    show(MenuItemName::mnuSMSReadNew, siemens);
    show(MenuItemName::mnuTelefonLockKeys, siemens);
    show(MenuItemName::mnuSynchonize, siemens);
    show(u"sepSMS14", siemens);
    show(u"sep99", siemens);
    m_mainStatusBar->setPanelEnabledLook(6, Configuration.DetectSMS);
    UpdateAlarmCheckPanel();
    m_mainStatusBar->setPanelEnabledLook(5, Configuration.DetectCall);
    for (int panel = 4; panel <= 6; ++panel)
        m_mainStatusBar->setPanelVisible(panel, siemens);
    ToolbarButton(CommandKey::QuickConfig)->setVisible(siemens);
    ToolbarButton(CommandKey::Sync)->setVisible(siemens);
    ToolbarButtonAt(12)->setVisible(siemens);
}
