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

// The kind's numeric value doubles as the tab index, so the order of ListKind and the order of the
// tabs must change together.
void MainWindow::showList(ListKind kind)
{
    m_tabs->setCurrentIndex(static_cast<int>(kind));
}

void MainWindow::listChanged(ListKind kind, ListRefresh refresh)
{
    // A kind that keeps no modified flag yields null here; its caption and view are still brought
    // up to date.
    if (bool *flag = m_state.modifiedFlag(kind))
        *flag = true;
    updateTabCaption(kind);
    // CaptionOnly ends here, so neither the view nor the SMS preview is touched.
    if (refresh == ListRefresh::CaptionOnly)
        return;
    refreshView();
    // The SMS row shown follows its change at once (the preview).
    if (kind == ListKind::SMS && m_smsList->rowCount() > 0)
        RunItemStep(ListKind::SMS, m_smsList->selectedRow());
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

void MainWindow::setStatusPanelText(MainPanel panel, const QString &text)
{
    m_mainStatusBar->setPanelText(int(panel), text);
}

QString MainWindow::statusPanelText(MainPanel panel) const
{
    return m_mainStatusBar->panelText(int(panel));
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

// Matches by object name, so renaming a menu object makes the lookup return null.
QMenu *MainWindow::topMenu(TopMenu menu) const
{
    const QStringView name = objectNameOf(menu);
    for (QMenu *top : m_topMenus) {
        if (top->objectName() == name)
            return top;
    }
    return nullptr;
}

QTreeWidgetItem *MainWindow::shownRow(ListKind kind) const
{
    // The persistent index moves with its row: if row 5 is shown and row 2 is removed, it gives 4.
    // Once the shown row itself is removed the index turns invalid and the result is null.
    const QPersistentModelIndex &shown = m_shownRows.at(indexOf(kind));
    ReportList *list = this->list(kind);
    return shown.isValid() && list ? list->row(shown.row()) : nullptr;
}

void MainWindow::setStatusPanelEnabledLook(int panel, bool enabled)
{
    m_mainStatusBar->setPanelEnabledLook(panel, enabled);
}

// Changes visibility only; whether the button is enabled stays with refreshCommandAvailability and
// setKeyEnabled. A command without a button is ignored.
void MainWindow::setCommandKeyVisible(Command command, bool visible)
{
    if (QAction *button = ToolbarButton(command))
        button->setVisible(visible);
}

// Finds the sub-menu through the entry's QObject parent, so an entry must be parented to the menu
// that holds it. The result is null for an unknown entry or one sitting directly in a top menu.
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
    // Runs last, so the changes of both steps above are already in place.
    AlignFamilySeparators();
}

void MainWindow::showNormalWindow()
{
    // Also brings back a window that LayOutPanels hid on minimising; a maximised window returns to
    // its normal size.
    showNormal();
}
