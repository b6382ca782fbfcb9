#include "MainWindow.h"
#include "TabControl.h"
#include "alarms/AlarmSlots.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/ListKindTraits.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QMenu>

namespace {

// Commands that keep the main controls disabled while their window is open.
bool runsBusy(Command command)
{
    return command == Command::ReadFromPhone || command == Command::WriteToPhone ||
           command == Command::PhoneInfo;
}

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
    const ListKind kind = currentList();

    // The preconditions the dispatcher checks itself before it opens a window.
    if (key == Command::EditEntry) {
        if (m_phoneBookList->rowCount() == 0 || m_phoneBookList->selectedItems().isEmpty())
            return;
    } else if (key == Command::ReplyToSMS) {
        if (m_smsList->rowCount() == 0)
            return;
    } else if (key == Command::EditAlarm) {
        if (m_alarmList->selectedItems().isEmpty())
            return;
    } else if (key == Command::Find) {
        ReportList *list = this->list(kind);
        if (!list || list->rowCount() == 0)
            return;
        m_state.FindDialogOpen = true;
    }

    if (runsBusy(key)) {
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
    bool *modified = modifiedFlag(kind);
    if (!modified || !*modified)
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
    return hooks().saveListFile(static_cast<ListKind>(kind), filePath(kind), false);
}

void MainWindow::NewFileCommand()
{
    const ListKind kind = currentList();
    switch (kind) {
    case ListKind::PhoneBook:
    case ListKind::SMS:
        if (!saveBeforeDropping(kind))
            return;
        list(kind)->clear();
        *modifiedFlag(kind) = false;
        filePath(kind).clear();
        break;
    case ListKind::Calls:
        if (m_callList->rowCount() > 0) {
            const platform::MsgButton answer = platform::messageBox(
                QStringLiteral("Opravdu založit prázdný seznam volání ?"), QStringLiteral("Pozor"),
                platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Warning,
                platform::MsgButton::Yes, this);
            if (answer != platform::MsgButton::Yes)
                return;
        }
        m_callList->clear();
        m_state.CallsFilePath.clear();
        break;
    case ListKind::Alarms:
        if (!saveBeforeDropping(kind))
            return;
        // The thirty slots stay; what they hold is unknown again, so no write touches them.
        if (m_alarmList->rowCount() != AlarmSlotCount)
            MakeAlarmSlots(m_alarmList);
        else
            ClearAlarmSlots(m_alarmList);
        m_state.AlarmFilePath.clear();
        m_state.AlarmsModified = false;
        break;
    default:
        return;
    }
    refreshView();
    hooks().runStep(MainStep::RefreshNodeIcons);
}
