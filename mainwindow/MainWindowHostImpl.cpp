// The main window as the subsystems see it.

#include "MainWindow.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"

#include <QMenu>
#include <QTreeWidget>

QTreeWidget *MainWindow::navigationTree() const
{
    return m_naviTree;
}

ReportList *MainWindow::clipboardList() const
{
    return m_clipboardList;
}

void MainWindow::showList(ListKind kind)
{
    m_tabs->setCurrentIndex(static_cast<int>(kind));
}

void MainWindow::listChanged(ListKind kind, ListRefresh refresh)
{
    if (bool *flag = m_state.modifiedFlag(kind))
        *flag = true;
    updateTabCaption(kind);
    if (refresh == ListRefresh::CaptionOnly)
        return;
    refreshView();
    if (kind == ListKind::SMS && m_smsList->rowCount() > 0 && m_listHooks.ItemClick)
        m_listHooks.ItemClick(ListKind::SMS, m_smsList->selectedRow());
}

void MainWindow::listSavedAs(ListKind kind, const QString &file)
{
    m_state.filePath(kind) = file;
    if (bool *flag = m_state.modifiedFlag(kind))
        *flag = false;
    updateTabCaption(kind);
}

void MainWindow::refreshView()
{
    RefreshForTab(ListKind::PhoneBook);
}

void MainWindow::setStatusPanelText(int panel, const QString &text)
{
    m_mainStatusBar->setPanelText(panel, text);
}

QString MainWindow::statusPanelText(int panel) const
{
    return m_mainStatusBar->panelText(panel);
}

void MainWindow::setPositionText(const QString &text)
{
    m_positionBar->setPanelText(1, text);
}

void MainWindow::setBusy(bool busy)
{
    EnableMainControls(!busy);
    // One hourglass however often the state is switched on: switching it off brings the
    // pointer back.
    if (busy)
        m_busyCursor.emplace();
    else
        m_busyCursor.reset();
}

QWidget *MainWindow::dialogParent()
{
    return this;
}

QMenu *MainWindow::topMenu(QStringView menuName) const
{
    for (QMenu *menu : m_topMenus) {
        if (menu->objectName() == menuName)
            return menu;
    }
    return nullptr;
}

void MainWindow::setCommandKeyVisible(Command command, bool visible)
{
    if (QAction *button = ToolbarButton(command))
        button->setVisible(visible);
}

QAction *MainWindow::subMenuOf(MenuItem item) const
{
    const QAction *entry = menuItem(item);
    auto *menu = entry ? qobject_cast<QMenu *>(entry->parent()) : nullptr;
    return menu && !m_topMenus.contains(menu) ? menu->menuAction() : nullptr;
}

void MainWindow::applyPhoneType()
{
    ApplyPhoneTypeToMainWindow();
    hooks().runPhoneFamilyReactions();
    AlignFamilySeparators();
}

void MainWindow::showNormalWindow()
{
    showNormal();
}
