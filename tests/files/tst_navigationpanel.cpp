/*
 * Checks the navigation panel's tree, which has four fixed groups with the entered files below
 * them. A test enters files by saving or through addFile, acts on the selected node by panel
 * method, menu item, main step, key or tree signal, then compares nodes, the "Tree" section of the
 * settings store and files on disk. Dialog answers are queued in f.dialogs before the action that
 * asks, in the order of the questions. Loading tests fill the store first, then install into a
 * FakeHost and run LoadPanel. Group index and stored group digit share one numbering: 0 phone
 * book, 1 SMS, 2 calls, 3 alarms.
 */
#include "FilesFixture.h"
#include "alarms/AlarmSlots.h"
#include "files/ListFileFormat.h"
#include "host/CommandIds.h"
#include "host/MenuOpening.h"
#include "lists/IconTables.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// The text includes the count of files in brackets once the group has any, so a comparison covers
// alias and count together.
QString caption(const FilesFixture &f, int group)
{
    return f.tree()->topLevelItem(group)->text(0);
}

// Texts come in tree order, so one comparison proves both which entries exist and how they are
// sorted.
QStringList childTexts(const FilesFixture &f, int group)
{
    QStringList texts;
    const QTreeWidgetItem *node = f.tree()->topLevelItem(group);
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// Plants a raw value as an earlier session could have left it. It has an effect on a tree only if
// LoadPanel runs afterwards.
void store(const QString &key, const QString &value)
{
    platform::SettingsStore::instance().write(u"Tree"_s, key, value);
}

QString stored(const QString &key)
{
    return platform::SettingsStore::instance().read(u"Tree"_s, key, u"<none>"_s);
}

// A file node entered as a saved list would enter it.
QTreeWidgetItem *addFile(FilesFixture &f, ListKind kind, const QString &name, bool create = true)
{
    // With create set, the file gets its header line and no entries, and anything already in it is
    // overwritten. Pass false for a file that must stay missing or that the test has filled
    // itself.
    const QString file = f.path(name);
    if (create)
        FilesFixture::writeBytes(file, platform::toCodePage(ListFileHeaderLine(kind) + u"\r\n"_s));
    f.panel()->AddFileToPanel(file, kind);
    // The node is looked up by path rather than taken as the last child, so this also works when
    // the file had been entered before.
    return f.panel()->fileNodeOf(file);
}

} // namespace

// QtTest runs each private slot as a test of its own. They build their own fixture or FakeHost, so
// no tree is handed from one to the next.
class TestNavigationPanel : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreGivesFourBareGroups();
    void savedFileBecomesBoldNodeWithCount();
    void sameFileIsEnteredOnce();
    void neighbourNamesAreTwoFiles();
    // QtTest calls the slot ending in _data first and then runs aliasFromFileName once for each
    // row it made.
    void aliasFromFileName_data();
    void aliasFromFileName();
    void storeRoundTrip();
    void untrustedStoreIsSkipped();
    void sagemDropsCallAndAlarmEntries();
    void pictures();
    void clearLoadedAlarmFileLeavesThirtySlots();
    void clearAsksBothWarningsExceptForBasket();
    void clearShortensLongPath();
    void clearOfUnwritableFileIsReported();
    void clearOfFileNotShownKeepsList();
    void renameKeepsBlanksAndIgnoresEmpty();
    void removeAsksWithAliasInQuotes();
    void moveSwapsEntries();
    void colourIsTakenOrKept();
    void openSelectedNode();
    void selectNodeOfCurrentTab();
    void menuCaptionsAndStates();
    void keysOfTheTree();
    void storedVisibilityRunsTheToggle();
    void toolTipsShowThePath();
    void exportStoresAndWritesTheTree();
    void clickOnBoldFileSwitchesTab();
};

// With nothing stored, the groups show plain captions without a count, start collapsed and carry
// the default group colour 12582912.
void TestNavigationPanel::emptyStoreGivesFourBareGroups()
{
    FilesFixture f;
    QCOMPARE(f.tree()->topLevelItemCount(), 4);
    const QStringList captions = {u"Telefonní seznamy"_s, u"Seznamy SMS"_s, u"Seznamy volání"_s,
                                  u"Seznamy alarmů"_s};
    for (int g = 0; g < 4; ++g) {
        QTreeWidgetItem *group = f.tree()->topLevelItem(g);
        QCOMPARE(group->text(0), captions[g]);
        QVERIFY(!group->isExpanded());
        QCOMPARE(NavigationPanel::nodePicture(group), 24);
        QCOMPARE(NavigationPanel::nodeColor(group), 12582912);
        QVERIFY(!NavigationPanel::isFileNode(group));
        // The main window tells file nodes by a number in the tag.
        QVERIFY(group->data(0, Qt::UserRole).toString().isEmpty());
    }
    // Expanding alone must change the picture from 24 to 25; no refresh is called in between.
    f.tree()->topLevelItem(1)->setExpanded(true);
    QCOMPARE(NavigationPanel::nodePicture(f.tree()->topLevelItem(1)), 25);
}

// A save is enough to enter the file: the panel adds the node, selects it, marks it bold as the
// loaded file and updates the count in the caption.
void TestNavigationPanel::savedFileBecomesBoldNodeWithCount()
{
    FilesFixture f;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    const QString file = f.path(u"Doma.TLF"_s);
    QVERIFY(f.save(ListKind::PhoneBook, file));
    QCOMPARE(caption(f, 0), u"Telefonní seznamy (1)"_s);
    QTreeWidgetItem *node = f.panel()->fileNodeOf(file);
    QVERIFY(node);
    // The alias drops the extension whatever its letter case, here .TLF.
    QCOMPARE(node->text(0), u"Doma"_s);
    QCOMPARE(NavigationPanel::nodeKey(node), file);
    // The tag holds the group number as text. A group's tag is empty, which is how the two sorts
    // of node are told apart.
    QCOMPARE(node->data(0, Qt::UserRole).toString(), u"0"_s);
    QVERIFY(node->font(0).bold());
    QCOMPARE(NavigationPanel::nodePicture(node), 7);
    QCOMPARE(f.tree()->currentItem(), node);

    // Another file becomes the phone book's: the first is no longer bold.
    QVERIFY(f.save(ListKind::PhoneBook, f.path(u"Práce.tlf"_s)));
    QVERIFY(!node->font(0).bold());
    // The first file loses its bold font but stays in the tree, so the count rises to 2.
    QCOMPARE(caption(f, 0), u"Telefonní seznamy (2)"_s);
}

