// Rows of the lists dropped on the navigation panel: what each target takes from each list,
// that only drags of our own lists are taken, and what the drops do with the rows.

#include "FilesFixture.h"
#include "alarms/AlarmSlots.h"
#include "app/InstallPanelDrops.h"
#include "files/ListFileFormat.h"
#include "lists/IconTables.h"
#include "lists/ListRowDrag.h"
#include "platform/CodePage.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;
using Step = NavigationPanel::DropStep;

// Checks what the navigation tree does with list rows dropped on it, at two levels. A data table
// asks dropDecision directly for an effect and a step, while the other tests send made-up drag
// events to the tree's viewport and then look at the lists, files and dialogs. Each test builds
// its own DropsFixture, which fills the lists, writes the list files and keeps their tree nodes by
// Target. The mime data of a drag must match the list the host shows, so a test that drags
// anything but SMS rows calls showList first.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Qt::DropAction)

namespace {

// The nodes the table speaks of.
enum Target {
    GroupPhoneBook,
    GroupSMS,
    GroupCalls,
    GroupAlarms,
    OtherSMSFile,
    // The "Current" files are those the host holds as the filePath of their list; the "Other" ones
    // are only nodes in the tree. Several targets answer differently for the two.
    CurrentSMSFile,
    CurrentPhoneBookFile,
    OtherPhoneBookFile,
    CurrentAlarmFile,
    // Must stay last: its value plus one sizes DropsFixture::nodes.
    CallFile,
};

// A host with one phone book entry, two messages, one call, the alarm slots and six list files.
// Expected values throughout the tests rest on exactly these rows.
struct DropsFixture : FilesFixture
{
    DropsFixture()
    {
        InstallPanelDrops(*host);
        addRow(ListKind::PhoneBook, PhoneBookRow{u"1"_s, 0, u"Petr"_s, u"+420777111222"_s, {}, {}});
        SMSRow sms;
        sms.position = u"1"_s;
        sms.status = u"Přečtená"_s;
        sms.dateTime = u"2024/01/02 10:00:00"_s;
        sms.number = u"Petr (1)"_s;
        sms.realNumber = u"+420777111222"_s;
        sms.text = u"Ahoj"_s;
        addRow(ListKind::SMS, sms);
        sms.position = u"2"_s;
        // The second message reuses the struct with both number fields emptied; it is row 1 in the
        // table, where a new entry or call alarm must be refused for lack of a number.
        sms.number.clear();
        sms.realNumber.clear();
        sms.text = u"Bez čísla"_s;
        addRow(ListKind::SMS, sms);
        addRow(ListKind::Calls, CallRow{u"1"_s, 0, u"Eva"_s, u"+420602000111"_s, {}});
        MakeAlarmSlots(list(ListKind::Alarms));
        for (ListKind kind : {ListKind::PhoneBook, ListKind::SMS, ListKind::Calls}) {
            list(kind)->setCurrentItem(list(kind)->row(0));
            list(kind)->row(0)->setSelected(true);
        }

        nodes[OtherSMSFile] = addFile(ListKind::SMS, u"archiv.sms"_s);
        nodes[CurrentSMSFile] = addFile(ListKind::SMS, u"Aktualni.sms"_s);
        // Makes this file the SMS list's own, so that dropping messages on it is refused while
        // archiv.sms takes them.
        host->filePath(ListKind::SMS) = path(u"Aktualni.sms"_s);
        nodes[CurrentPhoneBookFile] = addFile(ListKind::PhoneBook, u"seznam.tlf"_s);
        host->filePath(ListKind::PhoneBook) = path(u"seznam.tlf"_s);
        nodes[OtherPhoneBookFile] = addFile(ListKind::PhoneBook, u"stary.tlf"_s);
        nodes[CurrentAlarmFile] = addFile(ListKind::Alarms, u"budiky.alm"_s);
        host->filePath(ListKind::Alarms) = path(u"budiky.alm"_s);
        nodes[CallFile] = addFile(ListKind::Calls, u"volani.svo"_s);
        nodes[GroupPhoneBook] = panel()->groupNode(ListKind::PhoneBook);
        nodes[GroupSMS] = panel()->groupNode(ListKind::SMS);
        nodes[GroupCalls] = panel()->groupNode(ListKind::Calls);
        nodes[GroupAlarms] = panel()->groupNode(ListKind::Alarms);
        // SMS ends up as the shown list, which is why the tests that drag messages need no
        // showList of their own.
        host->showList(ListKind::SMS);
    }

