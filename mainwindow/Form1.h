#pragma once
// The main window: the four lists on the tabs of SSTab1, the toolbar whose keys are the
// program's command names, the menus, both status bars and the navigation-panel frame.
// Other windows and subsystems reach it through MainForm().

#include "link/StatusSink.h"
#include "mainwindow/CommandRegistry.h"
#include "mainwindow/ListSort.h"
#include "mainwindow/MainState.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/StartOptions.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>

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

class Form1 : public QMainWindow, public StatusSink, public MainWindowHost
{
    Q_OBJECT
public:
    explicit Form1(const StartOptions &options, QWidget *parent = nullptr);
    ~Form1() override;

    // The loading step: restores the window from its stored state, loads the settings,
    // prepares ports, lists and timers, handles the command line, then shows the window
    // as stored ("/tray" or a stored minimised state keep it hidden).
    void Form_Load();

    const StartOptions &startOptions() const { return m_options; }

    // Shared state of the main window (modified flags, file paths, dialog flags ...).
    MainState State;

    // ---- controls -------------------------------------------------------------------
    TabControl *SSTab1 = nullptr;
    ReportList *ListView1 = nullptr; // phone book
    ReportList *ListView2 = nullptr; // SMS
    ReportList *ListView3 = nullptr; // calls
    ReportList *ListView4 = nullptr; // alarms
    ReportList *ListView5 = nullptr; // hidden clipboard of phone-book rows
    QToolBar *Toolbar1 = nullptr;
    StatusPanelBar *StatusBar1 = nullptr; // panels 1..7
    StatusPanelBar *StatusBar2 = nullptr; // position display
    QLineEdit *Text1 = nullptr;           // type-ahead box of the phone book
    QPlainTextEdit *Text2 = nullptr;      // SMS preview: message text
    QLineEdit *Text3 = nullptr;           // SMS preview: header line
    QLineEdit *Text4 = nullptr;           // SMS preview: character count
    QLabel *Picture3 = nullptr;           // SMS preview: status picture
    QWidget *SMSPreviewPane = nullptr;    // Text3, Picture3, Text4 and Text2 together
    QFrame *Frame2 = nullptr;             // navigation-panel frame
    QLabel *Label1 = nullptr;             // "&Panel navigace"
    QLabel *Label2 = nullptr;             // close mark "X"
    QTreeWidget *TreeView1 = nullptr;     // navigation tree (filled by the navigation panel)
    QTimer *Timer1 = nullptr;             // detection timer
    QTimer *Timer2 = nullptr;             // alarm timer

    // The list, file path and modified flag of a page 0..3 (nullptr outside; the call
    // list has no modified flag).
    ReportList *ListOfPage(int page) const;
    QString *FilePathOfPage(int page);
    const QString *FilePathOfPage(int page) const;
    bool *ModifiedFlagOfPage(int page);
    int CurrentPage() const;

    // ---- menus ----------------------------------------------------------------------
    QMenu *mnuSoubor = nullptr;
    QMenu *mnuPolozky = nullptr; // "Seznam"
    QMenu *mnuTelefon = nullptr;
    QMenu *mnuVolani = nullptr;
    QMenu *mnuSMS = nullptr;
    QMenu *mnuAlarm = nullptr;
    QMenu *mnuPanel = nullptr; // "Navigace"
    QMenu *mnuHelpMain = nullptr;
    // Any menu item by its name: "mnuTisk", an indexed one as "mnuHelp(1)", separators
    // as "sep99", sub-menus by the name of their item ("mnuTelefonZvoneniMain").
    QAction *MenuItem(QStringView name) const;
    QMenu *TopMenus(int index) const; // 0..7 in the menu bar's order

    // ---- toolbar and command dispatcher ------------------------------------------------
    // The button of a key ("NewFile" ... "Help"); nullptr for any other key.
    QAction *ToolbarButton(QStringView key) const;
    // Button n (1-based) in toolbar order, the ten separators counted.
    QAction *ToolbarButtonAt(int n) const;
    int ToolbarButtonCount() const;
    // Runs the command of the button's key; a button of no command only ends a
    // type-ahead search. Returns when the command has ended (a modal window closed).
    void Toolbar1_ButtonClick(QAction *button);
    // Toolbar1_ButtonClick with the button of that key.
    void RunCommand(QStringView key);

