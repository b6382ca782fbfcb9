// Copy and move to another position, the free-only box and its setting, refused targets,
// and the clipboard: copy, cut and the three ways of pasting.

#include "PhoneBookTestSupport.h"

#include "phonebook/CopyMoveDialog.h"
#include "phonebook/InstallPhoneBook.h"
#include "phonebook/PasteDialog.h"
#include "phonebook/PhoneBookMemory.h"
#include "phonebook/ReadCoverage.h"
#include "platform/SettingsStore.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks how entries are copied, moved, cut and pasted within the phone-book list, working on the
// dialogs directly and without a phone. A test sets the memory ranges in Configuration, adds rows,
// selects some, builds a CopyMoveDialog or PasteDialog and calls apply() or paste(). The order
// matters: a row takes its icon from the ranges when it is added, and the dialogs work from the
// selection or clipboard made before them. The outcome is read back as sorted text, together with
// the PhoneBookModified flag and the questions asked.
class TestCopyPaste : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void copyAndMove_data();
    void copyAndMove();
    void overwriteAsks();
    void freeOnlyBoxAndItsSetting();
    void refusedTargets_data();
    void refusedTargets();
    void moveOntoItselfKeepsTheEntry();
    void copyAndCut();
    void pasteToFreePositions();
    void tooFewFreePositions();
    void pasteStart_data();
    void pasteStart();
    void sagemRunLeavesTheSim();
    void sagemOverlappingRangesOfferEachPositionOnce();
    void cutAndPasteBack();
    void typedPositionIsNotCompleted();

private:
    std::unique_ptr<PhoneBookDesk> m_desk;
    QTreeWidgetItem *add(int position, const QString &name, const QString &number = {},
                         const QString &note = {});
    QStringList rows() const;
    // The positions the copy/move dialog offers, in its order.
    static QStringList items(const CopyMoveDialog &dialog);
};

QStringList TestCopyPaste::items(const CopyMoveDialog &dialog)
{
    QStringList out;
    for (int i = 0; i < dialog.positionBox()->count(); ++i)
        out << dialog.positionBox()->itemText(i);
    return out;
}

// Qt Test calls init() before each test function and again for each of its data rows, so ranges,
// rows and clipboard start fresh every time.
void TestCopyPaste::init()
{
    // The old host's windows write their settings as they go, into the old store.
    m_desk.reset();
    // The reset above needs its own statement: in a single assignment the new desk would be built
    // while the old one was still alive.
    m_desk = std::make_unique<PhoneBookDesk>();
}

// The icon follows from the position and the ranges now in Configuration: with the default ranges
// 5 gives icon 1 and 101 gives icon 2. Ranges therefore have to be set before rows are added.
QTreeWidgetItem *TestCopyPaste::add(int position, const QString &name, const QString &number,
                                    const QString &note)
{
    return AddPhoneBookRow(m_desk->host, position, name, number, MemoryIconForPosition(position), note);
}

// Sorting makes the result independent of the order in the list. It sorts as text, so expected
// lists have "101|" before "5|" and "100|" before "2|".
QStringList TestCopyPaste::rows() const
{
    QStringList out;
    ReportList *book = m_desk->host.list(ListKind::PhoneBook);
    for (int i = 0; i < book->rowCount(); ++i) {
        const PhoneBookRow r = phoneBookRowOf(book->row(i));
        out << r.position.trimmed() + u'|' + r.name + u'|' + r.number + u'|' + r.note + u'|' +
                   QString::number(r.memoryIcon);
    }
    out.sort();
    return out;
}

