/*
 * Connects the editor, search, clipboard, dialling and call-list functions to the host's commands,
 * menu items and steps. User commands mostly pass through an idle test made when they run, not
 * when they are registered. The find, replace and normalize windows sit in shared holders captured
 * by the handlers: opening a window creates it on first use, while the closing and saving steps
 * act only on one that already exists. The call menu sets its items' enabled state anew at each
 * opening.
 */
#include "InstallPhoneBookEditors.h"

#include "CallLists.h"
#include "CopyMoveDialog.h"
#include "EntryEditorOpeners.h"
#include "FindDialog.h"
#include "NormalizeDialog.h"
#include "PasteDialog.h"
#include "ReplaceDialog.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ReportList.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>

namespace {

// Two separate conditions: the host may be free while an exchange with the phone is still going
// on, and either one blocks a command.
bool idle(const MainWindowHost &host)
{
    return !host.isBusy() && !ExchangeInProgress();
}

// Takes a std::function, so lambdas with captures can be wrapped as well as plain functions. A
// command that comes at a busy moment is dropped, not queued. The host is kept as a pointer and
// must outlive the handler.
std::function<void()> whenIdle(MainWindowHost *host, std::function<void(MainWindowHost &)> command)
{
    return [host, command = std::move(command)] {
        if (idle(*host))
            command(*host);
    };
}

// The three modeless windows exist from their first use on and are only hidden between.
template <typename Window> class WindowHolder
{
public:
    explicit WindowHolder(MainWindowHost &host) : m_host(host) {}
    Window &window()
    {
        // The window belongs to its Qt parent, not to this holder. If the parent deletes it, the
        // QPointer turns null and the next call builds a new one.
        if (!m_window)
            m_window = new Window(m_host, m_host.dialogParent());
        return *m_window;
    }
    // Null until the first use; for callers that must not create a window just to close or save
    // it.
    Window *existing() const { return m_window.data(); }

private:
    MainWindowHost &m_host;
    QPointer<Window> m_window;
};

bool phoneBookShownWithRows(MainWindowHost &host)
{
    // Both parts are needed: the phone book can hold rows while another tab is in front.
    return host.currentList() == ListKind::PhoneBook && host.list(ListKind::PhoneBook)->rowCount() > 0;
}

// The opening handler of the menu "Volání": its row commands follow the rows and the busy
// state; "Najít ..." and "Načti všechna volání ..." keep theirs.
void callMenuOpening(MainWindowHost &host)
{
    // A running exchange is not looked at here; commands wrapped in whenIdle test it when they are
    // chosen.
    const bool rows = host.list(ListKind::Calls)->rowCount() > 0 && !host.isBusy();
    const struct
    {
        MenuItem item;
        std::optional<Command> command; // the key behind an item that runs a toolbar command
    } items[] = {
        {MenuItem::CallsSaveToPhoneBook, std::nullopt},   {MenuItem::CallsDelete, Command::Delete},
        {MenuItem::CallsDialOnModem, Command::ModemDial}, {MenuItem::CallsDialOnPhone, std::nullopt},
        {MenuItem::CallsSendToSelected, std::nullopt},    {MenuItem::CallsSelectAll, std::nullopt},
        {MenuItem::CallsInvertSelection, std::nullopt},   {MenuItem::CallsClearSelection, std::nullopt},
        {MenuItem::CallsPrintSelected, std::nullopt},
    };
    for (const auto &entry : items) {
        QAction *action = host.menuItem(entry.item);
        // An item the host does not have is passed over.
        if (!action)
            continue;
        // An item counts as wired through its own handler or through the toolbar command behind
        // it. CallsDelete, for example, is enabled with rows present once Command::Delete is
        // registered, even without a handler of its own.
        const bool wired = host.hasMenuItem(entry.item) || (entry.command && host.hasCommand(*entry.command));
        action->setEnabled(rows && wired);
    }
}

} // namespace