    // Writes a file with nothing but the header line of its kind, in the phone's code page, adds
    // it to the panel and returns its node. With no rows in it, a test can count what a drop
    // appended.
    QTreeWidgetItem *addFile(ListKind kind, const QString &name)
    {
        const QString file = path(name);
        writeBytes(file, platform::toCodePage(ListFileHeaderLine(kind) + u"\r\n"_s));
        panel()->AddFileToPanel(file, kind);
        return panel()->fileNodeOf(file);
    }

    // Puts small icon 1 on each alarm row, after which the table expects the alarm targets to
    // refuse with Step::None.
    void fillAlarmSlots()
    {
        for (int i = 0; i < list(ListKind::Alarms)->rowCount(); ++i)
            SetSmallIcon(list(ListKind::Alarms)->row(i), 1);
    }

    // A drag of our own rows (or of the given data) moved over the node, then dropped.
    Qt::DropAction dragOver(QTreeWidgetItem *node, QMimeData *data, Qt::KeyboardModifiers modifiers = {})
    {
        // A node under a collapsed parent has an empty visual rectangle, so its centre would not
        // hit the node.
        tree()->expandAll();
        const QPoint at = tree()->visualItemRect(node).center();
        // The enter event goes first, as in a real drag, where moves follow only after the view
        // has been entered.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree()->viewport(), &move);
        // An event carries a drop action even when nobody accepted it, so a refused move is turned
        // into IgnoreAction and callers can compare one value.
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }
    // Repeats the enter and move, then sends the drop whatever the move answered. That way a test
    // can also check that the drop itself leaves refused data alone.
    void drop(QTreeWidgetItem *node, QMimeData *data, Qt::KeyboardModifiers modifiers = {})
    {
        dragOver(node, data, modifiers);
        const QPoint at = tree()->visualItemRect(node).center();
        QDropEvent dropEvent(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree()->viewport(), &dropEvent);
        // The drop's step runs once the drag has ended.
        QCoreApplication::processEvents();
    }

    // Indexed by Target and filled completely by the constructor; the tree owns the items.
    QTreeWidgetItem *nodes[CallFile + 1] = {};
};

// Texts of the messages in list order, so one comparison shows both which rows stayed and their
// order.
QStringList smsTexts(const FilesFixture &f)
{
    QStringList texts;
    for (int i = 0; i < f.list(ListKind::SMS)->rowCount(); ++i)
        texts << cellText(f.list(ListKind::SMS)->row(i), SMSColumn::Text);
    return texts;
}

} // namespace

// QtTest runs the private slots in the order they are declared. As each builds a fresh fixture, no
// rows or files carry over between them.
class TestNavigationDrops : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs this with the slot of the same name without "_data" and runs that slot once per
    // row.
    void targetsBySourceList_data();
    void targetsBySourceList();
    void onlyOurOwnDragsAreTaken();
    void droppedSMSRowsMoveOrCopy();
    void failedAppendKeepsTheRows();
    void draggingSMSOverItsGroupOpensIt();
    void phoneBookEntryOnAlarmsOpensACallAlarm();
};

