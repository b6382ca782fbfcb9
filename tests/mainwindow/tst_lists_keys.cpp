// The main window's key table and the type-ahead steps of the phone book.

#include "mainwindow/ListKeys.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QKeyEvent>
#include <QTreeWidget>

#include <memory>

// Feeds the main window's key decision with a table of key, shift state and window context, then
// checks how Qt key events turn into key codes and how single steps of the type-ahead search
// answer. The table's contexts all start from one idle state and change the few fields a case
// depends on. No main window is opened: decisions are compared as returned values, and the search
// runs on a plain tree widget. The two metatype declarations let contexts and actions travel
// through the table's columns.
Q_DECLARE_METATYPE(MainKeyAction)
Q_DECLARE_METATYPE(MainKeyContext)

namespace {

// Builds the state the cases start from: the given tab is active and phone book, SMS and calls all
// have rows, so an expected None cannot come from an empty list. Fields not set here keep their
// defaults, so a case must set the focus or dialog flag it relies on.
MainKeyContext idle(int tab = 0)
{
    MainKeyContext c;
    c.tab = tab;
    c.currentListColumns = 5;
    c.phoneBookRows = 3;
    c.smsRows = 2;
    c.callRows = 1;
    // Lets Ctrl+F7 and Ctrl+F8 find a number on the alarm tab; the alarmText context turns it off
    // again.
    c.alarmNoteIsNumber = true;
    return c;
}

// Counts from 1 and relies on the function keys having consecutive codes: F(3) is F1 + 2.
constexpr int F(int n)
{
    return KeyCode::F1 + n - 1;
}

} // namespace

class TestListKeys : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    // Releases the settings before the next init, which would otherwise build the new object while
    // the old one still exists.
    void cleanup() { m_settings.reset(); }

    void mainKeyTable_data();
    void mainKeyTable();
    void nothingWhileBusyOrDuringAnExchange();
    void keyEventsToCodes();
    void typeAheadSteps();

private:
    std::unique_ptr<FreshSettings> m_settings;
};

