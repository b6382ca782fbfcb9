// Writing and deleting entries in the simulated phone: what counts as written, values
// that must never reach the wire, PIN2 for the fixed-dialling list, and "Delete".

#include "PhoneBookTestSupport.h"

#include "link/ATEngine.h"
#include "phonebook/InstallPhoneBook.h"
#include "phonebook/PhoneBookWriter.h"
#include "support/TestMain.h"
#include "transfer/InstallTransfer.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// A slot builds its own PhoneBookWorld, adds list rows, starts a write or a delete and then looks
// at three things: the commands sent, what the phone holds afterwards and the message panel.
// newCommands() hands out what was sent since its last call, so it is called once to drop the
// traffic of a preparation. It is also read before entryInPhone(), which sends commands of its
// own. Answers to dialogs are queued before the action that asks.
class TestPhoneBookWriting : public QObject
{
    Q_OBJECT
private slots:
    void writeAnswers_data();
    void writeAnswers();
    void nameHoldingErrorIsWritten();
    void sagemWriteNeedsTheOk();
    void unsafeValuesNeverSent();
    void unreadRowNotWritten();
    void earlierFailureStaysShown_data();
    void earlierFailureStaysShown();
    void rowsSharingAPlace_data();
    void rowsSharingAPlace();
    void writeSelectedAsksFirst();
    void fixedDiallingWithStoredPin2_data();
    void fixedDiallingWithStoredPin2();
    void fixedDiallingRefusedForAnotherReason();
    void fixedDiallingAsksForPin2Once();
    void fixedDiallingWithWrongPin2();
    void fixedDiallingPin2Cancelled();
    void deleteInListAndPhone();
    void deleteInListOnly_data();
    void deleteInListOnly();
    void deleteLeavesUnreadRows_data();
    void deleteLeavesUnreadRows();
    void deleteOnOtherTabsDoesNothing();

private:
    static QString entryInPhone(const QString &memory, int position);
};

// Reads one position straight from the simulated phone, past the list, and returns the text after
// "+CPBR: ", or an empty string if no entry is reported. It leaves the given memory selected and
// adds two commands to the traffic.
QString TestPhoneBookWriting::entryInPhone(const QString &memory, int position)
{
    SendATCommand(u"AT+CPBS=\""_s + memory + u'"');
    const QString reply = SendATCommand(u"AT+CPBR="_s + QString::number(position)).text();
    // The colon and blank matter: the echo "AT+CPBR=3" holds "+CPBR" too, but not "+CPBR: ".
    const qsizetype at = reply.indexOf(u"+CPBR: "_s);
    // 7 is the length of "+CPBR: ". The end is searched from the match on, so line breaks before
    // the entry do not count.
    return at < 0 ? QString() : reply.mid(at + 7, reply.indexOf(u"\r\n"_s, at) - at - 7);
}

void TestPhoneBookWriting::writeAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("stored");
    // An empty panel stands for success. In the two failing rows position 3 must still be free
    // afterwards.
    QTest::newRow("OK") << u"ok"_s << QString() << u"3,\"+420603000003\",145,\"Nový\""_s;
    QTest::newRow("ERROR") << u"error"_s << u"!!! Chyba zápisu položky 3"_s << QString();
    // The phone echoes the command and says nothing more: not written.
    QTest::newRow("echo only") << u"echo"_s << u"!!! Chyba zápisu položky 3"_s << QString();
}

void TestPhoneBookWriting::writeAnswers()
{
    QFETCH(QString, answer);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QVERIFY(w.phone->control(u"phonebook write "_s + answer));
    w.addRow(3, u"Nový"_s, u"+420603000003"_s, 1);
    // With -1 and 0 the whole list is the batch; the row is not selected and is written all the
    // same.
    WriteEntriesToPhone(*w.host, -1, 0);
    QTEST(w.host->statusPanelText(MainPanel::Message), "panel");
    // The abort hint and the busy state have to be gone after a failed write as well, or the
    // window would stay locked in a batch that has ended.
    QVERIFY(!w.host->abortHintShown());
    QVERIFY(!w.host->isBusy());
    QVERIFY(w.phone->control(u"phonebook write ok"_s));
    QTEST(entryInPhone(u"SM"_s, 3), "stored");
    // Writing to the phone does not change the list, so the flag stays down whatever the phone
    // answers.
    QVERIFY(!w.host->state().PhoneBookModified);
}

