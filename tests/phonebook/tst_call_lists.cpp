// The call lists read from the simulated Siemens, their reply parse, the deletion of the
// dialled numbers and dialling from the call list and the phone book.

#include "PhoneBookTestSupport.h"

#include "link/ATEngine.h"
#include "phonebook/CallLists.h"
#include "phonebook/InstallPhoneBook.h"
#include "support/TestMain.h"
#include "transfer/InstallTransfer.h"

#include <QTemporaryFile>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the call lists from the phone's reply to the rows on screen, and the actions that start
// from those rows. Most tests build a PhoneBookWorld, install the phone-book module on its host,
// run a menu item or step, and then compare three things: the rows, the commands the phone
// received and the dialogs that were asked. newCommands() moves a mark forward, so a test calls it
// once just to drop earlier traffic before the action it wants to observe. Dialog answers have to
// be queued before the action that asks.
class TestCallLists : public QObject
{
    Q_OBJECT
private slots:
    void parseReply_data();
    void parseReply();
    void readsTheThreeListsInOrder();
    void readAllCallsFromTheMenu();
    void errorEndsTheListSilently();
    void listThePhoneLacksReadsNothing();
    void silentPhoneIsACommError();
    void escStopsTheRead();
    void clearDialledNumbers();
    void clearDialledNumbersRefused();
    void clearDialledNumbersAnsweredNo();
    void dialFromCallList_data();
    void dialFromCallList();
    void dialFromPhoneBook();
    void dialIncompleteNumber();
    void sagemDialsThePosition();
    void selection();

private:
    static QStringList callRows(const PhoneBookWorld &w);
};

// Unlike PhoneBookWorld::rows(), this keeps the padding of the position, so expected rows begin
// with "   1". The order is that of the list, which lets a test check the sequence in which the
// lists were read.
QStringList TestCallLists::callRows(const PhoneBookWorld &w)
{
    QStringList out;
    ReportList *calls = w.host->list(ListKind::Calls);
    for (int i = 0; i < calls->rowCount(); ++i) {
        const CallRow r = callRowOf(calls->row(i));
        out << r.position + u'|' + r.name + u'|' + r.number + u'|' + r.type + u'|' +
                   QString::number(r.memoryIcon);
    }
    return out;
}

void TestCallLists::parseReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("row"); // "" = no row
    // The reply begins with the echoed command, which itself contains "+CPBR", so the parser has
    // to tell the echo from the answer line.
    const QString echo = u"AT+CPBR=3\r\r\n"_s;
    // Type 145 marks an international number: a missing plus is added, 12345 becoming +12345. The
    // memory code picks the type text and the icon: LD gives 11, MC 12 and RC 10.
    QTest::newRow("international") << echo + u"+CPBR: 3,\"12345\",145,\"Jan\"\r\n\r\nOK\r\n"_s << u"LD"_s
                                   << u"   3|Jan|+12345|Volané číslo|11"_s;
    // The number already has its plus, which must not be doubled.
    QTest::newRow("plus kept") << echo + u"+CPBR: 3,\"+420603123456\",145,\"Jan\"\r\n\r\nOK\r\n"_s << u"MC"_s
                               << u"   3|Jan|+420603123456|Ztracené volání|12"_s;
    // Type 145 alone is not enough for a plus: a service string that starts with * or # has to
    // stay dialable as it is.
    QTest::newRow("service string") << echo + u"+CPBR: 3,\"*100#\",145,\"\"\r\n\r\nOK\r\n"_s << u"RC"_s
                                    << u"   3||*100#|Přijaté volání|10"_s;
    QTest::newRow("hash first") << echo + u"+CPBR: 3,\"#31#\",145,\"\"\r\n\r\nOK\r\n"_s << u"RC"_s
                                << u"   3||#31#|Přijaté volání|10"_s;
    QTest::newRow("national") << echo + u"+CPBR: 3,\"224123456\",129,\"\"\r\n\r\nOK\r\n"_s << u"LD"_s
                              << u"   3||224123456|Volané číslo|11"_s;
    // The comma stands inside the quotes, so splitting the line at every comma would cut the name.
    QTest::newRow("comma in name") << echo + u"+CPBR: 3,\"224123456\",129,\"Novák, Jan\"\r\n\r\nOK\r\n"_s
                                   << u"LD"_s << u"   3|Novák, Jan|224123456|Volané číslo|11"_s;
    // A free index is answered with OK and no data line. That gives no row, and the same result as
    // a line without its type field below.
    QTest::newRow("free index") << echo + u"\r\nOK\r\n"_s << u"LD"_s << QString();
    QTest::newRow("no type") << echo + u"+CPBR: 3,\"224123456\"\r\n\r\nOK\r\n"_s << u"LD"_s << QString();
}