void TestListKeys::mainKeyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");
    QTest::addColumn<MainKeyContext>("context");
    QTest::addColumn<MainKeyAction>("action");
    // Compared for ColumnClick rows alone; the 0 in the other rows is a filler.
    QTest::addColumn<int>("column");

    using A = MainKeyAction;
    using namespace ShiftState;
    MainKeyContext inList = idle();
    inList.focusInList = true;
    MainKeyContext onGroupNode = idle();
    onGroupNode.focusInTree = true;
    onGroupNode.treeNodeSelected = true;
    // Copied from the group node, so the two Shift+Del rows differ in nothing but treeNodeIsFile.
    MainKeyContext onFileNode = onGroupNode;
    onFileNode.treeNodeIsFile = true;
    MainKeyContext findOpen = idle();
    findOpen.dialogOpen = true;
    MainKeyContext calls = idle(2);
    calls.currentListColumns = 4;
    MainKeyContext emptyCalls = calls;
    emptyCalls.callRows = 0;
    MainKeyContext alarmText = idle(3);
    alarmText.alarmNoteIsNumber = false;

    QTest::newRow("Del in a list, any shift") << KeyCode::Delete << CtrlShift << inList << A::Delete << 0;
    QTest::newRow("Del on a node") << KeyCode::Delete << None << onGroupNode << A::RemoveSelectedNode << 0;
    QTest::newRow("Shift+Del on a group node") << KeyCode::Delete << Shift << onGroupNode << A::None << 0;
    QTest::newRow("Shift+Del on a file node")
        << KeyCode::Delete << Shift << onFileNode << A::ClearSelectedFile << 0;
    QTest::newRow("Del elsewhere") << KeyCode::Delete << None << idle() << A::None << 0;
    QTest::newRow("Ctrl+A") << KeyCode::A << Ctrl << idle() << A::SelectAll << 0;
    QTest::newRow("Ctrl+Shift+A") << KeyCode::A << CtrlShift << idle() << A::None << 0;
    // Keypad1 + 1 is keypad 2, and the expected column is the digit itself, counted from 1. Keypad
    // 6 in the next row lies beyond the four columns of the call list and gives None.
    QTest::newRow("Ctrl+keypad 2 on calls") << KeyCode::Keypad1 + 1 << Ctrl << calls << A::ColumnClick << 2;
    QTest::newRow("Ctrl+keypad 6 on calls") << KeyCode::Keypad1 + 5 << Ctrl << calls << A::None << 0;
    QTest::newRow("keypad 2 without Ctrl") << KeyCode::Keypad1 + 1 << None << calls << A::None << 0;
    QTest::newRow("F3") << F(3) << Shift << idle() << A::Find << 0;
    QTest::newRow("F3 with a dialog open") << F(3) << None << findOpen << A::None << 0;
    QTest::newRow("F4 on the phone book") << F(4) << None << idle() << A::Replace << 0;
    QTest::newRow("Ctrl+F4 on the phone book") << F(4) << Ctrl << idle() << A::Normalize << 0;
    QTest::newRow("F4 on the SMS tab") << F(4) << None << idle(1) << A::None << 0;
    QTest::newRow("F5") << F(5) << Alt << idle(2) << A::Calendar << 0;
    QTest::newRow("F6 on the SMS tab") << F(6) << Ctrl << idle(1) << A::ReadNewSMS << 0;
    QTest::newRow("F6 elsewhere") << F(6) << None << idle(0) << A::None << 0;
    // Away from the SMS tab plain F6 does nothing, while Ctrl+Shift+F6 gives an action of its own
    // that brings in the SMS list as well.
    QTest::newRow("Ctrl+Shift+F6 elsewhere") << F(6) << CtrlShift << idle(3) << A::ShowSMSAndReadNew << 0;
    QTest::newRow("F7") << F(7) << None << idle(1) << A::SendSMS << 0;
    QTest::newRow("Ctrl+F7 phone book") << F(7) << Ctrl << idle(0) << A::PhoneBookSMS << 0;
    QTest::newRow("Ctrl+F7 SMS tab") << F(7) << Ctrl << idle(1) << A::None << 0;
    QTest::newRow("Ctrl+F7 empty calls") << F(7) << Ctrl << emptyCalls << A::None << 0;
    QTest::newRow("Ctrl+F7 alarm with a number") << F(7) << Ctrl << idle(3) << A::AlarmSMS << 0;
    QTest::newRow("Ctrl+F7 alarm with a text") << F(7) << Ctrl << alarmText << A::None << 0;
    QTest::newRow("Shift+F7") << F(7) << Shift << idle(0) << A::None << 0;
    QTest::newRow("F8") << F(8) << None << idle(3) << A::Modem << 0;
    QTest::newRow("Ctrl+F8 SMS tab") << F(8) << Ctrl << idle(1) << A::SMSCall << 0;
    QTest::newRow("Ctrl+F8 calls") << F(8) << Ctrl << calls << A::CallsCall << 0;
    QTest::newRow("Ctrl+F8 alarm") << F(8) << Ctrl << idle(3) << A::AlarmCall << 0;
    QTest::newRow("F9") << F(9) << Ctrl << idle() << A::WhoIsCallingToggle << 0;
    QTest::newRow("F10") << F(10) << None << idle() << A::None << 0;
}

void TestListKeys::mainKeyTable()
{
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(MainKeyContext, context);
    QFETCH(MainKeyAction, action);
    QFETCH(int, column);
    const MainKeyDecision decision = DecideMainKey(key, shift, context);
    QCOMPARE(decision.action, action);
    if (action == MainKeyAction::ColumnClick)
        QCOMPARE(decision.column, column);
}

void TestListKeys::nothingWhileBusyOrDuringAnExchange()
{
    // List focus and the SMS tab would give Delete, Ctrl+F6 or F7 something to do, so the None
    // expected below has to come from the busy or exchange flag.
    MainKeyContext busy = idle(1);
    busy.focusInList = true;
    busy.busy = true;
    MainKeyContext exchange = idle(1);
    exchange.focusInList = true;
    exchange.exchangeInProgress = true;
    for (const MainKeyContext &c : {busy, exchange}) {
        // Eight keys with four shift states give 32 checks for each of the two contexts.
        for (int key : {int(KeyCode::Delete), F(3), F(5), F(6), F(7), F(8), F(9), KeyCode::Keypad1}) {
            for (int shift : {0, 1, 2, 3})
                QCOMPARE(DecideMainKey(key, shift, c).action, MainKeyAction::None);
        }
    }
}