void TestPhoneBookWriting::nameHoldingErrorIsWritten()
{
    // The phone's final result counts, not the echo: a name holding "ERROR" is no refusal.
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    w.addRow(3, u"ERROR servis"_s, u"+420603000003"_s, 1);
    QVERIFY(WriteEntriesToPhone(*w.host, -1, 0).allWritten);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    QCOMPARE(entryInPhone(u"SM"_s, 3), u"3,\"+420603000003\",145,\"ERROR servis\""_s);
}

void TestPhoneBookWriting::sagemWriteNeedsTheOk()
{
    // The simulator's family and the program's setting are separate; both have to be Sagem for the
    // two sides to fit.
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 101;
    Configuration.TelMax = 250;
    w.addRow(3, u"Novy"_s, u"1234"_s, 1);
    w.addRow(1, QString(), QString(), 1); // a free row: an empty entry is written, no deletion form
    // An echo followed by ERROR is no write, on a Sagem too.
    QVERIFY(w.phone->control(u"phonebook write error"_s));
    WriteEntriesToPhone(*w.host, -1, 0);
    // The rows go in list order, 3 and then 1, and both fail. The panel shows the later failure,
    // so the one of row 3 is looked up in the history.
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u"!!! Chyba zápisu položky 1"_s);
    QVERIFY(w.host->panelHistory.contains(u"!!! Chyba zápisu položky 3"_s));
    QVERIFY(w.phone->control(u"phonebook write ok"_s));
    // Drops the commands of the failed batch, so that the comparison below sees the second one
    // alone.
    w.newCommands();
    WriteEntriesToPhone(*w.host, -1, 0);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    // One selection serves the whole batch, and it is "MT" although both rows carry the SIM icon
    // 1. On a Siemens a selection precedes the row's write instead.
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"MT\""_s, u"AT+CPBW=3,\"1234\",129,\"Novy\""_s,
                                           u"AT+CPBW=1,\"\",129,\"\""_s}));
    QCOMPARE(entryInPhone(u"MT"_s, 3), u"3,\"1234\",129,\"Novy\""_s);
    // After the write with empty fields the phone reports no entry at this position.
    QCOMPARE(entryInPhone(u"MT"_s, 1), QString());
}

void TestPhoneBookWriting::unsafeValuesNeverSent()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // Let through, the second line of this name would be a command of its own that deletes
    // position 1.
    w.addRow(3, u"Jan\r\nAT+CPBW=1"_s, u"123"_s, 1);
    // This number tries the same from inside its field: it closes the quote, completes the write
    // and goes on to delete position 2.
    w.addRow(6, u"Eva"_s, u"123\",129,\"x\rAT+CPBW=2"_s, 1);
    w.addRow(7, u"Petr"_s, u"602111222"_s, 1);
    WriteEntriesToPhone(*w.host, -1, 0);
    const QStringList sent = w.newCommands();
    QCOMPARE(sent.filter(u"AT+CPBW"_s), QStringList({u"AT+CPBW=7,\"602111222\",129,\"Petr\""_s}));
    // A refused row is stopped before its memory is selected, so rows 3 and 6 add nothing at all
    // to the traffic.
    QCOMPARE(sent.size(), 3); // the batch's selection, the memory of row 7, its write
    // Entries 1 and 2 are still there.
    QVERIFY(!entryInPhone(u"SM"_s, 1).isEmpty());
    QVERIFY(!entryInPhone(u"SM"_s, 2).isEmpty());
    // The last row was written, so the panel is clear; each refusal named its row on the way.
    QVERIFY(w.host->panelHistory.contains(
        u"!!! Položku #3 nelze zapsat: jméno obsahuje řídicí znak (konec řádku, tabulátor ...)"_s));
    QVERIFY(w.host->panelHistory.contains(
        u"!!! Položku #6 nelze zapsat: číslo smí obsahovat jen číslice a znaky + * # , ?"_s));
}

void TestPhoneBookWriting::unreadRowNotWritten()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    w.addRow(1, u"???"_s, QString(), 1);
    WriteEntriesToPhone(*w.host, -1, 0);
    QCOMPARE(w.newCommands().filter(u"CPBW"_s), QStringList());
    // Just the start is compared; the reason follows in the same text.
    QVERIFY(w.host->statusPanelText(MainPanel::Message).startsWith(u"!!! Položku #1 nelze zapsat"_s));
    QCOMPARE(entryInPhone(u"SM"_s, 1), u"1,\"+420603123456\",145,\"Jan Novák\""_s);
}