void InstallPhoneBookEditors(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    // Shared pointers, because the handlers below outlive this function and std::function needs
    // copyable captures. Handlers for the same window must share one holder, or each would open a
    // window of its own.
    auto find = std::make_shared<WindowHolder<FindDialog>>(host);
    auto replace = std::make_shared<WindowHolder<ReplaceDialog>>(host);
    auto normalize = std::make_shared<WindowHolder<NormalizeDialog>>(host);

    host.registerCommand(Command::NewEntry, whenIdle(h, NewPhoneBookEntry));
    host.registerCommand(Command::EditEntry, whenIdle(h, EditPhoneBookEntry));
    // The dispatcher has set FindDialogOpen when the tab's list has rows.
    host.registerCommand(Command::Find, [h, find] {
        ReportList *list = h->list(h->currentList());
        // The idle test stands here instead of in whenIdle, because a refusal must still correct
        // the flag below.
        if (!list || list->rowCount() == 0 || !idle(*h)) {
            // The dispatcher may have set the flag already; it stands for a shown window.
            const FindDialog *shown = find->existing();
            // A window left open from before keeps the flag set; a hidden or never created one
            // clears it.
            h->state().FindDialogOpen = shown && shown->isVisible();
            return;
        }
        find->window().showModeless();
    });
    SubsystemHooks &hooks = host.hooks();
    // Does nothing before the window's first use, as there is no text to repeat yet.
    hooks.registerStep(MainStep::FindNext, [find] {
        if (FindDialog *w = find->existing())
            w->findNext();
    });
    hooks.registerStep(MainStep::CloseFindDialog, [find] {
        if (FindDialog *w = find->existing())
            w->closeDialog();
    });
    hooks.registerStep(MainStep::CloseReplaceDialog, [replace] {
        if (ReplaceDialog *w = replace->existing())
            w->closeDialog();
    });
    hooks.registerStep(MainStep::CloseNormalizeDialog, [normalize] {
        if (NormalizeDialog *w = normalize->existing())
            w->closeDialog();
    });
    // The boxes are saved only if the window was created during this run; otherwise nothing can
    // have changed in it.
    hooks.addNotificationReaction(HostNotification::ProgramEnding, [normalize] {
        if (NormalizeDialog *w = normalize->existing())
            w->saveBoxes();
    });

    host.registerMenuItem(MenuItem::PhoneBookReplace, whenIdle(h, [replace](MainWindowHost &target) {
                              // Tested again when the item is chosen, since tab and rows may have
                              // changed since the menu was set up.
                              if (phoneBookShownWithRows(target))
                                  replace->window().showModeless();
                          }));
    host.registerMenuItem(MenuItem::PhoneBookNormalize, whenIdle(h, [normalize](MainWindowHost &target) {
                              if (phoneBookShownWithRows(target))
                                  normalize->window().showModeless();
                          }));
    // Copy and move share one function; the flag is false for copy and true for move.
    host.registerMenuItem(MenuItem::PhoneBookCopyToPosition,
                          whenIdle(h, [](MainWindowHost &target) { CopyOrMoveEntry(target, false); }));
    host.registerMenuItem(MenuItem::PhoneBookMoveToPosition,
                          whenIdle(h, [](MainWindowHost &target) { CopyOrMoveEntry(target, true); }));
    host.registerMenuItem(MenuItem::PhoneBookDialOnPhone, whenIdle(h, DialSelectedEntry));
    host.registerMenuItem(MenuItem::PhoneBookCopy, whenIdle(h, CopySelectedEntries));
    host.registerMenuItem(MenuItem::PhoneBookCut, whenIdle(h, CutSelectedEntries));
    host.registerMenuItem(MenuItem::PhoneBookPaste, whenIdle(h, PasteEntries));
    // This array and the next must keep the same order, because the index alone picks the action
    // in the loop below.
    const MenuItem phoneBookSelection[] = {MenuItem::PhoneBookSelectAll, MenuItem::PhoneBookInvertSelection,
                                           MenuItem::PhoneBookClearSelection};
    const MenuItem callSelection[] = {MenuItem::CallsSelectAll, MenuItem::CallsInvertSelection,
                                      MenuItem::CallsClearSelection};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, as the loop variable is gone when the item is chosen.
        // Index 0 passes 1 for select all, 1 passes 2 for invert and 2 passes 3 for clear. One
        // handler serves both menus because the function is given no list.
        const auto select = [i](MainWindowHost &target) { SelectRowsOfActiveList(target, i + 1); };
        host.registerMenuItem(phoneBookSelection[i], whenIdle(h, select));
        host.registerMenuItem(callSelection[i], whenIdle(h, select));
    }

    // Saving a call's or a message's number opens the editor for a new entry.
    const auto saveNumber = whenIdle(h, [](MainWindowHost &target) {
        const ListKind tab = target.currentList();
        // The opener picks its contents by the active tab, so on any other tab it would offer a
        // blank entry instead of a saved number.
        if ((tab == ListKind::Calls || tab == ListKind::SMS) && target.list(tab)->rowCount() > 0)
            NewPhoneBookEntry(target);
    });
    host.registerMenuItem(MenuItem::CallsSaveToPhoneBook, saveNumber);
    host.registerMenuItem(MenuItem::SMSSaveToPhoneBook, saveNumber);
    host.registerMenuItem(MenuItem::CallsDialOnPhone, whenIdle(h, DialSelectedCall));
    // Delete steps are registered per list and do not go through whenIdle, so the test is made
    // here.
    host.hooks().registerDeleteStep(ListKind::Calls, [h] {
        if (idle(*h))
            DeleteDialledNumbers(*h);
    });
    // Not held back by the idle test, unlike the commands above; the result goes straight back to
    // the caller of the step.
    host.hooks().registerReadStep(ReadStep::CallLists,
                                  [h](const ReadRun &run) { return ReadWantedCallLists(*h, run); });

    // Without this menu there is nothing to connect. The menu is also the context object, so the
    // connection ends with it.
    if (QMenu *calls = host.topMenu(u"mnuVolani"))
        QObject::connect(calls, &QMenu::aboutToShow, calls, [h] { callMenuOpening(*h); });
}
