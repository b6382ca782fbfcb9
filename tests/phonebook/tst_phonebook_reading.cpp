// Reading the phone book from the simulated phone: the free-position answers of real
// phones, refusals, odd fields, the quick read's offsets, names that the phone's
// alphabet changes, the re-read of single rows and the free rows after a partial read.

#include "PhoneBookTestSupport.h"

#include "phonebook/InstallPhoneBook.h"
#include "phonebook/PhoneBookListCommands.h"
#include "phonebook/PhoneBookReader.h"
#include "phonebook/PhoneBookWriter.h"
#include "phonebook/ReadCoverage.h"
#include "support/TestMain.h"

#include <QTemporaryFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Siemens sample: SIM 1 Jan Novák, 2 Petra Šťastná, 4 Čeněk Řezník, 5 Žofie Müller;
// phone memory 1 Jiří Dvořák!, 2 Kancelář_Brno, 4 Kredit; fixed dialling 1 Tísňová linka.
const QString Jan = u"1|Jan Novák|+420603123456|1"_s;
const QString Petra = u"2|Petra Šťastná|+420777654321|1"_s;
const QString Cenek = u"4|Čeněk Řezník|224123456|1"_s;

QString stateFile(QTemporaryFile &file, const QString &text)
{
    file.open();
    file.write(text.toUtf8());
    file.flush();
    return file.fileName();
}
} // namespace

class TestPhoneBookReading : public QObject
{
    Q_OBJECT
private slots:
    void freePositionAnswers_data();
    void freePositionAnswers();
    void sagemRangeGivesEveryPosition();
    void sagemRefusalIsFreeOnlyWhenTheRangeAgrees_data();
    void sagemRefusalIsFreeOnlyWhenTheRangeAgrees();
    void silentPhoneGivesUnreadableRows();
    void commaInsideANumber();
    void quickReadUsesTheMemoryOffset();
    void quickReadOfASilentPhoneAddsNothing();
    void namesThroughThePhone_data();
    void namesThroughThePhone();
    void escStopsAfterTheCurrentPosition();
    void rereadSelectedRows();
    void rereadRefusedKeepsTheRow();
    void sagemRereadRefusedOnceAsksAgain();
    void freeRowsOnlyWhereTheReadWent();
    void sagemFreeRowsBothRanges();
    void removeEmptyRows();
    void outOfStepRepliesAreUnknownAndWriteAllLeavesThem();
};

void TestPhoneBookReading::freePositionAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("readEmpty");
    QTest::addColumn<QStringList>("rows");
    const QString freeRow = u"3|||1"_s;
    const QString unreadable = u"3|???||1"_s;
    for (const QString &answer : {u"default"_s, u"ok"_s, u"empty"_s}) {
        QTest::addRow("%s, free rows on", qPrintable(answer))
            << answer << true << QStringList{Jan, Petra, freeRow, Cenek};
        QTest::addRow("%s, free rows off", qPrintable(answer))
            << answer << false << QStringList{Jan, Petra, Cenek};
    }
    QTest::newRow("ERROR") << u"error"_s << true << QStringList{Jan, Petra, unreadable, Cenek};
}

void TestPhoneBookReading::freePositionAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, readEmpty);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QVERIFY(w.phone->control(u"phonebook free "_s + answer));
    Configuration.ReadEmpty = readEmpty;
    QVERIFY(ReadPhoneBookRange(*w.host, 1, 4));
    QTEST(w.rows(), "rows");
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBR=1"_s, u"AT+CPBR=2"_s,
                                           u"AT+CPBR=3"_s, u"AT+CPBR=4"_s}));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    QVERIFY(!w.host->state().PhoneBookModified);
}

void TestPhoneBookReading::sagemRangeGivesEveryPosition()
{
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 101;
    Configuration.TelMax = 250;
    Configuration.ReadEmpty = false; // plays no part on a Sagem
    QVERIFY(ReadPhoneBookRange(*w.host, 1, 3));
    QCOMPARE(w.rows(), QStringList({Jan, Petra, u"3|||1"_s}));
    QVERIFY(ReadPhoneBookRange(*w.host, 101, 102));
    QCOMPARE(w.rows().mid(3),
             QStringList({u"101|Jiří Dvořák!|+420605987654|2"_s, u"102|Kancelář_Brno|+420731555666|2"_s}));
    QCOMPARE(w.newCommands().mid(4, 4),
             QStringList({u"AT+CPBR=1,3"_s, u"AT+CPBS=\"MT\""_s, u"AT+CPBR=101"_s, u"AT+CPBR=102"_s}));
}

