/*
 * Keeps callbacks in arrays indexed by enum value: registering moves a function into its slot, and
 * the running or asking methods fetch it from there, with a fallback when the slot is empty.
 * Single slots are replaced by a new registration, while the lists grow and run in the order
 * added. Steps, handlers and reactions are copied before they are called, so one that changes its
 * own entry does not destroy the function being executed.
 */
#include "host/SubsystemHooks.h"

namespace {
// The enum's number is its slot, so values must start at 0 and stay below the array's count.
// Anything else, including a negative value that converts to a huge index, makes at() throw
// std::out_of_range.
template <typename Id> std::size_t indexOf(Id id)
{
    return static_cast<std::size_t>(id);
}

// Taken by value: a step may register itself again while it runs.
bool runIfSet(const SubsystemHooks::StepRunner runner)
{
    if (!runner)
        return false;
    runner();
    return true;
}
} // namespace

void SubsystemHooks::registerReadStep(ReadStep step, ReadStepRunner runner)
{
    m_readSteps.at(indexOf(step)) = std::move(runner);
}

bool SubsystemHooks::hasReadStep(ReadStep step) const
{
    return static_cast<bool>(m_readSteps.at(indexOf(step)));
}

bool SubsystemHooks::runReadStep(ReadStep step, const ReadRun &run) const
{
    // Copied: a step may register itself again while it runs.
    const ReadStepRunner runner = m_readSteps.at(indexOf(step));
    return runner ? runner(run) : false;
}

void SubsystemHooks::registerWriteStep(WriteStep step, WriteStepRunner runner)
{
    m_writeSteps.at(indexOf(step)) = std::move(runner);
}

SubsystemHooks::WriteStepRunner SubsystemHooks::writeStep(WriteStep step) const
{
    // Handed out as a copy, so the caller's runner stays usable even if the slot is replaced
    // before it is called.
    return m_writeSteps.at(indexOf(step));
}

void SubsystemHooks::registerDeleteStep(ListKind kind, StepRunner runner)
{
    m_deleteSteps.at(indexOf(kind)) = std::move(runner);
}

bool SubsystemHooks::hasDeleteStep(ListKind kind) const
{
    return static_cast<bool>(m_deleteSteps.at(indexOf(kind)));
}

void SubsystemHooks::runDeleteStep(ListKind kind) const
{
    // The result is dropped on purpose of the void signature: a list without a delete step is an
    // ordinary case, which hasDeleteStep can tell beforehand.
    runIfSet(m_deleteSteps.at(indexOf(kind)));
}

void SubsystemHooks::registerStep(MainStep step, StepRunner runner)
{
    m_steps.at(indexOf(step)) = std::move(runner);
}

bool SubsystemHooks::hasStep(MainStep step) const
{
    return static_cast<bool>(m_steps.at(indexOf(step)));
}

bool SubsystemHooks::runStep(MainStep step) const
{
    return runIfSet(m_steps.at(indexOf(step)));
}

void SubsystemHooks::provideService(HostService service, StepRunner provider)
{
    m_services.at(indexOf(service)) = std::move(provider);
}

bool SubsystemHooks::hasService(HostService service) const
{
    return static_cast<bool>(m_services.at(indexOf(service)));
}

bool SubsystemHooks::useService(HostService service) const
{
    return runIfSet(m_services.at(indexOf(service)));
}

void SubsystemHooks::addNotificationReaction(HostNotification notification, StepRunner reaction)
{
    // Null reactions are kept out here because notify calls its entries unchecked, and calling an
    // empty std::function throws.
    if (reaction)
        m_notificationReactions.at(indexOf(notification)).append(std::move(reaction));
}

bool SubsystemHooks::hasNotificationReaction(HostNotification notification) const
{
    return !m_notificationReactions.at(indexOf(notification)).isEmpty();
}

void SubsystemHooks::notify(HostNotification notification) const
{
    // The copy keeps the loop valid when a reaction adds another; the new one first runs at the
    // next notification.
    const QList<StepRunner> reactions = m_notificationReactions.at(indexOf(notification));
    for (const StepRunner &react : reactions)
        react();
}

void SubsystemHooks::registerQuery(MainQuery query, Query answer)
{
    m_queries.at(indexOf(query)) = std::move(answer);
}

bool SubsystemHooks::hasQuery(MainQuery query) const
{
    return static_cast<bool>(m_queries.at(indexOf(query)));
}

