// The synchronisation table without a phone: the comparison of the two sides, the PC
// positions it links, unknown positions, the filters and counts, the mark editing, the
// free position a move takes, the menu's enabling and the run's percentage.

#include "settings/SettingsRecord.h"
#include "support/TestMain.h"
#include "transfer/SyncTable.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

PhoneBookRow entry(int position, const QString &name, const QString &number = {})
{
    PhoneBookRow row;
    row.position = QString::number(position).rightJustified(4, u' ');
    row.memoryIcon = 1;
    row.name = name;
    row.number = number;
    return row;
}

// A whole table of 6 positions; phone and PC entries given by position.
SyncTable table(const QList<PhoneBookRow> &phone, const QList<PhoneBookRow> &pc, QList<int> unknown = {})
{
    SyncTable t;
    t.reset(6);
    for (const PhoneBookRow &row : phone)
        t.addPhoneRow(row);
    for (int p : unknown)
        t.markUnknown(p, p);
    t.insertEmpty();
    t.duplicate(pc);
    t.compare();
    return t;
}

} // namespace

class TestSyncTable : public QObject
{
    Q_OBJECT
private slots:
    void init() { Configuration = SettingsRecord(); }
    void compare_data();
    void compare();
    void laterPCRowWithTheSamePositionWins();
    void unknownPositionsStayOutOfEverything();
    void abortedReadIsNotWhole();
    void filterCountsNamedRowsShownOrNot();
    void markEditing();
    void editMenuEnabling();
    void runPercent_data();
    void runPercent();
};

void TestSyncTable::compare_data()
{
    QTest::addColumn<QString>("phoneName");
    QTest::addColumn<QString>("phoneNumber");
    QTest::addColumn<QString>("pcName");
    QTest::addColumn<QString>("pcNumber");
    QTest::addColumn<QString>("mark");
    QTest::newRow("equal") << u"Jan"_s << u"+420603"_s << u"Jan"_s << u"+420603"_s << u"="_s;
    QTest::newRow("phone only") << u"Jan"_s << u"+420603"_s << QString() << QString() << u">"_s;
    QTest::newRow("PC only") << QString() << QString() << u"Jan"_s << u"603"_s << u"<"_s;
    QTest::newRow("other number") << u"Jan"_s << u"+420603"_s << u"Jan"_s << u"00420603"_s << u"?"_s;
    QTest::newRow("case of a letter") << u"Jan"_s << u"1"_s << u"jan"_s << u"1"_s << u"?"_s;
    QTest::newRow("VIP on one side") << u"Jan!"_s << u"1"_s << u"Jan"_s << u"1"_s << u"?"_s;
    QTest::newRow("other name") << u"Jan"_s << u"1"_s << u"Petr"_s << u"1"_s << u"?"_s;
    // A number without a name is an empty side.
    QTest::newRow("number without name") << QString() << u"603"_s << u"Jan"_s << u"603"_s << u"<"_s;
    QTest::newRow("both empty keeps no mark") << QString() << u"603"_s << QString() << u"604"_s << QString();
}

void TestSyncTable::compare()
{
    QFETCH(QString, phoneName);
    QFETCH(QString, phoneNumber);
    QFETCH(QString, pcName);
    QFETCH(QString, pcNumber);
    const SyncTable t = table({entry(2, phoneName, phoneNumber)}, {entry(2, pcName, pcNumber)});
    QTEST(t.row(2).mark, "mark");
    QCOMPARE(t.row(2).link, 0);
    // The other positions were filled in empty and unlinked.
    QCOMPARE(t.positions(), QList<int>({1, 2, 3, 4, 5, 6}));
    QCOMPARE(t.row(3).link, -1);
    QCOMPARE(t.row(3).mark, QString());
}

void TestSyncTable::laterPCRowWithTheSamePositionWins()
{
    // PC rows at 0 and beyond the last position have no table row and are counted.
    SyncTable t;
    t.reset(6);
    t.insertEmpty();
    const int outside =
        t.duplicate({entry(3, u"Prvni"_s), entry(0, u"Nula"_s), entry(3, u"Druhy"_s), entry(7, u"Sedm"_s)});
    t.compare();
    QCOMPARE(outside, 2);
    QCOMPARE(t.row(3).pc.name, u"Druhy"_s);
    QCOMPARE(t.row(3).link, 2);
    QCOMPARE(t.row(3).mark, u"<"_s);
}

void TestSyncTable::unknownPositionsStayOutOfEverything()
{
    // Position 2 could not be read: a PC entry there is not "<", and it is no free target.
    SyncTable t = table({entry(1, u"Jan"_s, u"1"_s)}, {entry(2, u"Petr"_s, u"2"_s)}, {2, 3});
    QCOMPARE(t.row(2).mark, QString());
    QCOMPARE(t.row(2).phone.name, u"???"_s);
    QVERIFY(!MarkMayChange(t.row(2)));
    QCOMPARE(FirstFreePosition(t), 4);
    // Shown as named rows without a mark.
    QCOMPARE(FilterRows(t, 16).positions, QList<int>({2, 3}));
    // Its phone entry cannot be moved; its PC entry can.
    const EditMenuState s = EditMenuEnabling(t, {2}, 2);
    QVERIFY(!s.movePhone);
    QVERIFY(!s.toRight);
    // Nor deleted in the phone; its PC entry can be.
    QVERIFY(!s.deleteInPhone);
    QVERIFY(s.deleteInPC);
}

