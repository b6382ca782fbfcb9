// The command dispatcher and the main menu: NewFile on each tab with its questions,
// the preconditions the dispatcher checks, the busy commands, the forwarding menu items
// and the commands plugged in by other subsystems.

#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"

#include "host/CommandIds.h"
#include "support/CommandNames.h"

#include "config/InstallConfig.h"
#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"
#include "phoneinfo/InstallPhoneInfo.h"
#include "smssend/InstallCompose.h"
#include "support/TestMain.h"
#include "transfer/InstallSync.h"
#include "transfer/InstallTransfer.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

struct SaveCall
{
    ReportList *list;
    QString path;
    // False when the known path is to be used, as for a new list; true for the Save As item.
    bool askName;
};

// A list-file service that records what it was asked to save and answers as told.
struct FakeSaver
{
    QList<SaveCall> calls;
    // Set to false to play a failed write or a cancelled save dialog; the call is recorded either
    // way.
    bool succeed = true;
    // Registers a handler that refers back to this object and to the window, so it may run only
    // while both exist.
    void install(MainWindow &w)
    {
        w.hooks().registerListFileSaver(
            [this, &w](ListKind kind, const QString &path, bool askName, ListSaveMode) {
                ReportList *list = w.list(kind);
                calls.append({list, path, askName});
                if (succeed) {
                    // A successful save must also clear the modified mark. The kind may not be a
                    // plain page number, so the pages are searched for the one showing the same
                    // list. Pages without a flag return null and are skipped; after a failure the
                    // marks stay set.
                    for (int page = 0; page < 4; ++page) {
                        if (w.list(static_cast<ListKind>(page)) == list &&
                            w.state().modifiedFlag(static_cast<ListKind>(page)))
                            *w.state().modifiedFlag(static_cast<ListKind>(page)) = false;
                    }
                }
                return succeed;
            });
    }
};

// Puts a modified list with one row and a file on the page.
void prepareModifiedList(MainWindow &w, int page)
{
    // The page is brought to the front because NewFile works on the active tab.
    tabsOf(w)->setCurrentIndex(page);
    ReportList *list = w.list(static_cast<ListKind>(page));
    // The alarm list has a fixed set of slots, so its fifth slot is filled in instead of a row
    // being added.
    if (page == 3) {
        QTreeWidgetItem *slot = list->row(4);
        slot->setText(1, u"2030/01/01  08:00"_s);
        slot->setText(2, u"Ano"_s);
        slot->setText(3, u"Ročně"_s);
        slot->setText(4, u"Výročí"_s);
        slot->setText(5, u"4"_s);
        SetSmallIcon(slot, 4);
    } else {
        addRow(list, {u"   1"_s, u"Jana"_s, u"602123456"_s});
    }
    // With a path set, a save has no need to ask for a name, and a test can see whether the path
    // was cleared.
    w.state().filePath(static_cast<ListKind>(page)) = u"/data/Seznam.x"_s;
    if (bool *flag = w.state().modifiedFlag(static_cast<ListKind>(page)))
        *flag = true;
}

// Tells whether a page looks like a new list: no rows at all, or for alarms thirty slots in their
// unknown state.
bool listIsEmpty(MainWindow &w, int page)
{
    ReportList *list = w.list(static_cast<ListKind>(page));
    if (page != 3)
        return list->rowCount() == 0;
    // A new alarm list keeps its thirty slots, each unknown ("???"): never written.
    for (int i = 0; i < list->rowCount(); ++i) {
        // The icon counts as well as the text: the slot filled by prepareModifiedList carries icon
        // 4 and a date, and either one makes the list non-empty.
        if (SmallIcon(list->row(i)) != 0 || list->row(i)->text(1) != u"???")
            return false;
        for (int c = 2; c < list->columnCount(); ++c) {
            if (!list->row(i)->text(c).isEmpty())
                return false;
        }
    }
    // Checked last because an alarm list without rows would pass the loop untouched, yet it is not
    // a proper new list.
    return list->rowCount() == 30;
}