// A path is compared after its "." and ".." parts are resolved, and across the groups, so one file
// can't end up under two tabs.
void TestNavigationPanel::sameFileIsEnteredOnce()
{
    FilesFixture f;
    QTreeWidgetItem *node = addFile(f, ListKind::SMS, u"a.sms"_s);
    // The same file by another spelling of its path, and under another tab.
    f.panel()->AddFileToPanel(f.dir.path() + u"/./x/../a.sms"_s, ListKind::PhoneBook);
    // The first entry wins: the node stays under SMS although the second call named the phone
    // book.
    QCOMPARE(f.tree()->topLevelItem(1)->childCount(), 1);
    QCOMPARE(f.tree()->topLevelItem(0)->childCount(), 0);
    QCOMPARE(f.tree()->currentItem(), node);
    // Letter case makes another file on this system.
    addFile(f, ListKind::SMS, u"A.sms"_s);
    QCOMPARE(f.tree()->topLevelItem(1)->childCount(), 2);
}

// One path is the beginning of the other here. Lookup, bold marking and selection must therefore
// compare whole paths, or list.sms would be taken for list.sms.old.
void TestNavigationPanel::neighbourNamesAreTwoFiles()
{
    FilesFixture f;
    QTreeWidgetItem *old = addFile(f, ListKind::SMS, u"list.sms.old"_s);
    QTreeWidgetItem *current = addFile(f, ListKind::SMS, u"list.sms"_s);
    QVERIFY(old && current && old != current);
    // Only the last extension is cut off: list.sms.old gives list.sms, and list.sms gives list.
    QCOMPARE(childTexts(f, 1), (QStringList{u"list.sms"_s, u"list"_s}));
    // Setting the path in the state stands in for loading the file. The bold font follows at the
    // next RefreshNodeIcons.
    f.host->state().SMSFilePath = f.path(u"list.sms"_s);
    f.panel()->RefreshNodeIcons();
    QVERIFY(current->font(0).bold());
    QVERIFY(!old->font(0).bold());
    f.host->showList(ListKind::SMS);
    f.panel()->SelectNodeOfCurrentTab();
    QCOMPARE(f.tree()->currentItem(), current);
}

// The alias is the part of the name before its last dot. Without a dot the whole name is kept, and
// a name that starts with its one dot gives an empty alias.
void TestNavigationPanel::aliasFromFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alias");
    QTest::newRow("no extension") << u"seznam"_s << u"seznam"_s;
    QTest::newRow("only an extension") << u".sms"_s << QString();
    QTest::newRow("two dots") << u"a.b.sms"_s << u"a.b"_s;
    QTest::newRow("Czech") << u"Kamarádi.tlf"_s << u"Kamarádi"_s;
}

void TestNavigationPanel::aliasFromFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, alias);
    FilesFixture f;
    QCOMPARE(addFile(f, ListKind::PhoneBook, name)->text(0), alias);
}

// Saves a tree, loads it into a second panel, shortens it there and saves again, so that both the
// stored format and the removal of old keys are covered.
void TestNavigationPanel::storeRoundTrip()
{
    FilesFixture f;
    QTreeWidgetItem *sms = addFile(f, ListKind::SMS, u"zprávy.sms"_s);
    QTreeWidgetItem *book = addFile(f, ListKind::PhoneBook, u"kontakty.tlf"_s);
    addFile(f, ListKind::Alarms, u"budík.alm"_s);
    // The blanks at both ends are deliberate test data: they must survive saving and loading.
    sms->setText(0, u" Moje zprávy "_s);
    f.dialogs.expectColor(QColor(0x11, 0x22, 0x33));
    f.tree()->setCurrentItem(book);
    f.panel()->ChooseSelectedNodeColor();
    f.panel()->SavePanel();
    QCOMPARE(stored(u"Count"_s), u"3"_s);
    // An entry is the group digit, one separating blank and the alias. The alias begins with a
    // blank of its own, hence two after the 1. The SMS file is number 1 although its group is the
    // second: the numbers follow the order of entry here, not the order of groups.
    QCOMPARE(stored(u"Node 1"_s), u"1  Moje zprávy "_s);
    QCOMPARE(stored(u"File 1"_s), f.path(u"zprávy.sms"_s));
    // This is the colour of a file node that nobody has coloured; it is stored as a number like a
    // chosen one.
    QCOMPARE(stored(u"Color 1"_s), u"-2147483640"_s);
    QCOMPARE(stored(u"Node 2"_s), u"0 kontakty"_s);
    // Colours are kept with red in the lowest byte and blue in the highest, so red 0x11, green
    // 0x22 and blue 0x33 become 0x332211, stored in decimal as 3351057.
    QCOMPARE(stored(u"Color 2"_s), QString::number(0x332211));
    // Group colours have keys with an N and count from 0, while file entries count from 1.
    QCOMPARE(stored(u"Color N0"_s), u"12582912"_s);
    QCOMPARE(stored(u"Visible"_s), u"False"_s); // the fake window's item is unchecked

    // Read back by a new panel; then fewer entries leave nothing numbered beyond Count.
    FakeHost again;
    // The second host shares nothing with the fixture's tree except the settings store, so what it
    // shows after LoadPanel was read from there.
    InstallFiles(again);
    again.hooks().runStep(MainStep::LoadPanel);
    QTreeWidget *tree = again.navigationTree();
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), u" Moje zprávy "_s);
    QCOMPARE(NavigationPanel::nodeColor(tree->topLevelItem(0)->child(0)), 0x332211);
    QCOMPARE(tree->topLevelItem(3)->childCount(), 1);
    // Deleting a QTreeWidgetItem also takes it out of its tree, so two of the three entries are
    // gone before the next save.
    delete tree->topLevelItem(1)->child(0);
    delete tree->topLevelItem(3)->child(0);
    again.hooks().runStep(MainStep::SavePanel);
    QCOMPARE(stored(u"Count"_s), u"1"_s);
    // The remaining phone book entry moves up from number 2 to 1, as the numbering has no gaps.
    QCOMPARE(stored(u"Node 1"_s), u"0 kontakty"_s);
    // Keys past the new Count must be removed, not just ignored: a load with an unreadable Count
    // takes the entries it finds, and old ones would come back.
    QCOMPARE(stored(u"Node 2"_s), u"<none>"_s);
    QCOMPARE(stored(u"File 3"_s), u"<none>"_s);
}