// A Sagem answers a free position with ERROR, as it answers a read it refuses: a refused
// position is free only when the range read after it agrees, else "write all" would delete
// the entry that is there.
void TestPhoneBookReading::sagemRefusalIsFreeOnlyWhenTheRangeAgrees_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("rows");
    const QString Zofie = u"5|Žofie Müller|+420602111222|1"_s;
    QTest::newRow("one read refused")
        << QStringList{u"refuse +CPBR=4 1"_s} << 1 << 5 << QStringList{Jan, Petra, u"3|||1"_s, Cenek, Zofie};
    QTest::newRow("the range read refused too")
        << QStringList{u"refuse +CPBR=4 1"_s, u"refuse +CPBR=1,5 1"_s} << 1 << 5
        << QStringList{Jan, Petra, u"3|???||1"_s, u"4|???||1"_s, Zofie};
    QTest::newRow("an empty range") << QStringList{} << 6 << 8
                                    << QStringList{u"6|||1"_s, u"7|||1"_s, u"8|||1"_s};
}

void TestPhoneBookReading::sagemRefusalIsFreeOnlyWhenTheRangeAgrees()
{
    QFETCH(QStringList, controls);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, rows);
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 101;
    Configuration.TelMax = 250;
    for (const QString &control : controls)
        QVERIFY(w.phone->control(control));
    w.phoneBook()->clear();
    BeginReadCoverage(w.phoneBook());
    QVERIFY(ReadPhoneBookRange(*w.host, from, to));
    QCOMPARE(w.rows(), rows);
    QCOMPARE(w.newCommands().last(), u"AT+CPBR=%1,%2"_s.arg(from).arg(to));
    for (int p = from; p <= to; ++p)
        QCOMPARE(IsUnknownPosition(w.phoneBook(), p), rows.at(p - from).contains(u"???"_s));

    // What is not known is not written; what is there is written as it is.
    QVERIFY(w.phone->control(u"refuse none"_s));
    WriteEntriesToPhone(*w.host, -1, 0);
    const QString written = w.newCommands().join(u'\n');
    QVERIFY2(!written.contains(u"AT+CPBW=4,\"\""_s), qPrintable(written));
}

void TestPhoneBookReading::silentPhoneGivesUnreadableRows()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QVERIFY(w.phone->control(u"fault silence"_s));
    Configuration.TimeOut = 0.1F;
    QVERIFY(!ReadPhoneBookRange(*w.host, 2, 3));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Chyba komunikace !!!"_s);
    QCOMPARE(w.phoneBook()->rowCount(), 0);
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"SM\""_s}));
}

void TestPhoneBookReading::commaInsideANumber()
{
    QTemporaryFile file;
    const QString path = stateFile(file, u"family siemens\nphonebook SM 100 20 14\n"
                                         u"entry SM 3 \"12,34\" 129 \"Jan, ml.\"\n"_s);
    PhoneBookWorld w({u"--state"_s, path});
    QVERIFY(w.phone->isReady());
    Configuration.ReadEmpty = false;
    QVERIFY(ReadPhoneBookRange(*w.host, 3, 3));
    QVERIFY(ReadPhoneBookRangeFast(*w.host, 1, 100));
    QCOMPARE(w.rows(), QStringList({u"3|Jan, ml.|12,34|1"_s, u"3|Jan, ml.|12,34|1"_s}));
}