void TestCallLists::parseReply()
{
    QFETCH(QString, reply);
    QFETCH(QString, memory);
    QFETCH(QString, row);
    // The index asked for is passed in along with the reply; it appears in the row padded to four
    // places, "   3".
    const auto parsed = ParseCallListReply(reply, 3, memory);
    if (row.isEmpty()) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(parsed->position + u'|' + parsed->name + u'|' + parsed->number + u'|' + parsed->type + u'|' +
                 QString::number(parsed->memoryIcon),
             row);
}

void TestCallLists::readsTheThreeListsInOrder()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    QVERIFY(w.host->hooks().hasReadStep(ReadStep::CallLists));
    // The three flags stand for missed, received and dialled calls, in the order in which the
    // lists are read.
    QVERIFY(w.host->hooks().runReadStep(ReadStep::CallLists, ReadRun{true, true, true}));
    QCOMPARE(callRows(w), QStringList({
                              u"   1|Petra Šťastná|+420777654321|Ztracené volání|12"_s,
                              u"   2||+420739000111|Ztracené volání|12"_s,
                              u"   1|Jan Novák|+420603123456|Přijaté volání|10"_s,
                              u"   1|Žofie Müller|+420602111222|Volané číslo|11"_s,
                              u"   2||224123456|Volané číslo|11"_s,
                          }));
    const QStringList sent = w.newCommands();
    // The memory is selected twice before the range is asked for with "=?"; only then does the
    // reading of single indexes begin.
    QCOMPARE(sent.mid(0, 4),
             QStringList({u"AT+CPBS=\"MC\""_s, u"AT+CPBS=\"MC\""_s, u"AT+CPBR=?"_s, u"AT+CPBR=1"_s}));
    // Every index up to the capacity (10), free ones included.
    QCOMPARE(sent.filter(u"AT+CPBR="_s).size(), 3 * 11);
    QVERIFY(w.host->panelHistory.contains(u"... ztracená volání #1"_s));
    QVERIFY(w.host->panelHistory.contains(u"... volaná čísla #10"_s));
    // The progress texts must not stay on the panel once the read is over.
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());

    // Only the ticked lists.
    w.host->list(ListKind::Calls)->clear();
    // The list was emptied first, so the one row can come only from this run, in which just the
    // second flag is set.
    QVERIFY(w.host->hooks().runReadStep(ReadStep::CallLists, ReadRun{false, true, false}));
    QCOMPARE(callRows(w), QStringList({u"   1|Jan Novák|+420603123456|Přijaté volání|10"_s}));
}