    // Later subsystems plug their commands in here without touching the dispatcher.
    // Until a key has a handler its button and the menu items that run it stay greyed.
    using CommandHandler = std::function<void()>;
    void SetCommandHandler(QStringView key, CommandHandler handler);
    bool HasCommandHandler(QStringView key) const;
    // The same for menu items with an action of their own ("mnuUlozJako", "mnuSMSEdit",
    // "mnuSeznamSelection(1)" ...); the item is enabled once its handler is set (and
    // its menu's opening rules allow it).
    void SetMenuHandler(QStringView itemName, CommandHandler handler);
    bool HasMenuHandler(QStringView itemName) const;
    // Something runs behind the item: its own handler, or the command of the key it
    // forwards to (and the services that command needs).
    bool IsMenuItemWired(QStringView itemName) const;
    // Enables again what is built, after services were filled in (commands and menu
    // handlers do it themselves when they are set).
    void RefreshCommandAvailability() { refreshCommandAvailability(); }


    // ---- view refresh and tab state ------------------------------------------------------
    // The tab handler: raised with the previous page on every change of the page, and
    // the program-wide view refresh when called with 0.
    void SSTab1_Click(int previousPage);
    void UpdateToolbarForTab();
    void UpdateTabCaption(int page);
    // The busy state: the main toolbar and the eight top menus.
    void EnableMainControls(bool enabled);
    bool IsBusy() const; // the main toolbar is disabled
    void FocusActiveList();
    void SelectFirstListItem();
    // Opening of the menu "Seznam" (also before the phone book's context menu).
    void mnuPolozky_Click();
    // Opening of the menu "Soubor".
    void mnuSoubor_Click();
    // "Uložit jako ...": the active tab's list saved under a name the user picks.
    void mnuUlozJako_Click();
    // "Načíst SMS": the SMS list read from the phone, unless busy.
    void mnuReadSMSAll_Click();
    // Hides and empties the type-ahead box and clears status panel 1 when a search runs.
    void EndTypeAheadSearch();

    // ---- view switches -------------------------------------------------------------------
    void mnuSMSPreview_Click();
    void mnuNaviPanel_Click();

    // ---- phone-family switch (main window's part) -------------------------------------------
    void ApplyPhoneTypeToMainWindow();
    // Status panel 4: "*ALM*", " ALM*", "*ALM " or " ALM " and its enabled look.
    void UpdateAlarmCheckPanel();
    // Timer1 and Timer2 enabled and interval from Configuration.
    void SetupTimers();
    // Status panel 7: port picture and the port's device with its speed in kb/s.
    void UpdatePortPanel();

    // ---- window geometry ----------------------------------------------------------------------
    void RestoreWindowFromKeys(const MainWindowKeys &keys);
    // The window's "Window" keys as they stand now, in twips: the geometry of the normal
    // window whatever the state, the state, the panel sizes and the preview switch.
    MainWindowKeys CurrentWindowKeys() const;

    // ---- StatusSink ---------------------------------------------------------------------------
    void setPortPicture(PortPicture picture) override;
    void setStatusText(const QString &text) override;
    void setTrayBusy(bool busy) override;
    bool trayBusy() const { return m_trayBusy; }

    // ---- MainWindowHost --------------------------------------------------------------------
    ReportList *list(ListKind kind) const override;
    ReportList *clipboardList() const override;
    MainState &state() override { return State; }
    QString &filePath(ListKind kind) override;
    bool *modifiedFlag(ListKind kind) override;
    ListKind currentList() const override;
    void showList(ListKind kind) override;
    void listChanged(ListKind kind) override;
    void setModified(ListKind kind, bool modified) override;
    void updateTabCaption(ListKind kind) override;
    void refreshView() override;
    void selectFirstListItem() override;
    void focusActiveList() override;
    void reapplyListOrder(ListKind kind) override;
    void setStatusPanelText(int panel, const QString &text) override;
    QString statusPanelText(int panel) const override;
    void setPositionText(const QString &text) override;
    bool isBusy() const override;
    void setBusy(bool busy) override;
    QWidget *dialogParent() override;
    void registerCommand(QStringView key, std::function<void()> handler) override;
    void registerMenuItem(QStringView itemName, std::function<void()> handler) override;
    bool hasCommand(QStringView key) const override;
    bool hasMenuItem(QStringView itemName) const override;
    void runCommand(QStringView key) override;
    QAction *menuItem(QStringView itemName) const override;
    QMenu *topMenu(QStringView menuName) const override;
    MainWindowServices &services() override { return m_services; }