bool SubsystemHooks::ask(MainQuery query) const
{
    const Query answer = m_queries.at(indexOf(query));
    return answer && answer();
}

void SubsystemHooks::addTabShownStep(ListKind kind, StepRunner runner)
{
    // runTabShownSteps does not test its entries, so an empty runner must not get into the list.
    if (runner)
        m_tabShownSteps.at(indexOf(kind)).append(std::move(runner));
}

void SubsystemHooks::runTabShownSteps(ListKind kind) const
{
    // Works on a snapshot: a step added during this run waits until the tab is shown again.
    const QList<StepRunner> steps = m_tabShownSteps.at(indexOf(kind));
    for (const StepRunner &step : steps)
        step();
}

void SubsystemHooks::registerEnableRule(Command command, EnableRule rule)
{
    // Commands and menu items have separate arrays, so a command and an item with the same number
    // do not share a rule.
    m_commandRules.at(indexOf(command)) = std::move(rule);
}

void SubsystemHooks::registerEnableRule(MenuItem item, EnableRule rule)
{
    m_menuItemRules.at(indexOf(item)) = std::move(rule);
}

std::optional<bool> SubsystemHooks::enableRuleOf(Command command) const
{
    // The rule is called in place, not from a copy, so it must not replace or remove its own
    // registration while it runs.
    const EnableRule &rule = m_commandRules.at(indexOf(command));
    // No value has two causes, a missing rule and a rule that declines to decide; the caller
    // cannot tell them apart and need not.
    return rule ? rule() : std::nullopt;
}

std::optional<bool> SubsystemHooks::enableRuleOf(MenuItem item) const
{
    const EnableRule &rule = m_menuItemRules.at(indexOf(item));
    return rule ? rule() : std::nullopt;
}

void SubsystemHooks::addPhoneFamilyReaction(StepRunner reaction, QObject *owner)
{
    // The owned flag is stored separately because a QPointer that was null from the start looks
    // the same as one whose object has since been destroyed.
    if (reaction)
        m_phoneFamilyReactions.append({std::move(reaction), owner != nullptr, QPointer<QObject>(owner)});
}

void SubsystemHooks::runPhoneFamilyReactions()
{
    // Drops the entries whose owner has been destroyed, so the list does not keep growing as
    // windows come and go. Reactions without an owner stay, since their owned flag is false.
    m_phoneFamilyReactions.removeIf([](const PhoneFamilyReaction &r) { return r.owned && r.owner.isNull(); });
    // A reaction may add another (a window it opens); run over a copy.
    const QList<PhoneFamilyReaction> current = m_phoneFamilyReactions;
    for (const PhoneFamilyReaction &r : current) {
        // Tested again for each entry, because an earlier reaction in this same run may have
        // destroyed the owner of a later one.
        if (!r.owned || !r.owner.isNull())
            r.run();
    }
}

void SubsystemHooks::registerListFileOpener(ListFileOpener opener)
{
    m_opener = std::move(opener);
}

void SubsystemHooks::registerListFileSaver(ListFileSaver saver)
{
    m_saver = std::move(saver);
}

void SubsystemHooks::openListFile(ListKind kind, const QString &fileName, bool showDialog) const
{
    // The copy lets the opener register a replacement while it is still running.
    const ListFileOpener open = m_opener;
    if (open)
        open(kind, fileName, showDialog);
}

bool SubsystemHooks::saveListFile(ListKind kind, const QString &path, bool askName, ListSaveMode mode) const
{
    const ListFileSaver save = m_saver;
    return save && save(kind, path, askName, mode);
}

void SubsystemHooks::registerNewFileRule(ListKind kind, NewFileRule rule)
{
    // Replaces one member of the kind's record; the other rules of that list stay as they are.
    m_listKindRules.at(indexOf(kind)).newFile = std::move(rule);
}

bool SubsystemHooks::hasNewFileRule(ListKind kind) const
{
    return static_cast<bool>(m_listKindRules.at(indexOf(kind)).newFile);
}

bool SubsystemHooks::runNewFileRule(ListKind kind) const
{
    const NewFileRule rule = m_listKindRules.at(indexOf(kind)).newFile;
    // False means either that no rule exists or that the rule kept the list; hasNewFileRule
    // separates the two cases.
    return rule && rule();
}

void SubsystemHooks::registerDoubleClick(ListKind kind, StepRunner step)
{
    m_listKindRules.at(indexOf(kind)).doubleClick = std::move(step);
}

