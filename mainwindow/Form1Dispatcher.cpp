/*
 * Runs the window's commands by key and keeps buttons and menu items enabled only where a handler
 * stands behind them. SetCommandHandler puts a handler into m_registry and then refreshes the
 * enabled states. RunCommand turns a key into its toolbar button and goes through
 * Toolbar1_ButtonClick, which ends the type-ahead search, fetches the handler, checks the
 * command's preconditions and runs it. NewFileCommand empties the current page's list, with
 * saveBeforeDropping deciding first whether modified data may go.
 */
#include "AlarmSlots.h"
#include "Form1.h"
#include "CommandIds.h"
#include "ReportList.h"
#include "TabControl.h"
#include "config/SettingsRecord.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace {

// The question before a modified list is dropped, by page.
QString dropQuestion(int page)
{
    switch (page) {
    case 0:
        return QStringLiteral("Údaje v telefonním seznamu byly změněny !");
    case 1:
        return QStringLiteral("Údaje v SMS seznamu byly změněny !");
    case 3:
        return QStringLiteral("Údaje v seznamu alarmů byly změněny !");
    // The call list has no modified flag; NewFileCommand asks its own question for it.
    default:
        return {};
    }
}

bool autoSaveOfPage(int page)
{
    switch (page) {
    case 0:
        return Configuration.AutoSaveTel;
    case 1:
        return Configuration.AutoSaveSMS;
    case 3:
        return Configuration.AutoSaveAlm;
    default:
        return false;
    }
}

// Commands that keep the main controls disabled while their window is open.
bool runsBusy(const QString &key)
{
    return key == CommandKey::Nacti || key == CommandKey::Odesli || key == CommandKey::Info;
}

} // namespace

void Form1::SetCommandHandler(QStringView key, CommandHandler handler)
{
    // A key the toolbar does not have is a programming error: it would never run.
    try {
        m_registry.setCommand(key, std::move(handler));
    } catch (const UnknownCommandName &error) {
        // qFatal ends the program, so the refresh below runs only after a successful registration.
        qFatal("SetCommandHandler: %s", error.what());
    }
    refreshCommandAvailability();
}

bool Form1::HasCommandHandler(QStringView key) const
{
    return m_registry.hasCommand(key);
}

void Form1::setKeyEnabled(QStringView key, bool rule)
{
    // Both conditions must hold: selecting an SMS whose column 3 is filled passes true for
    // SMSReplay, yet the button stays grey until that command has a handler.
    if (QAction *button = ToolbarButton(key))
        button->setEnabled(rule && m_registry.hasCommand(key));
}

void Form1::refreshCommandAvailability()
{
    for (auto it = m_buttonsByKey.constBegin(); it != m_buttonsByKey.constEnd(); ++it)
        it.value()->setEnabled(m_registry.hasCommand(it.key()));
    // Sub-menu items wait for the second pass, because their state follows from the children set
    // here.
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
    // The tab rules come last, since the first loop enabled buttons by handler alone. They wait
    // until the four pages exist.
    if (SSTab1 && SSTab1->count() == 4) {
        UpdateToolbarForTab();
        updatePrintCommand();
    }
}

void Form1::RunCommand(QStringView key)
{
    if (QAction *button = ToolbarButton(key)) {
        Toolbar1_ButtonClick(button);
        return;
    }
    EndTypeAheadSearch();
}