// The part the three questions share; the sentence before it depends on the tab.
const QString kQuestionEnd = u"\n\nUložit do souboru ?"_s;

} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFileAsksBeforeDroppingChanges_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveSucceeds");
        // Means that a save was requested, not that it worked: the failed-save rows have true here
        // and false under cleared.
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("cleared");
        const QString book = u"Údaje v telefonním seznamu byly změněny !"_s;
        const QString sms = u"Údaje v SMS seznamu byly změněny !"_s;
        const QString alarms = u"Údaje v seznamu alarmů byly změněny !"_s;
        // The column holds plain integers, so the buttons are converted here and turned back into
        // MsgButton in the test.
        const int yes = int(MsgButton::Yes), no = int(MsgButton::No), cancel = int(MsgButton::Cancel);
        QTest::newRow("book: yes saves") << 0 << book << yes << true << true << true;
        QTest::newRow("book: no drops") << 0 << book << no << true << false << true;
        QTest::newRow("book: cancel keeps") << 0 << book << cancel << true << false << false;
        QTest::newRow("book: failed save keeps") << 0 << book << yes << false << true << false;
        QTest::newRow("sms: yes saves") << 1 << sms << yes << true << true << true;
        QTest::newRow("sms: cancel keeps") << 1 << sms << cancel << true << false << false;
        QTest::newRow("alarms: no drops") << 3 << alarms << no << true << false << true;
        QTest::newRow("alarms: cancelled save dialog keeps") << 3 << alarms << yes << false << true << false;
    }
    void newFileAsksBeforeDroppingChanges()
    {
        QFETCH(int, page);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, saved);
        QFETCH(bool, cleared);
        MainWindowFixture f;
        MainWindow &w = f.load();
        FakeSaver saver;
        saver.succeed = saveSucceeds;
        saver.install(w);
        prepareModifiedList(w, page);
        // The answer has to be queued before the command runs, since the question is asked and
        // answered inside runCommand.
        f.dialogs.expectMessage(MsgButton(answer));

        w.runCommand(Command::NewFile);

        const RecordedQuestion &asked = f.dialogs.last();
        QCOMPARE(asked.text, question + kQuestionEnd);
        QCOMPARE(asked.title, u"Pozor"_s);
        QCOMPARE(asked.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        QCOMPARE(asked.icon, platform::MsgIcon::Warning);
        QCOMPARE(asked.requestedDefault, MsgButton::Yes);
        // Exactly one question: a failed save brings no second message from NewFile itself.
        QCOMPARE(f.dialogs.asked().size(), 1);
        QCOMPARE(saver.calls.size(), saved ? 1 : 0);
        if (saved) {
            QCOMPARE(saver.calls[0].list, w.list(static_cast<ListKind>(page)));
            QCOMPARE(saver.calls[0].path, u"/data/Seznam.x"_s);
            QVERIFY(!saver.calls[0].askName);
        }
        QCOMPARE(listIsEmpty(w, page), cleared);
        // The mark survives when the list was neither cleared nor saved. Cancel gives !false &&
        // !false, so it is still set; a failed save gives the same, as saved && saveSucceeds is
        // false; a cleared list is unmarked.
        QCOMPARE(*w.state().modifiedFlag(static_cast<ListKind>(page)), !cleared && !(saved && saveSucceeds));
        QCOMPARE(w.state().filePath(static_cast<ListKind>(page)).isEmpty(), cleared);
        if (cleared) {
            // The file panel returns to the untitled caption together with the emptied path, and
            // the tab loses its star.
            QCOMPARE(statusBarOf(w)->panelText(3), u"  bez názvu  "_s);
            QVERIFY(!tabsOf(w)->tabText(page).contains(u'*'));
        }
        // Holds for every row: clearing alarms resets the slots without removing them, and the
        // other pages must not touch them.
        QCOMPARE(w.list(ListKind::Alarms)->rowCount(), 30);
    }

    void newFileWithoutQuestion_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<bool>("askSave");
        QTest::addColumn<bool>("saved");
        QTest::newRow("book not modified") << 0 << false << false << true << false;
        QTest::newRow("sms auto-saved") << 1 << true << true << true << true;
        // With both options off, changes are discarded without a question or a save.
        QTest::newRow("sms, neither option: dropped") << 1 << true << false << false << false;
        // Asking is off here, which shows that automatic saving does not depend on it.
        QTest::newRow("alarms auto-saved") << 3 << true << true << false << true;
    }
    void newFileWithoutQuestion()
    {
        QFETCH(int, page);
        QFETCH(bool, modified);
        QFETCH(bool, autoSave);
        QFETCH(bool, askSave);
        QFETCH(bool, saved);
        MainWindowFixture f;
        MainWindow &w = f.load();
        FakeSaver saver;
        saver.install(w);
        // All three options get the same value, so one column serves whichever page the row uses.
        Configuration.AutoSaveTel = Configuration.AutoSaveSMS = Configuration.AutoSaveAlm = autoSave;
        Configuration.AskSave = askSave;
        // The helper marks the list as modified, so the row's own value has to be written after
        // it.
        prepareModifiedList(w, page);
        *w.state().modifiedFlag(static_cast<ListKind>(page)) = modified;

        w.runCommand(Command::NewFile);

        QVERIFY(f.dialogs.asked().isEmpty());
        QCOMPARE(saver.calls.size(), saved ? 1 : 0);
        QVERIFY(listIsEmpty(w, page));
        QVERIFY(!*w.state().modifiedFlag(static_cast<ListKind>(page)));
        QVERIFY(w.state().filePath(static_cast<ListKind>(page)).isEmpty());
    }

    // The call list has its own question, which depends on rows being present and not on a
    // modified mark. It offers no Cancel, because no save is involved and No already keeps
    // everything.
    void newFileOnTheCallList()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        tabsOf(w)->setCurrentIndex(2);
        // An empty call list is emptied without a question.
        w.runCommand(Command::NewFile);
        QVERIFY(f.dialogs.asked().isEmpty());

        // One row is enough to bring up the question that the empty list did not cause.
        addRow(w.list(ListKind::Calls), {u"   1"_s, u"Jana"_s, u"602123456"_s, u"Přijaté volání"_s});
        w.state().CallsFilePath = u"/data/volani.svo"_s;
        f.dialogs.expectMessage(MsgButton::No);
        w.runCommand(Command::NewFile);
        const RecordedQuestion &asked = f.dialogs.last();
        QCOMPARE(asked.text, u"Opravdu založit prázdný seznam volání ?"_s);
        QCOMPARE(asked.title, u"Pozor"_s);
        QCOMPARE(asked.buttons, MsgButton::Yes | MsgButton::No);
        QCOMPARE(asked.icon, platform::MsgIcon::Warning);
        QCOMPARE(asked.requestedDefault, MsgButton::Yes);
        // After No both the row and the path must still be there, which also sets the stage for
        // the Yes below.
        QCOMPARE(w.list(ListKind::Calls)->rowCount(), 1);
        QCOMPARE(w.state().CallsFilePath, u"/data/volani.svo"_s);

        f.dialogs.expectMessage(MsgButton::Yes);
        w.runCommand(Command::NewFile);
        QCOMPARE(w.list(ListKind::Calls)->rowCount(), 0);
        QVERIFY(w.state().CallsFilePath.isEmpty());
        QCOMPARE(statusBarOf(w)->panelText(3), u"  bez názvu  "_s);
    }

    // No list-file saver is registered here, so the Yes to saving cannot be carried out. NewFile
    // has to treat that like a failed save.
    void newFileCannotSaveWithoutTheListFiles()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        prepareModifiedList(w, 0);
        f.dialogs.expectMessage(MsgButton::Yes, u"Uložit do souboru ?"_s);
        // Answers the second message, the warning that follows the agreed save.
        f.dialogs.expectMessage(MsgButton::Ok);
        w.runCommand(Command::NewFile);
        QCOMPARE(f.dialogs.asked().size(), 2);
        QCOMPARE(f.dialogs.last().icon, platform::MsgIcon::Warning);
        // Nothing could be saved, so nothing is dropped.
        QCOMPARE(w.list(ListKind::PhoneBook)->rowCount(), 1);
        QVERIFY(w.state().PhoneBookModified);
    }

    void newFileRefreshesTheNavigationPanel()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QStringList calls;
        w.hooks().registerStep(MainStep::RefreshNodeIcons, [&] { calls << u"RefreshNodeIcons"_s; });
        w.hooks().registerStep(MainStep::SelectNodeOfCurrentTab,
                               [&] { calls << u"SelectNodeOfCurrentTab"_s; });
        w.runCommand(Command::NewFile);
        // The order is part of the check: the node of the tab is selected first, then the icons
        // are refreshed.
        QCOMPARE(calls, (QStringList{u"SelectNodeOfCurrentTab"_s, u"RefreshNodeIcons"_s}));
    }

    void preconditionsOfTheDispatcher()
    {
        MainWindowFixture f;
        // The guards are the subsystems' of the commands; the handlers here stand in for theirs.
        MainWindow &w = f.load({}, [](MainWindow &form) { InstallCompose(form); });
        QStringList ran;
        // Registered after InstallCompose so that these recorders replace its handlers while its
        // guards stay in force.
        for (const char *key : {"Edit", "SMSReplay", "AlarmEdit", "Find"})
            w.registerCommand(commandNamed(QString::fromLatin1(key)),
                              [&ran, key] { ran << QLatin1String(key); });
        // The lists are still empty or without a selection, so none of the three handlers may run.
        // Find is then tried on the SMS tab, which has no rows either.
        for (const char *key : {"Edit", "SMSReplay", "AlarmEdit"})
            w.runCommand(commandNamed(QString::fromLatin1(key)));
        tabsOf(w)->setCurrentIndex(1);
        w.runCommand(Command::Find);
        QVERIFY(ran.isEmpty());
        // A refused Find must not leave the dialog marked as open.
        QVERIFY(!w.state().FindDialogOpen);

        // A phone-book row that is not selected is not edited; a selected one is.
        QTreeWidgetItem *row = addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jana!"_s, u"602123456"_s});
        // The SMS tab is in front here, yet the edit command looks at the phone book's own
        // selection.
        w.runCommand(Command::EditEntry);
        QVERIFY(ran.isEmpty());
        row->setSelected(true);
        w.runCommand(Command::EditEntry);
        // A row in the SMS list is enough for both the reply and the search; the test does not
        // select it.
        addRow(w.list(ListKind::SMS),
               {u"   1"_s, u"Nová"_s, u"17.05.2024 08:00"_s, u"602123456"_s, u"Ahoj"_s});
        w.runCommand(Command::ReplyToSMS);
        w.runCommand(Command::Find);
        w.list(ListKind::Alarms)->row(2)->setSelected(true);
        w.runCommand(Command::EditAlarm);
        // Four entries in the order of the accepted calls: the refused ones before them left no
        // trace.
        QCOMPARE(ran, (QStringList{u"Edit"_s, u"SMSReplay"_s, u"Find"_s, u"AlarmEdit"_s}));
        QVERIFY(w.state().FindDialogOpen);
    }

    // Lists commands that must hold the main controls while they run, and the settings command,
    // which must not.
    void busyCommandsDisableTheMainControlsWhileTheyRun_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("busyWhileRunning");
        QTest::newRow("Nacti") << u"Nacti"_s << true;
        QTest::newRow("Odesli") << u"Odesli"_s << true;
        QTest::newRow("Info") << u"Info"_s << true;
        QTest::newRow("Nastav") << u"Nastav"_s << false;
    }
    void busyCommandsDisableTheMainControlsWhileTheyRun()
    {
        QFETCH(QString, key);
        QFETCH(bool, busyWhileRunning);
        MainWindowFixture f;
        // The subsystems of the commands say which hold the main controls.
        MainWindow &w = f.load({}, [](MainWindow &form) {
            InstallTransfer(form);
            InstallSync(form);
            InstallPhoneInfo(form);
            InstallConfig(form);
        });
        // Stays without a value if the handler is not called, so a command that did nothing cannot
        // pass as "not busy".
        std::optional<bool> busy;
        // Reads the busy state from inside the handler, the one moment when it can be seen; once
        // the trigger returns, it has to be off again.
        w.registerCommand(commandNamed(key), [&] { busy = w.isBusy(); });
        toolbarButtonOf(w, commandNamed(key))->trigger();
        QVERIFY(busy.has_value());
        QCOMPARE(*busy, busyWhileRunning);
        QVERIFY(!w.isBusy());
    }

    void everyCallEndsATypeAheadSearch()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        // Puts the three visible parts of a search in place by hand: the text, the box and the
        // caption in panel 1. Ending a search has to undo all three.
        const auto startSearch = [&] {
            searchBoxOf(w)->setText(u"Ja"_s);
            searchBoxOf(w)->show();
            statusBarOf(w)->setPanelText(1, u"  Hledat :"_s);
        };
        startSearch();
        // The value one past the last command has no handler, so the search must be ended before
        // any lookup of a command.
        w.runCommand(static_cast<Command>(CommandCount)); // no key has it
        QVERIFY(searchBoxOf(w)->isHidden());
        QVERIFY(searchBoxOf(w)->text().isEmpty());
        QVERIFY(statusBarOf(w)->panelText(1).isEmpty());
        // A command whose subsystem is not built yet does nothing else.
        startSearch();
        w.runCommand(Command::Calendar);
        QVERIFY(searchBoxOf(w)->isHidden());
        // Opening the menus "Soubor" and "Telefon" and a click on a panel of the main
        // status bar end it as well.
        const std::function<void()> enders[] = {
            [&] { openMenu(w.topMenu(TopMenu::File)); },
            [&] { emit w.topMenu(TopMenu::File)->aboutToShow(); },
            [&] { emit w.topMenu(TopMenu::Phone)->aboutToShow(); },
            [&] { QTest::mouseClick(statusBarOf(w)->panelWidget(3), Qt::LeftButton); },
        };
        for (const auto &end : enders) {
            // Started anew for each way of ending it, as the previous one has already cleared the
            // box.
            startSearch();
            end();
            QVERIFY(searchBoxOf(w)->isHidden());
            QVERIFY(searchBoxOf(w)->text().isEmpty());
            QVERIFY(statusBarOf(w)->panelText(1).isEmpty());
        }
    }

    // Pairs each menu item with the command it forwards to and with the shortcut shown to the
    // user.
    void menuItemsRunTheirToolbarCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("Nový") << u"mnuSouborNew"_s << u"NewFile"_s << u"Ctrl+N"_s;
        QTest::newRow("Otevřít") << u"mnuOtevriSoubor"_s << u"Open"_s << u"Ctrl+O"_s;
        QTest::newRow("Uložit") << u"mnuUlozSoubor"_s << u"Save"_s << u"Ctrl+U"_s;
        QTest::newRow("Načíst data") << u"mnuNactiZTelefonu"_s << u"Nacti"_s << u"Ctrl+R"_s;
        QTest::newRow("Aktualizovat data") << u"mnuUlozDoTelefonu"_s << u"Odesli"_s << u"Ctrl+W"_s;
        QTest::newRow("Synchronizovat") << u"mnuSynchonize"_s << u"Sync"_s << u"Ctrl+Y"_s;
        QTest::newRow("Tiskni vše") << u"mnuTisk"_s << u"Print"_s << u"Ctrl+P"_s;
        QTest::newRow("Nastavení") << u"mnuNastavení"_s << u"Nastav"_s << u"Ctrl+S"_s;
        QTest::newRow("Rychlé načtení") << u"mnuTelefonQuickConfig"_s << u"QuickConfig"_s << u"Ctrl+Q"_s;
        QTest::newRow("AT konzole") << u"mnuAT"_s << u"AT"_s << u"Ctrl+K"_s;
        QTest::newRow("O aplikaci") << u"mnuAbout"_s << u"Help"_s << u"F1"_s;
    }
    void menuItemsRunTheirToolbarCommands()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, shortcut);
        MainWindowFixture f;
        MainWindow &w = f.load();
        QAction *menuItem = w.menuItem(itemNamed(item));
        QVERIFY(menuItem);
        QCOMPARE(menuItem->shortcut().toString(), shortcut);
        int runs = 0;
        // Replaces the real handler by a counter, so the item is followed as far as the dispatcher
        // without opening a dialog or a port.
        w.registerCommand(commandNamed(key), [&] { ++runs; });
        // Print needs rows to print.
        addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jana"_s, u"602123456"_s});
        // Recomputes which items are enabled now that a handler and a row exist. It has to come
        // before the trigger, because triggering a disabled QAction does nothing.
        w.refreshView();
        QVERIFY(menuItem->isEnabled());
        menuItem->trigger();
        QCOMPARE(runs, 1);
    }

    void fileMenuAndHelpMenuCaptions()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QStringList captions;
        // Separators have no caption and are written as "-", so the comparison covers the grouping
        // as well as the order of the items.
        for (QAction *item : w.topMenu(TopMenu::File)->actions())
            captions << (item->isSeparator() ? u"-"_s : item->text());
        QCOMPARE(captions,
                 (QStringList{u"Nový ..."_s, u"Otevřít ..."_s, u"Uložit"_s, u"Uložit jako ..."_s, u"-"_s,
                              u"Načíst data z telefonu ..."_s, u"Aktualizovat data v telefonu ..."_s,
                              u"Synchronizovat telefonní seznam ..."_s, u"-"_s, u"Načíst SMS"_s,
                              u"Pravidla pro SMS ..."_s, u"-"_s, u"Tiskni vše"_s, u"-"_s,
                              u"Zobrazit panel navigace"_s, u"Nastavení ..."_s,
                              u"Rychlé načtení konfigurace"_s, u"-"_s, u"Konec programu\tAlt+F4"_s}));
        // The trailing blanks belong to the caption and are compared too.
        QCOMPARE(w.menuItem(MenuItem::HelpAbout)->text(), u"O aplikaci  ...              "_s);
        QCOMPARE(w.menuItem(MenuItem::HelpDownloadUpgrade)->text(), u"Stažení upgrade"_s);
        QCOMPARE(w.menuItem(MenuItem::PhoneATConsole)->text(), u"AT konzole ..."_s);
    }

    // Switches each view off by its toolbar button and on again by its menu item. Both must show
    // the same check mark after either step, and the pane itself must follow.
    void viewSwitchesMirrorTheirKeys()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QAction *navi = toolbarButtonOf(w, Command::NavigationPanel);
        QVERIFY(navi->isChecked());
        navi->trigger();
        QVERIFY(!w.menuItem(MenuItem::FileNavigationPanel)->isChecked());
        QVERIFY(!navi->isChecked());
        QVERIFY(naviPanelOf(w)->isHidden());
        // Hiding the panel also takes its top menu out of the menu bar.
        QVERIFY(!w.topMenu(TopMenu::Navigation)->menuAction()->isVisible());
        w.menuItem(MenuItem::FileNavigationPanel)->trigger();
        QVERIFY(navi->isChecked());
        QVERIFY(!naviPanelOf(w)->isHidden());

        // The preview belongs to the SMS list, so that tab is made active before its button is
        // used.
        tabsOf(w)->setCurrentIndex(1);
        QAction *preview = toolbarButtonOf(w, Command::SMSPreview);
        preview->trigger();
        QVERIFY(!preview->isChecked());
        QVERIFY(!w.menuItem(MenuItem::SMSPreview)->isChecked());
        QVERIFY(previewPaneOf(w)->isHidden());
        w.menuItem(MenuItem::SMSPreview)->trigger();
        QVERIFY(preview->isChecked());
        QVERIFY(!previewPaneOf(w)->isHidden());
    }

    void saveAsOnTheActiveTab()
    {
        {
            // Greyed until the list files are part of the program.
            MainWindowFixture plain;
            QVERIFY(!plain.load().menuItem(MenuItem::FileSaveAs)->isEnabled());
        }
        MainWindowFixture f;
        FakeSaver saver;
        // The saver is registered during loading, so the item is already enabled when the window
        // is first looked at.
        MainWindow &w = f.load({}, [&saver](MainWindow &window) { saver.install(window); });
        QAction *saveAs = w.menuItem(MenuItem::FileSaveAs);
        QCOMPARE(saveAs->shortcut().toString(), u"Ctrl+J"_s);
        QVERIFY(saveAs->isEnabled());
        tabsOf(w)->setCurrentIndex(2);
        w.state().CallsFilePath = u"/data/Volani.svo"_s;
        saveAs->trigger();
        QCOMPARE(saver.calls.size(), 1);
        QCOMPARE(saver.calls[0].list, w.list(ListKind::Calls));
        QCOMPARE(saver.calls[0].path, u"/data/Volani.svo"_s);
        // The name is asked for although a path is known, which sets this item apart from the
        // plain save.
        QVERIFY(saver.calls[0].askName);
    }

    void readSmsSwitchesToTheSmsTabAndReadsUnlessBusy()
    {
        {
            // Greyed until the read dialog is part of the program.
            MainWindowFixture plain;
            QVERIFY(!plain.load().menuItem(MenuItem::FileReadAllSMS)->isEnabled());
        }
        MainWindowFixture f;
        QList<int> readOnPage;
        MainWindow &w = f.load({}, [&readOnPage](MainWindow &window) {
            window.hooks().registerStep(MainStep::ReadFromPhoneUnseen, [&readOnPage, &window] {
                // Records the page at the moment of reading; the single 1 at the end proves that
                // the switch to the SMS tab came before the read.
                readOnPage << static_cast<int>(window.currentList());
            });
        });
        QAction *item = w.menuItem(MenuItem::FileReadAllSMS);
        QCOMPARE(item->shortcut().toString(), u"Ctrl+F6"_s);
        QVERIFY(item->isEnabled());
        // While a list is being read nothing happens.
        w.setBusy(true);
        item->trigger();
        QVERIFY(readOnPage.isEmpty());
        QCOMPARE(static_cast<int>(w.currentList()), 0);
        w.setBusy(false);
        item->trigger();
        QCOMPARE(readOnPage, QList<int>{1});
    }

    void noToLostCharactersKeepsTheListAndItsMark()
    {
        MainWindowFixture f;
        MainWindow &w = f.load({}, {}, true);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"zpravy.sms"_s);
        // A known content to compare with byte by byte: a save that stops at the question must not
        // have opened the file for writing.
        const QByteArray before = "#;\r\n;Přečtena;;1;stará;\r\n";
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        tabsOf(w)->setCurrentIndex(1);
        // The Cyrillic text is what the file cannot hold, and as the single affected row it gives
        // the count of 1 in the question.
        addRow(w.list(ListKind::SMS), {QString(), u"Přečtena"_s, QString(), u"602"_s, u"Привет"_s});
        w.state().filePath(ListKind::SMS) = file;
        // Reports the change to the window, which sets the modified mark and the star on the tab.
        w.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
        QVERIFY(tabsOf(w)->tabText(1).contains(u'*'));
        // Reads the file from disk at each call, so the same check serves before and after the
        // real save.
        auto fileIsAsBefore = [&] {
            QFile now(file);
            return now.open(QIODevice::ReadOnly) && now.readAll() == before;
        };
        const QString lossy = u"1 položek obsahuje znaky"_s;

        // Ctrl+U, Ctrl+J: No leaves everything, and Ctrl+J asks no name.
        f.dialogs.expectMessage(MsgButton::No, lossy);
        w.runCommand(Command::SaveFile);
        f.dialogs.expectMessage(MsgButton::No, lossy);
        w.menuItem(MenuItem::FileSaveAs)->trigger();
        // Two questions for two commands: after the No, Save As did not go on to ask for a name.
        QCOMPARE(f.dialogs.asked().size(), 2);
        QCOMPARE(f.dialogs.last().title, u"Uložit soubor"_s);
        QVERIFY(fileIsAsBefore());
        QVERIFY(tabsOf(w)->tabText(1).contains(u'*'));
        QVERIFY(*w.state().modifiedFlag(ListKind::SMS));

        // A new list: the save the user agreed to stops at the No, the list stays.
        f.dialogs.expectMessage(MsgButton::Yes, u"Uložit do souboru ?"_s);
        f.dialogs.expectMessage(MsgButton::No, lossy);
        w.runCommand(Command::NewFile);
        QCOMPARE(w.list(ListKind::SMS)->rowCount(), 1);
        QCOMPARE(w.state().filePath(ListKind::SMS), file);
        QVERIFY(tabsOf(w)->tabText(1).contains(u'*'));
        QVERIFY(fileIsAsBefore());

        // Yes saves, "?" and all, and the mark goes.
        f.dialogs.expectMessage(MsgButton::Yes, lossy);
        w.runCommand(Command::SaveFile);
        // The bytes differ now, which shows that the earlier refusals, and not a broken save, kept
        // the file as it was.
        QVERIFY(!fileIsAsBefore());
        QVERIFY(!tabsOf(w)->tabText(1).contains(u'*'));
        QVERIFY2(f.dialogs.problems().isEmpty(), qPrintable(f.dialogs.problems()));
    }

    void laterSubsystemsReplaceAForwardingItem()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QStringList ran;
        w.registerCommand(Command::ModemDial, [&] { ran << u"Modem"_s; });
        tabsOf(w)->setCurrentIndex(1);
        // Without a handler of its own the item forwards to the dial command and adds "Modem" to
        // the list.
        w.menuItem(MenuItem::SMSDialOnModem)->trigger();
        // Registering a handler for the item itself replaces the forwarding; the second trigger
        // adds "own" and no further "Modem".
        w.registerMenuItem(MenuItem::SMSDialOnModem, [&] { ran << u"own"_s; });
        w.menuItem(MenuItem::SMSDialOnModem)->trigger();
        QCOMPARE(ran, (QStringList{u"Modem"_s, u"own"_s}));
        // Removing a handler greys its button again.
        w.registerCommand(Command::ModemDial, nullptr);
        QVERIFY(!toolbarButtonOf(w, Command::ModemDial)->isEnabled());
    }

    // Wherever a top menu opens from, its opening handlers run first and then the enable
    // rules of its items, a sub-menu's items included; an item enables only when something
    // runs behind it, and a rule without a value leaves it as it is.
    void openingRunsHandlersThenTheItemsRules_data()
    {
        // Menus and items are passed as integers and converted back in the test, so the enums need
        // no metatype.
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("item");
        QTest::newRow("Soubor") << int(TopMenu::File) << int(MenuItem::FileSMSRules);
        QTest::newRow("Seznam") << int(TopMenu::PhoneBook) << int(MenuItem::PhoneBookCopy);
        QTest::newRow("SMS") << int(TopMenu::SMS) << int(MenuItem::SMSMarkRead);
        QTest::newRow("Volání") << int(TopMenu::Calls) << int(MenuItem::CallsDialOnPhone);
        QTest::newRow("Alarmy") << int(TopMenu::Alarms) << int(MenuItem::AlarmActivate);
        QTest::newRow("Telefon, in a sub-menu") << int(TopMenu::Phone) << int(MenuItem::PhoneRingSilent);
        QTest::newRow("Navigace") << int(TopMenu::Navigation) << int(MenuItem::PanelColor);
        QTest::newRow("Nápověda") << int(TopMenu::Help) << int(MenuItem::HelpWebPage);
    }
    void openingRunsHandlersThenTheItemsRules()
    {
        QFETCH(int, menu);
        QFETCH(int, item);
        const TopMenu top = TopMenu(menu);
        const MenuItem id = MenuItem(item);
        MainWindowFixture f;
        MainWindow &w = f.load();
        QStringList order;
        // Shared by the two callbacks: the opening handler fills it and the rule returns it. If
        // the rule ran first, it would give no value and the item could not be enabled by it.
        std::optional<bool> allowed;
        w.hooks().addMenuOpening(top, [&] {
            order << u"opening"_s;
            allowed = true;
        });
        w.hooks().registerEnableRule(id, [&]() -> std::optional<bool> {
            order << u"rule"_s;
            return allowed;
        });
        QAction *action = w.menuItem(id);
        openMenu(w.topMenu(top));
        QCOMPARE(order, (QStringList{u"opening"_s, u"rule"_s}));
        // The rule answered true, but an item without a handler stays disabled; registering an
        // empty one is enough to change that.
        QVERIFY2(!action->isEnabled(), "nothing runs behind the item yet");

        w.registerMenuItem(id, [] {});
        openMenu(w.topMenu(top));
        QVERIFY(action->isEnabled());
        // Only the menu that holds the item asks its rule.
        order.clear();
        // Opens some menu other than the one under test: Help in general, File when Help itself is
        // the case.
        openMenu(w.topMenu(top == TopMenu::Help ? TopMenu::File : TopMenu::Help));
        QVERIFY(!order.contains(u"rule"_s));

        w.hooks().registerEnableRule(id, [] { return std::optional<bool>(false); });
        openMenu(w.topMenu(top));
        QVERIFY(!action->isEnabled());
        w.hooks().registerEnableRule(id, [] { return std::optional<bool>(); });
        // The previous rule left the item disabled, so it is enabled by hand; a rule without a
        // value must then keep it so.
        action->setEnabled(true);
        openMenu(w.topMenu(top));
        QVERIFY(action->isEnabled());
    }
};

TELKAVO_TEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindow_commands.moc"
