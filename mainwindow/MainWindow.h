#pragma once
// The main window: the four lists on the tabs of m_tabs, the toolbar whose keys are the
// program's command names, the menus, both status bars and the navigation-panel frame.
// Subsystems reach it through the MainWindowHost interface it implements.

#include "host/CommandRegistry.h"
#include "host/MainState.h"
#include "host/MainWindowHost.h"
#include "link/StatusSink.h"
#include "lists/ListKinds.h"
#include "lists/ListSort.h"
#include "mainwindow/StartOptions.h"
#include "platform/WaitCursor.h"

#include <QHash>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ReportList;
class StatusPanelBar;
class TabControl;
struct MainWindowKeys;

// "Telkavo", two blanks, major "." minor in two digits, and " - ßeta" for revision 0.
QString MainWindowCaption(int major, int minor, int revision);

class MainWindow : public QMainWindow, public StatusSink, public MainWindowHost
{
    Q_OBJECT
public:
    explicit MainWindow(const StartOptions &options, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The loading step: restores the window from its stored state, loads the settings,
    // prepares ports, lists and timers, handles the command line, then shows the window
    // as stored ("/tray" or a stored minimised state keep it hidden).
    void LoadAndShow();

    // ---- StatusSink ---------------------------------------------------------------------------
    void setPortPicture(PortPicture picture) override;
    void setStatusText(const QString &text) override;
    void setTrayBusy(bool busy) override;

    // ---- MainWindowHost --------------------------------------------------------------------
    ReportList *list(ListKind kind) const override;
    ReportList *clipboardList() const override;
    MainState &state() override { return m_state; }
    QString listFile(ListKind kind) const override;
    bool isListModified(ListKind kind) const override;
    ListKind currentList() const override;
    void showList(ListKind kind) override;
    void listChanged(ListKind kind, ListRefresh refresh = ListRefresh::View) override;
    void listSavedAs(ListKind kind, const QString &file) override;
    void updateTabCaption(ListKind kind) override;
    void refreshView() override;
    void selectFirstListItem() override;
    void focusActiveList() override;
    void reapplyListOrder(ListKind kind) override;
    void setStatusPanelText(MainPanel panel, const QString &text) override;
    QString statusPanelText(MainPanel panel) const override;
    void setPositionText(const QString &text) override;
    void setAbortHintShown(bool shown) override;
    bool abortHintShown() const override;
    // The main toolbar is disabled.
    bool isBusy() const override;
    void setBusy(bool busy) override;
    void setTabsAndToolbarEnabled(bool enabled) override;
    QWidget *dialogParent() override;
    // Until a key or an item has a handler it stays greyed; an item is enabled once its
    // handler is set and its menu's opening rules allow it.
    void registerCommand(Command command, std::function<void()> handler) override;
    void registerMenuItem(MenuItem item, std::function<void()> handler) override;
    bool hasCommand(Command command) const override;
    bool hasMenuItem(MenuItem item) const override;
    // runCommand: RunToolbarButton with the button of that key.
    void runCommand(Command command) override;
    bool runMenuItem(MenuItem item) override;
    QAction *menuItem(MenuItem item) const override;
    QMenu *topMenu(TopMenu menu) const override;
    // Its own handler, or the command of the key it forwards to (and the subsystem steps
    // that command needs).
    bool isMenuItemWired(MenuItem item) const override;
    void setCommandKeyVisible(Command command, bool visible) override;
    QAction *subMenuOf(MenuItem item) const override;
    QTreeWidget *navigationTree() const override;
    void applyPhoneType() override;
    // The detection and the alarm timer enabled and their intervals from Configuration.
    void setupTimers() override;
    // Status panel 7: port picture and the port's device with its speed in kb/s.
    void updatePortPanel() override;
    // The window's "Window" keys as they stand now, in twips: the geometry of the normal
    // window whatever the state, the state, the panel sizes and the preview switch.
    MainWindowKeys windowKeys() const override;
    void showNormalWindow() override;
    QTreeWidgetItem *shownRow(ListKind kind) const override;
    // The pane goes below the SMS list, on the splitter between them.
    void installSMSPreviewPane(QWidget *pane, QWidget *resizedPart) override;
    QTimer *timer(MainTimer timer) const override;
    void setStatusPanelEnabledLook(int panel, bool enabled) override;

signals:
    // The item step of a list ran for that row (a click, a key, the view refresh, the
    // preview switched on); row may be nullptr.
    void rowClicked(ListKind kind, QTreeWidgetItem *row);

private:
    using CommandHandler = std::function<void()>;

    // The event filters of the window's keys and of the four lists.
    class KeyFilter;
    class ListEvents;

    // ---- toolbar ---------------------------------------------------------------------------
    // The button of a command's key.
    QAction *ToolbarButton(Command command) const;
    // Button n (1-based) in toolbar order, the ten separators counted.
    QAction *ToolbarButtonAt(int n) const;

    // ---- view refresh and tab state ------------------------------------------------------
    // The busy state: the main toolbar and the eight top menus.
    void EnableMainControls(bool enabled);
    // The opening of a top menu (also before a list's pop-up menu): the window's own part,
    // then what the subsystems added and the enable rules of its items.
    void PrepareTopMenu(TopMenu menu);
    // The enable rules of the toolbar keys, asked again.
    void applyCommandRules();
    // "Načíst SMS": the SMS list read from the phone, unless busy.
    void ReadAllSMS();
    // Hides and empties the type-ahead box and clears status panel 1 when a search runs.
    void EndTypeAheadSearch();
    void ToggleSMSPreview();
    void ToggleNaviPanel();

    // ---- phone family, alarm check ------------------------------------------------------------
    void ApplyPhoneTypeToMainWindow();
    // After the subsystems' family reactions: the separators that stand beside their
    // family-dependent entries alone follow those entries.
    void AlignFamilySeparators();
    // Status panel 4: "*ALM*", " ALM*", "*ALM " or " ALM " and its enabled look.
    void UpdateAlarmCheckPanel();

    // ---- window geometry ----------------------------------------------------------------------
    // Width of the navigation panel and height of the SMS preview text, in twips.
    double NaviPanelWidth() const;
    void SetNaviPanelWidth(double twips);
    double PreviewHeight() const;
    void SetPreviewHeight(double twips);

    // ---- list events and keys -----------------------------------------------------------------
    // The column click of a list (column: the clicked header section, 0-based).
    void SortByColumnClick(ListKind kind, int column);
    // The item step of a list for that row (a click, a key, the view refresh, the preview
    // switched on): the position display, what the list's subsystem shows of the row, the
    // keys' rules.
    void RunItemStep(ListKind kind, QTreeWidgetItem *row);
    // Re-sorts the phone book or the alarm list by its sort column and direction as text,
    // keeping the empty rows at the end.
    void ResortEmptyLast(ListKind kind);
    // The start order of the four lists from Configuration (nothing sorted yet).
    void ApplyStartSortOrder();
    // The layout step with updates held back, after a panel was shown or hidden.
    void LayOutPanelsQuietly();
    // The layout step after a change of size or state or of the panels shown.
    void LayOutPanels();
    // Double click, and Enter with the find window closed, in a list.
    void ListDoubleClicked(ListKind kind);
    // Runs a menu item as the lists and keys do: not while busy unless evenWhenBusy (for
    // the commands that never talk to the phone). False when nothing is behind it yet.
    bool RunListMenuItem(MenuItem item, bool evenWhenBusy = false);
    // Esc (character code 27): the abort request; the phone book's open dialogs close.
    void HandleKeyPress(int keyAscii);
    // The global shortcuts on key release (key codes and shift states of ListKeys.h).
    void HandleKeyUp(int keyCode, int shift);
    // The position display for a row of a list with rows.
    void ShowPosition(ReportList *list, QTreeWidgetItem *row);

    // Runs the command of the button's key; a button of no command only ends a
    // type-ahead search. Returns when the command has ended (a modal window closed).
    void RunToolbarButton(QAction *button);
    // The tab handler: raised with the list of the previous tab on every change of the
    // tab; refreshView() is this step with the phone book as the previous list.
    void RefreshForTab(ListKind previous);
    void UpdateToolbarForTab();
    // "Uložit jako ...": the active tab's list saved under a name the user picks.
    void SaveListAs();
    void RestoreWindowFromKeys(const MainWindowKeys &keys);

    void buildLists();
    void buildToolbar();
    void buildMenus();
    void buildStatusBars();
    void buildCentralArea();
    void buildTimers();
    void setupListBehaviour();
    void setupLayout();
    QAction *addMenuItem(QMenu *menu, MenuItem item, const QString &caption,
                         const QKeySequence &shortcut = {});
    // A menu entry by its objectName: an item, a separator ("sep99") or the item of a
    // sub-menu ("mnuTelefonZvoneniMain").
    QAction *actionNamed(QStringView name) const;
    QAction *addSeparator(QMenu *menu, const QString &name = {});
    QMenu *addSubMenu(QMenu *menu, const QString &name, const QString &caption);
    void runMenuItem(QAction *item);
    // Enabled as the rule says, and only when the command behind it is built.
    void setKeyEnabled(Command command, bool rule);
    void setItemEnabled(QAction *item, bool rule);
    bool itemIsWired(const QAction *item) const;
    void refreshCommandAvailability();
    void NewFileCommand();
    bool saveBeforeDropping(ListKind kind);
    // Turns past active one-time alarms to "Ne"; returns the number of used slots.
    void updatePrintCommand();
    QString fileNameForPanel(ListKind kind) const;

    StartOptions m_options;
    // Shared state of the main window (modified flags, file paths, dialog flags ...).
    MainState m_state;

    TabControl *m_tabs = nullptr;
    ReportList *m_phoneBookList = nullptr;
    ReportList *m_smsList = nullptr;
    ReportList *m_callList = nullptr;
    ReportList *m_alarmList = nullptr;
    ReportList *m_clipboardList = nullptr; // hidden: cut or copied phone-book rows
    QToolBar *m_toolbar = nullptr;
    StatusPanelBar *m_mainStatusBar = nullptr; // panels 1..7
    StatusPanelBar *m_positionBar = nullptr;   // position display
    QLineEdit *m_searchBox = nullptr;          // type-ahead box of the phone book
    QWidget *m_previewPane = nullptr;          // the SMS preview's slot below the SMS list
    QWidget *m_previewResized = nullptr;       // the part of it whose height is stored
    QFrame *m_naviPanel = nullptr;             // navigation-panel frame
    QLabel *m_naviTitle = nullptr;             // "&Panel navigace"
    QLabel *m_naviCloseMark = nullptr;         // close mark "X"
    QTreeWidget *m_naviTree = nullptr;         // filled by the navigation panel
    QTimer *m_detectionTimer = nullptr;
    QTimer *m_alarmTimer = nullptr;
    QSplitter *m_panelSplitter = nullptr;   // navigation panel | tabs
    QSplitter *m_previewSplitter = nullptr; // SMS list / preview pane
    QMenu *m_fileMenu = nullptr;
    QMenu *m_phoneBookMenu = nullptr; // "Seznam"
    QMenu *m_phoneMenu = nullptr;
    QMenu *m_callsMenu = nullptr;
    QMenu *m_smsMenu = nullptr;
    QMenu *m_alarmMenu = nullptr;
    QMenu *m_naviMenu = nullptr; // "Navigace"
    QMenu *m_helpMenu = nullptr;
    bool m_whoIsCallingToggle = false;

    // The row each list's item step last ran for.
    std::array<QPersistentModelIndex, ListKindCount> m_shownRows;
    // The sort arrows of the four lists, in tab order.
    std::array<HeaderSortIcons, 4> m_sortIcons;

    QList<QAction *> m_toolbarButtons; // toolbar order, separators included
    std::array<QAction *, CommandCount> m_buttonsByCommand{};
    QHash<QString, QAction *> m_menuItems;
    CommandRegistry m_registry;
    QList<QMenu *> m_topMenus;
    // The hourglass of the busy state.
    std::optional<platform::WaitCursor> m_busyCursor;
};
