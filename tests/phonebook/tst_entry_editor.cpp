// The entry editor: its openers by tab, the position list, the range check and the
// occupied-position question, the field limits and counters, the VIP mark, the number
// key filter, line ends refused, and the online write with its failure.

#include "PhoneBookTestSupport.h"

#include "phonebook/EntryEditorDialog.h"
#include "phonebook/EntryEditorOpeners.h"
#include "phonebook/InstallPhoneBook.h"
#include "phonebook/PhoneBookListRows.h"
#include "phonebook/ReadCoverage.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the phone book entry editor through its real dialog and checks what ends up in the list,
// in the host state and on the wire to a simulated phone. Each test builds its own PhoneBookWorld,
// changes the global Configuration after that, adds rows, and only then prepares a dialog for a
// new or a selected entry. It fills the fields and calls store(), whose result tells whether the
// entry was accepted. An expected message has to be announced before the call that raises it,
// because the answer is given while that call runs. Functions ending in _data feed the test of the
// same name, which Qt Test runs once per data row.
class TestEntryEditor : public QObject
{
    Q_OBJECT
private slots:
    void newEntryOffersFreePositions();
    void noFreePosition();
    void unreadPositionsAreNotFree_data();
    void unreadPositionsAreNotFree();
    void rangeCheck_data();
    void rangeCheck();
    void occupiedPositionAsks();
    void emptyRowIsFree();
    void limits_data();
    void limits();
    void typingStopsAtTheLimit();
    void vipRoundTrip();
    void editingTypesIntoTheName();
    void sagemKeepsTheExclamationMark();
    void okNeedsNameAndValidNumber();
    void lineEndsRefused();
    void fromSmsTab();
    void fromCallTab();
    void onlineWrite();
    void failedOnlineWriteKeepsTheEdit();
    void onlineOffWritesNothing();

private:
    // Adds a phone book row straight to the list, without going through the editor, and returns
    // the item so that a test can select it or check later that the same item was reused.
    static QTreeWidgetItem *row(FakeHost &host, int position, const QString &name,
                                const QString &number = {});
};

QTreeWidgetItem *TestEntryEditor::row(FakeHost &host, int position, const QString &name,
                                      const QString &number)
{
    // The memory icon follows from the position and the current SimMax, so Configuration.SimMax
    // has to be set before the first row is added. With SimMax 3, position 3 gets icon 1 and
    // position 4 gets icon 2.
    return AddPhoneBookRow(host, position, name, number, position <= Configuration.SimMax ? 1 : 2);
}

