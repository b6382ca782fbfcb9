#include "CommandIds.h"
#include "IconTables.h"
#include "ListSort.h"
#include "MainWindow.h"
#include "ReportList.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "alarms/AlarmRules.h"
#include "config/SettingsRecord.h"
#include "link/PhonePorts.h"
#include "platform/Clock.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {

const char16_t *const tabCaptions[] = {u"&Telefonní seznam", u"S&MS Seznam", u"Seznam &volání",
                                       u"Seznam &alarmů"};

} // namespace

void MainWindow::EndTypeAheadSearch()
{
    if (!m_searchBox->isHidden()) {
        m_searchBox->hide();
        m_searchBox->clear();
        m_mainStatusBar->setPanelText(1, QString());
    }
}

void MainWindow::PrepareFileMenu()
{
    EndTypeAheadSearch();
}

bool MainWindow::isBusy() const
{
    return !m_toolbar->isEnabled();
}

void MainWindow::EnableMainControls(bool enabled)
{
    m_toolbar->setEnabled(enabled);
    for (QMenu *menu : std::as_const(m_topMenus))
        menu->menuAction()->setEnabled(enabled);
}

void MainWindow::FocusActiveList()
{
    ReportList *list = ListOfPage(CurrentPage());
    if (!list || !isVisible() || isMinimized() || !isEnabled() || !list->isEnabled())
        return;
    list->setFocus(Qt::OtherFocusReason);
}

QString MainWindow::fileNameForPanel(int page) const
{
    const QString *path = FilePathOfPage(page);
    if (!path || path->isEmpty())
        return QStringLiteral("bez názvu");
    // Only the file's name, without its folder (either kind of separator).
    const qsizetype cut = std::max(path->lastIndexOf(u'\\'), path->lastIndexOf(u'/'));
    return path->mid(cut + 1).toLower();
}

void MainWindow::UpdateTabCaption(int page)
{
    if (page < 0 || page > 3)
        return;
    if (page == CurrentPage())
        m_mainStatusBar->setPanelText(3, fileNameForPanel(page));
    if (page == 2)
        return;
    QString caption = QString::fromUtf16(tabCaptions[page]);
    if (*ModifiedFlagOfPage(page)) {
        const bool autoSave = page == 0   ? Configuration.AutoSaveTel
                              : page == 1 ? Configuration.AutoSaveSMS
                                          : Configuration.AutoSaveAlm;
        caption += autoSave ? QStringLiteral(" °") : QStringLiteral(" *");
    }
    m_tabs->setTabText(page, caption);
}

void MainWindow::UpdateToolbarForTab()
{
    const int page = CurrentPage();
    auto visible = [this](QStringView key, bool on) {
        if (QAction *button = ToolbarButton(key))
            button->setVisible(on);
    };
    auto enabled = [this](QStringView key, bool on) { setKeyEnabled(key, on); };
    visible(CommandKey::New, page == 0 || page == 2);
    visible(CommandKey::SMSNew, page == 1);
    visible(CommandKey::AlarmNew, page == 3);
    visible(CommandKey::SMSReplay, page == 1);
    visible(CommandKey::Edit, page == 0 || page == 2);
    visible(CommandKey::AlarmEdit, page == 3);
    enabled(CommandKey::SMSPreview, page == 1);
    enabled(CommandKey::New, page == 0);
    enabled(CommandKey::SMSReplay, m_smsList->rowCount() > 0);
    enabled(CommandKey::Edit, page == 0 && m_phoneBookList->rowCount() > 0);
    if (QTreeWidgetItem *alarm = m_alarmList->selectedRow())
        enabled(CommandKey::AlarmEdit, SmallIcon(alarm) > 0);
    ReportList *list = ListOfPage(page);
    const bool hasRows = list && list->rowCount() > 0;
    enabled(CommandKey::Find, hasRows);
    enabled(CommandKey::Delete, hasRows);
    m_phoneBookMenu->menuAction()->setVisible(page == 0);
    m_smsMenu->menuAction()->setVisible(page == 1);
    m_callsMenu->menuAction()->setVisible(page == 2);
    m_alarmMenu->menuAction()->setVisible(page == 3);
}

int MainWindow::expireOneTimeAlarmsAndCountUsed()
{
    const AlarmExpiry expiry = ExpireOneTimeAlarms(m_alarmList, platform::clock().now());
    if (expiry.expired) {
        m_state.AlarmsModified = true;
        UpdateTabCaption(3);
    }
    return expiry.usedSlots;
}