void Form1::Toolbar1_ButtonClick(QAction *button)
{
    // Ahead of the null test, so a call without a button still ends the search.
    EndTypeAheadSearch();
    if (!button)
        return;
    const QString key = button->data().toString();
    // Copied: a command may replace its own handler while it runs.
    const CommandHandler run = m_registry.command(key);
    if (!run)
        return;
    const int page = CurrentPage();

    // The preconditions the dispatcher checks itself before it opens a window.
    if (key == CommandKey::Edit) {
        // A double click or Enter in the phone book arrives here too, through ListDoubleClick, so
        // an empty list or a missing selection stops here.
        if (ListView1->rowCount() == 0 || ListView1->selectedItems().isEmpty())
            return;
    } else if (key == CommandKey::SMSReplay) {
        if (ListView2->rowCount() == 0)
            return;
    } else if (key == CommandKey::AlarmEdit) {
        if (ListView4->selectedItems().isEmpty())
            return;
    } else if (key == CommandKey::Find) {
        ReportList *list = ListOfPage(page);
        if (!list || list->rowCount() == 0)
            return;
        // Set before the handler runs: while it is true, Enter in a list calls FindNext instead of
        // ListDoubleClick.
        State.FindDialogOpen = true;
    }

    if (runsBusy(key)) {
        // IsBusy() reads the disabled toolbar, so list double clicks are refused until run()
        // returns.
        EnableMainControls(false);
        run();
        EnableMainControls(true);
        return;
    }
    run();
}

// True means the list may be emptied, not that it was saved. With page 1 modified, AutoSaveSMS off
// and AskSave on, "No" gives true without saving, "Cancel" gives false, and "Yes" gives the result
// of the save.
bool Form1::saveBeforeDropping(int page)
{
    bool *modified = ModifiedFlagOfPage(page);
    if (!modified || !*modified)
        return true;
    const bool autoSave = autoSaveOfPage(page);
    if (!autoSave) {
        // With automatic saving and asking both off, the changes are dropped without a question.
        if (!Configuration.AskSave)
            return true;
        // Two line breaks between the sentences; the message box breaks lines at LF only,
        // a CR would run them together.
        const platform::MsgButton answer = platform::messageBox(
            dropQuestion(page) + QStringLiteral("\n\nUložit do souboru ?"), QStringLiteral("Pozor"),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Warning, platform::MsgButton::Yes, this);
        if (answer == platform::MsgButton::No)
            return true;
        if (answer != platform::MsgButton::Yes)
            return false;
    }
    if (!m_services.SaveListFile) {
        platform::messageBox(
            QStringLiteral("Seznam nelze uložit: ukládání seznamů do souborů není k dispozici."),
            QStringLiteral("Uložit soubor"), platform::MsgButton::Ok, platform::MsgIcon::Warning,
            platform::MsgButton::Ok, this);
        return false;
    }
    // The save may show its dialog; a cancelled dialog or a failed write keeps the list.
    return m_services.SaveListFile(static_cast<ListKind>(page), *FilePathOfPage(page), false);
}

void Form1::NewFileCommand()
{
    const int page = CurrentPage();
    switch (page) {
    case 0:
    case 1:
        if (!saveBeforeDropping(page))
            return;
        ListOfPage(page)->clear();
        *ModifiedFlagOfPage(page) = false;
        // Cleared only after saveBeforeDropping has used it; otherwise the next save of the new
        // list would be handed the old file's path.
        FilePathOfPage(page)->clear();
        break;
    case 2:
        // Without a modified flag, the presence of rows alone decides whether to ask.
        if (ListView3->rowCount() > 0) {
            const platform::MsgButton answer = platform::messageBox(
                QStringLiteral("Opravdu založit prázdný seznam volání ?"), QStringLiteral("Pozor"),
                platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Warning,
                platform::MsgButton::Yes, this);
            if (answer != platform::MsgButton::Yes)
                return;
        }
        ListView3->clear();
        State.CallsFilePath.clear();
        break;
    case 3:
        if (!saveBeforeDropping(page))
            return;
        // The thirty slots stay; only their contents go.
        if (ListView4->rowCount() != AlarmSlotCount)
            MakeAlarmSlots(ListView4);
        else
            ClearAlarmSlots(ListView4);
        State.AlarmFilePath.clear();
        State.AlarmsModified = false;
        break;
    default:
        return;
    }
    SSTab1_Click(0);
    if (m_services.RefreshNodeIcons)
        m_services.RefreshNodeIcons();
}
