#pragma once
// The one contract through which a subsystem plugs into the main window, besides its
// commands and menu items (MainWindowHost::registerCommand / registerMenuItem): its steps
// of the bulk read, the bulk write and Delete, its parts of the window's own steps (which
// the window alone runs), what it does when a tab is shown, its own list's rules (new file,
// double click, what a row shows, the families of the tab), the guards of its keys, the
// rules that enable its keys and items and what its menus do as they open, its reaction to
// the phone-family switch and to the host's notifications, and the services of the
// program's frame (the tray, the start window) that it may use. Each
// subsystem registers its parts from its Install…(host); the host owns the table, so two
// main windows (or two tests) never share a step. What one subsystem offers another is a
// plain function of the lower folder, not an entry here.

#include "common/ListTypes.h"
#include "common/PhoneFamily.h"
#include "host/CommandIds.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The read dialog's lists besides the phone book, which the dialog reads itself.
enum class ReadStep { SMS, CallLists, Alarms };
inline constexpr int ReadStepCount = 3;

// What the running read asks of a step: the call lists ticked in the dialog ("MC", "RC"
// and "LD" are read in this order, each only when ticked).
struct ReadRun
{
    bool missedCalls = false;
    bool receivedCalls = false;
    bool dialledCalls = false;
};

// The bulk write's parts besides the phone book ("Odesli").
enum class WriteStep { Alarms };
inline constexpr int WriteStepCount = 1;

// The main window's own steps that a subsystem takes part in; the window alone runs each
// where its order of steps puts it, and a step nobody registered is passed over.
enum class MainStep {
    // Loading (and shut-down): the navigation panel's tree from its file, and back.
    LoadPanel,
    SavePanel,
    // The node icons of the navigation panel (loading, a new empty list); the node of the
    // tab just shown; the Delete key on the tree.
    RefreshNodeIcons,
    SelectNodeOfCurrentTab,
    RemoveSelectedNode,
    // The first activation and the detection tick: the SMS readers (they neither disable
    // nor enable the main controls; MainState::NewSMSCount holds the rows they added),
    // the call query (asks the phone who is calling, run inside the tick's busy state).
    FirstActivationSMSRead,
    DetectionSMSRead,
    CallQuery,
    // The alarm timer's tick, which the first activation runs once.
    AlarmTick,
    // Keys: F3 ("find next") and the closing of the phone book's modeless windows.
    FindNext,
    CloseFindDialog,
    CloseReplaceDialog,
    CloseNormalizeDialog,
    // "Načíst SMS": the read dialog run without being shown, prepared by the current tab.
    ReadFromPhoneUnseen,
};
inline constexpr int MainStepCount = int(MainStep::ReadFromPhoneUnseen) + 1;

// What a subsystem asks of the program's frame. The frame (the running window) provides
// each; a service nobody provides does nothing.
enum class HostService {
    // The tray's new-SMS icon: shown after a read that left an unread message, hidden once
    // the user has seen, marked or deleted the new messages.
    ShowNewSMSTrayIcon,
    HideNewSMSTrayIcon,
    // Hides the start-up splash (a notice shown during the first activation).
    HideStartWindow,
};
inline constexpr int HostServiceCount = int(HostService::HideStartWindow) + 1;

// What one subsystem tells the others through the host; every reaction registered for it
// runs, in the order added.
enum class HostNotification {
    // The settings dialog has applied its values and stored them.
    SettingsApplied,
    // A list no longer belongs to the file it was opened from (a read into a new list).
    ListLeftItsFile,
    // The shut-down has passed its questions and the program ends: a window that was only
    // hidden while the program ran puts its settings away.
    ProgramEnding,
};
inline constexpr int HostNotificationCount = int(HostNotification::ProgramEnding) + 1;

class QTreeWidgetItem;

// Questions the main window asks of a subsystem; false while nobody answers.
enum class MainQuery {
    // True while a tray icon can bring a hidden main window back.
    TrayIconShown,
};
inline constexpr int MainQueryCount = 1;

// Who a list save answers to: the user, who can be asked (the save command, a question
// answered Yes, an opening or a shut-down that needs the save), or nobody (a timer).
enum class ListSaveMode { Attended, Unattended };

// What a write step tells the dialog that ran it.
struct WriteStepReport
{
    // False: the phone did not answer its first command (the communication error is shown).
    bool phoneAnswered = true;
    // The summary panel 1 shows at the batch's end; empty when every row went well (a batch
    // of one row keeps that row's own text there instead).
    QString summary;
};