// Each stored entry breaks one rule of the format or probes one limit. A bad entry is dropped by
// itself and must not stop the ones after it from loading.
void TestNavigationPanel::untrustedStoreIsSkipped()
{
    FreshSession settings;
    const QString existing = QDir::temp().filePath(u"x.tlf"_s);
    store(u"Count"_s, u"100000"_s);
    // There is no group 7, so this entry has nowhere to go.
    store(u"Node 1"_s, u"7 Sedmička"_s);
    store(u"File 1"_s, u"/tmp/seven.tlf"_s);
    // It has no File key, and an entry without a path is dropped.
    store(u"Node 2"_s, u"0 Bez souboru"_s);
    // This entry is good except for its colour, which costs it the colour but not its place in the
    // tree.
    store(u"Node 3"_s, u"1 Platná"_s);
    store(u"File 3"_s, u"/tmp/platna.sms"_s);
    store(u"Color 3"_s, u"not a colour"_s);
    // It names the same file as entry 3, so the rule of one node per file drops it.
    store(u"Node 4"_s, u"1 Dvojice"_s);
    store(u"File 4"_s, u"/tmp/platna.sms"_s);
    // The group is a letter instead of a digit.
    store(u"Node 5"_s, u"x Písmeno"_s);
    store(u"File 5"_s, u"/tmp/pismeno.tlf"_s);
    // A long gap in the numbers is allowed as long as the number is within Count: 99999 is below
    // 100000 and gets loaded.
    store(u"Node 99999"_s, u"0 Daleko"_s);
    store(u"File 99999"_s, existing);
    // 200000 lies beyond Count, so the first load leaves it out.
    store(u"Node 200000"_s, u"0 Za Count"_s);
    store(u"File 200000"_s, u"/tmp/za.tlf"_s);
    // The value doesn't fit into 32 bits, so the group keeps its default colour.
    store(u"Color N2"_s, u"99999999999999"_s);

    // (That a large Count is not walked key by key is measured by BM_LoadPanelLargeCount
    // in bench/bench_files.cpp.)
    FakeHost host;
    ScriptedDialogs dialogs;
    InstallFiles(host);
    host.hooks().runStep(MainStep::LoadPanel);
    QTreeWidget *tree = host.navigationTree();
    QCOMPARE(tree->topLevelItem(1)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), u"Platná"_s);
    // The colour given for an unreadable value differs from the one a newly entered file gets,
    // which storeRoundTrip shows as -2147483640.
    QCOMPARE(NavigationPanel::nodeColor(tree->topLevelItem(1)->child(0)), -2147483630);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), u"Daleko"_s);
    QCOMPARE(NavigationPanel::nodeColor(tree->topLevelItem(2)), 12582912);

    // A Count that is no number takes the entries that are there.
    store(u"Count"_s, u"mnoho"_s);
    FakeHost second;
    InstallFiles(second);
    second.hooks().runStep(MainStep::LoadPanel);
    // Without a usable Count there is no upper limit, so "Za Count" with its number 200000 now
    // joins "Daleko".
    QCOMPARE(second.navigationTree()->topLevelItem(0)->childCount(), 2);
}

// For a Sagem phone the entries of groups 2 and 3 are left out while loading. The groups
// themselves stay in the tree, empty.
void TestNavigationPanel::sagemDropsCallAndAlarmEntries()
{
    FreshSession settings;
    store(u"Count"_s, u"3"_s);
    store(u"Node 1"_s, u"2 Volání"_s);
    store(u"File 1"_s, u"/tmp/a.svo"_s);
    store(u"Node 2"_s, u"3 Alarmy"_s);
    store(u"File 2"_s, u"/tmp/a.alm"_s);
    store(u"Node 3"_s, u"1 SMS"_s);
    store(u"File 3"_s, u"/tmp/a.sms"_s);
    // The phone type has to be set before LoadPanel, which is where the entries are filtered.
    Configuration.PhoneType = PhoneFamily::Sagem;
    FakeHost host;
    InstallFiles(host);
    host.hooks().runStep(MainStep::LoadPanel);
    QCOMPARE(host.navigationTree()->topLevelItem(2)->childCount(), 0);
    QCOMPARE(host.navigationTree()->topLevelItem(3)->childCount(), 0);
    host.hooks().runStep(MainStep::SavePanel);
    // The save writes what the tree holds, so the dropped entries leave the store as well, and the
    // SMS entry moves from number 3 to 1.
    QCOMPARE(stored(u"Count"_s), u"1"_s);
    QCOMPARE(stored(u"Node 1"_s), u"1 SMS"_s);
}