void TestCopyPaste::copyAndMove_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("targetRow"); // an empty row stands at the target
    QTest::addColumn<QStringList>("result");
    // The copy changes its icon from 1 to 2, since 101 lies in the phone memory while 5 is on the
    // SIM.
    QTest::newRow("copy to a position without a row")
        << false << false << QStringList({u"101|Jan!|111|pozn|2"_s, u"5|Jan!|111|pozn|1"_s});
    // Without a row at the target nothing is left at 5; with an empty row there, as in the last
    // case, 5 stays behind as an empty row.
    QTest::newRow("move to a position without a row")
        << true << false << QStringList({u"101|Jan!|111|pozn|2"_s});
    QTest::newRow("copy to an empty row")
        << false << true << QStringList({u"101|Jan!|111|pozn|2"_s, u"5|Jan!|111|pozn|1"_s});
    QTest::newRow("move to an empty row")
        << true << true << QStringList({u"101|Jan!|111|pozn|2"_s, u"5||||1"_s});
}

void TestCopyPaste::copyAndMove()
{
    QFETCH(bool, move);
    QFETCH(bool, targetRow);
    QTreeWidgetItem *jan = add(5, u"Jan!"_s, u"111"_s, u"pozn"_s);
    if (targetRow)
        add(101, QString());
    jan->setSelected(true);
    m_desk->host.list(ListKind::PhoneBook)->setCurrentItem(jan);
    CopyMoveDialog dialog(m_desk->host, move, nullptr);
    QCOMPARE(dialog.windowTitle(), move ? u"Přesunout položku"_s : u"Kopírovat položku"_s);
    QCOMPARE(dialog.nameBox()->text(), u"Jan!"_s);
    QCOMPARE(dialog.sourcePositionBox()->text(), u"5"_s);
    dialog.positionBox()->setEditText(u"101"_s);
    // No answer is scripted, as neither a missing nor an empty row holds anything to overwrite.
    QVERIFY(dialog.apply());
    QTEST(rows(), "result");
    QVERIFY(m_desk->host.state().PhoneBookModified);
    // The moved entry must remain selected at its new position, so that the user does not lose
    // sight of it.
    if (move && !targetRow)
        QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->selectedRow(), PhoneBookColumn::Position),
                 u" 101"_s);
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestCopyPaste::overwriteAsks()
{
    QTreeWidgetItem *jan = add(5, u"Jan"_s, u"111"_s);
    add(7, u"Eva"_s, u"222"_s, u"stará"_s);
    jan->setSelected(true);
    CopyMoveDialog dialog(m_desk->host, false, nullptr);
    dialog.positionBox()->setEditText(u"7"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::No);
    // After No the dialog reports failure and changes nothing, neither rows nor flag; the same
    // dialog can then be applied again.
    QVERIFY(!dialog.apply());
    QCOMPARE(m_desk->dialogs.last().text, u"Opravdu přepsat položku  #7  [ Eva ] ?"_s);
    QCOMPARE(m_desk->dialogs.last().defaultButton, platform::MsgButton::No);
    QVERIFY(!m_desk->host.state().PhoneBookModified);
    m_desk->dialogs.expectMessage(platform::MsgButton::Yes);
    QVERIFY(dialog.apply());
    // The target is replaced as a whole: its old note goes too, although the copied entry has
    // none.
    QCOMPARE(rows(), QStringList({u"5|Jan|111||1"_s, u"7|Jan|111||1"_s}));
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestCopyPaste::freeOnlyBoxAndItsSetting()
{
    // Positions 1 to 3 are the SIM and 4 to 5 the phone; SpecialMax 0 leaves no fixed-dialling
    // range. The rows below fill 1 and 4.
    Configuration.SimMax = 3;
    Configuration.TelMax = 2;
    Configuration.SpecialMax = 0;
    add(1, u"Jan"_s)->setSelected(true);
    add(2, QString());
    add(4, u"Eva"_s);
    {
        CopyMoveDialog dialog(m_desk->host, false, nullptr);
        // Ticked by default: only the free positions.
        QVERIFY(dialog.freeOnlyBox()->isChecked());
        // 2 has an empty row and 3 and 5 have no row. While nothing is known about what was read,
        // a position without a row counts as free.
        QCOMPARE(items(dialog), QStringList({u"2"_s, u"3"_s, u"5"_s}));
        dialog.freeOnlyBox()->setChecked(false);
        QCOMPARE(items(dialog), QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
        QCOMPARE(dialog.positionBox()->currentText(), u"1"_s);
        dialog.reject();
    }
    // The state of the box is kept although the dialog was cancelled, and the next dialog starts
    // from it.
    QCOMPARE(platform::SettingsStore::instance().read(u"General"_s, u"ShowOnlyEmpty"_s), u"0"_s);
    CopyMoveDialog again(m_desk->host, false, nullptr);
    QVERIFY(!again.freeOnlyBox()->isChecked());
    QCOMPARE(items(again).size(), 5);
    again.reject();
    // After a read of positions 1 to 4 only: 3 was read free, 5 is not known to be.
    AddReadCoverage(m_desk->host.list(ListKind::PhoneBook), 1, 4);
    CopyMoveDialog afterRead(m_desk->host, false, nullptr);
    // Ticking the box builds the offer anew. 5 is now missing: outside the positions read, having
    // no row no longer proves that it is free.
    afterRead.freeOnlyBox()->setChecked(true);
    QCOMPARE(items(afterRead), QStringList({u"2"_s, u"3"_s}));
    afterRead.reject();
}

void TestCopyPaste::refusedTargets_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("zero") << 1 << u"0"_s << false;
    QTest::newRow("first phone position") << 1 << u"101"_s << true;
    // A single entry may go anywhere up to the end of the fixed-dialling range, which is 225 with
    // the default ranges: 100 on the SIM, 100 in the phone and 25 more.
    QTest::newRow("last fixed dialling") << 1 << u"225"_s << true;
    QTest::newRow("beyond") << 1 << u"226"_s << false;
    QTest::newRow("fraction") << 1 << u"7.5"_s << false;
    // Here the SIM ends at 100 and the phone memory begins at 201, so 150 belongs to neither.
    QTest::newRow("sagem between") << 0 << u"150"_s << false;
    QTest::newRow("sagem first phone position") << 0 << u"201"_s << true;
}

void TestCopyPaste::refusedTargets()
{
    QFETCH(int, phoneType);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    Configuration.PhoneType = PhoneFamily(phoneType);
    // Type 0 is the Sagem family, whose phone memory has a start of its own; TelMin and TelMax are
    // positions here, not a count added to the SIM.
    if (phoneType == 0) {
        Configuration.TelMin = 201;
        Configuration.TelMax = 250;
    }
    add(5, u"Jan"_s, u"111"_s)->setSelected(true);
    CopyMoveDialog dialog(m_desk->host, false, nullptr);
    dialog.positionBox()->setEditText(target);
    QCOMPARE(dialog.targetAccepted(), accepted);
    // apply() must agree with targetAccepted(), so a bad target is refused even if the dialog's
    // button state is passed by.
    QCOMPARE(dialog.apply(), accepted);
    QCOMPARE(m_desk->host.list(ListKind::PhoneBook)->rowCount(), accepted ? 2 : 1);
    // A refused target opens no box, and an accepted one is free and so needs no question.
    QCOMPARE(m_desk->dialogs.asked().size(), 0);
}

// Typed, not set: Qt's completion would turn a typed "2" into "20" or "21".
void TestCopyPaste::typedPositionIsNotCompleted()
{
    add(5, u"Jan"_s, u"111"_s)->setSelected(true);
    // Takes position 2, so the list of free positions has no exact match for the "2" typed below,
    // only longer ones.
    add(2, u"Eva"_s, u"222"_s);
    CopyMoveDialog dialog(m_desk->host, false, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Key events need a window that is shown and active; without this wait the typed digit could
    // be lost.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.positionBox()->setFocus();
    // A precondition: without a 20 or 21 in the list, completion would have nothing to offer and
    // the test would prove nothing.
    QVERIFY(dialog.positionBox()->findText(u"21"_s, Qt::MatchStartsWith) >= 0 ||
            dialog.positionBox()->findText(u"20"_s, Qt::MatchStartsWith) >= 0);
    QLineEdit *edit = dialog.positionBox()->lineEdit();
    edit->selectAll();
    // Goes through real key events, since completion reacts to typing; setEditText(), used in the
    // other tests, would not bring it into play.
    QTest::keyClicks(edit, u"2"_s);
    QCOMPARE(dialog.positionBox()->currentText(), u"2"_s);
    QCOMPARE(edit->text(), u"2"_s);
}

void TestCopyPaste::moveOntoItselfKeepsTheEntry()
{
    add(5, u"Jan"_s, u"111"_s)->setSelected(true);
    CopyMoveDialog dialog(m_desk->host, true, nullptr);
    // Position 5 is held by the entry itself, so it is offered only once the box is unticked.
    dialog.freeOnlyBox()->setChecked(false);
    dialog.positionBox()->setEditText(u"5"_s);
    QVERIFY(dialog.apply());
    // Writing the target and then emptying the source would wipe the entry here, as both are the
    // same row.
    QCOMPARE(rows(), QStringList({u"5|Jan|111||1"_s}));
    QCOMPARE(m_desk->dialogs.asked().size(), 0);
}

void TestCopyPaste::copyAndCut()
{
    InstallPhoneBook(m_desk->host);
    add(1, u"Jan"_s, u"111"_s, u"a"_s)->setSelected(true);
    add(2, u"Eva"_s, u"222"_s);
    add(3, u"Petr!"_s, u"333"_s)->setSelected(true);
    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookCopy));
    ReportList *clipboard = m_desk->host.clipboardList();
    QCOMPARE(clipboard->rowCount(), 2);
    // The clipboard keeps the original position of an entry, which pasting to the original
    // positions depends on.
    QCOMPARE(clipboard->row(1)->text(0), u"   3"_s);
    QCOMPARE(clipboard->row(1)->text(1), u"Petr!"_s);
    QVERIFY(!m_desk->host.state().PhoneBookModified);
    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookCut));
    // Cutting empties the rows but leaves them standing, and only then does the list count as
    // modified.
    QCOMPARE(rows(), QStringList({u"1||||1"_s, u"2|Eva|222||1"_s, u"3||||1"_s}));
    QVERIFY(m_desk->host.state().PhoneBookModified);
    // A copy with nothing selected empties the clipboard.
    m_desk->host.list(ListKind::PhoneBook)->clearSelection();
    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookCopy));
    QCOMPARE(clipboard->rowCount(), 0);
}

