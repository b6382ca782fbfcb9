#pragma once
// What a subsystem may use of the main window. Every subsystem folder has one
// Install…(MainWindowHost &) that registers its commands and menu items and fills the
// services the window's own steps call; after that it reaches the lists, the shared
// state, the status panels and the busy state only through this interface, so no
// subsystem includes the main window's class header.

#include "common/ListTypes.h"
#include "host/BusyScope.h"
#include "host/CommandIds.h"
#include "host/MainState.h"
#include "host/SubsystemHooks.h"

#include <QString>
#include <QStringView>
#include <functional>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ReportList;
struct MainWindowKeys;

// Operations of the subsystems that the main window's own steps (loading, tab switch,
// list events, keys, shut-down) call. An empty one is passed over: its subsystem is not
// part of the program yet.
struct MainWindowServices
{
    // Saves the list of that kind to path (asking for a name when askName or the path is
    // empty); false when nothing was saved (cancelled dialog, failed write).
    std::function<bool(ListKind kind, const QString &path, bool askName)> SaveListFile;
    // Opens a list file into the list of that kind; showDialog asks for the name first.
    std::function<void(ListKind kind, const QString &fileName, bool showDialog)> OpenListFile;
    // The navigation panel.
    std::function<void()> LoadPanel;
    std::function<void()> SavePanel;
    std::function<void()> RefreshNodeIcons;
    std::function<void()> SelectNodeOfCurrentTab;
    std::function<void()> RemoveSelectedNode;
    // Name references of the phone book.
    std::function<void()> RestoreSMSNumbers;
    std::function<void()> RefreshVipMarks;
    std::function<void()> ShowSMSNames;
    std::function<void()> ShowAlarmNames;
    std::function<QString(const QString &number)> NumberToName;
    std::function<QString(const QString &text)> NameToNumber;
    // The read dialog run without being shown: its preparation by the current tab, then
    // the read.
    std::function<void()> ReadFromPhoneUnseen;
    // The phone book's modeless windows.
    std::function<void()> FindNext;
    std::function<void()> CloseFindDialog;
    std::function<void()> CloseReplaceDialog;
    std::function<void()> CloseNormalizeDialog;
    // The sender's address of a message from an e-mail gateway, "" for any other.
    std::function<QString(QTreeWidgetItem *row)> EmailSender;
    // The compose window for the SMS list's current message: 0 a reply to its sender, 1 its
    // text forwarded, 2 sent again (the SMS view window's answers use it).
    std::function<void(int index)> ComposeFromSelectedSMS;
    // Tray icons.
    std::function<void()> HideNewSMSTrayIcon;
    // The new-SMS tray icon, shown after a read that left an unread message.
    std::function<void()> ShowNewSMSTrayIcon;
    // True while a tray icon can bring a hidden main window back.
    std::function<bool()> TrayIconShown;
    // The read dialog's captions and range boxes of the SIM and phone positions from
    // Configuration (after the settings dialog changed them).
    std::function<void()> ApplyReadDialogRanges;
    // The detection tick's call query: asks the phone who is calling and offers to answer
    // or reject the call (run inside the tick's busy state).
    std::function<void()> WhoIsCalling;
    // The SMS readers (they neither disable nor enable the main controls; NewSMSCount
    // holds the rows they added): every position, the positions not yet in the list, and
    // the text-mode reader of the Sagem family.
    std::function<void()> ReadAllSMS;
    std::function<void()> ReadNewSMS;
    std::function<void()> ReadAllSMSText;
    // The alarm timer's tick, which the first activation runs once.
    std::function<void()> AlarmTick;
    // Hides the start-up splash (a notice shown during the first activation).
    std::function<void()> HideStartWindow;
};

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // ---- lists and shared state ---------------------------------------------------------
    virtual ReportList *list(ListKind kind) const = 0;
    // The hidden list that keeps cut or copied phone-book rows.
    virtual ReportList *clipboardList() const = 0;
    virtual MainState &state() = 0;
    // The current file of the list ("" untitled) and its modified flag (nullptr for the
    // call list, which has none).
    virtual QString &filePath(ListKind kind) = 0;
    virtual bool *modifiedFlag(ListKind kind) = 0;
    // The list of the active tab, and a switch to the tab of a list.
    virtual ListKind currentList() const = 0;
    virtual void showList(ListKind kind) = 0;
    // After a list was changed: its modified flag, the caption mark, the view refresh
    // (which empties status panel 1) and, for the SMS list, the refresh of the row shown.
    virtual void listChanged(ListKind kind) = 0;
    // The single steps, for the batches that keep status panel 1.
    virtual void setModified(ListKind kind, bool modified) = 0;
    virtual void updateTabCaption(ListKind kind) = 0;
    // The program-wide view refresh (toolbar and menus by tab and selection).
    virtual void refreshView() = 0;
    virtual void selectFirstListItem() = 0;
    virtual void focusActiveList() = 0;
    // Re-sorts the list by its sort column in its present direction.
    virtual void reapplyListOrder(ListKind kind) = 0;

    // ---- status panels -------------------------------------------------------------------
    // Panels 1..7 of the main status bar.
    virtual void setStatusPanelText(int panel, const QString &text) = 0;
    virtual QString statusPanelText(int panel) const = 0;
    // The position display "i / n".
    virtual void setPositionText(const QString &text) = 0;

    // ---- busy state and dialogs -------------------------------------------------------------
    // The main toolbar and the top menus are disabled while a long operation runs.
    virtual bool isBusy() const = 0;
    virtual void setBusy(bool busy) = 0;
    // The window that owns the subsystems' dialogs.
    virtual QWidget *dialogParent() = 0;

    // ---- commands and menu items ---------------------------------------------------------------
    // Handlers by the typed ids of CommandIds.h. A null handler removes it again. Until an
    // id has a handler, its key or item stays greyed.
    virtual void registerCommand(Command command, std::function<void()> handler) = 0;
    virtual void registerMenuItem(MenuItem item, std::function<void()> handler) = 0;
    virtual bool hasCommand(Command command) const = 0;
    virtual bool hasMenuItem(MenuItem item) const = 0;
    // Runs a toolbar key's command as a click on it would.
    virtual void runCommand(Command command) = 0;
    // The menu item, for opening handlers and checks; the top menu of that objectName
    // ("mnuSMS" ...).
    virtual QAction *menuItem(MenuItem item) const = 0;
    virtual QMenu *topMenu(QStringView menuName) const = 0;

    // ---- navigation panel ---------------------------------------------------------------------
    // The navigation tree beside the lists ("TreeView1"), which the navigation panel fills.
    // By default the dialog parent's child of that name.
    virtual QTreeWidget *navigationTree() const = 0;

    // ---- services the window calls ----------------------------------------------------------------
    virtual MainWindowServices &services() = 0;

    // ---- the subsystems' steps, owned by the host ------------------------------------------------
    SubsystemHooks &hooks() { return m_hooks; }
    const SubsystemHooks &hooks() const { return m_hooks; }

    // ---- the window's own steps that the settings dialog runs again -----------------------------
    // The phone-family switch over the main window and every window that added its part.
    virtual void applyPhoneType() = 0;
    // The detection and alarm timers: enabled and interval from Configuration.
    virtual void setupTimers() = 0;
    // Status panel 7: the phone port's picture and its device with the speed.
    virtual void updatePortPanel() = 0;
    // The window's keys of section "Window" as they stand now (the normal geometry).
    virtual MainWindowKeys windowKeys() const = 0;
    // The window in its normal state and visible (also when minimised or in the tray).
    virtual void showNormalWindow() = 0;

private:
    SubsystemHooks m_hooks;
};