class SubsystemHooks
{
public:
    // Runs one step of the read; false when it was aborted or failed.
    using ReadStepRunner = std::function<bool(const ReadRun &run)>;
    using StepRunner = std::function<void()>;
    using WriteStepRunner = std::function<WriteStepReport()>;

    // Registering a step again replaces it; a null one removes it. The read dialog offers
    // a list's box only while its step is registered (a list whose reader is not part of
    // the program is never offered, and never silently skipped); the write dialog does the
    // same with its boxes.
    void registerReadStep(ReadStep step, ReadStepRunner runner);
    bool hasReadStep(ReadStep step) const;
    // False when no step is registered.
    bool runReadStep(ReadStep step, const ReadRun &run) const;

    void registerWriteStep(WriteStep step, WriteStepRunner runner);
    // Empty when none is registered.
    WriteStepRunner writeStep(WriteStep step) const;

    // The toolbar key "Delete" runs the step of the active tab's list; a list without one
    // does nothing.
    void registerDeleteStep(ListKind kind, StepRunner runner);
    bool hasDeleteStep(ListKind kind) const;
    void runDeleteStep(ListKind kind) const;

    // The window's own steps; registering again replaces, a null one removes.
    void registerStep(MainStep step, StepRunner runner);
    bool hasStep(MainStep step) const;
    // False when nobody registered the step.
    bool runStep(MainStep step) const;

    // The frame's services; providing again replaces, a null one removes.
    void provideService(HostService service, StepRunner provider);
    bool hasService(HostService service) const;
    // False when nobody provides the service.
    bool useService(HostService service) const;

    void addNotificationReaction(HostNotification notification, StepRunner reaction);
    bool hasNotificationReaction(HostNotification notification) const;
    void notify(HostNotification notification) const;

    using Query = std::function<bool()>;
    void registerQuery(MainQuery query, Query answer);
    bool hasQuery(MainQuery query) const;
    bool ask(MainQuery query) const;

    // Run when the tab of the list is shown, in the order they were added, where the
    // window's tab refresh has its part for that list.
    void addTabShownStep(ListKind kind, StepRunner runner);
    void runTabShownSteps(ListKind kind) const;

    // The rule that enables a key or a menu item, asked where the main window's view
    // refresh or the item's menu decides it. No value leaves the window's own rule.
    using EnableRule = std::function<std::optional<bool>()>;
    void registerEnableRule(Command command, EnableRule rule);
    void registerEnableRule(MenuItem item, EnableRule rule);
    std::optional<bool> enableRuleOf(Command command) const;
    std::optional<bool> enableRuleOf(MenuItem item) const;

    // The phone-family switch (MainWindowHost::applyPhoneType): each subsystem's reaction
    // shows or hides its own keys and items, after the main window's own part, in the order
    // added. A reaction with an owner (a window that brings its family-dependent controls
    // into line) stops when the owner is gone.
    void addPhoneFamilyReaction(StepRunner reaction, QObject *owner = nullptr);
    void runPhoneFamilyReactions();

    // The list files: opening a file into the list of that kind (showDialog asks for the
    // name first) and saving the list (asking for a name when askName or the path is
    // empty; false when nothing was saved: a cancelled dialog, a failed write, a No).
    // An unattended save (a timer's, nobody at hand) asks nothing: what would need a
    // question is not saved, and status panel 1 says why.
    using ListFileOpener = std::function<void(ListKind kind, const QString &fileName, bool showDialog)>;
    using ListFileSaver =
        std::function<bool(ListKind kind, const QString &path, bool askName, ListSaveMode mode)>;
    void registerListFileOpener(ListFileOpener opener);
    void registerListFileSaver(ListFileSaver saver);
    bool hasListFileOpener() const { return static_cast<bool>(m_opener); }
    bool hasListFileSaver() const { return static_cast<bool>(m_saver); }
    // Does nothing / gives false without one.
    void openListFile(ListKind kind, const QString &fileName, bool showDialog) const;
    bool saveListFile(ListKind kind, const QString &path, bool askName,
                      ListSaveMode mode = ListSaveMode::Attended) const;

    // ---- a list kind's own rules, registered by the subsystem of that list -----------------
    // Registering again replaces, a null one removes.

