/*
 * Moves a list between its tree widget and its file on disk. Saving turns the rows into records,
 * checks them for characters the file cannot hold, settles the path and writes, and after a
 * successful write tells the host and the navigation panel of the file. Opening settles the path
 * first, then lets a modified list be saved, and only then clears the rows and fills them from the
 * records read. A step that fails or is cancelled before the write or the read leaves the list and
 * its file name as they were.
 */
#include "files/ListFiles.h"

#include "files/FileErrorText.h"
#include "files/ListFileFormat.h"
#include "files/ListFileIO.h"
#include "files/ListFileRows.h"
#include "files/NavigationPanel.h"
#include "host/MainWindowHost.h"
#include "lists/ListKindTraits.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Saves or drops a modified list before it is replaced; false stops the caller.
bool saveBeforeReplacing(MainWindowHost &host, NavigationPanel &panel, ListKind kind)
{
    // Nothing would be lost by replacing an unmodified list.
    if (!host.isListModified(kind))
        return true;
    // Kinds that save automatically skip both the setting and the question and go straight to the
    // save below.
    if (!AutoSaves(kind)) {
        // With the question switched off the changes are dropped silently: true lets the opening
        // go on.
        if (!Configuration.AskSave)
            return true;
        const platform::MsgButton answer = platform::messageBox(
            QString::fromUtf16(traitsOf(kind).changedQuestion) + QStringLiteral("\n\nUložit do souboru ?"),
            QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
            platform::MsgIcon::Warning, platform::MsgButton::Yes, host.dialogParent());
        // "No" drops the changes, which is not a reason to stop the opening.
        if (answer != platform::MsgButton::Yes)
            return true;
    }
    // A list without a file has an empty path here, so SaveListFile shows its dialog although
    // askName is false. Cancelling that dialog gives false and so stops the opening.
    return SaveListFile(host, panel, kind, host.listFile(kind), false);
}

// Counts the records that ListFileHolds refuses. The unattended message and the question to the
// user both rest on this number.
qsizetype lossyRecordCount(const QStringList &records)
{
    return std::count_if(records.begin(), records.end(),
                         [](const QString &record) { return !ListFileHolds(record); });
}

// A record the code page cannot hold would come back with "?" in place of its letters:
// the user decides, and nobody at hand means not now.
bool agreesToLostCharacters(MainWindowHost &host, const QStringList &records, ListSaveMode mode)
{
    // No message box may wait for an answer here, so one lossy record is enough to refuse the
    // whole save; the status panel tells how many there are.
    if (mode == ListSaveMode::Unattended) {
        const qsizetype lossy = lossyRecordCount(records);
        if (lossy == 0)
            return true;
        host.setStatusPanelText(MainPanel::Message,
                                QStringLiteral("!!! Seznam neuložen : %1 položek obsahuje znaky, "
                                               "které soubor neuloží")
                                    .arg(lossy));
        return false;
    }
    return AgreesToLostCharacters(host.dialogParent(), records);
}

// With IgnoreFatalError set the problem is passed over without a message. The caller has already
// settled the state of the list, so nothing else depends on this call.
void reportReadProblem(MainWindowHost &host, const QString &text)
{
    if (Configuration.IgnoreFatalError)
        return;
    platform::messageBox(text, QStringLiteral("Otevřít soubor"), platform::MsgButton::Ok,
                         platform::MsgIcon::Critical, platform::MsgButton::Ok, host.dialogParent());
}

} // namespace

bool AgreesToLostCharacters(QWidget *parent, const QStringList &records)
{
    // Zero lossy records give true without a box, so callers can ask before each save.
    const qsizetype lossy = lossyRecordCount(records);
    if (lossy == 0)
        return true;
    const platform::MsgButton answer = platform::messageBox(
        QStringLiteral("%1 položek obsahuje znaky, které soubor neuloží (zapíší se jako \"?\").\n\n"
                       "Přesto uložit ?")
            .arg(lossy),
        QStringLiteral("Uložit soubor"), platform::MsgButton::Yes | platform::MsgButton::No,
        platform::MsgIcon::Warning, platform::MsgButton::No, parent);
    return answer == platform::MsgButton::Yes;
}

QString ListFileDialogFilter(ListKind kind)
{
    return QString::fromUtf16(traitsOf(kind).fileFilter);
}