void TestCallLists::readAllCallsFromTheMenu()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallTransfer(*w.host);
    InstallPhoneBook(*w.host);
    w.host->showList(ListKind::Calls);
    // The list is still empty here, so no question is scripted for this first run.
    QVERIFY(w.host->runMenuItem(MenuItem::CallsReadAll));
    QCOMPARE(callRows(w).size(), 5);
    // The phone book and the other lists stay as they are.
    QCOMPARE(w.phoneBook()->rowCount(), 0);
    // Besides checking the order MC, RC, LD, this call moves the mark of newCommands(), so the
    // check after Cancel sees the second run alone.
    QCOMPARE(w.newCommands().filter(u"CPBS"_s),
             QStringList({u"AT+CPBS=\"MC\""_s, u"AT+CPBS=\"MC\""_s, u"AT+CPBS=\"RC\""_s, u"AT+CPBS=\"RC\""_s,
                          u"AT+CPBS=\"LD\""_s, u"AT+CPBS=\"LD\""_s}));
    // Read again: the list is replaced after the question, or kept on Cancel.
    w.dialogs->expectMessage(platform::MsgButton::Cancel, u"Seznam volání bude přepsán ?"_s);
    QVERIFY(w.host->runMenuItem(MenuItem::CallsReadAll));
    // The question comes before any traffic: on Cancel the phone has received nothing, though the
    // menu item still counts as handled.
    QCOMPARE(w.newCommands(), QStringList());
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"Seznam volání bude přepsán ?"_s);
    QVERIFY(w.host->runMenuItem(MenuItem::CallsReadAll));
    // Five rows, not ten: the second read replaces the first instead of adding to it.
    QCOMPARE(callRows(w).size(), 5);
    QVERIFY(!w.host->isBusy());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestCallLists::errorEndsTheListSilently()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // From here on the simulated phone answers a free index with ERROR instead of a bare OK.
    QVERIFY(w.phone->control(u"phonebook free error"_s));
    ReadCallList(*w.host, u"LD"_s);
    // The two entries read before the ERROR are kept; the ERROR is taken as the end of the list
    // and not as a failed link.
    QCOMPARE(callRows(w).size(), 2);
    QCOMPARE(w.newCommands().filter(u"AT+CPBR="_s).size(), 4); // =?, 1, 2, and 3 answered ERROR
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    QVERIFY(!w.host->panelHistory.contains(u" Chyba komunikace !!!"_s));
}

void TestCallLists::listThePhoneLacksReadsNothing()
{
    QTemporaryFile state;
    QVERIFY(state.open());
    // This phone has the memories SM and LD but no MC, so selecting MC must fail while LD can
    // still be read.
    state.write("family siemens\nphonebook SM 10 20 14\nphonebook LD 5 20 14 readonly\n"
                "entry LD 1 \"603111222\" 129 \"Eva\"\n");
    // Closing writes the buffered text to disk before the phone is started on the file. The object
    // itself has to outlive the phone, as the temporary file is removed with it.
    state.close();
    PhoneBookWorld w({u"--state"_s, state.fileName()});
    QVERIFY(w.phone->isReady());
    ReadCallList(*w.host, u"MC"_s);
    QCOMPARE(callRows(w), QStringList());
    // The failed selection is the last command: no second selection, no "=?" and no index.
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"MC\""_s}));
    QVERIFY(!w.host->panelHistory.contains(u" Chyba komunikace !!!"_s));
    ReadCallList(*w.host, u"LD"_s);
    QCOMPARE(callRows(w), QStringList({u"   1|Eva|603111222|Volané číslo|11"_s}));
}

void TestCallLists::silentPhoneIsACommError()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // Silence differs from an ERROR: a phone that gives no answer at all is reported on the panel,
    // and the text stays there after the read has ended.
    QVERIFY(w.phone->control(u"fault silence"_s));
    ReadCallList(*w.host, u"RC"_s);
    QCOMPARE(callRows(w), QStringList());
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Chyba komunikace !!!"_s);
}

void TestCallLists::escStopsTheRead()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // The progress text works as the trigger: the abort is requested at the moment index 2 is
    // announced, so the test needs no timing.
    w.host->onPanel1 = [](const QString &text) {
        if (text == u"... ztracená volání #2")
            RequestAbort();
    };
    // False tells the caller that the run was cut short. The abort ends the whole run, not just
    // the current list, so RC and LD are not even selected.
    QVERIFY(!ReadWantedCallLists(*w.host, ReadRun{true, true, true}));
    // Index 2 was still read; nothing of RC and LD.
    QCOMPARE(callRows(w).size(), 2);
    QCOMPARE(w.newCommands().filter(u"CPBS"_s), QStringList({u"AT+CPBS=\"MC\""_s, u"AT+CPBS=\"MC\""_s}));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Přerušeno uživatelem "_s);
}