void TestEntryEditor::newEntryOffersFreePositions()
{
    PhoneBookWorld w;
    // The three sizes follow one another in a single numbering: SIM 1 to 3, phone memory 4 and 5,
    // fixed dialling 6. Row 1 is taken, which leaves 2 to 6 to be offered.
    Configuration.SimMax = 3;
    Configuration.TelMax = 2;
    Configuration.SpecialMax = 1;
    row(*w.host, 1, u"Jan"_s);
    row(*w.host, 2, QString(), u"123"_s); // an empty name is free, whatever the number
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Nová položka"_s);
    QStringList items;
    for (int i = 0; i < dialog->positionBox()->count(); ++i)
        items << dialog->positionBox()->itemText(i);
    QCOMPARE(items, QStringList({u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    // The lowest free position is preselected.
    QCOMPARE(dialog->positionBox()->currentText(), u"2"_s);
    QVERIFY(dialog->positionBox()->isEnabled());
    // The progress text must have been shown at some time, hence the history; the next check wants
    // the panel empty again once the dialog is ready.
    QVERIFY(w.host->panelHistory.contains(u"Moment, zjišťuji volné pozice ..."_s));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
}

void TestEntryEditor::noFreePosition()
{
    PhoneBookWorld w;
    // 2 + 1 + 0 gives three positions, and the loop below fills all of them.
    Configuration.SimMax = 2;
    Configuration.TelMax = 1;
    Configuration.SpecialMax = 0;
    for (int p = 1; p <= 3; ++p)
        row(*w.host, p, u"X"_s);
    // This case goes through the NewEntry command instead of preparing a dialog directly, so the
    // phone book is installed in the host first.
    InstallPhoneBook(*w.host);
    w.dialogs->expectMessage(platform::MsgButton::Ok);
    w.host->runCommand(Command::NewEntry);
    QCOMPARE(w.dialogs->last().text, u"Není volná pozice pro novou položku tlf. seznamu !!!"_s);
    QCOMPARE(w.dialogs->last().title, u"Chyba"_s);
    QCOMPARE(w.dialogs->last().icon, platform::MsgIcon::Critical);
    // Giving up for lack of space must not mark the phone book as changed.
    QVERIFY(!w.host->state().PhoneBookModified);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestEntryEditor::unreadPositionsAreNotFree_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("offered");
    // Without read coverage, a position that has no row counts as free: 1 and 3 carry names, so 2,
    // 4, 5 and 6 remain.
    QTest::newRow("list from a file") << false << QStringList({u"2"_s, u"4"_s, u"5"_s, u"6"_s});
    // Only the SIM was read: what the phone memory and the fixed-dialling list hold is not
    // known, and a new entry written there could replace one.
    QTest::newRow("only the SIM read") << true << QStringList({u"2"_s});
}

void TestEntryEditor::unreadPositionsAreNotFree()
{
    QFETCH(bool, read);
    PhoneBookWorld w;
    Configuration.SimMax = 3;
    Configuration.TelMax = 2;
    Configuration.SpecialMax = 1;
    if (read) {
        // Coverage is begun and then extended by the range 1 to 3, which is the whole SIM here.
        // Positions 4 to 6 stay uncovered, so the missing rows there prove nothing.
        BeginReadCoverage(w.host->list(ListKind::PhoneBook));
        AddReadCoverage(w.host->list(ListKind::PhoneBook), 1, 3);
    }
    row(*w.host, 1, u"Jan"_s);
    row(*w.host, 2, QString());
    row(*w.host, 3, u"Eva"_s);
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    QStringList items;
    for (int i = 0; i < dialog->positionBox()->count(); ++i)
        items << dialog->positionBox()->itemText(i);
    QTEST(items, "offered");
    // The dialog and FreeListPositions are held to the same column, so the two ways of finding a
    // free position cannot drift apart.
    QStringList free;
    for (const int p : FreeListPositions(w.host->list(ListKind::PhoneBook)))
        free << QString::number(p);
    QTEST(free, "offered"); // the paste's free positions
}

void TestEntryEditor::rangeCheck_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("typed");
    // The expected position cell is padded on the left to four characters, as in "   5" or " 225".
    // An empty string stands for a refused position.
    QTest::addColumn<QString>("added"); // "" refused
    QTest::newRow("siemens SIM") << 1 << u"5"_s << u"   5"_s;
    QTest::newRow("siemens below") << 1 << u"0"_s << QString();
    QTest::newRow("siemens fixed dialling") << 1 << u"225"_s << u" 225"_s;
    // 225 and 226 sit on either side of the last valid position, so the pair pins the upper end of
    // the fixed dialling range.
    QTest::newRow("siemens beyond every memory") << 1 << u"226"_s << QString();
    QTest::newRow("leading zeros") << 1 << u"007"_s << u"   7"_s;
    QTest::newRow("not a number") << 1 << u"12a"_s << QString();
    QTest::newRow("fraction") << 1 << u"1.5"_s << QString();
    QTest::newRow("sagem SIM") << 0 << u"100"_s << u" 100"_s;
    // For this family the phone memory does not follow the SIM directly: 150 lies in the gap
    // between 100 and TelMin.
    QTest::newRow("sagem between") << 0 << u"150"_s << QString();
    QTest::newRow("sagem phone") << 0 << u"201"_s << u" 201"_s;
    QTest::newRow("sagem above") << 0 << u"251"_s << QString();
}

void TestEntryEditor::rangeCheck()
{
    QFETCH(int, phoneType);
    QFETCH(QString, typed);
    QFETCH(QString, added);
    PhoneBookWorld w;
    Configuration.PhoneType = PhoneFamily(phoneType);
    // Here TelMin and TelMax are the first and last position themselves, whereas in the Siemens
    // cases TelMax is the number of positions after the SIM. That is why 201 passes and 251 is
    // refused.
    if (phoneType == 0) {
        Configuration.TelMin = 201;
        Configuration.TelMax = 250;
    }
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    // The position is typed as free text, so it can be something the list does not offer; the
    // check happens in store().
    dialog->positionBox()->setEditText(typed);
    dialog->nameBox()->setText(u"Eva"_s);
    dialog->numberBox()->setText(u"602111222"_s);
    if (added.isEmpty())
        w.dialogs->expectMessage(platform::MsgButton::Ok, u"Zadaná pozice není v povoleném rozsahu !"_s);
    // One comparison serves both outcomes: store() has to succeed exactly when the data row names
    // a resulting cell.
    QCOMPARE(dialog->store(), !added.isEmpty());
    ReportList *book = w.phoneBook();
    if (added.isEmpty()) {
        QCOMPARE(book->rowCount(), 0);
        // After a refusal the dialog keeps what was typed, so the user can correct the position
        // alone.
        QCOMPARE(dialog->nameBox()->text(), u"Eva"_s);
        QVERIFY(!w.host->state().PhoneBookModified);
    } else {
        QCOMPARE(book->rowCount(), 1);
        const PhoneBookRow r = phoneBookRowOf(book->row(0));
        QCOMPARE(r.position, added);
        QCOMPARE(r.name, u"Eva"_s);
        // Fixed dialling is the only case with icon 13. Otherwise positions up to 100 get 1 and
        // the phone memory gets 2, so " 100" gives 1 and " 201" gives 2.
        QCOMPARE(r.memoryIcon, phoneType == 1 && added == u" 225" ? 13
                               : added.trimmed().toInt() <= 100   ? 1
                                                                  : 2);
        QVERIFY(w.host->state().PhoneBookModified);
    }
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestEntryEditor::occupiedPositionAsks()
{
    PhoneBookWorld w;
    QTreeWidgetItem *jan = row(*w.host, 7, u"Jan"_s, u"111"_s);
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    dialog->positionBox()->setEditText(u"7"_s);
    dialog->nameBox()->setText(u"Eva"_s);
    dialog->numberBox()->setText(u"222"_s);
    // The first answer is No: store() returns false, the old row stays as it was and the dialog
    // keeps its text, so the same dialog can be stored again below.
    w.dialogs->expectMessage(platform::MsgButton::No);
    QVERIFY(!dialog->store());
    QCOMPARE(
        w.dialogs->last().text,
        u"Zadaná pozice v telefonním seznamu je obsazena.\n\nNahradit stávající položku telefonního seznamu?"_s);
    QCOMPARE(w.dialogs->last().defaultButton, platform::MsgButton::No);
    // rows() gives each row as position, name, number and memory icon, joined by bars.
    QCOMPARE(w.rows(), QStringList({u"7|Jan|111|1"_s}));
    QCOMPARE(dialog->nameBox()->text(), u"Eva"_s);
    w.dialogs->expectMessage(platform::MsgButton::Yes);
    QVERIFY(dialog->store());
    QCOMPARE(w.rows(), QStringList({u"7|Eva|222|1"_s}));
    // Replacing writes into the existing item instead of removing it and adding another, so
    // pointers to the row stay valid.
    QCOMPARE(w.phoneBook()->row(0), jan);
    QVERIFY(w.host->state().PhoneBookModified);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestEntryEditor::emptyRowIsFree()
{
    PhoneBookWorld w;
    // The row has a number but no name, and the name alone decides whether a position is taken.
    // Storing there asks no question, and the single row expected below shows that the existing
    // row was filled, not doubled.
    row(*w.host, 3, QString(), u"999"_s);
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    QCOMPARE(dialog->positionBox()->currentText(), u"1"_s);
    dialog->activate();
    dialog->positionBox()->setEditText(u"3"_s);
    dialog->nameBox()->setText(u"Eva"_s);
    dialog->numberBox()->setText(u"222"_s);
    QVERIFY(dialog->store());
    QCOMPARE(w.rows(), QStringList({u"3|Eva|222|1"_s}));
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestEntryEditor::limits_data()
{
    // Counters read as used/limit. The V.I.P. mark is kept as a "!" at the end of the name and
    // takes one character, so the SIM limit of 14 drops to 13.
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("vip");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("SIM") << u"5"_s << false << u"0/14"_s << u"0/20"_s;
    QTest::newRow("SIM with VIP") << u"5"_s << true << u"0/13"_s << u"0/20"_s;
    QTest::newRow("phone memory") << u"101"_s << false << u"0/16"_s << u"0/20"_s;
    QTest::newRow("fixed dialling") << u"201"_s << false << u"0/14"_s << u"0/20"_s;
    // With text that is no position the counters fall back to the same limits as the SIM case.
    QTest::newRow("no number") << u"x"_s << false << u"0/14"_s << u"0/20"_s;
}

void TestEntryEditor::limits()
{
    QFETCH(QString, position);
    QFETCH(bool, vip);
    PhoneBookWorld w;
    Configuration.SimNumber = 20;
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    dialog->positionBox()->setEditText(position);
    // Position and V.I.P. both feed the name limit, so they are set before the counters are read.
    dialog->vipBox()->setChecked(vip);
    QTEST(dialog->nameCounter(), "names");
    QTEST(dialog->numberCounter(), "numbers");
}

void TestEntryEditor::typingStopsAtTheLimit()
{
    PhoneBookWorld w;
    // A limit of 4 lets "Janicka" stop at "Jani"; ticking V.I.P. then leaves 3, which gives "Jan"
    // and 3/3.
    Configuration.SimName = 4;
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    QTest::keyClicks(dialog->nameBox(), u"Janicka"_s);
    QCOMPARE(dialog->nameBox()->text(), u"Jani"_s);
    QCOMPARE(dialog->nameCounter(), u"4/4"_s);
    // Ticking VIP cuts the name to the shorter limit.
    dialog->vipBox()->setChecked(true);
    QCOMPARE(dialog->nameBox()->text(), u"Jan"_s);
    QCOMPARE(dialog->nameCounter(), u"3/3"_s);
}

// With the position fixed, what the user types goes to the name: a blank must not tick
// the V.I.P. box, the next control in order.
void TestEntryEditor::editingTypesIntoTheName()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QTreeWidgetItem *petra = row(*w.host, 2, u"Petra Šťastná"_s, u"+420777654321"_s);
    petra->setSelected(true);
    auto dialog = PrepareEditPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->show();
    // Focus arrives only once the shown window has been activated, so the check waits for it
    // instead of looking once.
    QTRY_COMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->nameBox()));
    // Keys go to whatever has the focus, not to the name box by name, so a wrong first focus would
    // show up. The old name has to be replaced as a whole, with nothing of it left in front or
    // behind.
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Petra Novotna"));
    QCOMPARE(dialog->nameBox()->text(), u"Petra Novotna"_s);
    QVERIFY(!dialog->vipBox()->isChecked());
    dialog->hide();
}

void TestEntryEditor::vipRoundTrip()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.OnlinePhoneBook = true;
    // The stored name ends in "!". Opening the editor takes the mark off the name and ticks the
    // box instead; storing puts it back, which is why the unchanged cell still reads "Jiří
    // Dvořák!" further down.
    QTreeWidgetItem *jiri = row(*w.host, 101, u"Jiří Dvořák!"_s, u"+420605987654"_s);
    jiri->setSelected(true);
    auto dialog = PrepareEditPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Upravit položku"_s);
    dialog->activate();
    QVERIFY(!dialog->positionBox()->isEnabled());
    QCOMPARE(dialog->positionBox()->currentText(), u"101"_s);
    QCOMPARE(dialog->nameBox()->text(), u"Jiří Dvořák"_s);
    QVERIFY(dialog->vipBox()->isChecked());
    QVERIFY(dialog->onlineBox()->isChecked());
    // No change: nothing marked, nothing sent, even online.
    QVERIFY(dialog->store());
    QVERIFY(!w.host->state().PhoneBookModified);
    QCOMPARE(w.newCommands(), QStringList());
    QCOMPARE(cellText(jiri, PhoneBookColumn::Name), u"Jiří Dvořák!"_s);
    // The note alone is a change.
    auto again = PrepareEditPhoneBookEntry(*w.host);
    again->activate();
    again->noteBox()->setText(u"kolega"_s);
    // Unticking the box drops the trailing "!" from the stored name.
    again->vipBox()->setChecked(false);
    QVERIFY(again->store());
    QVERIFY(w.host->state().PhoneBookModified);
    QCOMPARE(cellText(jiri, PhoneBookColumn::Name), u"Jiří Dvořák"_s);
    QCOMPARE(cellText(jiri, PhoneBookColumn::Note), u"kolega"_s);
    // The simulator logs the name as its Windows-1250 bytes on the wire.
    QCOMPARE(w.newCommands().filter(u"CPBW"_s),
             QStringList({u"AT+CPBW=1,\"420605987654\",145,\"Ji\\xf8\\xed Dvo\\xf8\\xe1k\""_s}));
}

void TestEntryEditor::sagemKeepsTheExclamationMark()
{
    PhoneBookWorld w;
    // This family has no V.I.P. mark, so the box is disabled and a final "!" is an ordinary
    // character that must stay in the name.
    Configuration.PhoneType = PhoneFamily::Sagem;
    row(*w.host, 3, u"Pozor!"_s, u"123"_s)->setSelected(true);
    auto dialog = PrepareEditPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    QVERIFY(!dialog->vipBox()->isEnabled());
    QVERIFY(!dialog->vipBox()->isChecked());
    QCOMPARE(dialog->nameBox()->text(), u"Pozor!"_s);
}

void TestEntryEditor::okNeedsNameAndValidNumber()
{
    PhoneBookWorld w;
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    QVERIFY(!dialog->okButton()->isEnabled());
    // The fields are filled one at a time, so OK is seen to stay disabled until both are valid.
    dialog->numberBox()->setText(u"602111222"_s);
    QVERIFY2(!dialog->okButton()->isEnabled(), "a number alone is no entry");
    dialog->nameBox()->setText(u"Eva"_s);
    QVERIFY(dialog->okButton()->isEnabled());
    // Typed letters and blanks are dropped; a pasted blank keeps OK disabled.
    dialog->numberBox()->clear();
    // The blank and the "a" are swallowed while digits, *, #, +, comma and ? get through.
    QTest::keyClicks(dialog->numberBox(), u"60 2a*#+,?"_s);
    QCOMPARE(dialog->numberBox()->text(), u"602*#+,?"_s);
    // setText does not pass through the key filter, which makes it stand in for pasted text. The
    // name is still "Eva", so only the blank in the number can be what disables OK.
    dialog->numberBox()->setText(u"602 111"_s);
    QVERIFY(!dialog->okButton()->isEnabled());
}

void TestEntryEditor::lineEndsRefused()
{
    PhoneBookWorld w;
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    dialog->numberBox()->setText(u"602111222"_s);
    // A carriage return ends an AT command line, so one kept inside a name would split the write
    // command sent to the phone. The paste has to lose its line ends in the field already.
    QGuiApplication::clipboard()->setText(u"Jan\r\nAT+CPBW=1"_s);
    dialog->nameBox()->setFocus();
    QTest::keyClick(dialog->nameBox(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!dialog->nameBox()->text().contains(u'\n'));
    QVERIFY(!dialog->nameBox()->text().contains(u'\r'));
    QGuiApplication::clipboard()->setText(u"řádek 1\nřádek 2"_s);
    QTest::keyClick(dialog->noteBox(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!dialog->noteBox()->text().contains(u'\n'));
    // A text put in by other means is refused at OK.
    dialog->nameBox()->setText(u"Eva"_s);
    // Setting the text from code leaves the line end in the field, so this reaches the second
    // check, the one in store(). Nothing may be added to the list.
    dialog->noteBox()->setText(u"a\nb"_s);
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"konec řádku"_s);
    QVERIFY(!dialog->store());
    QCOMPARE(w.phoneBook()->rowCount(), 0);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestEntryEditor::fromSmsTab()
{
    PhoneBookWorld w;
    row(*w.host, 1, u"Jan"_s, u"+420603123456"_s);
    row(*w.host, 2, u"Eva"_s, u"+420777654321"_s);
    SMSRow sms;
    sms.position = u"   1"_s;
    // The visible cell shows a name with a position, while realNumber holds the number that can be
    // dialled. The dialog must take the latter.
    sms.number = u"Eva (2)"_s;
    sms.realNumber = u"+420777654321"_s;
    QTreeWidgetItem *message = makeItem(sms);
    w.host->list(ListKind::SMS)->addTopLevelItem(message);
    message->setSelected(true);
    // The list on show decides which opener runs, which is visible in the window title.
    w.host->showList(ListKind::SMS);
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Uložit číslo"_s);
    // The number already belongs to Eva in the phone book, yet the name is not filled in from
    // there.
    QCOMPARE(dialog->nameBox()->text(), QString());
    QCOMPARE(dialog->numberBox()->text(), u"+420777654321"_s);
}

void TestEntryEditor::fromCallTab()
{
    PhoneBookWorld w;
    row(*w.host, 1, u"Jan"_s, u"+420603123456"_s);
    // A nameless row at 2 makes that the first free position, so the first dialog lands on an
    // existing row.
    QTreeWidgetItem *empty = row(*w.host, 2, QString());
    CallRow call;
    call.position = u"   1"_s;
    call.number = u"+420739000111"_s;
    call.memoryIcon = MemoryIcon::MissedCalls;
    QTreeWidgetItem *callRow = makeItem(call);
    w.host->list(ListKind::Calls)->addTopLevelItem(callRow);
    callRow->setSelected(true);
    w.host->showList(ListKind::Calls);

    // At a position whose empty row exists: that row is filled, the call row keeps its name.
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Uložit volání"_s);
    QCOMPARE(dialog->numberBox()->text(), u"+420739000111"_s);
    dialog->activate();
    dialog->nameBox()->setText(u"Petr"_s);
    QVERIFY(dialog->store());
    QCOMPARE(cellText(empty, PhoneBookColumn::Name), u"Petr"_s);
    QCOMPARE(cellText(callRow, CallColumn::Name), QString());

    // At a position without a row: the row is added and the call row shows the name.
    auto second = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(second);
    // Position 2 was filled by the first store, so the next free one is 3, which has no row yet.
    QCOMPARE(second->positionBox()->currentText(), u"3"_s);
    second->activate();
    second->nameBox()->setText(u"Petr Malý"_s);
    QVERIFY(second->store());
    QCOMPARE(cellText(callRow, CallColumn::Name), u"Petr Malý"_s);
    QCOMPARE(w.rows().last(), u"3|Petr Malý|+420739000111|1"_s);
}

void TestEntryEditor::onlineWrite()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.OnlinePhoneBook = true;
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    QVERIFY(dialog->onlineBox()->isEnabled());
    dialog->positionBox()->setEditText(u"8"_s);
    dialog->nameBox()->setText(u"Eva; Petr"_s);
    dialog->numberBox()->setText(u"+420602111222"_s);
    QVERIFY(dialog->store());
    // ";" stays in the name and goes out as the escape \3B (the log doubles the backslash).
    QCOMPARE(w.newCommands().filter(u"CPBW"_s),
             QStringList({u"AT+CPBW=8,\"420602111222\",145,\"Eva\\\\3B Petr\""_s}));
    // The write has finished by the time store() returns, so the host must no longer be busy.
    QVERIFY(!w.host->isBusy());
}

void TestEntryEditor::failedOnlineWriteKeepsTheEdit()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.OnlinePhoneBook = true;
    // Tells the simulator to fail phone book writes; it has to be set before store() sends the
    // command.
    QVERIFY(w.phone->control(u"phonebook write error"_s));
    QTreeWidgetItem *jan = row(*w.host, 1, u"Jan"_s, u"111"_s);
    jan->setSelected(true);
    auto dialog = PrepareEditPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    dialog->numberBox()->setText(u"222"_s);
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"Položku se nepodařilo zapsat do telefonu."_s);
    // The failure is reported but does not refuse the entry: store() still returns true, the row
    // holds 222 and the phone book is marked as changed, so the edit is not lost.
    QVERIFY(dialog->store());
    QCOMPARE(w.rows(), QStringList({u"1|Jan|222|1"_s}));
    QVERIFY(w.host->state().PhoneBookModified);
    QVERIFY(w.host->statusPanelText(MainPanel::Message).startsWith(u"!!!"_s));
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestEntryEditor::onlineOffWritesNothing()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.OnlinePhoneBook = false;
    auto dialog = PrepareNewPhoneBookEntry(*w.host);
    QVERIFY(dialog);
    dialog->activate();
    // With online writing off in the settings the box is disabled and also unticked, so the dialog
    // cannot ask for a write.
    QVERIFY(!dialog->onlineBox()->isEnabled());
    QVERIFY(!dialog->onlineBox()->isChecked());
    dialog->nameBox()->setText(u"Eva"_s);
    dialog->numberBox()->setText(u"123"_s);
    QVERIFY(dialog->store());
    // No command of any kind may have reached the phone, although it is connected and ready; the
    // entry exists in the list only.
    QCOMPARE(w.newCommands(), QStringList());
    QCOMPARE(w.rows(), QStringList({u"1|Eva|123|1"_s}));
    // The view follows, so the first entry makes "Edit" available at once.
    QVERIFY(w.host->events.contains(u"refreshView"_s));
}

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included after it;
// without that the meta-object would be missing at link time.
TELKAVO_TEST_MAIN(TestEntryEditor)
#include "tst_entry_editor.moc"