void TestPhoneBookReading::quickReadUsesTheMemoryOffset()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QVERIFY(ReadPhoneBookRangeFast(*w.host, 101, 200));
    QVERIFY(ReadPhoneBookRangeFast(*w.host, 201, 225));
    QCOMPARE(w.rows(),
             QStringList({u"101|Jiří Dvořák!|+420605987654|2"_s, u"102|Kancelář_Brno|+420731555666|2"_s,
                          u"104|Kredit|*100#|2"_s, u"201|Tísňová linka|112|13"_s}));
    QCOMPARE(w.newCommands(),
             QStringList({u"AT+CPBS=\"ME\""_s, u"AT+CPBR=1,100"_s, u"AT+CPBS=\"FD\""_s, u"AT+CPBR=1,25"_s}));
}

void TestPhoneBookReading::quickReadOfASilentPhoneAddsNothing()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QVERIFY(w.phone->control(u"fault silence"_s));
    Configuration.TimeOut = 0.1F;
    QVERIFY(!ReadPhoneBookRangeFast(*w.host, 1, 100));
    QCOMPARE(w.phoneBook()->rowCount(), 0);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Chyba komunikace !!!"_s);
    QVERIFY(!AbortRequested());
}

void TestPhoneBookReading::namesThroughThePhone_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("at, dollar, underscore") << u"a@b$c_d"_s;
    QTest::newRow("paragraph") << u"§ 12_a"_s;
    QTest::newRow("quote") << u"Jan \"Hon\""_s;
    QTest::newRow("O umlaut") << u"Öhlschläger"_s;
    QTest::newRow("semicolon") << u"Jan;Eva"_s;
    QTest::newRow("Czech letters") << u"Řehoř Čížek"_s;
}

void TestPhoneBookReading::namesThroughThePhone()
{
    QFETCH(QString, name);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    QTreeWidgetItem *row = w.addRow(7, name, u"+420603000007"_s, 1);
    row->setSelected(true);
    WriteEntriesToPhone(*w.host, 0, -1);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    // Written one way, read back the other: the name comes back as it was typed.
    w.phoneBook()->clear();
    QVERIFY(ReadPhoneBookRange(*w.host, 7, 7));
    QCOMPARE(w.rows(), QStringList({u"7|"_s + name + u"|+420603000007|1"_s}));
    w.phoneBook()->clear();
    QVERIFY(ReadPhoneBookRangeFast(*w.host, 7, 7));
    QCOMPARE(w.rows(), QStringList({u"7|"_s + name + u"|+420603000007|1"_s}));
}

void TestPhoneBookReading::escStopsAfterTheCurrentPosition()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.ReadEmpty = true;
    w.host->onPanel1 = [](const QString &text) {
        if (text == u"... načítám položku #40")
            RequestAbort();
    };
    QVERIFY(ReadPhoneBookRange(*w.host, 1, 100));
    QCOMPARE(w.phoneBook()->rowCount(), 40);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Přerušeno uživatelem "_s);
    QVERIFY2(AbortRequested(), "the caller clears the flag, so later steps of its run see it");
    QCOMPARE(w.newCommands().last(), u"AT+CPBR=40"_s);
}

void TestPhoneBookReading::rereadSelectedRows()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    QTreeWidgetItem *sim = w.addRow(5, u"stará"_s, u"1"_s, 1);
    QTreeWidgetItem *phone = w.addRow(104, u"stará"_s, u"2"_s, 2);
    QTreeWidgetItem *freed = w.addRow(3, u"smazaná"_s, u"3"_s, 1);
    setCellText(freed, PhoneBookColumn::Note, u"poznámka"_s);
    w.addRow(6, u"nevybraná"_s, u"4"_s, 1);
    for (QTreeWidgetItem *r : {sim, phone, freed})
        r->setSelected(true);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookRereadSelected));
    QCOMPARE(w.rows(), QStringList({u"5|Žofie Müller|+420602111222|1"_s, u"104|Kredit|*100#|2"_s, u"3|||1"_s,
                                    u"6|nevybraná|4|1"_s}));
    QCOMPARE(cellText(freed, PhoneBookColumn::Note), u"poznámka"_s);
    QVERIFY(w.host->state().PhoneBookModified);
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBR= 5"_s, u"AT+CPBS=\"ME\""_s,
                                           u"AT+CPBR= 4"_s, u"AT+CPBS=\"SM\""_s, u"AT+CPBR= 3"_s}));
    QVERIFY(!w.host->abortHintShown());
    QVERIFY(!w.host->isBusy());
}