void TestPhoneBookWriting::earlierFailureStaysShown_data()
{
    QTest::addColumn<QString>("firstName"); // row 2's name; row 3 is always written
    QTest::addColumn<QString>("refusal");   // the simulator's refusal of row 2's write, if any
    QTest::addColumn<QString>("panel");
    QTest::newRow("refused by the phone")
        << u"Eva"_s << u"refuse +CPBW=2,\"604\",129,\"EVA\" 1"_s << u"!!! Chyba zápisu položky 2"_s;
    // The unread row is refused by the program itself, without a write being sent; the row above
    // is refused by the phone. Both must leave the same kind of trace.
    QTest::newRow("not read") << u"???"_s << QString() << u"!!! Položku #2 nelze zapsat"_s;
}

void TestPhoneBookWriting::earlierFailureStaysShown()
{
    // A later row's progress text must not make a batch with a failed row look clean.
    QFETCH(QString, firstName);
    QFETCH(QString, refusal);
    QFETCH(QString, panel);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    if (!refusal.isEmpty())
        QVERIFY(w.phone->control(refusal));
    w.addRow(2, firstName, firstName == u"???" ? QString() : u"604"_s, 1);
    w.addRow(3, u"Nový"_s, u"+420603000003"_s, 1);
    const PhoneBookBatchWrite written = WriteEntriesToPhone(*w.host, -1, 0);
    QVERIFY(!written.allWritten);
    // The two results are independent: choosing the memory worked although a row failed.
    QVERIFY(written.memorySelected);
    QVERIFY(w.host->statusPanelText(MainPanel::Message).startsWith(panel));
    // The result carries the text of the failure, so a caller can show it again after other
    // messages.
    QCOMPARE(written.failure, w.host->statusPanelText(MainPanel::Message));
    // A failure does not end the batch; the row after it is still written.
    QCOMPARE(entryInPhone(u"SM"_s, 3), u"3,\"+420603000003\",145,\"Nový\""_s);
}

void TestPhoneBookWriting::rowsSharingAPlace_data()
{
    // Rows "position|name|number|icon", every one in the batch of "write all"; the writes
    // sent, and whether position 5 kept what the phone held there (Žofie Müller).
    QTest::addColumn<bool>("sagem");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("writes");
    // Refused means three things below: the batch is not complete, the message names position 5,
    // and the phone's entry there is untouched.
    QTest::addColumn<bool>("refused");
    const QString jan = u"AT+CPBW=5,\"111\",129,\"Jan\""_s;
    // Rows that agree in name and number cannot contradict each other, so one write is enough and
    // counts as success.
    QTest::newRow("Siemens, rows alike: written once")
        << false << QStringList({u"5|Jan|111|1"_s, u"5|Jan|111|1"_s}) << QStringList({jan}) << false;
    // No row wins by coming first or last. Position 6 stands between the two and is written, so
    // the refusal is limited to the place in dispute.
    QTest::newRow("Siemens, rows that differ: neither")
        << false << QStringList({u"5|Jan|111|1"_s, u"6|Eva|222|1"_s, u"5|Petr|333|1"_s})
        << QStringList({u"AT+CPBW=6,\"222\",129,\"Eva\""_s}) << true;
    // A free row differs from an entry too: on a Siemens it would be sent as a deletion, and the
    // order of the rows would decide whether Jan survives.
    QTest::newRow("Siemens, a free row and an entry: neither")
        << false << QStringList({u"5|||1"_s, u"5|Jan|111|1"_s}) << QStringList() << true;
    // A place is the memory together with the number in it: 105 - 100 = 5 in "ME" is not 5 in
    // "SM", although the two commands look alike.
    QTest::newRow("Siemens, one number in two memories: both")
        << false << QStringList({u"5|Jan|111|1"_s, u"105|Eva|222|2"_s})
        << QStringList({jan, u"AT+CPBW=5,\"222\",129,\"Eva\""_s}) << false;
    // A Sagem writes every row into "MT": a SIM row and a phone row of one number are one place.
    QTest::newRow("Sagem, SIM and phone row alike: written once")
        << true << QStringList({u"5|Jan|111|1"_s, u"5|Jan|111|2"_s}) << QStringList({jan}) << false;
    // The icons 1 and 2 do not keep these rows apart, as they would on a Siemens with its two
    // memories.
    QTest::newRow("Sagem, SIM and phone row that differ: neither")
        << true << QStringList({u"5|Jan|111|1"_s, u"5|Eva|222|2"_s}) << QStringList() << true;
}

