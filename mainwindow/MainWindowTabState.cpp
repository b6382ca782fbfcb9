#include "MainWindow.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "alarms/AlarmRules.h"
#include "host/CommandIds.h"
#include "link/PhonePorts.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "platform/Clock.h"
#include "settings/SettingsRecord.h"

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
    // The toolbar's own switch: a window that disables the whole main window while it is
    // open (phone information, calendar) does not make the program busy.
    return !m_toolbar->isEnabledTo(this);
}

void MainWindow::EnableMainControls(bool enabled)
{
    m_toolbar->setEnabled(enabled);
    for (QMenu *menu : std::as_const(m_topMenus))
        menu->menuAction()->setEnabled(enabled);
}

void MainWindow::setTabsAndToolbarEnabled(bool enabled)
{
    m_tabs->setEnabled(enabled);
    m_toolbar->setEnabled(enabled);
}

void MainWindow::setAbortHintShown(bool shown)
{
    m_mainStatusBar->setPanelVisible(2, shown);
}

bool MainWindow::abortHintShown() const
{
    return m_mainStatusBar->isPanelVisible(2);
}

void MainWindow::focusActiveList()
{
    ReportList *list = this->list(currentList());
    if (!list || !isVisible() || isMinimized() || !isEnabled() || !list->isEnabled())
        return;
    list->setFocus(Qt::OtherFocusReason);
}

QString MainWindow::fileNameForPanel(ListKind kind) const
{
    const QString &path = m_state.filePath(kind);
    if (path.isEmpty())
        return QStringLiteral("bez názvu");
    // Only the file's name, without its folder (either kind of separator).
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1).toLower();
}

void MainWindow::updateTabCaption(ListKind kind)
{
    if (kind == currentList())
        m_mainStatusBar->setPanelText(3, fileNameForPanel(kind));
    if (kind == ListKind::Calls)
        return;
    QString caption = QString::fromUtf16(tabCaptions[indexOf(kind)]);
    if (*modifiedFlag(kind)) {
        const bool autoSave = kind == ListKind::PhoneBook ? Configuration.AutoSaveTel
                              : kind == ListKind::SMS     ? Configuration.AutoSaveSMS
                                                          : Configuration.AutoSaveAlm;
        caption += autoSave ? QStringLiteral(" °") : QStringLiteral(" *");
    }
    m_tabs->setTabText(int(indexOf(kind)), caption);
}

void MainWindow::UpdateToolbarForTab()
{
    const ListKind kind = currentList();
    auto visible = [this](Command key, bool on) {
        if (QAction *button = ToolbarButton(key))
            button->setVisible(on);
    };
    auto enabled = [this](Command key, bool on) { setKeyEnabled(key, on); };
    visible(Command::NewEntry, kind == ListKind::PhoneBook || kind == ListKind::Calls);
    visible(Command::NewSMS, kind == ListKind::SMS);
    visible(Command::NewAlarm, kind == ListKind::Alarms);
    visible(Command::ReplyToSMS, kind == ListKind::SMS);
    visible(Command::EditEntry, kind == ListKind::PhoneBook || kind == ListKind::Calls);
    visible(Command::EditAlarm, kind == ListKind::Alarms);
    enabled(Command::SMSPreview, kind == ListKind::SMS);
    // The keys of the lists' own subsystems follow their rules.
    for (const Command key :
         {Command::NewEntry, Command::ReplyToSMS, Command::EditEntry, Command::EditAlarm}) {
        if (const std::optional<bool> rule = hooks().enableRuleOf(key))
            enabled(key, *rule);
    }
    ReportList *list = this->list(kind);
    const bool hasRows = list && list->rowCount() > 0;
    enabled(Command::Find, hasRows);
    enabled(Command::Delete, hasRows);
    m_phoneBookMenu->menuAction()->setVisible(kind == ListKind::PhoneBook);
    m_smsMenu->menuAction()->setVisible(kind == ListKind::SMS);
    m_callsMenu->menuAction()->setVisible(kind == ListKind::Calls);
    m_alarmMenu->menuAction()->setVisible(kind == ListKind::Alarms);
}

void MainWindow::updatePrintCommand()
{
    const ListKind kind = currentList();
    bool printable = false;
    if (const std::optional<bool> rule = hooks().enableRuleOf(MenuItem::FilePrintAll))
        printable = *rule;
    else if (ReportList *list = this->list(kind))
        printable = list->rowCount() > 0;
    QAction *print = menuItem(MenuItem::FilePrintAll);
    setItemEnabled(print, printable);
    setKeyEnabled(Command::Print, print->isEnabled());
}