void TestCopyPaste::pasteToFreePositions()
{
    // Four positions in all. 3 has an empty row and 4 has none, so there are just enough free
    // places for the two copied entries.
    Configuration.SimMax = 4;
    Configuration.TelMax = 0;
    Configuration.SpecialMax = 0;
    add(1, u"Jan"_s, u"111"_s)->setSelected(true);
    add(2, u"Eva"_s, u"222"_s)->setSelected(true);
    add(3, QString());
    CopySelectedEntries(m_desk->host);
    PasteDialog dialog(m_desk->host, nullptr);
    QCOMPARE(dialog.windowTitle(), u"Vložit záznamy (2)"_s);
    // Enough free positions enable this choice and make it the preselected one; the start box
    // stays disabled until its own option is chosen.
    QVERIFY(dialog.freeOption()->isEnabled());
    QVERIFY(dialog.freeOption()->isChecked());
    QVERIFY(!dialog.startBox()->isEnabled());
    QVERIFY(dialog.paste()); // no question for free positions
    QCOMPARE(rows(),
             QStringList({u"1|Jan|111||1"_s, u"2|Eva|222||1"_s, u"3|Jan|111||1"_s, u"4|Eva|222||1"_s}));
    QCOMPARE(m_desk->dialogs.asked().size(), 0);
    QVERIFY(m_desk->host.state().PhoneBookModified);
}