void TestListKeys::keyEventsToCodes()
{
    // The keypad modifier picks the keypad code, Keypad1 + 2 for the digit 3, but must not show up
    // in the shift state, which stays plain Ctrl.
    const QKeyEvent keypad3(QEvent::KeyRelease, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(KeyCodeOf(&keypad3), KeyCode::Keypad1 + 2);
    QCOMPARE(ShiftStateOf(&keypad3), ShiftState::Ctrl);
    const QKeyEvent digit3(QEvent::KeyRelease, Qt::Key_3, Qt::ControlModifier);
    // Without the keypad modifier the same Qt key yields 51, the character code of "3", so Ctrl+3
    // on the main row is no column click.
    QCOMPARE(KeyCodeOf(&digit3), 51);
    const QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
    QCOMPARE(KeyCodeOf(&plus), KeyCode::KeypadPlus);
    QCOMPARE(ShiftStateOf(&plus), ShiftState::Alt);
    const QKeyEvent r(QEvent::KeyRelease, Qt::Key_R,
                      Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(KeyCodeOf(&r), KeyCode::R);
    // The shift state is a sum of bits, and Shift, Ctrl and Alt together make 7.
    QCOMPARE(ShiftStateOf(&r), 7);
    const QKeyEvent f9(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
    QCOMPARE(KeyCodeOf(&f9), F(9));
    const QKeyEvent menu(QEvent::KeyRelease, Qt::Key_Menu, Qt::NoModifier);
    QCOMPARE(KeyCodeOf(&menu), KeyCode::ContextMenu);
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    QCOMPARE(CharacterCodeOf(&enter), KeyCode::Enter);
    // The key is unknown here, so the code can only come from the event's text: 0xe1 is the code
    // point of "á".
    const QKeyEvent acute(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("á"));
    QCOMPARE(CharacterCodeOf(&acute), 0xe1);
}

void TestListKeys::typeAheadSteps()
{
    QTreeWidget book;
    book.setColumnCount(5);
    // The names go into the second column and are deliberately unsorted: Zeman is row 0, novak 1,
    // Novakova 2, Čermák 3 and Nora 4.
    for (const char *name : {"Zeman", "novak", "Novakova", "Čermák", "Nora"})
        book.addTopLevelItem(new QTreeWidgetItem({QString(), QString::fromUtf8(name)}));

    // Letter case does not matter; the first row in the present order wins.
    TypeAheadStep s = TypeAheadKey(&book, QString(), 'N', false);
    QVERIFY(s.takesPart && s.consumed);
    QCOMPARE(s.foundRow, 1);
    QCOMPARE(s.prefix, QStringLiteral("N"));
    s = TypeAheadKey(&book, QStringLiteral("NOV"), 'a', true);
    QCOMPARE(s.foundRow, 1);
    // The prefix grows by the letter as typed; "NOVa" still finds "novak" in row 1.
    QCOMPARE(s.prefix, QStringLiteral("NOVa"));
    // "NOVAKo" is longer than "novak", so the match moves on to "Novakova" in row 2.
    s = TypeAheadKey(&book, QStringLiteral("NOVAK"), 'o', true);
    QCOMPARE(s.foundRow, 2);

    // No match: prefix kept, the letter goes on to the list.
    s = TypeAheadKey(&book, QStringLiteral("No"), 'x', true);
    QVERIFY(s.takesPart && !s.consumed);
    QCOMPARE(s.foundRow, -1);
    QCOMPARE(s.prefix, QStringLiteral("No"));
    // A blank without a match is swallowed.
    s = TypeAheadKey(&book, QStringLiteral("No"), ' ', true);
    QVERIFY(s.consumed);
    QCOMPARE(s.prefix, QStringLiteral("No"));
    // Backspace shortens without a new search; only while the box is shown.
    s = TypeAheadKey(&book, QStringLiteral("Nov"), KeyCode::Backspace, true);
    QCOMPARE(s.foundRow, -1);
    QCOMPARE(s.prefix, QStringLiteral("No"));
    s = TypeAheadKey(&book, QString(), KeyCode::Backspace, true);
    QVERIFY(s.takesPart);
    QCOMPARE(s.prefix, QString());
    // The last argument says whether the search box is shown; with it hidden, Backspace is left to
    // the list.
    QVERIFY(!TypeAheadKey(&book, QString(), KeyCode::Backspace, false).takesPart);
    // Accented letters and keys above "}" take no part: "Čermák" cannot be reached.
    QVERIFY(!TypeAheadKey(&book, QString(), 0x10c, false).takesPart);
    // "~" is the character right after "}", so these two checks pin the upper limit from both
    // sides.
    QVERIFY(!TypeAheadKey(&book, QString(), '~', false).takesPart);
    QVERIFY(!TypeAheadKey(&book, QString(), KeyCode::Enter, true).takesPart);
    QVERIFY(TypeAheadKey(&book, QString(), '}', false).takesPart);
    // "C" does take part but finds nothing, as "Č" is not treated as a plain "C".
    QCOMPARE(TypeAheadKey(&book, QString(), 'C', false).foundRow, -1);
}

TELKAVO_TEST_MAIN(TestListKeys)
#include "tst_lists_keys.moc"