    // "Nový ..." on the list's tab, after the window asked to save its changes: empties the
    // list; false when the user kept it. Without one the rows go and the list is untitled
    // and unchanged.
    using NewFileRule = std::function<bool()>;
    void registerNewFileRule(ListKind kind, NewFileRule rule);
    bool hasNewFileRule(ListKind kind) const;
    bool runNewFileRule(ListKind kind) const;
    // A double click, or Enter with the find window closed, in the list (never while busy).
    void registerDoubleClick(ListKind kind, StepRunner step);
    bool hasDoubleClick(ListKind kind) const;
    void runDoubleClick(ListKind kind) const;
    // What the row shows besides the position display (the SMS preview): run by the list's
    // item step for the row clicked or gone to; row is nullptr for an emptied list.
    using RowStep = std::function<void(QTreeWidgetItem *row)>;
    void registerRowShown(ListKind kind, RowStep step);
    void runRowShown(ListKind kind, QTreeWidgetItem *row) const;
    // The default item of the pop-up menu the list opens; none without a rule.
    using ItemChoice = std::function<std::optional<MenuItem>()>;
    void registerPopupDefault(ListKind kind, ItemChoice choice);
    std::optional<MenuItem> popupDefaultOf(ListKind kind) const;
    // The phone families whose window has the list's tab; every family without a rule.
    using FamilyRule = std::function<bool(PhoneFamily family)>;
    void registerTabFamilies(ListKind kind, FamilyRule rule);
    bool tabShownFor(ListKind kind, PhoneFamily family) const;
    // The list's selected row holds a number to dial or send to (the keys Ctrl+F7 and
    // Ctrl+F8); false without a rule.
    void registerSelectedRowHasNumber(ListKind kind, Query query);
    bool selectedRowHasNumber(ListKind kind) const;

    // An enable rule that always decides.
    void registerEnableCondition(MenuItem item, Query allowed);

    // ---- a key's command: what the dispatcher asks before running it ----------------------
    // The guard: false leaves the key doing nothing (no row to work on). It may mark what the
    // command is about to open (the find window's flag). No guard: the command runs.
    void registerCommandGuard(Command command, Query guard);
    bool commandMayRun(Command command) const;
    // The command's window keeps the main toolbar and the top menus disabled while it is open.
    void registerHoldsMainControls(Command command);
    bool holdsMainControls(Command command) const;

    // ---- top menus: what a menu does as it opens, before its items' enable rules ----------
    // Captions, check marks, a question to the phone; run in the order added.
    void addMenuOpening(TopMenu menu, StepRunner handler);
    bool hasMenuOpening(TopMenu menu) const;
    void runMenuOpenings(TopMenu menu) const;

    // ---- status panels: a double click on panel 1..7 ----------------------------------------
    using PanelStep = std::function<void(int panel)>;
    void registerStatusPanelDoubleClick(PanelStep step);
    void runStatusPanelDoubleClick(int panel) const;

private:
    struct ListKindRules
    {
        NewFileRule newFile;
        StepRunner doubleClick;
        RowStep rowShown;
        ItemChoice popupDefault;
        FamilyRule tabFamilies;
        Query selectedRowHasNumber;
    };
    std::array<ListKindRules, ListKindCount> m_listKindRules;
    std::array<Query, CommandCount> m_commandGuards;
    std::array<bool, CommandCount> m_holdsMainControls{};
    std::array<QList<StepRunner>, TopMenuCount> m_menuOpenings;
    PanelStep m_panelDoubleClick;

    std::array<ReadStepRunner, ReadStepCount> m_readSteps;
    std::array<WriteStepRunner, WriteStepCount> m_writeSteps;
    std::array<StepRunner, ListKindCount> m_deleteSteps;
    std::array<StepRunner, MainStepCount> m_steps;
    std::array<StepRunner, HostServiceCount> m_services;
    std::array<QList<StepRunner>, HostNotificationCount> m_notificationReactions;
    std::array<Query, MainQueryCount> m_queries;
    std::array<QList<StepRunner>, ListKindCount> m_tabShownSteps;
    std::array<EnableRule, CommandCount> m_commandRules;
    std::array<EnableRule, MenuItemCount> m_menuItemRules;
    struct PhoneFamilyReaction
    {
        StepRunner run;
        bool owned = false;
        QPointer<QObject> owner;
    };
    QList<PhoneFamilyReaction> m_phoneFamilyReactions;
    ListFileOpener m_opener;
    ListFileSaver m_saver;
};