void MainWindow::updatePrintCommand()
{
    const int page = CurrentPage();
    bool printable = false;
    if (page == 3) {
        for (int i = 0; i < m_alarmList->rowCount() && !printable; ++i)
            printable = SmallIcon(m_alarmList->row(i)) > 0;
    } else if (ReportList *list = ListOfPage(page)) {
        printable = list->rowCount() > 0;
    }
    QAction *print = menuItem(MenuItemName::mnuTisk);
    setItemEnabled(print, printable);
    setKeyEnabled(CommandKey::Print, print->isEnabled());
}

void MainWindow::RefreshForTab(int previousPage)
{
    const int page = CurrentPage();
    UpdateToolbarForTab();
    if (m_services.SelectNodeOfCurrentTab)
        m_services.SelectNodeOfCurrentTab();
    UpdateTabCaption(page);
    m_positionBar->setPanelText(1, QString());
    EndTypeAheadSearch();

    ReportList *list = ListOfPage(page);
    m_mainStatusBar->setPanelText(3, fileNameForPanel(page));
    auto itemClick = [this, page, list] {
        if (list->rowCount() > 0 && m_listHooks.ItemClick)
            m_listHooks.ItemClick(page, list->selectedRow());
    };
    switch (page) {
    case 0:
        if (m_services.RestoreSMSNumbers)
            m_services.RestoreSMSNumbers();
        if (m_services.RefreshVipMarks)
            m_services.RefreshVipMarks();
        if (previousPage == 0 && Configuration.EmptyAtTheEnd && m_listHooks.ResortEmptyLast)
            m_listHooks.ResortEmptyLast(0);
        itemClick();
        break;
    case 1:
        if (m_services.ShowSMSNames)
            m_services.ShowSMSNames();
        if (m_smsList->rowCount() > 0) {
            itemClick();
        } else {
            m_previewText->setPlainText(QString());
            m_previewHeader->setText(QString());
            m_previewLength->setText(QString());
            m_previewPicture->clear();
        }
        break;
    case 2:
        if (m_services.NumberToName) {
            for (int i = 0; i < m_callList->rowCount(); ++i) {
                QTreeWidgetItem *row = m_callList->row(i);
                if (!row->text(1).trimmed().isEmpty())
                    continue;
                const QString number = row->text(2);
                const QString reference = m_services.NumberToName(number);
                const qsizetype open = reference.lastIndexOf(u'(');
                if (reference != number && open >= 0)
                    row->setText(1, reference.left(open));
            }
        }
        itemClick();
        break;
    case 3: {
        const int used = expireOneTimeAlarmsAndCountUsed();
        setKeyEnabled(CommandKey::AlarmNew, used < m_alarmList->rowCount());
        if (m_services.ShowAlarmNames)
            m_services.ShowAlarmNames();
        if (previousPage == 0 && Configuration.AlmEmptyAtTheEnd && m_listHooks.ResortEmptyLast)
            m_listHooks.ResortEmptyLast(3);
        itemClick();
        break;
    }
    default:
        break;
    }

    updatePrintCommand();
    for (int p = 0; p < 4; ++p)
        ListOfPage(p)->setEnabled(p == page);
    m_mainStatusBar->setPanelText(3, QStringLiteral("  ") + m_mainStatusBar->panelText(3) +
                                         QStringLiteral("  "));
    UpdatePortPanel();
    m_mainStatusBar->setPanelText(1, QString());
    FocusActiveList();
}

void MainWindow::UpdatePortPanel()
{
    platform::SerialPort &port = PhonePort();
    m_mainStatusBar->setPanelPicture(7, PortIcon(port.isOpen() ? PortPicture::Open : PortPicture::Closed));
    const QString settings = port.settings();
    const double speed = settings.section(u',', 0, 0).trimmed().toDouble();
    // On this system a port number stands for a device, so the panel names the device.
    m_mainStatusBar->setPanelText(
        7,
        QStringLiteral("%1 (%2 kb/s)").arg(port.deviceName(), QLocale().toString(speed / 1000.0, 'g', 10)));
}

void MainWindow::SelectFirstListItem()
{
    const int page = CurrentPage();
    ReportList *list = ListOfPage(page);
    if (!list)
        return;
    list->clearSelection();
    if (list->rowCount() == 0)
        return;
    QTreeWidgetItem *first = list->row(0);
    list->setCurrentItem(first);
    first->setSelected(true);
    if (page == 1 || page == 2) {
        // Rows added since the last sort take their places; the selection moves with them.
        SortListByText(list, ListSortKey(list), ListSortOrder(list));
        list->scrollToItem(first);
    }
    if (page == 1 && m_listHooks.ItemClick)
        m_listHooks.ItemClick(1, first);
}