    // ---- list events, sorting and layout -----------------------------------------------------
    // Filled by setupListBehaviour(); the window's own steps call them, an empty one is
    // passed over.
    struct ListHooks
    {
        // The item handler of a page's list for that row (position display, preview ...).
        std::function<void(int page, QTreeWidgetItem *row)> ItemClick;
        // Re-sorts the list of the page (0 or 3) by its sort column and direction as text,
        // keeping the empty rows at the end.
        std::function<void(int page)> ResortEmptyLast;
        // The start order of the four lists from Configuration (nothing sorted yet).
        std::function<void()> ApplyStartSortOrder;
        // The layout step after the preview or the navigation panel was shown or hidden.
        std::function<void()> Form_Resize;
    };
    ListHooks listHooks;
    void setupListBehaviour();

    // The sort arrows of the four lists, in page order.
    std::array<cLVHeaderSortIcons, 4> ListSortIcons;
    // Column clicks (column: the clicked header section, 0-based). Other code calls them
    // to sort a list as the user's click would.
    void ListView1_ColumnClick(int column);
    void ListView2_ColumnClick(int column);
    void ListView3_ColumnClick(int column);
    void ListView4_ColumnClick(int column);
    // The column click of the page's list (0 phone book .. 3 alarms).
    void ColumnClick(int page, int column);
    // Sorts the page's list again by its sort column in its present direction.
    void ReapplyListOrder(int page);
    // Item handlers: the position display; in the phone book also the end of a type-ahead
    // search; in the SMS list the reply button and the preview pane.
    void ListView1_ItemClick(QTreeWidgetItem *row);
    void ListView2_ItemClick(QTreeWidgetItem *row);
    void ListView3_ItemClick(QTreeWidgetItem *row);
    void ListView4_ItemClick(QTreeWidgetItem *row);
    // Double click, and Enter with the find window closed, in the page's list.
    void ListDoubleClick(int page);
    // Runs a menu item as the lists and keys do: not while busy unless evenWhenBusy (for
    // the commands that never talk to the phone). False when nothing is behind it yet.
    bool RunListMenuItem(QStringView itemName, bool evenWhenBusy = false);
    // Esc (character code 27): the abort request; the phone book's open dialogs close.
    void Form_KeyPress(int keyAscii);
    // The global shortcuts on key release (key codes and shift states of ListKeys.h).
    void Form_KeyUp(int keyCode, int shift);
    // The layout step after a change of size or state or of the panels shown.
    void Form_Resize();
    // Width of the navigation panel and height of the SMS preview text, in twips.
    double NaviPanelWidth() const;
    void SetNaviPanelWidth(double twips);
    double PreviewHeight() const;
    void SetPreviewHeight(double twips);
    QSplitter *PanelSplitter = nullptr;   // navigation panel | tabs
    QSplitter *PreviewSplitter = nullptr; // SMS list / preview pane
    // Flips at every release of F9 that passes the busy test.
    bool WhoIsCallingToggle = false;
    void setupLayout();

private:
    void buildLists();
    void buildToolbar();
    void buildMenus();
    void buildStatusBars();
    void buildCentralArea();
    void buildTimers();
    QAction *addMenuItem(QMenu *menu, QStringView name, const QString &caption,
                         const QKeySequence &shortcut = {}, QStringView commandKey = {});
    QAction *addSeparator(QMenu *menu, const QString &name = {});
    QMenu *addSubMenu(QMenu *menu, const QString &name, const QString &caption);
    void runMenuItem(QAction *item);
    // Enabled as the rule says, and only when the command behind it is built.
    void setKeyEnabled(QStringView key, bool rule);
    void setItemEnabled(QAction *item, bool rule);
    bool itemIsWired(const QAction *item) const;
    void refreshCommandAvailability();
    void NewFileCommand();
    bool saveBeforeDropping(int page);
    // Turns past active one-time alarms to "Ne"; returns the number of used slots.
    int expireOneTimeAlarmsAndCountUsed();
    void updatePrintCommand();
    QString fileNameForPanel(int page) const;

    StartOptions m_options;
    QList<QAction *> m_toolbarButtons; // toolbar order, separators included
    QHash<QString, QAction *> m_buttonsByKey;
    QHash<QString, QAction *> m_menuItems;
    CommandRegistry m_registry;
    QList<QMenu *> m_topMenus;
    bool m_trayBusy = false;
    MainWindowServices m_services;
};

// The main window, nullptr before it is created and after it is gone.
Form1 *MainForm();