// The picture of an SMS node depends on the settings and on the disk: 31 for the file of sent
// messages, 32 for received ones, 33 for the basket, 9 for other existing files and 10 for a
// missing one.
void TestNavigationPanel::pictures()
{
    FilesFixture f;
    QTreeWidgetItem *sent = addFile(f, ListKind::SMS, u"odeslané.sms"_s);
    QTreeWidgetItem *received = addFile(f, ListKind::SMS, u"přijaté.sms"_s);
    // At first this is just the basket. It becomes the file of sent messages too when PathSaveSMS
    // is pointed at it below.
    QTreeWidgetItem *both = addFile(f, ListKind::SMS, u"koš.sms"_s);
    QTreeWidgetItem *missing = addFile(f, ListKind::SMS, u"není.sms"_s, false);
    QTreeWidgetItem *calls = addFile(f, ListKind::Calls, u"v.svo"_s);
    QTreeWidgetItem *alarms = addFile(f, ListKind::Alarms, u"a.alm"_s);
    Configuration.SaveSMS = true;
    Configuration.PathSaveSMS = f.path(u"odeslané.sms"_s);
    Configuration.DelReadSMS = true;
    Configuration.AppendReadSMS = true;
    Configuration.PathReadSMS = f.path(u"přijaté.sms"_s);
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = f.path(u"koš.sms"_s);
    // Applied from the settings dialog.
    f.host->hooks().notify(HostNotification::SettingsApplied);
    QCOMPARE(NavigationPanel::nodePicture(sent), 31);
    QCOMPARE(NavigationPanel::nodePicture(received), 32);
    QCOMPARE(NavigationPanel::nodePicture(both), 33);
    QCOMPARE(NavigationPanel::nodePicture(missing), 10);
    QCOMPARE(NavigationPanel::nodePicture(calls), 27);
    QCOMPARE(NavigationPanel::nodePicture(alarms), 20);
    // The sent file that is the basket as well shows the basket; missing, it shows 10.
    Configuration.PathSaveSMS = Configuration.PathSMSBasket;
    f.panel()->RefreshNodeIcons();
    QCOMPARE(NavigationPanel::nodePicture(both), 33);
    // A missing file outranks its roles in the settings, so 33 gives way to 10.
    QFile::remove(f.path(u"koš.sms"_s));
    f.panel()->RefreshNodeIcons();
    QCOMPARE(NavigationPanel::nodePicture(both), 10);
    // Only received files of a reader that deletes and appends get their picture.
    Configuration.DelReadSMS = false;
    f.panel()->RefreshNodeIcons();
    QCOMPARE(NavigationPanel::nodePicture(received), 9);
}

// Clearing the alarm file that is loaded and shown must not leave an empty list: the file shrinks
// to its header, while the list goes back to its full set of numbered, empty slots.
void TestNavigationPanel::clearLoadedAlarmFileLeavesThirtySlots()
{
    FilesFixture f;
    ReportList *alarms = f.list(ListKind::Alarms);
    MakeAlarmSlots(alarms);
    writeRow(alarms->row(0),
             AlarmRow{u"   1"_s, 1, u"2027/01/01  06:00"_s, u"Ano"_s, u"Denně"_s, u"Vstávat"_s, {}, u"1"_s});
    const QString file = f.path(u"budík.alm"_s);
    QVERIFY(f.save(ListKind::Alarms, file));
    f.open(ListKind::Alarms, file);
    // Proves that the note was really read back, so its absence after the clearing means
    // something.
    QCOMPARE(cellText(alarms->row(0), AlarmColumn::Note), u"Vstávat"_s);

    f.tree()->setCurrentItem(f.panel()->fileNodeOf(file));
    // An ordinary file is cleared after two questions, and each needs its own Yes.
    f.dialogs.expectMessage(MsgButton::Yes);
    f.dialogs.expectMessage(MsgButton::Yes);
    QVERIFY(f.host->runMenuItem(MenuItem::PanelClearFile));
    QCOMPARE(FilesFixture::bytesOf(file),
             platform::toCodePage(ListFileHeaderLine(ListKind::Alarms) + u"\r\n"_s));
    QCOMPARE(alarms->rowCount(), AlarmSlotCount);
    for (int i = 0; i < AlarmSlotCount; ++i) {
        // Positions are padded to four characters: slot 1 reads "   1" and slot 10 reads "  10".
        QCOMPARE(cellText(alarms->row(i), AlarmColumn::Position), PadLeft(QString::number(i + 1), 4));
        QCOMPARE(SmallIcon(alarms->row(i)), 0);
        QVERIFY(cellText(alarms->row(i), AlarmColumn::Note).isEmpty());
    }
    QCOMPARE(f.dialogs.asked().at(0).title, u"Odstranit položky - první varování !"_s);
    QCOMPARE(
        f.dialogs.asked().at(0).text,
        u"Alias   :   budík\n\nData mohou být následně trvale ztracena !!!  \n\nPokračovat v odstraňování ?"_s);
    // No is the default, so confirming the box without reading it keeps the data.
    QCOMPARE(f.dialogs.asked().at(0).requestedDefault, MsgButton::No);
    QCOMPARE(f.dialogs.asked().at(1).title, u"Odstranit položky - poslední varování !"_s);
}

// For the basket the first warning is left out and the final question alone decides.
void TestNavigationPanel::clearAsksBothWarningsExceptForBasket()
{
    FilesFixture f;
    QTreeWidgetItem *basket = addFile(f, ListKind::SMS, u"koš.sms"_s);
    // Replaces the bare header with one message, so there is something to lose.
    FilesFixture::writeBytes(f.path(u"koš.sms"_s), "#;\r\n;nova;;1;x;\r\n");
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = f.path(u"koš.sms"_s);
    f.tree()->setCurrentItem(basket);
    // The text is what the question must contain. It belongs to the last warning, which shows that
    // the first was skipped.
    f.dialogs.expectMessage(MsgButton::Yes, u"Opravdu nenávratně vyprázdnit ?"_s);
    f.panel()->ClearSelectedFile();
    QCOMPARE(f.dialogs.asked().size(), 1);
    QVERIFY(!FilesFixture::bytesOf(f.path(u"koš.sms"_s)).contains("nova"));

    // With the basket off it is a file like any other; No at the first warning ends it.
    Configuration.SMSBasket = false;
    // Empties the record of questions, so the size below counts this round alone.
    f.dialogs.clearAsked();
    f.dialogs.expectMessage(MsgButton::No, u"Pokračovat v odstraňování ?"_s);
    f.panel()->ClearSelectedFile();
    QCOMPARE(f.dialogs.asked().size(), 1);
}