// A row the phone would not read again may hold an entry that is nowhere else (a file, a
// typed entry): it stays as it was, and the panel says so after the last row.
void TestPhoneBookReading::rereadRefusedKeepsTheRow()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    QTreeWidgetItem *kept = w.addRow(5, u"ze souboru"_s, u"603999888"_s, 1);
    QTreeWidgetItem *read = w.addRow(1, u"stará"_s, u"1"_s, 1);
    kept->setSelected(true);
    read->setSelected(true);
    QVERIFY(w.phone->control(u"refuse +CPBR=5"_s));
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookRereadSelected));
    QCOMPARE(w.rows(), QStringList({u"5|ze souboru|603999888|1"_s, Jan}));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message),
             u"!!! Položku #5 se nepodařilo přenačíst, v seznamu zůstává, jak byla"_s);
    QCOMPARE(w.newCommands(),
             QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBR= 5"_s, u"AT+CPBS=\"SM\""_s, u"AT+CPBR= 1"_s}));
}

// A Sagem's ERROR for a re-read is free only when asking once more agrees: a read the
// phone refused for a moment must not blank the row, or writing it deletes the entry.
void TestPhoneBookReading::sagemRereadRefusedOnceAsksAgain()
{
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 101;
    Configuration.TelMax = 250;
    QTreeWidgetItem *freed = w.addRow(3, u"smazaná"_s, u"3"_s, 1);
    QTreeWidgetItem *held = w.addRow(4, u"stará"_s, u"4"_s, 1);
    freed->setSelected(true);
    held->setSelected(true);
    QVERIFY(w.phone->control(u"refuse +CPBR=4 1"_s));
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookRereadSelected));
    QCOMPARE(w.rows(), QStringList({u"3|||1"_s, Cenek}));
    QCOMPARE(w.newCommands(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBR=3"_s, u"AT+CPBR=3,3"_s,
                                           u"AT+CPBS=\"SM\""_s, u"AT+CPBR=4"_s, u"AT+CPBR=4,4"_s}));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
}

void TestPhoneBookReading::freeRowsOnlyWhereTheReadWent()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    Configuration.ReadEmpty = false;
    QVERIFY(w.phone->control(u"phonebook free error"_s));
    // What a read of SIM 1..10 leaves: an emptied list, then the rows of that range.
    w.phoneBook()->clear();
    BeginReadCoverage(w.phoneBook());
    QVERIFY(ReadPhoneBookRange(*w.host, 1, 10));
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookInsertEmpty));
    QStringList positions;
    for (const QString &row : w.rows())
        positions << row.section(u'|', 0, 1);
    // 3 and 6..10 could not be read: they stay "???", and no position beyond 10 gets a
    // row that a later "write all" would turn into a deletion.
    QCOMPARE(positions,
             QStringList({u"1|Jan Novák"_s, u"2|Petra Šťastná"_s, u"3|???"_s, u"4|Čeněk Řezník"_s,
                          u"5|Žofie Müller"_s, u"6|???"_s, u"7|???"_s, u"8|???"_s, u"9|???"_s, u"10|???"_s}));
    QVERIFY(w.host->state().PhoneBookModified);
    // A list that did not come from a read (cleared, then filled by hand) gets every position.
    w.phoneBook()->clear();
    w.addRow(1, u"Jan"_s, u"1234"_s, 1);
    QVERIFY(w.host->runMenuItem(MenuItem::PhoneBookInsertEmpty));
    QCOMPARE(w.phoneBook()->rowCount(), 225);
    QCOMPARE(w.rows().at(224), u"225|||13"_s);
    QCOMPARE(w.rows().at(150), u"151|||2"_s);
}