void TestCallLists::clearDialledNumbers()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    ReadWantedCallLists(*w.host, ReadRun{true, true, true});
    w.host->showList(ListKind::Calls);
    // Drops the commands of the read above, so that the deletion can be compared as a complete
    // list.
    w.newCommands();
    w.dialogs->expectMessage(platform::MsgButton::Yes,
                             u"Opravdu vymazat všechna volaná čísla v telefonu ?"_s);
    // The step works on the list it is given, which is the current one, so the calls tab had to be
    // shown first.
    w.host->hooks().runDeleteStep(w.host->currentList());
    QCOMPARE(w.dialogs->last().title, u"Pozor"_s);
    QCOMPARE(w.dialogs->last().defaultButton, platform::MsgButton::No);
    // One command clears the whole dialled memory; the entries are not deleted one by one.
    QCOMPARE(w.newCommands(), QStringList({u"AT^SDLD"_s}));
    QCOMPARE(callRows(w), QStringList({
                              u"   1|Petra Šťastná|+420777654321|Ztracené volání|12"_s,
                              u"   2||+420739000111|Ztracené volání|12"_s,
                              u"   1|Jan Novák|+420603123456|Přijaté volání|10"_s,
                          }));
    QVERIFY(!w.host->isBusy());
    // The phone's list is empty now.
    w.host->list(ListKind::Calls)->clear();
    // Reads the memory anew: no rows now shows that the phone's own list was cleared and not just
    // the rows on screen.
    ReadCallList(*w.host, u"LD"_s);
    QCOMPARE(callRows(w), QStringList());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestCallLists::clearDialledNumbersRefused()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    ReadCallList(*w.host, u"LD"_s);
    w.host->showList(ListKind::Calls);
    QVERIFY(w.phone->control(u"calls clear error"_s));
    w.dialogs->expectMessage(platform::MsgButton::Yes);
    w.host->hooks().runDeleteStep(w.host->currentList());
    // The rows go only after the phone has accepted the deletion; removing them earlier would show
    // an empty list while the phone kept its entries.
    QCOMPARE(callRows(w).size(), 2);
    // The confirmation is the only dialog; the refusal itself opens no further box.
    QCOMPARE(w.dialogs->asked().size(), 1);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestCallLists::clearDialledNumbersAnsweredNo()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    ReadCallList(*w.host, u"LD"_s);
    w.host->showList(ListKind::Calls);
    w.newCommands();
    w.dialogs->expectMessage(platform::MsgButton::No);
    w.host->hooks().runDeleteStep(w.host->currentList());
    QCOMPARE(w.newCommands(), QStringList());
    QCOMPARE(callRows(w).size(), 2);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestCallLists::dialFromCallList_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("refused");
    // A voice call, as the phone book dials: ATDT= without ";" would ask for a data call.
    QTest::newRow("number") << u" +420603123456 "_s << QStringList({u"ATD=+420603123456;"_s}) << false;
    QTest::newRow("letters") << u"603ABC"_s << QStringList() << true;
    // Sent as it stands, the text after the semicolon would go out within the dial command, so the
    // number is refused as a whole instead of being cut.
    QTest::newRow("command inside") << u"603;H"_s << QStringList() << true;
    QTest::newRow("empty") << QString() << QStringList() << true;
}

void TestCallLists::dialFromCallList()
{
    QFETCH(QString, number);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    CallRow row;
    row.position = u"   1"_s;
    row.number = number;
    row.memoryIcon = MemoryIcon::MissedCalls;
    QTreeWidgetItem *item = makeItem(row);
    w.host->list(ListKind::Calls)->addTopLevelItem(item);
    item->setSelected(true);
    w.host->showList(ListKind::Calls);
    QFETCH(bool, refused);
    // The box is scripted only for refused numbers, so the check of problems() at the end covers
    // the accepted row as well.
    if (refused)
        w.dialogs->expectMessage(platform::MsgButton::Ok, u"nelze vytočit"_s);
    QVERIFY(w.host->runMenuItem(MenuItem::CallsDialOnPhone));
    // There is no "AT" probe in front of the dial command here, unlike when dialling from the
    // phone book.
    QTEST(w.newCommands(), "sent");
    QVERIFY(!w.host->isBusy());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestCallLists::dialFromPhoneBook()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    w.addRow(4, u"Eva"_s, u" 602111222 "_s, 1)->setSelected(true);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookDialOnPhone));
    // The phone book probes with a plain "AT" first and dials only when that is answered.
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s, u"ATD=602111222;"_s}));
    // Hangs up the call before the next attempt; the call after it drops ATH from the commands to
    // be compared.
    SendATCommand(u"ATH"_s);
    w.newCommands();
    // A phone that does not answer the probe dials nothing.
    QVERIFY(w.phone->control(u"fault silence"_s));
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookDialOnPhone));
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s}));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Chyba komunikace !!!"_s);
}