bool SaveListFile(MainWindowHost &host, NavigationPanel &panel, ListKind kind, const QString &path,
                  bool askName, ListSaveMode mode)
{
    ReportList *list = host.list(kind);
    if (!list)
        return false;
    // The records are taken once, before the dialog, so the check for lost characters and each
    // attempt to write see the same data.
    const QStringList records = ListRecordsOfRows(kind, *list, NameToNumberOf(host));
    if (!agreesToLostCharacters(host, records, mode))
        return false;
    QString file = path;
    if (askName || path.isEmpty()) {
        platform::FileRequest request;
        request.title = QStringLiteral("Uložit soubor");
        request.filter = ListFileDialogFilter(kind);
        request.initialPath = path;
        request.parent = host.dialogParent();
        file = platform::dialogs().saveFile(request);
        // The user cancelled the dialog: nothing has been written and the list keeps its file and
        // its modified state.
        if (file.isEmpty()) {
            host.refreshView();
            return false;
        }
        file = WithListExtension(file, kind);
    }
    // From here one form of the path serves the write, the list's current file and the key of the
    // panel node.
    file = ListFilePath(file);

    // Repeats the same write until it succeeds or the user gives up, for instance after freeing a
    // file that another program held.
    for (;;) {
        QString error;
        if (WriteListFile(file, kind, records, &error))
            break;
        // With messages suppressed there is nobody to offer a retry to, so the first failure ends
        // the save.
        if (Configuration.IgnoreFatalError)
            return false;
        const platform::MsgButton answer = platform::messageBox(
            error, QStringLiteral("Uložit soubor"), platform::MsgButton::Retry | platform::MsgButton::Cancel,
            platform::MsgIcon::Critical, platform::MsgButton::Retry, host.dialogParent());
        if (answer != platform::MsgButton::Retry)
            return false;
    }

    // Told after the write, as information: the file is already complete and the answer changes
    // nothing.
    if (ListRowsHoldSeparator(kind, *list))
        platform::messageBox(QStringLiteral("Znak ; ve jménu, čísle nebo poznámce je v souboru uložen jako , "
                                            "(formát seznamu jiný oddělovač nezná)."),
                             QStringLiteral("Uložit soubor"), platform::MsgButton::Ok,
                             platform::MsgIcon::Information, platform::MsgButton::Ok, host.dialogParent());

    // The file holds the list now: only then does it become the list's file.
    host.listSavedAs(kind, file);
    // The node has to exist before the icons are refreshed, or a newly added file would keep its
    // basic picture and plain font.
    panel.AddFileToPanel(file, kind);
    panel.RefreshNodeIcons();
    host.refreshView();
    return true;
}

void OpenListFile(MainWindowHost &host, NavigationPanel &panel, ListKind kind, const QString &name,
                  bool showDialog)
{
    ReportList *list = host.list(kind);
    if (!list)
        return;
    // Shared by each way out once the list is known, so the panel and view are also brought up to
    // date after a cancel or an error. The first row is selected only if this list is the one
    // shown.
    auto commonEnd = [&] {
        panel.RefreshNodeIcons();
        host.refreshView();
        if (host.currentList() == kind)
            host.selectFirstListItem();
    };

    QString file;
    if (showDialog) {
        platform::FileRequest request;
        request.title = QStringLiteral("Otevřít soubor");
        request.filter = ListFileDialogFilter(kind);
        // Without a name the dialog starts where the list's file is, not in the working folder.
        request.initialPath = name.isEmpty() && !host.listFile(kind).isEmpty()
                                  ? QFileInfo(host.listFile(kind)).absolutePath()
                                  : name;
        request.parent = host.dialogParent();
        file = platform::dialogs().openFile(request).trimmed();
    } else {
        file = WithListExtension(name, kind);
    }
    // No file was chosen. The list has not been touched yet, so there is nothing to undo.
    if (file.isEmpty()) {
        commonEnd();
        return;
    }
    file = ListFilePath(file);

    // Comes after the choice of the file, so a cancelled dialog does not trigger a save, and
    // before the read, which clears the rows. If the list's own file is reopened, the read then
    // finds the rows just saved.
    if (!saveBeforeReplacing(host, panel, kind)) {
        commonEnd();
        return;
    }

    ListFileContent content;
    {
        // The block ends the wait cursor before a message box can appear.
        const platform::WaitCursor wait;
        host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, probíhá načtení položek ..."));
        // The old rows go before the new ones are read: freed first, their memory serves the
        // new rows (in the other order a large list loads at half the speed).
        content = ReadListFile(file, kind, [list] { list->clear(); });
        // Filling replaces the rows, so doing it after a failed open would empty a list that must
        // stay as it was.
        if (!content.openFailed)
            FillListFromRecords(kind, *list, content.records);
    }

    if (content.openFailed) {
        // The list stays as it was: a later "Save" must not put an empty list over the file.
        reportReadProblem(host, content.refusal != platform::FileRefusal::None
                                    ? platform::FileRefusalText(file, content.refusal)
                                    : FileErrorMessage(file, content.error));
    } else if (content.readFailed) {
        // What was read is shown, but it is not the file: it has no name and is not clean.
        host.listSavedAs(kind, QString());
        // Must follow listSavedAs, which marks the list as saved; this marks it as changed again,
        // so the partial rows are not taken for a stored list.
        host.listChanged(kind, ListRefresh::CaptionOnly);
        reportReadProblem(
            host,
            FileErrorMessage(file, content.error) +
                QStringLiteral("\n\nNačtená část souboru (položek: %1) zůstává v seznamu bez jména souboru.")
                    .arg(content.records.size()));
    } else {
        // A file that does not exist also ends here, with no records: the list is empty and
        // carries the name, and the panel shows the node as missing.
        host.listSavedAs(kind, file);
        panel.AddFileToPanel(file, kind);
    }
    commonEnd();
}