void TestPhoneBookWriting::rowsSharingAPlace()
{
    QFETCH(bool, sagem);
    QFETCH(QStringList, rows);
    QFETCH(bool, refused);
    PhoneBookWorld w(sagem ? QStringList{u"--family"_s, u"sagem"_s} : QStringList{});
    QVERIFY(w.phone->isReady());
    if (sagem)
        Configuration.PhoneType = PhoneFamily::Sagem;
    for (const QString &row : rows) {
        // split() keeps empty parts, so "5|||1" still gives four fields and the icon is found at
        // index 3.
        const QStringList f = row.split(u'|');
        w.addRow(f.at(0).toInt(), f.at(1), f.at(2), f.at(3).toInt());
    }
    QCOMPARE(WriteEntriesToPhone(*w.host, -1, 0).allWritten, !refused);
    // The filter leaves out the selections, so the order and the values of the writes are
    // compared, not the memory they go to.
    QTEST(w.newCommands().filter(u"AT+CPBW"_s), "writes");
    // The history is searched, not the panel, because the write of a later row may have replaced
    // the message.
    QCOMPARE(w.host->panelHistory.contains(
                 u"!!! Položku #5 nelze zapsat: pozice je v seznamu vícekrát s různými údaji"_s),
             refused);
    // Position 5 is read back just for refused places; elsewhere the batch has overwritten it on
    // purpose.
    if (refused)
        QCOMPARE(entryInPhone(sagem ? u"MT"_s : u"SM"_s, 5), u"5,\"+420602111222\",145,\"Žofie Müller\""_s);
}

void TestPhoneBookWriting::writeSelectedAsksFirst()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // The menu item needs the phone book installed first; the slots that call WriteEntriesToPhone
    // directly do without it.
    InstallPhoneBook(*w.host);
    // Row 3 is selected and row 6 is not, so a write of the whole list would show up in the
    // commands below.
    w.addRow(3, u"Novy"_s, u"1234"_s, 1)->setSelected(true);
    w.addRow(6, u"Nevybraný"_s, u"5678"_s, 1);
    // The answer is queued first, since the question comes up and is answered inside
    // runMenuItem().
    w.dialogs->expectMessage(platform::MsgButton::No);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookWriteSelected));
    QCOMPARE(w.dialogs->last().text, u"Opravdu zapsat vybrané položky do telefonu ?"_s);
    QCOMPARE(w.dialogs->last().title, u"Pozor"_s);
    // "No" is the default button, so confirming by habit does not overwrite entries in the phone.
    QCOMPARE(w.dialogs->last().defaultButton, platform::MsgButton::No);
    // After "No" not even a memory selection may be sent.
    QCOMPARE(w.newCommands(), QStringList());
    w.dialogs->expectMessage(platform::MsgButton::Yes);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookWriteSelected));
    // The first selection belongs to the batch and the second to row 3; they are sent even when
    // both name the same memory.
    QCOMPARE(w.newCommands(),
             QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBS=\"SM\""_s, u"AT+CPBW=3,\"1234\",129,\"Novy\""_s}));
    QVERIFY(!w.host->isBusy());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::fixedDiallingWithStoredPin2_data()
{
    // How the phone reports its errors: a phone starts at CMEE 0 (plain ERROR); CMEE 1 gives
    // "+CME ERROR: 17", CMEE 2 "+CME ERROR: SIM PIN2 required".
    QTest::addColumn<int>("cmee");
    // A plain ERROR does not say that PIN2 is missing. The program has to ask with AT+CPIN?, and
    // it does so in the same way for all three settings.
    QTest::newRow("CMEE 0: ERROR") << 0;
    QTest::newRow("CMEE 1: +CME ERROR: 17") << 1;
    QTest::newRow("CMEE 2: +CME ERROR: SIM PIN2 required") << 2;
}