void TestCallLists::dialIncompleteNumber()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    // Question marks stand for digits that are not known, so the user is asked to complete the
    // number before it is dialled.
    w.addRow(4, u"Eva"_s, u"602111???"_s, 1)->setSelected(true);
    w.dialogs->expectInput(u"602111333"_s);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookDialOnPhone));
    QCOMPARE(w.dialogs->last().text, u"Doplňte telefonní číslo :"_s);
    QCOMPARE(w.dialogs->last().title, u"Vytočit na telefonu"_s);
    QCOMPARE(w.dialogs->last().defaultText, u"602111???"_s);
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s, u"ATD=602111333;"_s}));
    // The completed number serves this one call; the entry keeps its question marks.
    QCOMPARE(w.rows(), QStringList({u"4|Eva|602111???|1"_s}));
    SendATCommand(u"ATH"_s);
    w.newCommands();
    // Cancelled, or completed with something that is no number: nothing dialled.
    w.dialogs->expectInput(std::nullopt);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookDialOnPhone));
    // The line break would end the dial command and start a second one, so text typed by the user
    // is checked just like a stored number.
    w.dialogs->expectInput(u"602\r\nATH"_s);
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"nelze vytočit"_s);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookDialOnPhone));
    // One probe for each of the two attempts, and no dial command after either.
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s, u"AT"_s}));
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestCallLists::sagemDialsThePosition()
{
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Sagem;
    InstallPhoneBook(*w.host);
    // The entry has no number at all: with this family the position is typed on the keypad,
    // followed by "#", so 12 becomes "12#".
    QTreeWidgetItem *entry = w.addRow(12, u"Eva"_s, QString(), 1);
    entry->setSelected(true);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookDialOnPhone));
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s, u"AT+CKPD=\"12#\""_s}));
    // Keys other than digits are never typed on the phone's keypad.
    QCOMPARE(KeypadPositionCommand(u"1\"2"_s), QString());
    QCOMPARE(KeypadPositionCommand(u" 7 "_s), u"AT+CKPD=\"7#\""_s);
}

void TestCallLists::selection()
{
    FakeHost host;
    InstallPhoneBook(host);
    ReportList *calls = host.list(ListKind::Calls);
    for (int i = 1; i <= 3; ++i) {
        CallRow row;
        row.position = QString::number(i).rightJustified(4);
        calls->addTopLevelItem(makeItem(row));
    }
    host.showList(ListKind::Calls);
    // Draws the selection as text, one character a row from top to bottom: "x" for selected and
    // "." for not.
    const auto selected = [calls] {
        QString s;
        for (int i = 0; i < calls->rowCount(); ++i)
            s += calls->row(i)->isSelected() ? u'x' : u'.';
        return s;
    };
    QVERIFY(host.runMenuItem(MenuItem::CallsInvertSelection));
    QCOMPARE(selected(), u"xxx"_s);
    QVERIFY(host.runMenuItem(MenuItem::CallsClearSelection));
    QCOMPARE(selected(), u"..."_s);
    // A mixed selection shows that each row is flipped by itself: ".x." must become "x.x".
    calls->row(1)->setSelected(true);
    QVERIFY(host.runMenuItem(MenuItem::CallsInvertSelection));
    QCOMPARE(selected(), u"x.x"_s);
    QVERIFY(host.runMenuItem(MenuItem::CallsSelectAll));
    QCOMPARE(selected(), u"xxx"_s);
    // The phone book's items act on the list of the active tab too.
    QVERIFY(host.runMenuItem(MenuItem::PhoneBookClearSelection));
    QCOMPARE(selected(), u"..."_s);
}

TELKAVO_TEST_MAIN(TestCallLists)
#include "tst_call_lists.moc"