// The last warning shows the alias in full but just the last 60 characters of the path. The file
// name is 70 letters and ".sms", so what remains is "..." followed by 56 letters and the
// extension.
void TestNavigationPanel::clearShortensLongPath()
{
    FilesFixture f;
    const QString name = QString(70, u'd') + u".sms"_s;
    QTreeWidgetItem *node = addFile(f, ListKind::SMS, name);
    f.tree()->setCurrentItem(node);
    f.dialogs.expectMessage(MsgButton::Yes);
    // No at the last warning ends the test after the text has been recorded.
    f.dialogs.expectMessage(MsgButton::No);
    f.panel()->ClearSelectedFile();
    const QString path = f.path(name);
    QCOMPARE(f.dialogs.last().text, u"Alias   :   "_s + QString(70, u'd') + u"\n\n   (..."_s +
                                        path.right(60) + u")     \n\nOpravdu nenávratně vyprázdnit ?"_s);
}

// A file that can't be written is reported in a third message and keeps its contents.
void TestNavigationPanel::clearOfUnwritableFileIsReported()
{
    FilesFixture f;
    QTreeWidgetItem *node = addFile(f, ListKind::PhoneBook, u"chráněný.tlf"_s);
    FilesFixture::writeBytes(f.path(u"chráněný.tlf"_s), "#;\r\n   1;A;1;;;\r\n");
    // The write has to fail for this test to work, so it must run as a user bound by file
    // permissions, which root is not.
    QFile::setPermissions(f.path(u"chráněný.tlf"_s), QFileDevice::ReadOwner);
    f.tree()->setCurrentItem(node);
    f.dialogs.expectMessage(MsgButton::Yes);
    f.dialogs.expectMessage(MsgButton::Yes);
    f.dialogs.expectMessage(MsgButton::Ok, u"Soubor : "_s);
    f.panel()->ClearSelectedFile();
    QCOMPARE(f.dialogs.last().title, u"Vyprázdnit soubor"_s);
    QVERIFY(FilesFixture::bytesOf(f.path(u"chráněný.tlf"_s)).contains("   1;A"));
    QFile::setPermissions(f.path(u"chráněný.tlf"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A file that is gone is written new, with its header, when its folder is there.
    QTreeWidgetItem *gone = addFile(f, ListKind::PhoneBook, u"pryč.tlf"_s, false);
    // A newly entered node gets its normal picture without a look at the disk. The refresh that
    // follows finds the file missing and turns 7 into 10.
    QCOMPARE(NavigationPanel::nodePicture(gone), 7);
    f.panel()->RefreshNodeIcons();
    QCOMPARE(NavigationPanel::nodePicture(gone), 10);
    f.tree()->setCurrentItem(gone);
    f.dialogs.expectMessage(MsgButton::Yes);
    f.dialogs.expectMessage(MsgButton::Yes);
    // Called directly, the method also works on a missing file, though the menu item is disabled
    // for one. It brings the picture back to 7 without a separate refresh.
    f.panel()->ClearSelectedFile();
    QVERIFY(QFileInfo::exists(f.path(u"pryč.tlf"_s)));
    QCOMPARE(NavigationPanel::nodePicture(gone), 7);
}

// The rows on screen are emptied along with the file only if that file is loaded and its tab is
// active. In other cases the file alone is cleared.
void TestNavigationPanel::clearOfFileNotShownKeepsList()
{
    FilesFixture f;
    f.addRow(ListKind::SMS, SMSRow{{}, 14, u"Nová"_s, {}, u"1"_s, {}, u"zůstane"_s});
    const QString file = f.path(u"s.sms"_s);
    QVERIFY(f.save(ListKind::SMS, file));
    // The SMS file is loaded, but another tab is active.
    f.host->showList(ListKind::PhoneBook);
    f.tree()->setCurrentItem(f.panel()->fileNodeOf(file));
    f.dialogs.expectMessage(MsgButton::Yes);
    f.dialogs.expectMessage(MsgButton::Yes);
    f.panel()->ClearSelectedFile();
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 1);
    QVERIFY(!FilesFixture::bytesOf(file).contains("zůstane"));
    // On the SMS tab both go.
    QVERIFY(f.save(ListKind::SMS, file));
    f.tree()->setCurrentItem(f.panel()->fileNodeOf(file));
    f.dialogs.expectMessage(MsgButton::Yes);
    f.dialogs.expectMessage(MsgButton::Yes);
    f.panel()->ClearSelectedFile();
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 0);
    // Busy: nothing is asked.
    f.host->setBusy(true);
    f.panel()->ClearSelectedFile();
    QCOMPARE(f.dialogs.pendingAnswers(), 0);
}

// An empty answer and no answer both keep the old alias. Blanks count as an alias and are not
// trimmed.
void TestNavigationPanel::renameKeepsBlanksAndIgnoresEmpty()
{
    FilesFixture f;
    QTreeWidgetItem *node = addFile(f, ListKind::PhoneBook, u"doma.tlf"_s);
    f.tree()->setCurrentItem(node);
    f.dialogs.expectInput(u""_s);
    QVERIFY(f.host->runMenuItem(MenuItem::PanelRename));
    QCOMPARE(node->text(0), u"doma"_s);
    QCOMPARE(f.dialogs.last().text, u"Zadejte nový alias pro soubor : \n\n"_s + f.path(u"doma.tlf"_s));
    QCOMPARE(f.dialogs.last().title, u"Panel navigace"_s);
    QCOMPARE(f.dialogs.last().defaultText, u"doma"_s);
    f.dialogs.expectInput(u"   "_s);
    f.panel()->RenameSelectedAlias();
    QCOMPARE(node->text(0), u"   "_s);
    // std::nullopt means the dialog gave no answer, as opposed to an empty one.
    f.dialogs.expectInput(std::nullopt);
    f.panel()->RenameSelectedAlias();
    QCOMPARE(node->text(0), u"   "_s);
}