void TestPhoneBookWriting::fixedDiallingWithStoredPin2()
{
    QFETCH(int, cmee);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // For 0 nothing is sent, as the phone starts in that state.
    if (cmee != 0)
        QVERIFY(SendATCommand(u"AT+CMEE="_s + QString::number(cmee)).isOk());
    // Takes the AT+CMEE command out of the traffic, so one expected list fits the three rows.
    w.newCommands();
    Configuration.PIN2 = u"1234"_s;
    w.addRow(202, u"Hasici"_s, u"150"_s, 13);
    // The second fixed-dialling row shows that PIN2 stays accepted: 203 - 200 = 3 is written at
    // the first try, without another AT+CPIN.
    w.addRow(203, u"Policie"_s, u"158"_s, 13);
    WriteEntriesToPhone(*w.host, -1, 0);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    // Written first; PIN2 only once the phone said it waits for it, then once more; nothing
    // deleted.
    QCOMPARE(w.newCommands(),
             QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBS=\"FD\""_s, u"AT+CPBW=2,\"150\",129,\"Hasici\""_s,
                          u"AT+CPIN?"_s, u"AT+CPIN=\"1234\""_s, u"AT+CPBW=2,\"150\",129,\"Hasici\""_s,
                          u"AT+CPBS=\"FD\""_s, u"AT+CPBW=3,\"158\",129,\"Policie\""_s}));
    // The entry that was in the fixed-dialling list before the batch is still there.
    QCOMPARE(entryInPhone(u"FD"_s, 1), u"1,\"112\",129,\"Tísňová linka\""_s);
    QCOMPARE(entryInPhone(u"FD"_s, 2), u"2,\"150\",129,\"Hasici\""_s);
    QCOMPARE(entryInPhone(u"FD"_s, 3), u"3,\"158\",129,\"Policie\""_s);
}

void TestPhoneBookWriting::fixedDiallingRefusedForAnotherReason()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // A PIN2 is at hand on purpose; otherwise its absence from the traffic would prove nothing.
    Configuration.PIN2 = u"1234"_s;
    QVERIFY(w.phone->control(u"phonebook write error"_s));
    w.addRow(202, u"Hasici"_s, u"150"_s, 13);
    WriteEntriesToPhone(*w.host, -1, 0);
    // The phone does not wait for PIN2: none of the SIM's attempts is spent on a refusal.
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBS=\"FD\""_s,
                                           u"AT+CPBW=2,\"150\",129,\"Hasici\""_s, u"AT+CPIN?"_s}));
    // The message for the fixed-dialling list names both possible causes, so it reads the same
    // whether the write or PIN2 was refused.
    QCOMPARE(w.host->statusPanelText(MainPanel::Message),
             u"!!! Chyba zápisu položky nebo chybný PIN2 v nastavení"_s);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::fixedDiallingAsksForPin2Once()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    w.addRow(202, u"Hasici"_s, u"150"_s, 13);
    // No PIN2 is set in Configuration here, so it has to come from the dialog. The PIN entered is
    // used for this write and the entry is stored.
    w.dialogs->expectInput(u"1234"_s);
    WriteEntriesToPhone(*w.host, -1, 0);
    QCOMPARE(w.dialogs->asked().size(), 1);
    QCOMPARE(w.dialogs->last().title, u"PIN2"_s);
    QCOMPARE(entryInPhone(u"FD"_s, 2), u"2,\"150\",129,\"Hasici\""_s);
    QVERIFY2(Configuration.PIN2.isEmpty(), "a PIN2 given for the session is never stored");
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::fixedDiallingWithWrongPin2()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    // The simulated SIM accepts 1234, as the slots above show, so this one is wrong.
    Configuration.PIN2 = u"9999"_s;
    w.addRow(202, u"Hasici"_s, u"150"_s, 13);
    w.addRow(203, u"Policie"_s, u"158"_s, 13);
    // A SIM row stands between fixed-dialling rows: it must still be written, and going to "SM"
    // and back must not make the program forget that PIN2 failed.
    w.addRow(4, u"SIM"_s, u"1234"_s, 1);
    w.addRow(204, u"Záchranka"_s, u"155"_s, 13);
    WriteEntriesToPhone(*w.host, -1, 0);
    const QStringList sent = w.newCommands();
    // One try only: each wrong PIN2 uses up one of the SIM's attempts.
    QCOMPARE(sent.filter(u"AT+CPIN="_s), QStringList({u"AT+CPIN=\"9999\""_s}));
    // Place 3 is row 203. It is not even tried, since it would meet the same refusal.
    QCOMPARE(sent.filter(u"CPBW=3"_s), QStringList());
    // Both row 4 and row 204 would be written as place 4 (204 - 200 = 4). The single match is the
    // SIM's, so row 204 was skipped.
    QCOMPARE(sent.filter(u"CPBW=4"_s), QStringList({u"AT+CPBW=4,\"1234\",129,\"SIM\""_s}));
    // Row 4 was written after the failure, yet the panel keeps the failure.
    QCOMPARE(w.host->statusPanelText(MainPanel::Message),
             u"!!! Chyba zápisu položky nebo chybný PIN2 v nastavení"_s);
    QCOMPARE(entryInPhone(u"FD"_s, 1), u"1,\"112\",129,\"Tísňová linka\""_s);
}