void TestNavigationDrops::targetsBySourceList_data()
{
    // Source and target travel as plain int, so neither enum needs a metatype; only Step and
    // Qt::DropAction are declared above.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("smsRow"); // the SMS list's current row
    QTest::addColumn<bool>("slotsFull");
    QTest::addColumn<Qt::DropAction>("effect");
    QTest::addColumn<Step>("step");
    // These must equal the values of ListKind, because targetsBySourceList casts them straight
    // back.
    const int pb = 0, sms = 1, calls = 2, alarms = 3;
    const auto none = Qt::IgnoreAction, copy = Qt::CopyAction, move = Qt::MoveAction;
    QTest::newRow("entries on N1: compose")
        << pb << int(GroupSMS) << 0 << false << copy << Step::ComposeToEntries;
    QTest::newRow("entries on N3: call alarm")
        << pb << int(GroupAlarms) << 0 << false << copy << Step::NewCallAlarm;
    QTest::newRow("entries on the bold alarm file")
        << pb << int(CurrentAlarmFile) << 0 << false << copy << Step::NewCallAlarm;
    QTest::newRow("entries on N3, all slots used")
        << pb << int(GroupAlarms) << 0 << true << none << Step::None;
    QTest::newRow("entries on a phone-book file")
        << pb << int(CurrentPhoneBookFile) << 0 << false << none << Step::None;
    QTest::newRow("entries on an SMS file") << pb << int(OtherSMSFile) << 0 << false << none << Step::None;
    QTest::newRow("SMS on N1: append") << sms << int(GroupSMS) << 0 << false << move << Step::AppendSMS;
    QTest::newRow("SMS on another SMS file")
        << sms << int(OtherSMSFile) << 0 << false << move << Step::AppendSMS;
    QTest::newRow("SMS on its own file") << sms << int(CurrentSMSFile) << 0 << false << none << Step::None;
    QTest::newRow("SMS on N0: new entry")
        << sms << int(GroupPhoneBook) << 0 << false << copy << Step::NewEntry;
    QTest::newRow("SMS on the bold phone-book file")
        << sms << int(CurrentPhoneBookFile) << 0 << false << copy << Step::NewEntry;
    // Differs from the row before only in the file: a new entry is taken by the phone book's own
    // file, not by another one in the tree.
    QTest::newRow("SMS on a phone-book file not shown")
        << sms << int(OtherPhoneBookFile) << 0 << false << none << Step::None;
    QTest::newRow("SMS without number on N0")
        << sms << int(GroupPhoneBook) << 1 << false << none << Step::None;
    QTest::newRow("SMS on N3: call alarm")
        << sms << int(GroupAlarms) << 0 << false << copy << Step::NewCallAlarm;
    QTest::newRow("SMS without number on N3") << sms << int(GroupAlarms) << 1 << false << none << Step::None;
    QTest::newRow("SMS on N3, all slots used") << sms << int(GroupAlarms) << 0 << true << none << Step::None;
    QTest::newRow("SMS on N2") << sms << int(GroupCalls) << 0 << false << none << Step::None;
    QTest::newRow("SMS on a call file") << sms << int(CallFile) << 0 << false << none << Step::None;
    QTest::newRow("calls on N0: new entry")
        << calls << int(GroupPhoneBook) << 0 << false << copy << Step::NewEntry;
    QTest::newRow("calls on N1: compose")
        << calls << int(GroupSMS) << 0 << false << copy << Step::ComposeToCalls;
    QTest::newRow("calls on the shown SMS file")
        << calls << int(CurrentSMSFile) << 0 << false << copy << Step::ComposeToCalls;
    QTest::newRow("calls on N3") << calls << int(GroupAlarms) << 0 << false << none << Step::None;
    QTest::newRow("alarms anywhere") << alarms << int(GroupAlarms) << 0 << false << none << Step::None;
}

void TestNavigationDrops::targetsBySourceList()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, smsRow);
    QFETCH(bool, slotsFull);
    QFETCH(Qt::DropAction, effect);
    QFETCH(Step, step);
    DropsFixture f;
    // Must come before the decision is asked for, since the free slots influence it.
    if (slotsFull)
        f.fillAlarmSlots();
    f.list(ListKind::SMS)->setCurrentItem(f.list(ListKind::SMS)->row(smsRow));
    f.host->showList(static_cast<ListKind>(source));
    // No drag takes place here: the source is simply the list shown by the line above.
    const NavigationPanel::DropDecision decision = f.panel()->dropDecision(f.nodes[target], {});
    QCOMPARE(decision.effect, effect);
    QCOMPARE(decision.step, step);
    // One number serves all these rows, because the phone book entry and message 0 both carry it;
    // calls are never taken by the alarms.
    if (step == Step::NewCallAlarm)
        QCOMPARE(decision.number, u"+420777111222"_s);
    // Where move is possible, Ctrl alone shows copy.
    if (effect == Qt::MoveAction)
        QCOMPARE(f.panel()->dropDecision(f.nodes[target], Qt::ControlModifier).effect, Qt::CopyAction);
}