void TestCopyPaste::tooFewFreePositions()
{
    // Both positions are taken, so none is free for the two copied entries.
    Configuration.SimMax = 2;
    Configuration.TelMax = 0;
    Configuration.SpecialMax = 0;
    add(1, u"Jan"_s, u"111"_s)->setSelected(true);
    add(2, u"Eva"_s, u"222"_s)->setSelected(true);
    CopySelectedEntries(m_desk->host);
    PasteDialog dialog(m_desk->host, nullptr);
    // With too few free places the choice is disabled, and the original positions are preselected
    // in its stead.
    QVERIFY(!dialog.freeOption()->isEnabled());
    QVERIFY(dialog.originalOption()->isChecked());
    // The original positions and a start position ask first, even when all are free.
    m_desk->dialogs.expectMessage(platform::MsgButton::No);
    QVERIFY(!dialog.paste());
    QCOMPARE(m_desk->dialogs.last().text, u"Opravdu původní pozice přepsat ?"_s);
    QCOMPARE(m_desk->dialogs.last().defaultButton, platform::MsgButton::No);
    QVERIFY(!m_desk->host.state().PhoneBookModified);
    dialog.fromOption()->setChecked(true);
    QVERIFY(dialog.startBox()->isEnabled());
    // Two entries from 1 fill 1 and 2, which just fits. They are the very entries copied from
    // there, so the rows look the same afterwards.
    dialog.startBox()->setText(u"1"_s);
    QVERIFY(dialog.okButton()->isEnabled());
    m_desk->dialogs.expectMessage(platform::MsgButton::Yes);
    QVERIFY(dialog.paste());
    QCOMPARE(rows(), QStringList({u"1|Jan|111||1"_s, u"2|Eva|222||1"_s}));
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestCopyPaste::pasteStart_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("zero") << u"0"_s << false;
    QTest::newRow("SIM") << u"1"_s << true;
    // Three entries are pasted, so a start needs two more positions after it: 99 takes 99, 100 and
    // 101, without a gap between SIM and phone.
    QTest::newRow("across SIM and phone") << u"99"_s << true;
    // 198 takes 198 to 200, the end of the phone memory; 199 would need 201, which is fixed
    // dialling.
    QTest::newRow("last valid") << u"198"_s << true;
    QTest::newRow("rows would pass the phone memory") << u"199"_s << false;
    // Stricter than the copy dialog, which accepts a single entry in the fixed-dialling range.
    QTest::newRow("fixed dialling") << u"201"_s << false;
    QTest::newRow("letters") << u"ab"_s << false;
}

