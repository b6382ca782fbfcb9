#include "MainWindow.h"
#include "TabControl.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/ListKindTraits.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QMenu>

namespace {

// An id outside the tables is a programming error: its handler would never run, so the
// program stops at once, in every build.
template <typename Registration> void stopOnUnknownName(const Registration &registration)
{
    try {
        registration();
    } catch (const UnknownCommandName &error) {
        qFatal("Main window: %s", error.what());
    }
}

} // namespace

void MainWindow::registerCommand(Command command, CommandHandler handler)
{
    stopOnUnknownName([&] { m_registry.setCommand(command, std::move(handler)); });
    refreshCommandAvailability();
}

void MainWindow::registerMenuItem(MenuItem item, CommandHandler handler)
{
    stopOnUnknownName([&] { m_registry.setMenuItem(item, std::move(handler)); });
    refreshCommandAvailability();
}

bool MainWindow::hasCommand(Command command) const
{
    return m_registry.hasCommand(command);
}

bool MainWindow::hasMenuItem(MenuItem item) const
{
    return m_registry.hasMenuItem(item);
}

void MainWindow::setKeyEnabled(Command command, bool rule)
{
    if (QAction *button = ToolbarButton(command))
        button->setEnabled(rule && m_registry.hasCommand(command));
}

void MainWindow::refreshCommandAvailability()
{
    for (const Command command : AllCommands()) {
        if (QAction *button = ToolbarButton(command))
            button->setEnabled(m_registry.hasCommand(command));
    }
    for (QAction *item : std::as_const(m_menuItems)) {
        if (!item->isSeparator() && !item->menu())
            item->setEnabled(itemIsWired(item));
    }
    // A sub-menu opens only when something in it works.
    for (QAction *item : std::as_const(m_menuItems)) {
        QMenu *sub = item->menu();
        if (!sub || m_topMenus.contains(sub))
            continue;
        const QList<QAction *> children = sub->actions();
        item->setEnabled(std::any_of(children.begin(), children.end(),
                                     [](const QAction *a) { return !a->isSeparator() && a->isEnabled(); }));
    }
    if (m_tabs && m_tabs->count() == 4) {
        UpdateToolbarForTab();
        updatePrintCommand();
    }
}

bool MainWindow::runMenuItem(MenuItem item)
{
    const CommandHandler run = m_registry.menuItem(item);
    if (!run)
        return false;
    run();
    return true;
}

void MainWindow::runCommand(Command command)
{
    if (QAction *button = ToolbarButton(command)) {
        RunToolbarButton(button);
        return;
    }
    EndTypeAheadSearch();
}

void MainWindow::RunToolbarButton(QAction *button)
{
    EndTypeAheadSearch();
    if (!button)
        return;
    const std::optional<Command> command = commandOfKey(button->data().toString());
    if (!command)
        return;
    const Command key = *command;
    // Copied: a command may replace its own handler while it runs.
    const CommandHandler run = m_registry.command(key);
    if (!run)
        return;
    // What the command's subsystem checks before its window opens.
    if (!hooks().commandMayRun(key))
        return;
    if (hooks().holdsMainControls(key)) {
        // Each of them talks to the phone at once; under a waiting exchange (the quick
        // configuration leaves the menus usable) it would also end that one's busy state.
        if (ExchangeInProgress())
            return;
        EnableMainControls(false);
        run();
        EnableMainControls(true);
        return;
    }
    run();
}

bool MainWindow::saveBeforeDropping(ListKind kind)
{
    if (!isListModified(kind))
        return true;
    const bool autoSave = AutoSaves(kind);
    if (!autoSave) {
        if (!Configuration.AskSave)
            return true;
        // Two line breaks between the sentences; the message box breaks lines at LF only,
        // a CR would run them together.
        const platform::MsgButton answer = platform::messageBox(
            QString::fromUtf16(traitsOf(kind).changedQuestion) + QStringLiteral("\n\nUložit do souboru ?"),
            QStringLiteral("Pozor"),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Warning, platform::MsgButton::Yes, this);
        if (answer == platform::MsgButton::No)
            return true;
        if (answer != platform::MsgButton::Yes)
            return false;
    }
    if (!hooks().hasListFileSaver()) {
        platform::messageBox(
            QStringLiteral("Seznam nelze uložit: ukládání seznamů do souborů není k dispozici."),
            QStringLiteral("Uložit soubor"), platform::MsgButton::Ok, platform::MsgIcon::Warning,
            platform::MsgButton::Ok, this);
        return false;
    }
    // The save may show its dialog; a cancelled dialog or a failed write keeps the list.
    return hooks().saveListFile(static_cast<ListKind>(kind), listFile(kind), false);
}

void MainWindow::NewFileCommand()
{
    const ListKind kind = currentList();
    if (!saveBeforeDropping(kind))
        return;
    if (hooks().hasNewFileRule(kind)) {
        if (!hooks().runNewFileRule(kind))
            return;
    } else {
        list(kind)->clear();
        listSavedAs(kind, QString());
    }
    refreshView();
    hooks().runStep(MainStep::RefreshNodeIcons);
}