void MainWindow::PreparePhoneBookMenu()
{
    EndTypeAheadSearch();
    const bool ready = !isBusy();
    const bool rows = ready && m_phoneBookList->rowCount() > 0;
    auto set = [this](QStringView name, bool rule) { setItemEnabled(menuItem(name), rule); };
    set(MenuItemName::mnuSeznamEdit, rows);
    set(MenuItemName::mnuSeznamNew, ready);
    set(MenuItemName::mnuSeznamDelete, rows);
    set(MenuItemName::mnuSeznamFind, rows);
    set(MenuItemName::mnuSeznamReplace, rows);
    set(MenuItemName::mnuSeznamNormalized, rows);
    set(MenuItemName::mnuSeznamCopy, rows);
    set(MenuItemName::mnuSeznamMove, rows);
    set(MenuItemName::mnuSeznamInsertEmpty, ready);
    set(MenuItemName::mnuSeznamDelEmpty, rows);
    set(MenuItemName::mnuSeznamCallOnPCl, ready);
    set(MenuItemName::mnuSeznamCall, rows);
    set(MenuItemName::mnuSeznamSms, rows);
    bool freeSlot = false;
    for (int i = 0; i < m_alarmList->rowCount() && !freeSlot; ++i)
        freeSlot = SmallIcon(m_alarmList->row(i)) == 0;
    menuItem(MenuItemName::mnuSeznamNewAlarm)->setVisible(Configuration.PhoneType == 1);
    set(MenuItemName::mnuSeznamNewAlarm, rows && freeSlot);
    set(MenuItemName::mnuSeznamSelection_1, rows);
    set(MenuItemName::mnuSeznamSelection_2, rows);
    set(MenuItemName::mnuSeznamSelection_3, rows);
    set(MenuItemName::mnuSeznamSchranka_0, rows);
    set(MenuItemName::mnuSeznamSchranka_1, rows);
    set(MenuItemName::mnuSeznamSchranka_2, ready && m_clipboardList->rowCount() > 0);
    set(MenuItemName::mnuSeznamPrint, rows);
    set(MenuItemName::mnuSeznamRead, rows);
    set(MenuItemName::mnuSeznamWrite, rows);
}

void MainWindow::ToggleSMSPreview()
{
    QAction *item = menuItem(MenuItemName::mnuSMSPreview);
    item->setChecked(!item->isChecked());
    const bool shown = item->isChecked();
    ToolbarButton(CommandKey::SMSPreview)->setChecked(shown);
    m_previewPane->setVisible(shown);
    if (shown && m_smsList->rowCount() > 0 && m_listHooks.ItemClick)
        m_listHooks.ItemClick(1, m_smsList->selectedRow());
    if (m_listHooks.LayOutPanels) {
        setUpdatesEnabled(false);
        m_listHooks.LayOutPanels();
        setUpdatesEnabled(true);
    }
}

void MainWindow::ToggleNaviPanel()
{
    QAction *item = menuItem(MenuItemName::mnuNaviPanel);
    item->setChecked(!item->isChecked());
    const bool shown = item->isChecked();
    ToolbarButton(CommandKey::Navi)->setChecked(shown);
    m_naviPanel->setVisible(shown);
    m_naviMenu->menuAction()->setVisible(shown);
    if (m_listHooks.LayOutPanels) {
        setUpdatesEnabled(false);
        m_listHooks.LayOutPanels();
        setUpdatesEnabled(true);
    }
}

void MainWindow::UpdateAlarmCheckPanel()
{
    const bool due = Configuration.CheckAlarm;
    const bool before = Configuration.CheckAlarmBefore;
    m_mainStatusBar->setPanelText(4, AlarmCheckPanelText(due, before));
    m_mainStatusBar->setPanelEnabledLook(4, due || before);
}

void MainWindow::SetupTimers()
{
    const bool siemens = Configuration.PhoneType == 1;
    // The timer needs an interval it can take: 1 to 65 seconds.
    const int seconds = std::clamp(
        static_cast<int>(static_cast<qint16>(Configuration.PhoneType * Configuration.CheckCalling)), 1, 65);
    m_detectionTimer->setInterval(seconds * 1000);
    if (siemens && (Configuration.DetectCall || Configuration.DetectSMS))
        m_detectionTimer->start();
    else
        m_detectionTimer->stop();
    if (siemens && (Configuration.CheckAlarm || Configuration.CheckAlarmBefore))
        m_alarmTimer->start();
    else
        m_alarmTimer->stop();
}