// Removing takes the entry out of the panel and leaves the file on disk.
void TestNavigationPanel::removeAsksWithAliasInQuotes()
{
    FilesFixture f;
    QTreeWidgetItem *node = addFile(f, ListKind::SMS, u"staré.sms"_s);
    f.tree()->setCurrentItem(node);
    f.dialogs.expectMessage(MsgButton::Yes);
    f.host->hooks().runStep(MainStep::RemoveSelectedNode);
    QCOMPARE(f.dialogs.last().text, u"Odstranit položku \"staré\" z navigačního panelu ?"_s);
    QCOMPARE(f.dialogs.last().title, u"Pozor"_s);
    QCOMPARE(f.dialogs.last().requestedDefault, MsgButton::No);
    // With its last file gone, the group caption loses the number instead of showing (0).
    QCOMPARE(caption(f, 1), u"Seznamy SMS"_s);
    QVERIFY(QFileInfo::exists(f.path(u"staré.sms"_s)));
    // A group is never removed.
    f.tree()->setCurrentItem(f.tree()->topLevelItem(1));
    // No answer is queued for this step, as the group must be refused before any question.
    f.host->hooks().runStep(MainStep::RemoveSelectedNode);
    QCOMPARE(f.tree()->topLevelItemCount(), 4);
}

// A move exchanges the contents of two neighbouring nodes, while the node objects stay where they
// are. After it, pointer b still means the second row but holds the path, colour and bold font of
// a.tlf. Don't keep using a node pointer for the same file after a move.
void TestNavigationPanel::moveSwapsEntries()
{
    FilesFixture f;
    QTreeWidgetItem *a = addFile(f, ListKind::PhoneBook, u"a.tlf"_s);
    QTreeWidgetItem *b = addFile(f, ListKind::PhoneBook, u"b.tlf"_s);
    f.tree()->setCurrentItem(a);
    f.dialogs.expectColor(QColor(255, 0, 0));
    f.panel()->ChooseSelectedNodeColor();
    f.host->state().PhoneBookFilePath = f.path(u"a.tlf"_s);
    f.panel()->RefreshNodeIcons();
    // Opening the menu sets which items are enabled, so it has to come after the selection.
    OpenTopMenu(*f.host, TopMenu::Navigation);
    QVERIFY(!f.host->menuItem(MenuItem::PanelMoveUp)->isEnabled());
    QVERIFY(f.host->menuItem(MenuItem::PanelMoveDown)->isEnabled());
    QVERIFY(f.host->runMenuItem(MenuItem::PanelMoveDown));
    QCOMPARE(childTexts(f, 0), (QStringList{u"b"_s, u"a"_s}));
    // The selection moves along with the entry, so repeated moves carry the same file further.
    QCOMPARE(f.tree()->currentItem(), b);
    // Pure red, QColor(255, 0, 0), is 0x0000ff with red in the lowest byte.
    QCOMPARE(NavigationPanel::nodeColor(b), 0x0000ff);
    QCOMPARE(NavigationPanel::nodeKey(b), f.path(u"a.tlf"_s));
    QVERIFY(b->font(0).bold());
    QVERIFY(!a->font(0).bold());
    // Nothing below the last one.
    f.panel()->MoveSelectedNode(+1);
    QCOMPARE(childTexts(f, 0), (QStringList{u"b"_s, u"a"_s}));
    f.panel()->SavePanel();
    // The next save numbers the entries in their new order, which makes the move last.
    QCOMPARE(stored(u"File 1"_s), f.path(u"b.tlf"_s));
    QCOMPARE(stored(u"File 2"_s), f.path(u"a.tlf"_s));
}

// Groups can be coloured just like files, and a dialog without an answer leaves the colour alone.
void TestNavigationPanel::colourIsTakenOrKept()
{
    FilesFixture f;
    f.tree()->setCurrentItem(f.tree()->topLevelItem(2));
    f.dialogs.expectColor(std::nullopt);
    f.panel()->ChooseSelectedNodeColor();
    QCOMPARE(NavigationPanel::nodeColor(f.tree()->topLevelItem(2)), 12582912);
    f.dialogs.expectColor(QColor(0, 128, 0));
    QVERIFY(f.host->runMenuItem(MenuItem::PanelColor));
    QCOMPARE(NavigationPanel::nodeColor(f.tree()->topLevelItem(2)), 0x008000);
    QCOMPARE(f.tree()->topLevelItem(2)->foreground(0).color(), QColor(0, 128, 0));
    f.panel()->SavePanel();
    QCOMPARE(stored(u"Color N2"_s), QString::number(0x008000));
}

// The argument of OpenSelectedNode tells a double click (false) from the forced opening of the
// menu (true). They differ on a group that has files: the double click must leave it to expand or
// collapse, without a dialog.
void TestNavigationPanel::openSelectedNode()
{
    FilesFixture f;
    const QString file = f.path(u"o.sms"_s);
    FilesFixture::writeBytes(file, "#;\r\n;nova;;1;ahoj;\r\n");
    // The file was filled above, so create is false; otherwise addFile would overwrite the message
    // with a bare header.
    QTreeWidgetItem *node = addFile(f, ListKind::SMS, u"o.sms"_s, false);
    f.tree()->setCurrentItem(node);
    // The host records its calls, so earlier ones are dropped before the opening is observed.
    f.host->events.clear();
    f.panel()->OpenSelectedNode(false);
    QVERIFY(f.host->events.contains(u"showList 1"_s));
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 1);
    QCOMPARE(f.host->state().SMSFilePath, file);

    // A group with files opens nothing on a double click; forced (the menu) the dialog.
    f.tree()->setCurrentItem(f.tree()->topLevelItem(1));
    f.panel()->OpenSelectedNode(false);
    QVERIFY(f.dialogs.asked().isEmpty());
    f.dialogs.expectOpenFile(QString());
    QVERIFY(f.host->runMenuItem(MenuItem::PanelOpenFile));
    QCOMPARE(f.dialogs.last().title, u"Otevřít soubor"_s);
    // An empty group opens the dialog on a double click too.
    f.tree()->setCurrentItem(f.tree()->topLevelItem(2));
    f.dialogs.expectOpenFile(QString());
    f.panel()->OpenSelectedNode(false);
    // The filter comes from the selected group, here calls, and not from the tab that is shown.
    QCOMPARE(f.dialogs.last().filter, u"Seznam volání (*.svo);;Všechny soubory (*)"_s);
    // Sagem phones have no call tab; busy, nothing opens.
    Configuration.PhoneType = PhoneFamily::Sagem;
    f.panel()->OpenSelectedNode(true);
    Configuration.PhoneType = PhoneFamily::Siemens;
    f.host->setBusy(true);
    f.panel()->OpenSelectedNode(true);
    // The two dialogs are those of the SMS group and the empty call group. Neither Sagem nor the
    // busy state added a third, even though opening was forced.
    QCOMPARE(f.dialogs.asked().size(), 2);
}