void MainWindow::RefreshForTab(ListKind previous)
{
    const ListKind kind = currentList();
    UpdateToolbarForTab();
    hooks().runStep(MainStep::SelectNodeOfCurrentTab);
    updateTabCaption(kind);
    m_positionBar->setPanelText(1, QString());
    EndTypeAheadSearch();

    ReportList *list = this->list(kind);
    m_mainStatusBar->setPanelText(3, fileNameForPanel(kind));
    auto itemClick = [this, kind, list] {
        if (list->rowCount() == 0 || !m_listHooks.ItemClick)
            return;
        // A list nobody clicked in yet has the first row as its current one, so the
        // position display shows it at once (the row is not selected by this).
        QTreeWidgetItem *row = list->selectedRow();
        if (!row) {
            row = list->row(0);
            list->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        }
        m_listHooks.ItemClick(kind, row);
    };
    switch (kind) {
    case ListKind::PhoneBook:
        hooks().runTabShownSteps(ListKind::PhoneBook);
        if (previous == ListKind::PhoneBook && Configuration.EmptyAtTheEnd && m_listHooks.ResortEmptyLast)
            m_listHooks.ResortEmptyLast(ListKind::PhoneBook);
        itemClick();
        break;
    case ListKind::SMS:
        hooks().runTabShownSteps(ListKind::SMS);
        if (m_smsList->rowCount() > 0) {
            itemClick();
        } else {
            m_previewText->setPlainText(QString());
            m_previewHeader->setText(QString());
            m_previewLength->setText(QString());
            m_previewPicture->clear();
        }
        break;
    case ListKind::Calls:
        hooks().runTabShownSteps(ListKind::Calls);
        itemClick();
        break;
    case ListKind::Alarms: {
        hooks().runTabShownSteps(ListKind::Alarms);
        if (const std::optional<bool> rule = hooks().enableRuleOf(Command::NewAlarm))
            setKeyEnabled(Command::NewAlarm, *rule);
        if (previous == ListKind::PhoneBook && Configuration.AlmEmptyAtTheEnd && m_listHooks.ResortEmptyLast)
            m_listHooks.ResortEmptyLast(ListKind::Alarms);
        itemClick();
        break;
    }
    default:
        break;
    }

    updatePrintCommand();
    for (const ListKind other : AllListKinds)
        this->list(other)->setEnabled(other == kind);
    m_mainStatusBar->setPanelText(3, QStringLiteral("  ") + m_mainStatusBar->panelText(3) +
                                         QStringLiteral("  "));
    updatePortPanel();
    m_mainStatusBar->setPanelText(1, QString());
    focusActiveList();
}

void MainWindow::updatePortPanel()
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

void MainWindow::selectFirstListItem()
{
    const ListKind kind = currentList();
    ReportList *list = this->list(kind);
    if (!list)
        return;
    list->clearSelection();
    if (list->rowCount() == 0)
        return;
    QTreeWidgetItem *first = list->row(0);
    list->setCurrentItem(first);
    first->setSelected(true);
    if (kind == ListKind::SMS || kind == ListKind::Calls) {
        // Rows added since the last sort take their places; the selection moves with them.
        SortListByText(list, ListSortKey(list), ListSortOrder(list));
        list->scrollToItem(first);
    }
    if (kind == ListKind::SMS && m_listHooks.ItemClick)
        m_listHooks.ItemClick(ListKind::SMS, first);
}

void MainWindow::PreparePhoneBookMenu()
{
    EndTypeAheadSearch();
    // The rules of its items are the phone book's and the alarms' own.
    for (QAction *action : m_phoneBookMenu->actions()) {
        if (const std::optional<MenuItem> id = menuItemOfName(action->objectName())) {
            if (const std::optional<bool> rule = hooks().enableRuleOf(*id))
                setItemEnabled(action, *rule);
        }
    }
    menuItem(MenuItem::PhoneBookNewAlarm)->setVisible(HasCallAndAlarmTabs(Configuration.PhoneType));
}

void MainWindow::ToggleSMSPreview()
{
    QAction *item = menuItem(MenuItem::SMSPreview);
    item->setChecked(!item->isChecked());
    const bool shown = item->isChecked();
    ToolbarButton(Command::SMSPreview)->setChecked(shown);
    m_previewPane->setVisible(shown);
    if (shown && m_smsList->rowCount() > 0 && m_listHooks.ItemClick)
        m_listHooks.ItemClick(ListKind::SMS, m_smsList->selectedRow());
    if (m_listHooks.LayOutPanels) {
        setUpdatesEnabled(false);
        m_listHooks.LayOutPanels();
        setUpdatesEnabled(true);
    }
}

void MainWindow::ToggleNaviPanel()
{
    QAction *item = menuItem(MenuItem::FileNavigationPanel);
    item->setChecked(!item->isChecked());
    const bool shown = item->isChecked();
    ToolbarButton(Command::NavigationPanel)->setChecked(shown);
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

void MainWindow::setupTimers()
{
    const bool siemens = AnswersStatusQueries(Configuration.PhoneType);
    // The timer needs an interval it can take: 1 to 65 seconds.
    const int seconds =
        std::clamp(static_cast<int>(static_cast<qint16>(static_cast<int>(Configuration.PhoneType) *
                                                        Configuration.CheckCalling)),
                   1, 65);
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