void TestPhoneBookReading::sagemFreeRowsBothRanges()
{
    FreshSession settings;
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.SimMin = 1;
    Configuration.SimMax = 100;
    Configuration.TelMin = 101;
    Configuration.TelMax = 250;
    FakeHost host;
    InstallPhoneBook(host);
    PhoneBookRow r;
    r.position = u"  50"_s;
    r.name = u"Jan"_s;
    host.list(ListKind::PhoneBook)->addTopLevelItem(makeItem(r));
    QVERIFY(host.runMenuItem(MenuItem::PhoneBookInsertEmpty));
    ReportList *list = host.list(ListKind::PhoneBook);
    QCOMPARE(list->rowCount(), 250);
    QCOMPARE(phoneBookRowOf(list->row(1)).memoryIcon, 1);
    QCOMPARE(phoneBookRowOf(list->row(249)).position, u" 250"_s);
    QCOMPARE(phoneBookRowOf(list->row(249)).memoryIcon, 2);
    QVERIFY(host.events.contains(u"reapplyListOrder 0"_s));
}

void TestPhoneBookReading::removeEmptyRows()
{
    FreshSession settings;
    FakeHost host;
    InstallPhoneBook(host);
    for (const QString &name : {QString(), u"Jan"_s, QString(), u"  "_s, u"???"_s, QString()}) {
        PhoneBookRow r;
        r.position = u"   1"_s;
        r.name = name;
        host.list(ListKind::PhoneBook)->addTopLevelItem(makeItem(r));
    }
    QVERIFY(host.runMenuItem(MenuItem::PhoneBookRemoveEmpty));
    QStringList names;
    for (int i = 0; i < host.list(ListKind::PhoneBook)->rowCount(); ++i)
        names << cellText(host.list(ListKind::PhoneBook)->row(i), PhoneBookColumn::Name);
    QCOMPARE(names, QStringList({u"Jan"_s, u"  "_s, u"???"_s}));
    QVERIFY(host.state().PhoneBookModified);
    // Nothing to remove: still marked modified.
    host.state().PhoneBookModified = false;
    QVERIFY(host.runMenuItem(MenuItem::PhoneBookRemoveEmpty));
    QVERIFY(host.state().PhoneBookModified);
}

// A reply that holds another position's entry (the late end of an earlier answer) or is
// cut gives an unknown position: "???", and "write all" neither writes nor deletes there.
void TestPhoneBookReading::outOfStepRepliesAreUnknownAndWriteAllLeavesThem()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.ReadEmpty = true;
    Configuration.MaxTime = 1;
    w.host->onPanel1 = [&w](const QString &text) {
        if (text.endsWith(u"#3"_s))
            w.phone->control(u"inside \\r\\n+CPBR: 9,\"+420111222\",145,\"Cizi\"\\r\\n"_s);
        else if (text.endsWith(u"#4"_s))
            w.phone->control(u"fault cut"_s);
        else if (text.endsWith(u"#5"_s))
            w.phone->control(u"fault none"_s);
    };
    w.phoneBook()->clear();
    BeginReadCoverage(w.phoneBook());
    QVERIFY(ReadPhoneBookRange(*w.host, 1, 5));
    w.host->onPanel1 = {};
    QCOMPARE(w.rows(),
             QStringList({Jan, Petra, u"3|???||1"_s, u"4|???||1"_s, u"5|Žofie Müller|+420602111222|1"_s}));
    QVERIFY(IsUnknownPosition(w.phoneBook(), 3));
    QVERIFY(IsUnknownPosition(w.phoneBook(), 4));

    // Even edited, an unknown position stays as the phone has it.
    setCellText(w.phoneBook()->row(3), PhoneBookColumn::Name, QString());
    w.newCommands();
    WriteEntriesToPhone(*w.host, -1, 0);
    const QString written = w.newCommands().join(u'\n');
    QVERIFY2(written.contains(u"AT+CPBW=5,"_s), qPrintable(written));
    QVERIFY2(!written.contains(u"AT+CPBW=3"_s) && !written.contains(u"AT+CPBW=4"_s), qPrintable(written));
    QVERIFY(
        w.host->panelHistory.contains(u"!!! Položku #4 nelze zapsat: z telefonu nebyla načtena (??\?)"_s));

    w.phoneBook()->clear();
    QVERIFY(ReadPhoneBookRange(*w.host, 3, 4));
    QCOMPARE(w.rows(), QStringList({u"3|||1"_s, Cenek}));
}

TELKAVO_TEST_MAIN(TestPhoneBookReading)
#include "tst_phonebook_reading.moc"