void TestPhoneBookWriting::fixedDiallingPin2Cancelled()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    w.addRow(202, u"Hasici"_s, u"150"_s, 13);
    w.addRow(203, u"Policie"_s, u"158"_s, 13);
    // An empty optional stands for a cancelled dialog, which is not the same as an empty PIN2
    // entered.
    w.dialogs->expectInput(std::nullopt);
    WriteEntriesToPhone(*w.host, -1, 0);
    // Two rows need PIN2 but there is one question: the cancel holds for the rest of the batch.
    QCOMPARE(w.dialogs->asked().size(), 1);
    QCOMPARE(w.newCommands().filter(u"AT+CPIN="_s), QStringList());
    QCOMPARE(w.host->statusPanelText(MainPanel::Message),
             u"!!! Chyba zápisu položky nebo chybný PIN2 v nastavení"_s);
    // The phone still waits for PIN2, as a real one says after +CME ERROR: 17.
    QVERIFY(SendATCommand(u"AT+CPIN?"_s).text().contains(u"+CPIN: SIM PIN2"_s));
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::deleteInListAndPhone()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    Configuration.OnlinePhoneBook = true;
    QTreeWidgetItem *jan = w.addRow(1, u"Jan Novák"_s, u"+420603123456"_s, 1);
    // The note is not part of what goes to the phone. It is set here to show that deleting clears
    // it in the list as well.
    setCellText(jan, PhoneBookColumn::Note, u"soused"_s);
    jan->setSelected(true);
    // List position 104 is place 4 of "ME", so the selection spans two memories.
    QTreeWidgetItem *kredit = w.addRow(104, u"Kredit"_s, u"*100#"_s, 2);
    kredit->setSelected(true);
    w.addRow(2, u"Petra"_s, u"+420777654321"_s, 1);
    w.dialogs->expectMessage(platform::MsgButton::Yes);
    w.host->runCommand(Command::Delete);
    const RecordedQuestion &q = w.dialogs->last();
    QCOMPARE(
        q.text,
        u"Opravdu vymazat vybrané položky tlf. seznamu také v telefonu ?     \n\nNE = smazat pouze v programu "_s);
    QCOMPARE(q.title, u"Pozor - mazání v tel. seznamu"_s);
    // "No" still deletes in the list, but it is the milder answer, because the phone keeps its
    // entries.
    QCOMPARE(q.defaultButton, platform::MsgButton::No);
    // Deleted rows are not removed: they stay as free rows with their position and icon. The row
    // that was not selected keeps its data.
    QCOMPARE(w.rows(), QStringList({u"1|||1"_s, u"104|||2"_s, u"2|Petra|+420777654321|1"_s}));
    QCOMPARE(cellText(jan, PhoneBookColumn::Note), QString());
    // The list counts as changed even though the phone received the same deletions.
    QVERIFY(w.host->state().PhoneBookModified);
    // The deletions go out as the position-only form, through the same sequence as a batch write:
    // one selection for the batch, then a selection and a command per row.
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBS=\"SM\""_s, u"AT+CPBW=1"_s,
                                           u"AT+CPBS=\"ME\""_s, u"AT+CPBW=4"_s}));
    QCOMPARE(entryInPhone(u"SM"_s, 1), QString());
    QCOMPARE(entryInPhone(u"ME"_s, 4), QString());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::deleteInListOnly_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("blanked");
    // "No" depends on the setting: online it means "in the list only", offline it means "do not
    // delete". Online it takes "Cancel" to leave the list alone.
    QTest::newRow("online, No: list only") << true << int(platform::MsgButton::No) << true;
    QTest::newRow("online, Cancel: nothing") << true << int(platform::MsgButton::Cancel) << false;
    QTest::newRow("offline, Yes: list only") << false << int(platform::MsgButton::Yes) << true;
    QTest::newRow("offline, No: nothing") << false << int(platform::MsgButton::No) << false;
}