// The node of the loaded file is selected, or the group if the tab has no file loaded. Being
// entered in the panel is not enough: k.tlf is passed over until the state names it.
void TestNavigationPanel::selectNodeOfCurrentTab()
{
    FilesFixture f;
    QTreeWidgetItem *node = addFile(f, ListKind::PhoneBook, u"k.tlf"_s);
    f.host->showList(ListKind::PhoneBook);
    f.panel()->SelectNodeOfCurrentTab();
    QCOMPARE(f.tree()->currentItem(), f.tree()->topLevelItem(0));
    f.host->state().PhoneBookFilePath = f.path(u"k.tlf"_s);
    f.panel()->SelectNodeOfCurrentTab();
    QCOMPARE(f.tree()->currentItem(), node);
    f.host->showList(ListKind::Alarms);
    f.panel()->SelectNodeOfCurrentTab();
    QCOMPARE(f.tree()->currentItem(), f.tree()->topLevelItem(3));
}

// Captions and enabled states are worked out when the menu opens, so OpenTopMenu has to be
// repeated after each change of selection.
void TestNavigationPanel::menuCaptionsAndStates()
{
    FilesFixture f;
    QTreeWidgetItem *loaded = addFile(f, ListKind::PhoneBook, u"n.tlf"_s);
    QTreeWidgetItem *missing = addFile(f, ListKind::PhoneBook, u"chybí.tlf"_s, false);
    f.host->state().PhoneBookFilePath = f.path(u"n.tlf"_s);
    f.panel()->RefreshNodeIcons();
    QAction *open = f.host->menuItem(MenuItem::PanelOpenFile);
    QAction *clear = f.host->menuItem(MenuItem::PanelClearFile);
    QAction *rename = f.host->menuItem(MenuItem::PanelRename);
    f.tree()->setCurrentItem(loaded);
    OpenTopMenu(*f.host, TopMenu::Navigation);
    // The trailing blanks are part of the caption, and the comparison is exact.
    QCOMPARE(open->text(), u"Přenačíst soubor   "_s);
    QVERIFY(clear->isEnabled());
    QVERIFY(rename->isEnabled());
    f.tree()->setCurrentItem(missing);
    OpenTopMenu(*f.host, TopMenu::Navigation);
    QCOMPARE(open->text(), u"Načíst soubor   "_s);
    QVERIFY(!clear->isEnabled());
    // The missing file is second in its group, so it can still move up although it can't be
    // cleared.
    QVERIFY(f.host->menuItem(MenuItem::PanelMoveUp)->isEnabled());
    f.tree()->setCurrentItem(f.tree()->topLevelItem(0));
    OpenTopMenu(*f.host, TopMenu::Navigation);
    QCOMPARE(open->text(), u"Otevřít soubor ...   "_s);
    QVERIFY(!clear->isEnabled());
    QVERIFY(!rename->isEnabled());
    QVERIFY(f.host->menuItem(MenuItem::PanelColor)->isEnabled());
    // Synchronising is not part of the program yet.
    QVERIFY(!f.host->hasMenuItem(MenuItem::PanelSynchronize));
}