bool SubsystemHooks::hasDoubleClick(ListKind kind) const
{
    return static_cast<bool>(m_listKindRules.at(indexOf(kind)).doubleClick);
}

void SubsystemHooks::runDoubleClick(ListKind kind) const
{
    const StepRunner step = m_listKindRules.at(indexOf(kind)).doubleClick;
    if (step)
        step();
}

void SubsystemHooks::registerRowShown(ListKind kind, RowStep step)
{
    m_listKindRules.at(indexOf(kind)).rowShown = std::move(step);
}

void SubsystemHooks::runRowShown(ListKind kind, QTreeWidgetItem *row) const
{
    const RowStep step = m_listKindRules.at(indexOf(kind)).rowShown;
    if (step)
        step(row);
}

void SubsystemHooks::registerPopupDefault(ListKind kind, ItemChoice choice)
{
    m_listKindRules.at(indexOf(kind)).popupDefault = std::move(choice);
}

std::optional<MenuItem> SubsystemHooks::popupDefaultOf(ListKind kind) const
{
    // Called through a reference to the slot, so the choice must leave its own registration alone
    // while it runs.
    const ItemChoice &choice = m_listKindRules.at(indexOf(kind)).popupDefault;
    return choice ? choice() : std::nullopt;
}

void SubsystemHooks::registerTabFamilies(ListKind kind, FamilyRule rule)
{
    m_listKindRules.at(indexOf(kind)).tabFamilies = std::move(rule);
}

bool SubsystemHooks::tabShownFor(ListKind kind, PhoneFamily family) const
{
    const FamilyRule &rule = m_listKindRules.at(indexOf(kind)).tabFamilies;
    return !rule || rule(family);
}

void SubsystemHooks::registerSelectedRowHasNumber(ListKind kind, Query query)
{
    m_listKindRules.at(indexOf(kind)).selectedRowHasNumber = std::move(query);
}

bool SubsystemHooks::selectedRowHasNumber(ListKind kind) const
{
    const Query &query = m_listKindRules.at(indexOf(kind)).selectedRowHasNumber;
    return query && query();
}

void SubsystemHooks::registerEnableCondition(MenuItem item, Query allowed)
{
    // Wraps the bool in an optional that holds a value each time. It uses the same slot as
    // registerEnableRule, so the later registration of the two wins. allowed must not be null: the
    // wrapper itself counts as a set rule, so it would be called and throw instead of removing the
    // rule.
    registerEnableRule(item, [allowed = std::move(allowed)]() -> std::optional<bool> { return allowed(); });
}

void SubsystemHooks::registerCommandGuard(Command command, Query guard)
{
    m_commandGuards.at(indexOf(command)) = std::move(guard);
}

bool SubsystemHooks::commandMayRun(Command command) const
{
    const Query guard = m_commandGuards.at(indexOf(command));
    // A missing guard gives true, whereas a missing answer in ask gives false: a command is free
    // to run unless a guard holds it back.
    return !guard || guard();
}

void SubsystemHooks::registerHoldsMainControls(Command command)
{
    // The flag can only be set: registering twice changes nothing, and no method clears it.
    m_holdsMainControls.at(indexOf(command)) = true;
}

bool SubsystemHooks::holdsMainControls(Command command) const
{
    return m_holdsMainControls.at(indexOf(command));
}

void SubsystemHooks::addMenuOpening(TopMenu menu, StepRunner handler)
{
    // Null handlers are left out, which also keeps hasMenuOpening true only for menus with
    // something to run.
    if (handler)
        m_menuOpenings.at(indexOf(menu)).append(std::move(handler));
}

bool SubsystemHooks::hasMenuOpening(TopMenu menu) const
{
    return !m_menuOpenings.at(indexOf(menu)).isEmpty();
}

void SubsystemHooks::runMenuOpenings(TopMenu menu) const
{
    // A handler added while the menu is opening runs from the next opening on, not in this one.
    const QList<StepRunner> handlers = m_menuOpenings.at(indexOf(menu));
    for (const StepRunner &handler : handlers)
        handler();
}

void SubsystemHooks::registerStatusPanelDoubleClick(PanelStep step)
{
    // One handler serves all panels and tells them apart by the number it is given; a new
    // registration replaces it for all of them.
    m_panelDoubleClick = std::move(step);
}

void SubsystemHooks::runStatusPanelDoubleClick(int panel) const
{
    const PanelStep step = m_panelDoubleClick;
    if (step)
        step(panel);
}