void TestPhoneBookWriting::deleteInListOnly()
{
    QFETCH(bool, online);
    QFETCH(int, answer);
    QFETCH(bool, blanked);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    Configuration.OnlinePhoneBook = online;
    w.addRow(1, u"Jan"_s, u"1234"_s, 1)->setSelected(true);
    w.dialogs->expectMessage(platform::MsgButton(answer));
    w.host->runCommand(Command::Delete);
    // The online wording is compared in deleteInListAndPhone(), so just the offline question is
    // checked here.
    if (!online) {
        QCOMPARE(w.dialogs->last().text, u"Opravdu vymazat v počítači vybrané položky tlf. seznamu ?     "_s);
        QCOMPARE(w.dialogs->last().title, u"Pozor"_s);
    }
    QCOMPARE(w.rows(), QStringList({blanked ? u"1|||1"_s : u"1|Jan|1234|1"_s}));
    // The flag follows the list: it goes up when the row was blanked and stays down when the
    // question was declined.
    QCOMPARE(w.host->state().PhoneBookModified, blanked);
    // None of the four cases may talk to the phone, not even to select a memory.
    QCOMPARE(w.newCommands(), QStringList());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::deleteLeavesUnreadRows_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("answer");
    QTest::newRow("also in the phone") << true << int(platform::MsgButton::Yes);
    QTest::newRow("in the program") << false << int(platform::MsgButton::Yes);
}

// A position the read could not take holds an entry nobody has seen: deleting it, in the
// phone or as a free row that a later write would carry into the phone, destroys what it is.
void TestPhoneBookWriting::deleteLeavesUnreadRows()
{
    QFETCH(bool, online);
    QFETCH(int, answer);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    Configuration.OnlinePhoneBook = online;
    // The unread row and a normal one are selected together, so skipping has to work row by row
    // and not by dropping the whole deletion.
    w.addRow(1, u"???"_s, QString(), 1)->setSelected(true);
    w.addRow(2, u"Petra"_s, u"+420777654321"_s, 1)->setSelected(true);
    w.dialogs->expectMessage(platform::MsgButton(answer));
    w.host->runCommand(Command::Delete);
    QCOMPARE(w.rows(), QStringList({u"1|???||1"_s, u"2|||1"_s}));
    const QStringList writes = w.newCommands().filter(u"CPBW"_s);
    // Online, the one write is the deletion of position 2; offline there is none.
    QCOMPARE(writes, online ? QStringList{u"AT+CPBW=2"_s} : QStringList());
    QCOMPARE(entryInPhone(u"SM"_s, 1), u"1,\"+420603123456\",145,\"Jan Novák\""_s);
    // Online the user must learn that row 1 was left out, and the later success of row 2 must not
    // hide it.
    if (online)
        QVERIFY(w.host->statusPanelText(MainPanel::Message).startsWith(u"!!! Položku #1 nelze zapsat"_s));
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestPhoneBookWriting::deleteOnOtherTabsDoesNothing()
{
    PhoneBookWorld w;
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    w.addRow(1, u"Jan"_s, u"1234"_s, 1)->setSelected(true);
    // Delete acts on the list being shown. The phone book keeps its selected row, which makes it
    // visible if the command reached the wrong list.
    w.host->showList(ListKind::SMS);
    w.host->runCommand(Command::Delete); // no question: the SMS list has no branch yet
    QCOMPARE(w.rows(), QStringList({u"1|Jan|1234|1"_s}));
    // The phone book's delete step is installed, so it was the shown tab that kept the row from
    // being deleted, not a missing installation.
    QVERIFY(w.host->hooks().hasDeleteStep(ListKind::PhoneBook));
    QVERIFY(!w.host->hooks().hasDeleteStep(ListKind::SMS));
}

TELKAVO_TEST_MAIN(TestPhoneBookWriting)
#include "tst_phonebook_writing.moc"