// The keys act on the selected node: F2 renames, Ctrl+Down moves, Ctrl+B colours and Enter opens.
// Each dialog answer is queued before its key, as keyClick returns after the key has been handled.
void TestNavigationPanel::keysOfTheTree()
{
    FilesFixture f;
    QTreeWidgetItem *a = addFile(f, ListKind::SMS, u"a.sms"_s);
    addFile(f, ListKind::SMS, u"b.sms"_s);
    f.tree()->setCurrentItem(a);
    f.dialogs.expectInput(u"Archiv"_s);
    QTest::keyClick(f.tree(), Qt::Key_F2);
    QCOMPARE(a->text(0), u"Archiv"_s);
    QTest::keyClick(f.tree(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(childTexts(f, 1), (QStringList{u"b"_s, u"Archiv"_s}));
    f.dialogs.expectColor(QColor(1, 2, 3));
    QTest::keyClick(f.tree(), Qt::Key_B, Qt::ControlModifier);
    // Reads the current node, not a, because the move has put the contents of a into the second
    // node.
    QCOMPARE(NavigationPanel::nodeColor(f.tree()->currentItem()), 0x030201);
    // Enter opens the selected file.
    QTest::keyClick(f.tree(), Qt::Key_Return);
    // The alias "Archiv" doesn't matter for opening; the path stored with the node does.
    QCOMPARE(f.host->state().SMSFilePath, f.path(u"a.sms"_s));
}

// Visibility is not set directly. LoadPanel compares the stored value with the check mark of the
// menu item and runs the toggle command only when they differ.
void TestNavigationPanel::storedVisibilityRunsTheToggle()
{
    FreshSession settings;
    store(u"Visible"_s, u"False"_s);
    FakeHost host;
    QAction *item = host.menuItem(MenuItem::FileNavigationPanel);
    item->setCheckable(true);
    item->setChecked(true);
    int toggles = 0;
    // Stands in for the main window's command. It has to flip the check mark, since SavePanel
    // takes the visibility from there.
    host.registerCommand(Command::NavigationPanel, [&] {
        ++toggles;
        item->setChecked(!item->isChecked());
    });
    InstallFiles(host);
    host.hooks().runStep(MainStep::LoadPanel);
    QCOMPARE(toggles, 1);
    QVERIFY(!item->isChecked());
    host.hooks().runStep(MainStep::SavePanel);
    QCOMPARE(stored(u"Visible"_s), u"False"_s);
    item->setChecked(true);
    host.hooks().runStep(MainStep::SavePanel);
    QCOMPARE(stored(u"Visible"_s), u"True"_s);
    host.hooks().runStep(MainStep::LoadPanel);
    // The store says True and the item is checked, so the second load leaves the count at 1.
    QCOMPARE(toggles, 1);
}

namespace {
// Sends the move to the viewport, where an item view gets its mouse events. sendEvent returns
// after delivery, so the tool tip can be read at once, and the real cursor is not involved.
void moveMouse(QTreeWidget *tree, const QPoint &position)
{
    QMouseEvent move(QEvent::MouseMove, position, tree->viewport()->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
}
} // namespace

// Over a file the tip is its path, over a group it is cleared, and over empty space the last one
// stays.
void TestNavigationPanel::toolTipsShowThePath()
{
    FilesFixture f;
    QTreeWidgetItem *node = addFile(f, ListKind::PhoneBook, u"tip.tlf"_s);
    f.host->dialogParent()->resize(300, 400);
    f.tree()->resize(280, 380);
    f.host->dialogParent()->show();
    // The window has to be on screen and laid out before positions are taken from the item
    // rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(f.host->dialogParent()));
    const QPoint onFile = f.tree()->visualItemRect(node).center();
    const QPoint onGroup = f.tree()->visualItemRect(f.tree()->topLevelItem(1)).center();
    // Five pixels above the lower edge is below the last item in a tree this tall.
    const QPoint nowhere(5, f.tree()->viewport()->height() - 5);

    moveMouse(f.tree(), onFile);
    QVERIFY(f.tree()->toolTip().isEmpty()); // off by default

    Configuration.NaviPanelToolTip = true;
    moveMouse(f.tree(), onFile);
    QCOMPARE(f.tree()->toolTip(), f.path(u"tip.tlf"_s));
    f.host->setStatusPanelText(MainPanel::Message, u"něco"_s);
    moveMouse(f.tree(), nowhere);
    QCOMPARE(f.tree()->toolTip(), f.path(u"tip.tlf"_s));
    // The move over empty space also clears the message in the status bar.
    QVERIFY(f.host->statusPanelText(MainPanel::Message).isEmpty());
    moveMouse(f.tree(), onGroup);
    QVERIFY(f.tree()->toolTip().isEmpty());
}

// Export first saves the tree and then writes that section to a file, so the result matches the
// tree on screen even if nothing was saved before.
void TestNavigationPanel::exportStoresAndWritesTheTree()
{
    FilesFixture f;
    addFile(f, ListKind::SMS, u"export.sms"_s)->setText(0, u"Exportní"_s);
    const QString reg = f.path(u"panel.reg"_s);
    f.dialogs.expectSaveFile(reg);
    OpenTopMenu(*f.host, TopMenu::Navigation);
    QVERIFY(f.host->menuItem(MenuItem::PanelExport)->isEnabled());
    QVERIFY(f.host->runMenuItem(MenuItem::PanelExport));
    QCOMPARE(f.dialogs.last().title, u"Export pravidel"_s);
    QVERIFY(f.dialogs.last().initialPath.isEmpty());
    // The tree is in the store, and the file holds the section "Tree" alone.
    QCOMPARE(stored(u"Node 1"_s), u"1 Exportní"_s);
    const QString text = platform::fromCodePage(FilesFixture::bytesOf(reg));
    QVERIFY2(text.contains(u"Exportní"_s), qPrintable(text));
    QVERIFY(text.contains(u"Tree"_s));
    QVERIFY(!text.contains(u"CommPort"_s));
    // Cancel writes no file; the tree is stored all the same.
    QFile::remove(reg);
    f.dialogs.expectSaveFile(QString());
    f.panel()->ExportPanel();
    QVERIFY(!QFile::exists(reg));
}

// A single click switches tabs only for a loaded file, the bold one. The signal is emitted
// directly, which leaves selection and mouse position out of it.
void TestNavigationPanel::clickOnBoldFileSwitchesTab()
{
    FilesFixture f;
    f.addRow(ListKind::Alarms, AlarmRow{u"   1"_s, 0, {}, {}, {}, {}, {}, {}});
    QVERIFY(f.save(ListKind::Alarms, f.path(u"a.alm"_s)));
    QTreeWidgetItem *loaded = f.panel()->fileNodeOf(f.path(u"a.alm"_s));
    QTreeWidgetItem *other = addFile(f, ListKind::SMS, u"b.sms"_s);
    f.host->showList(ListKind::PhoneBook);
    f.host->events.clear();
    emit f.tree()->itemClicked(other, 0);
    QVERIFY(f.host->events.isEmpty());
    emit f.tree()->itemClicked(loaded, 0);
    QCOMPARE(f.host->events, QStringList{u"showList 3"_s});
    // Sagem phones have no alarm tab.
    Configuration.PhoneType = PhoneFamily::Sagem;
    f.host->showList(ListKind::PhoneBook);
    // showList is recorded too, so the list is emptied again before the click.
    f.host->events.clear();
    emit f.tree()->itemClicked(loaded, 0);
    QVERIFY(f.host->events.isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp, so the output of moc has to be included after it.
TELKAVO_TEST_MAIN(TestNavigationPanel)
#include "tst_navigationpanel.moc"
