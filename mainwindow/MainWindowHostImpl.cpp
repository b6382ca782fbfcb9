// The main window as the subsystems see it.

#include "Form1.h"
#include "PhoneTypeSwitch.h"
#include "ReportList.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "config/SettingsRecord.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

BusyScope::BusyScope(MainWindowHost &host) : m_host(host), m_wasBusy(host.isBusy())
{
    if (!m_wasBusy)
        m_host.setBusy(true);
}

BusyScope::~BusyScope()
{
    if (!m_wasBusy)
        m_host.setBusy(false);
}

ReportList *Form1::list(ListKind kind) const
{
    return ListOfPage(static_cast<int>(kind));
}

ReportList *Form1::clipboardList() const
{
    return ListView5;
}

QString &Form1::filePath(ListKind kind)
{
    return *FilePathOfPage(static_cast<int>(kind));
}

bool *Form1::modifiedFlag(ListKind kind)
{
    return ModifiedFlagOfPage(static_cast<int>(kind));
}

ListKind Form1::currentList() const
{
    return static_cast<ListKind>(CurrentPage());
}

void Form1::showList(ListKind kind)
{
    SSTab1->setCurrentIndex(static_cast<int>(kind));
}

void Form1::setModified(ListKind kind, bool modified)
{
    if (bool *flag = modifiedFlag(kind))
        *flag = modified;
}

void Form1::updateTabCaption(ListKind kind)
{
    UpdateTabCaption(static_cast<int>(kind));
}

void Form1::listChanged(ListKind kind)
{
    setModified(kind, true);
    updateTabCaption(kind);
    refreshView();
    if (kind == ListKind::SMS && ListView2->rowCount() > 0 && listHooks.ItemClick)
        listHooks.ItemClick(1, ListView2->selectedRow());
}

void Form1::refreshView()
{
    SSTab1_Click(0);
}

void Form1::selectFirstListItem()
{
    SelectFirstListItem();
}

void Form1::focusActiveList()
{
    FocusActiveList();
}

void Form1::reapplyListOrder(ListKind kind)
{
    ReapplyListOrder(static_cast<int>(kind));
}

void Form1::setStatusPanelText(int panel, const QString &text)
{
    StatusBar1->setPanelText(panel, text);
}

QString Form1::statusPanelText(int panel) const
{
    return StatusBar1->panelText(panel);
}

void Form1::setPositionText(const QString &text)
{
    StatusBar2->setPanelText(1, text);
}

bool Form1::isBusy() const
{
    return IsBusy();
}

void Form1::setBusy(bool busy)
{
    EnableMainControls(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QWidget *Form1::dialogParent()
{
    return this;
}

void Form1::registerCommand(QStringView key, std::function<void()> handler)
{
    SetCommandHandler(key.toString(), std::move(handler));
}

void Form1::registerMenuItem(QStringView itemName, std::function<void()> handler)
{
    SetMenuHandler(itemName.toString(), std::move(handler));
}

bool Form1::hasCommand(QStringView key) const
{
    return HasCommandHandler(key.toString());
}

bool Form1::hasMenuItem(QStringView itemName) const
{
    return HasMenuHandler(itemName.toString());
}

void Form1::runCommand(QStringView key)
{
    RunCommand(key.toString());
}

QAction *Form1::menuItem(QStringView itemName) const
{
    return MenuItem(itemName.toString());
}

QMenu *Form1::topMenu(QStringView menuName) const
{
    for (QMenu *menu : m_topMenus) {
        if (menu->objectName() == menuName)
            return menu;
    }
    return nullptr;
}

// The main window is the one host that does not override these: they reach it here,
// where its class is known.
namespace {
Form1 &mainWindowOf(const MainWindowHost *host)
{
    auto *window = dynamic_cast<Form1 *>(const_cast<MainWindowHost *>(host));
    if (!window)
        qFatal("MainWindowHost: a host other than the main window must override this step");
    return *window;
}
} // namespace

void MainWindowHost::applyPhoneType()
{
    (void)mainWindowOf(this);
    ApplyPhoneType();
}

void MainWindowHost::setupTimers()
{
    mainWindowOf(this).SetupTimers();
}

void MainWindowHost::updatePortPanel()
{
    mainWindowOf(this).UpdatePortPanel();
}

MainWindowKeys MainWindowHost::windowKeys() const
{
    return mainWindowOf(this).CurrentWindowKeys();
}

void MainWindowHost::showNormalWindow()
{
    mainWindowOf(this).showNormal();
}