void TestNavigationDrops::onlyOurOwnDragsAreTaken()
{
    DropsFixture f;
    QMimeData foreign;
    foreign.setText(u"Ahoj"_s);
    QCOMPARE(f.dragOver(f.nodes[OtherSMSFile], &foreign), Qt::IgnoreAction);
    // Rows of a second running copy carry another program's mark.
    QMimeData otherCopy;
    otherCopy.setData(QString::fromLatin1(ListRowsMimeType), "1\n1");
    QCOMPARE(f.dragOver(f.nodes[OtherSMSFile], &otherCopy), Qt::IgnoreAction);
    // Hovering is already refused; the drop is sent all the same, and both messages must still be
    // there.
    f.drop(f.nodes[OtherSMSFile], &otherCopy);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 2);
    // Rows of another list than the one shown are no rows of this drag.
    std::unique_ptr<QMimeData> phoneBookRows(MakeListRowsMimeData(ListKind::PhoneBook));
    // The fixture shows SMS, so phone book data does not fit even though it was made by this
    // program.
    QCOMPARE(f.dragOver(f.nodes[OtherSMSFile], phoneBookRows.get()), Qt::IgnoreAction);

    std::unique_ptr<QMimeData> ours(MakeListRowsMimeData(ListKind::SMS));
    QCOMPARE(f.dragOver(f.nodes[OtherSMSFile], ours.get()), Qt::MoveAction);
    // Reads the state left by the accepted move just before it.
    QCOMPARE(f.panel()->dropHighlight(), f.nodes[OtherSMSFile]);
    QCOMPARE(f.dragOver(f.nodes[OtherSMSFile], ours.get(), Qt::ControlModifier), Qt::CopyAction);
    QCOMPARE(f.dragOver(f.nodes[CurrentSMSFile], ours.get()), Qt::IgnoreAction);
}

void TestNavigationDrops::droppedSMSRowsMoveOrCopy()
{
    DropsFixture f;
    const QString archive = f.path(u"archiv.sms"_s);
    std::unique_ptr<QMimeData> ours(MakeListRowsMimeData(ListKind::SMS));

    // Shift shows move but copies: any modifier at the drop keeps the rows.
    f.drop(f.nodes[OtherSMSFile], ours.get(), Qt::ShiftModifier);
    QCOMPARE(smsTexts(f), (QStringList{u"Ahoj"_s, u"Bez čísla"_s}));
    QVERIFY(FilesFixture::bytesOf(archive).contains("Ahoj"));
    QVERIFY(FilesFixture::bytesOf(archive).contains("+420777111222"));
    // The highlight set while hovering must be gone after the drop.
    QVERIFY(!f.panel()->dropHighlight());

    f.drop(f.nodes[OtherSMSFile], ours.get());
    QCOMPARE(smsTexts(f), QStringList{u"Bez čísla"_s});
    // One copy from the Shift drop and one from this move: 0 + 1 + 1 = 2. An overwrite instead of
    // an append would leave 1.
    QCOMPARE(FilesFixture::bytesOf(archive).count("Ahoj"), 2);
    QVERIFY(*f.host->modifiedFlag(ListKind::SMS));

    // On the group the appender asks for the file.
    f.dialogs.expectSaveFile(QString());
    f.drop(f.nodes[GroupSMS], ours.get());
    QCOMPARE(f.dialogs.last().title, u"Přidat položky do souboru"_s);
    QCOMPARE(f.dialogs.last().saveMode, platform::SaveMode::AppendExisting);
    QCOMPARE(smsTexts(f), QStringList{u"Bez čísla"_s});
}