void TestCopyPaste::pasteStart()
{
    QFETCH(QString, start);
    QFETCH(bool, ok);
    for (int p = 1; p <= 3; ++p)
        add(p, u"X"_s)->setSelected(true);
    CopySelectedEntries(m_desk->host);
    PasteDialog dialog(m_desk->host, nullptr);
    dialog.fromOption()->setChecked(true);
    dialog.startBox()->setText(start);
    QCOMPARE(dialog.okButton()->isEnabled(), ok);
    // paste() checks the start by itself and does not rely on the disabled button; no question may
    // come up either.
    if (!ok)
        QVERIFY(!dialog.paste());
}

void TestCopyPaste::sagemRunLeavesTheSim()
{
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 201;
    Configuration.TelMax = 300;
    add(1, u"A"_s, u"1"_s)->setSelected(true);
    add(2, u"B"_s, u"2"_s)->setSelected(true);
    add(3, u"C"_s, u"3"_s)->setSelected(true);
    CopySelectedEntries(m_desk->host);
    {
        PasteDialog dialog(m_desk->host, nullptr);
        dialog.fromOption()->setChecked(true);
        // The run takes 99 and 100, the last of the SIM, and then jumps over the gap to TelMin: A
        // goes to 99, B to 100 and C to 201.
        dialog.startBox()->setText(u"99"_s);
        m_desk->dialogs.expectMessage(platform::MsgButton::Yes);
        QVERIFY(dialog.paste());
    }
    QCOMPARE(rows().filter(u"|A|"_s), QStringList({u"1|A|1||1"_s, u"99|A|1||1"_s}));
    QCOMPARE(rows().filter(u"|B|"_s), QStringList({u"100|B|2||1"_s, u"2|B|2||1"_s}));
    QCOMPARE(rows().filter(u"|C|"_s), QStringList({u"201|C|3||2"_s, u"3|C|3||1"_s}));
    // A run that starts in the phone memory stays there.
    PasteDialog dialog(m_desk->host, nullptr);
    dialog.fromOption()->setChecked(true);
    // The three entries take 210, 211 and 212. C therefore stands at 212 as well as at 201 from
    // the first paste.
    dialog.startBox()->setText(u"210"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::Yes);
    QVERIFY(dialog.paste());
    QCOMPARE(rows().filter(u"|C|"_s), QStringList({u"201|C|3||2"_s, u"212|C|3||2"_s, u"3|C|3||1"_s}));
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestCopyPaste::sagemOverlappingRangesOfferEachPositionOnce()
{
    // The phone range begins inside the SIM range: positions 2 and 3 are each one place of
    // the phone's one memory "MT".
    Configuration.PhoneType = PhoneFamily::Sagem;
    // SIM 1 to 3 and phone 2 to 6 together make 1 to 6; listing one range after the other would
    // offer 2 and 3 twice.
    Configuration.SimMax = 3;
    Configuration.TelMin = 2;
    Configuration.TelMax = 6;
    add(1, u"Jan"_s, u"111"_s)->setSelected(true);
    add(2, u"Eva"_s, u"222"_s)->setSelected(true);
    add(3, u"Petr"_s, u"333"_s);
    {
        CopyMoveDialog dialog(m_desk->host, false, nullptr);
        QCOMPARE(items(dialog), QStringList({u"4"_s, u"5"_s, u"6"_s}));
        dialog.freeOnlyBox()->setChecked(false);
        QCOMPARE(items(dialog), QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
        dialog.reject();
    }
    CopySelectedEntries(m_desk->host);
    {
        // Free positions: never one that a row holds.
        PasteDialog dialog(m_desk->host, nullptr);
        QVERIFY(dialog.freeOption()->isChecked());
        QVERIFY(dialog.paste());
    }
    // The free places 4 and 5 are filled. Position 3 keeps the SIM icon, 1, although it lies in
    // both ranges.
    QCOMPARE(rows(), QStringList({u"1|Jan|111||1"_s, u"2|Eva|222||1"_s, u"3|Petr|333||1"_s, u"4|Jan|111||2"_s,
                                  u"5|Eva|222||2"_s}));
    // A run from a start that leaves the SIM goes on at the next position, not back at TelMin.
    PasteDialog dialog(m_desk->host, nullptr);
    dialog.fromOption()->setChecked(true);
    // Jan goes to 3, the last SIM position, and Eva to 4. Jumping to TelMin as with separate
    // ranges would put her at 2, back behind the start.
    dialog.startBox()->setText(u"3"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::Yes);
    QVERIFY(dialog.paste());
    QCOMPARE(rows(), QStringList({u"1|Jan|111||1"_s, u"2|Eva|222||1"_s, u"3|Jan|111||1"_s, u"4|Eva|222||2"_s,
                                  u"5|Eva|222||2"_s}));
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestCopyPaste::cutAndPasteBack()
{
    InstallPhoneBook(m_desk->host);
    add(4, u"Jan!"_s, u"111"_s, u"pozn"_s)->setSelected(true);
    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookCut));
    QCOMPARE(rows(), QStringList({u"4||||1"_s}));
    PasteDialog dialog(m_desk->host, nullptr);
    // Has to be chosen by hand, since with plenty of free positions the dialog preselects those.
    dialog.originalOption()->setChecked(true);
    // The question comes even though the cut left position 4 empty.
    m_desk->dialogs.expectMessage(platform::MsgButton::Yes);
    QVERIFY(dialog.paste());
    // Name, number and note all return from the clipboard; a cut followed by this paste must lose
    // nothing.
    QCOMPARE(rows(), QStringList({u"4|Jan!|111|pozn|1"_s}));
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

TELKAVO_TEST_MAIN(TestCopyPaste)
#include "tst_copy_paste.moc"