void TestSyncTable::abortedReadIsNotWhole()
{
    SyncTable t;
    t.reset(6);
    t.addPhoneRow(entry(1, u"Jan"_s));
    t.compare();
    QVERIFY(!t.isComplete());
    QCOMPARE(t.row(1).mark, u">"_s);
    QCOMPARE(t.positions(), QList<int>({1}));
    // No deletes, moves or run on a table the read left incomplete.
    const EditMenuState s = EditMenuEnabling(t, {1}, 1);
    QVERIFY(!s.run && !s.deleteInPhone && !s.movePhone && !s.movePC);
    QVERIFY(s.clear);
}

void TestSyncTable::filterCountsNamedRowsShownOrNot()
{
    const SyncTable t = table({entry(1, u"A"_s), entry(2, u"B"_s), entry(4, u"D"_s)},
                              {entry(1, u"A"_s), entry(3, u"C"_s), entry(4, u"x"_s)});
    QCOMPARE(FilterRows(t, AllMarksMask).positions, QList<int>({1, 2, 3, 4}));
    const ShownRows onlyToPhone = FilterRows(t, 4);
    QCOMPARE(onlyToPhone.positions, QList<int>({3}));
    QCOMPARE(onlyToPhone.named, 4);
    QCOMPARE(FilterRows(t, 0).positions, QList<int>());
    QCOMPARE(FilterRows(t, 1 | 8).positions, QList<int>({1, 4}));
}

void TestSyncTable::markEditing()
{
    // Repeated double clicks cycle ">", "<", "" and back; "?" becomes ">"; "=" stays.
    QString mark = u"?"_s;
    QStringList seen;
    for (int i = 0; i < 4; ++i)
        seen << (mark = MarkAfterDoubleClick(mark));
    QCOMPARE(seen, QStringList({u">"_s, u"<"_s, QString(), u">"_s}));
    QCOMPARE(MarkAfterDoubleClick(u"="_s), u"="_s);

    const QStringList marks{u"<"_s, u">"_s, u"?"_s, u"="_s, QString()};
    QStringList swapped;
    for (const QString &m : marks)
        swapped << MarkAfterDirectionItem(3, m);
    QCOMPARE(swapped, QStringList({u">"_s, u"<"_s, u"?"_s, u"="_s, QString()}));
    QCOMPARE(MarkAfterDirectionItem(0, u"<"_s), QString());
    QCOMPARE(MarkAfterDirectionItem(2, u"?"_s), u"<"_s);
    QCOMPARE(MarkAfterDirectionItem(1, u"="_s), u"="_s);
}

void TestSyncTable::editMenuEnabling()
{
    // 1 "=", 2 ">", 3 "<", 4 "?"
    const SyncTable t = table({entry(1, u"A"_s), entry(2, u"B"_s), entry(4, u"D"_s)},
                              {entry(1, u"A"_s), entry(3, u"C"_s), entry(4, u"x"_s)});
    const EditMenuState equal = EditMenuEnabling(t, {1}, 1);
    QVERIFY(!equal.clear && !equal.toRight && !equal.swap && !equal.movePhone);
    QVERIFY(equal.deleteInPhone && equal.deleteInPC);
    const EditMenuState differ = EditMenuEnabling(t, {4}, 4);
    QVERIFY(!differ.run && !differ.clear && differ.toRight && differ.movePhone && differ.movePC);
    const EditMenuState pcOnly = EditMenuEnabling(t, {3}, 3);
    QVERIFY(pcOnly.run && pcOnly.swap && !pcOnly.deleteInPhone && pcOnly.deleteInPC && !pcOnly.movePC);
    const EditMenuState none = EditMenuEnabling(t, {}, -1);
    QVERIFY(!none.run && !none.toLeft && !none.deleteInPC && !none.movePC);
}

void TestSyncTable::runPercent_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("all") << 4 << 1 << 5 << 100;
    QTest::newRow("a half to even, down") << 1 << 0 << 8 << 12; // 12.5
    QTest::newRow("a half to even, up") << 3 << 0 << 8 << 38;   // 37.5
    QTest::newRow("two thirds") << 2 << 0 << 3 << 67;
}

void TestSyncTable::runPercent()
{
    QFETCH(int, done);
    QFETCH(int, failed);
    QFETCH(int, total);
    QTEST(RunPercent(done, failed, total), "percent");
}

TELKAVO_TEST_MAIN(TestSyncTable)
#include "tst_synctable.moc"
