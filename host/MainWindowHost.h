#pragma once
// What a subsystem may use of the main window. Every subsystem folder has one
// Install…(MainWindowHost &) that registers its commands and menu items and, through
// hooks(), its steps (host/SubsystemHooks.h); after that it reaches the lists, the shared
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

// How much of the window follows a change of a list.
enum class ListRefresh {
    // The modified mark, the caption mark, the view refresh (which empties status panel 1)
    // and, for the SMS list, the refresh of the row shown.
    View,
    // The modified mark and the caption mark only: for the batches that keep status panel 1
    // (their progress or result) and refresh the view themselves when they end.
    CaptionOnly,
};

class QAction;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class PhoneSession;
class ReportList;
struct MainWindowKeys;

enum class MainTimer { Detection, Alarm };

// The main status bar's panels, in their order on the bar: the message, the Esc hint of a
// long operation, the list's file name, the alarm checks, call and SMS detection, the port.
enum class MainPanel { Message = 1, EscHint, FileName, AlarmChecks, CallDetection, SMSDetection, PortState };

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // ---- lists and shared state ---------------------------------------------------------
    virtual ReportList *list(ListKind kind) const = 0;
    // The hidden list that keeps cut or copied phone-book rows.
    virtual ReportList *clipboardList() const = 0;
    virtual MainState &state() = 0;
    // The current file of the list ("" untitled), and whether the list changed since it was
    // opened or saved (never for the call list, which keeps no such mark).
    virtual QString listFile(ListKind kind) const = 0;
    virtual bool isListModified(ListKind kind) const = 0;
    // The list of the active tab, and a switch to the tab of a list.
    virtual ListKind currentList() const = 0;
    virtual void showList(ListKind kind) = 0;
    // The one way a list's state changes. After a list was changed:
    virtual void listChanged(ListKind kind, ListRefresh refresh = ListRefresh::View) = 0;
    // The list now stands as `file` holds it (it was saved there or opened from it), or,
    // with "", it is a new untitled list: no modified mark; the caption follows.
    virtual void listSavedAs(ListKind kind, const QString &file) = 0;
    // Shows the list's file and mark again in the caption and, for the active tab, in
    // status panel 3 (after the auto-save options changed the mark's form, say).
    virtual void updateTabCaption(ListKind kind) = 0;
    // The program-wide view refresh (toolbar and menus by tab and selection).
    virtual void refreshView() = 0;
    virtual void selectFirstListItem() = 0;
    virtual void focusActiveList() = 0;
    // Re-sorts the list by its sort column in its present direction.
    virtual void reapplyListOrder(ListKind kind) = 0;

    // ---- status panels -------------------------------------------------------------------
    // The panels of the main status bar.
    virtual void setStatusPanelText(MainPanel panel, const QString &text) = 0;
    virtual QString statusPanelText(MainPanel panel) const = 0;
    // The position display "i / n".
    virtual void setPositionText(const QString &text) = 0;
    // Status panel 2, the Esc hint "ESC - přerušit ": shown while a long operation that Esc
    // stops runs (AbortHintScope), hidden otherwise.
    virtual void setAbortHintShown(bool shown) = 0;
    virtual bool abortHintShown() const = 0;

    // ---- busy state and dialogs -------------------------------------------------------------
    // The main toolbar and the top menus are disabled while a long operation runs.
    virtual bool isBusy() const = 0;
    virtual void setBusy(bool busy) = 0;
    // The quick configuration's busy state: the tab control and the toolbar alone, the menus
    // stay usable (their phone commands do nothing while an exchange waits).
    virtual void setTabsAndToolbarEnabled(bool enabled) = 0;
    // The main window itself: it owns the subsystems' dialogs.
    virtual QWidget *dialogParent() = 0;

    // ---- the phone -----------------------------------------------------------------------------
    // The session the readers and writers talk to the phone through: the program's own
    // (link/PhoneSession.h) unless a host keeps another.
    virtual PhoneSession &phoneSession();

    // ---- commands and menu items ---------------------------------------------------------------
    // Handlers by the typed ids of CommandIds.h. A null handler removes it again. Until an
    // id has a handler, its key or item stays greyed.
    virtual void registerCommand(Command command, std::function<void()> handler) = 0;
    virtual void registerMenuItem(MenuItem item, std::function<void()> handler) = 0;
    virtual bool hasCommand(Command command) const = 0;
    virtual bool hasMenuItem(MenuItem item) const = 0;
    // Runs a toolbar key's command as a click on it would.
    virtual void runCommand(Command command) = 0;
    // Runs a menu item's handler; false when none is registered.
    virtual bool runMenuItem(MenuItem item) = 0;
    // The menu item, for opening handlers and checks, and the top menu.
    virtual QAction *menuItem(MenuItem item) const = 0;
    virtual QMenu *topMenu(TopMenu menu) const = 0;
    // Something runs behind the item: its own handler, or the command of the key it
    // forwards to. An enable rule enables only such an item.
    virtual bool isMenuItemWired(MenuItem item) const = 0;
    // For the phone-family switch of a subsystem's own entries: its toolbar key, and the
    // entry of the sub-menu that holds its items (nullptr for an item of a top menu). The
    // window's separators beside them follow.
    virtual void setCommandKeyVisible(Command command, bool visible) = 0;
    virtual QAction *subMenuOf(MenuItem item) const = 0;
    void setMenuItemVisible(MenuItem item, bool visible);

    // ---- navigation panel ---------------------------------------------------------------------
    // The navigation tree beside the lists ("TreeView1"), which the navigation panel fills.
    // By default the dialog parent's child of that name.
    virtual QTreeWidget *navigationTree() const = 0;

    // ---- the frame's parts a subsystem fills or drives ---------------------------------------
    // The row the list's item step last ran for, while it is still in the list; else nullptr.
    virtual QTreeWidgetItem *shownRow(ListKind kind) const = 0;
    // The SMS tab's preview slot below the list takes the pane; the window keeps the
    // height of resizedPart (the message text) as its stored preview height.
    virtual void installSMSPreviewPane(QWidget *pane, QWidget *resizedPart) = 0;
    // The detection and the alarm timer ("Timer1", "Timer2"): the window owns them and
    // sets their intervals (setupTimers); whoever acts on their ticks connects to them.
    virtual QTimer *timer(MainTimer timer) const = 0;
    // The greyed look of a status panel whose switch is off (panels 4 to 6).
    virtual void setStatusPanelEnabledLook(int panel, bool enabled) = 0;

    // ---- the subsystems' steps, owned by the host ------------------------------------------------
    SubsystemHooks &hooks() { return m_hooks; }
    const SubsystemHooks &hooks() const { return m_hooks; }

    // ---- the window's own steps that the settings dialog runs again -----------------------------
    // The phone-family switch: the main window's own part, then every subsystem's and
    // window's reaction (SubsystemHooks::addPhoneFamilyReaction).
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