void TestNavigationDrops::failedAppendKeepsTheRows()
{
    DropsFixture f;
    // A file node whose folder is gone: the write fails.
    const QString lost = f.path(u"pryc/zprávy.sms"_s);
    f.panel()->AddFileToPanel(lost, ListKind::SMS);
    QTreeWidgetItem *node = f.panel()->fileNodeOf(lost);
    QVERIFY(node);
    std::unique_ptr<QMimeData> ours(MakeListRowsMimeData(ListKind::SMS));
    // The answer has to be queued before the drop, because drop() runs the step and with it the
    // message box before it returns.
    f.dialogs.expectMessage(MsgButton::Cancel);
    f.drop(node, ours.get());
    QCOMPARE(f.dialogs.last().title, u"Uložit položku SMS"_s);
    QCOMPARE(smsTexts(f), (QStringList{u"Ahoj"_s, u"Bez čísla"_s}));
    // Rows are removed and the list marked as modified only after a successful write, so a failed
    // one must leave the flag clear.
    QVERIFY(!*f.host->modifiedFlag(ListKind::SMS));
    QVERIFY(!QFile::exists(lost));
}

void TestNavigationDrops::draggingSMSOverItsGroupOpensIt()
{
    DropsFixture f;
    std::unique_ptr<QMimeData> ours(MakeListRowsMimeData(ListKind::SMS));
    QTreeWidgetItem *group = f.nodes[GroupSMS];
    // The events are sent by hand here because dragOver would expand the whole tree and hide the
    // effect under test.
    f.tree()->collapseAll();
    // Forces the layout after collapsing, so that the rectangle read next is up to date.
    f.tree()->doItemsLayout();
    const QPoint at = f.tree()->visualItemRect(group).center();
    QCOMPARE(f.tree()->itemAt(at), group);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, ours.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.tree()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, ours.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.tree()->viewport(), &move);
    QVERIFY(group->isExpanded());
    // The phone book's rows open no group.
    f.tree()->collapseAll();
    // Shown list and data match again, so the group stays closed because of the kind of rows and
    // not because the drag is foreign. The point is still valid, as the tree is collapsed as
    // before.
    f.host->showList(ListKind::PhoneBook);
    std::unique_ptr<QMimeData> entries(MakeListRowsMimeData(ListKind::PhoneBook));
    QDragEnterEvent enterAgain(at, Qt::CopyAction | Qt::MoveAction, entries.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.tree()->viewport(), &enterAgain);
    QDragMoveEvent again(at, Qt::CopyAction | Qt::MoveAction, entries.get(), Qt::LeftButton, {});
    QApplication::sendEvent(f.tree()->viewport(), &again);
    QVERIFY(!group->isExpanded());
}

void TestNavigationDrops::phoneBookEntryOnAlarmsOpensACallAlarm()
{
    DropsFixture f;
    f.host->showList(ListKind::PhoneBook);
    std::unique_ptr<QMimeData> entries(MakeListRowsMimeData(ListKind::PhoneBook));
    QString seenTitle, seenType, seenNumber;
    // The editor opens modal once the drop has ended; it is looked at and closed there.
    QTimer watch;
    // The timer must run before the drop: a modal editor blocks inside drop(), and only its own
    // event loop can deliver the ticks that read and close it.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        // Stopped first, so that no later tick handles the editor a second time.
        watch.stop();
        seenTitle = editor->windowTitle();
        seenType = editor->findChild<QComboBox *>(u"Combo1"_s)->currentText();
        seenNumber = editor->findChild<QLineEdit *>(u"Text1"_s)->text();
        // Ends the modal loop and lets the blocked drop() return.
        editor->close();
    });
    watch.start();
    f.drop(f.nodes[GroupAlarms], entries.get());
    QTRY_COMPARE(seenTitle, u"Nová položka alarmu"_s);
    QCOMPARE(seenType, u"Volání"_s);
    QCOMPARE(seenNumber, u"+420777111222"_s);
    // The editor was closed without saving, so no slot was used up.
    QCOMPARE(FindFreeAlarmSlot(f.list(ListKind::Alarms)), 1);
}

TELKAVO_TEST_MAIN(TestNavigationDrops)
#include "tst_navigationdrops.moc"
