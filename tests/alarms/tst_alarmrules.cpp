// The alarm list's own rules: which one-time alarms have passed, the expiry over the
// thirty slots, and the text of the alarm-check panel.

#include "alarms/AlarmRules.h"
#include "alarms/AlarmSlots.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "support/TestMain.h"

#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Now(QDate(2024, 5, 17), QTime(12, 0));

// The type icon is 1 in every row made here, which makes the row count as used. The position and
// the note stay empty unless a test fills them in.
AlarmRow alarm(const QString &dateTime, const QString &active, const QString &repetition)
{
    AlarmRow row;
    row.typeIcon = 1;
    row.dateTime = dateTime;
    row.active = active;
    row.repetition = repetition;
    return row;
}

} // namespace

// These rules take the list and the time as arguments, so the tests work on a bare QTreeWidget
// with a fixed time and need neither a host nor a phone.
class TestAlarmRules : public QObject
{
    Q_OBJECT

private slots:
    void oneTimeAlarmHasPassed_data();
    void oneTimeAlarmHasPassed();
    void expiryTurnsPassedAlarmsOffAndCountsSlots();
    void slotsAreMadeAndClearedInPlace();
    void alarmCheckPanelText();
};

// An alarm has passed when it is active, is of the one-time kind "Datum", and has a readable time
// strictly before Now. Each false row below breaks one of these conditions, except the empty slot,
// which has none of the texts.
void TestAlarmRules::oneTimeAlarmHasPassed_data()
{
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("repetition");
    QTest::addColumn<bool>("passed");
    QTest::newRow("a minute ago") << u"2024/05/17  11:59"_s << u"Ano"_s << u"Datum"_s << true;
    // The reading is lenient here: one blank, seconds, dots or a missing time are all understood.
    QTest::newRow("with seconds") << u"2024/05/17 11:59:30"_s << u"Ano"_s << u"Datum"_s << true;
    QTest::newRow("dotted date") << u"16.05.2024 08:00"_s << u"Ano"_s << u"Datum"_s << true;
    QTest::newRow("date alone") << u"2024/05/16"_s << u"Ano"_s << u"Datum"_s << true;
    // The comparison is strict: at 12:00 an alarm for 12:00 is still due and must not be switched
    // off.
    QTest::newRow("exactly now") << u"2024/05/17  12:00"_s << u"Ano"_s << u"Datum"_s << false;
    QTest::newRow("later today") << u"2024/05/17  12:01"_s << u"Ano"_s << u"Datum"_s << false;
    QTest::newRow("already off") << u"2024/05/17  11:00"_s << u"Ne"_s << u"Datum"_s << false;
    QTest::newRow("repeating daily") << u"2024/05/17  11:00"_s << u"Ano"_s << u"Denně"_s << false;
    // A date that cannot be read gives false, so such an alarm is left on rather than expired by
    // guesswork.
    QTest::newRow("unreadable date") << u"17/05/2024 11:00"_s << u"Ano"_s << u"Datum"_s << false;
    QTest::newRow("empty slot") << QString() << QString() << QString() << false;
}

void TestAlarmRules::oneTimeAlarmHasPassed()
{
    QFETCH(QString, dateTime);
    QFETCH(QString, active);
    QFETCH(QString, repetition);
    QFETCH(bool, passed);
    QCOMPARE(OneTimeAlarmHasPassed(alarm(dateTime, active, repetition), Now), passed);
}

void TestAlarmRules::expiryTurnsPassedAlarmsOffAndCountsSlots()
{
    QTreeWidget list;
    list.setColumnCount(AlarmColumnCount);
    MakeAlarmSlots(&list);
    QCOMPARE(list.topLevelItemCount(), AlarmSlotCount);
    AlarmRow passed = alarm(u"2024/05/17  08:00"_s, u"Ano"_s, u"Datum"_s);
    passed.position = u"   3"_s;
    passed.note = u"Zubař"_s;
    // Items count from 0 and slots from 1, so item 2 is slot 3 and the position text has to be set
    // to match.
    writeRow(list.topLevelItem(2), passed);
    AlarmRow coming = alarm(u"2024/05/18  08:00"_s, u"Ano"_s, u"Datum"_s);
    coming.position = u"   5"_s;
    writeRow(list.topLevelItem(4), coming);
    AlarmRow daily = alarm(u"2024/05/17  06:00"_s, u"Ano"_s, u"Denně"_s);
    daily.position = u"   9"_s;
    writeRow(list.topLevelItem(8), daily);

    const AlarmExpiry first = ExpireOneTimeAlarms(&list, Now);
    // Counts the used rows, expired or not: slots 3, 5 and 9. The unknown rows that MakeAlarmSlots
    // left are not counted.
    QCOMPARE(first.usedSlots, 3);
    QVERIFY(first.expired);
    // Expiry changes the active text alone; the date, note and position must survive.
    AlarmRow expected = passed;
    expected.active = u"Ne"_s;
    QCOMPARE(alarmRowOf(list.topLevelItem(2)), expected);
    QCOMPARE(alarmRowOf(list.topLevelItem(4)), coming);
    QCOMPARE(alarmRowOf(list.topLevelItem(8)), daily);

    // Nothing left to expire: the list is not marked again.
    const AlarmExpiry second = ExpireOneTimeAlarms(&list, Now);
    // Slot 3 now says "Ne" and no longer qualifies, but it is still used, so the count stays at 3.
    QCOMPARE(second.usedSlots, 3);
    QVERIFY(!second.expired);
}

void TestAlarmRules::slotsAreMadeAndClearedInPlace()
{
    QTreeWidget list;
    list.setColumnCount(AlarmColumnCount);
    MakeAlarmSlots(&list);
    QCOMPARE(cellText(list.topLevelItem(0), AlarmColumn::Position), u"   1"_s);
    QCOMPARE(cellText(list.topLevelItem(29), AlarmColumn::Position), u"  30"_s);
    // Made, a slot is unknown: nothing has been read into it.
    QCOMPARE(alarmRowOf(list.topLevelItem(29)), UnknownAlarmSlot(u"  30"_s));
    QCOMPARE(cellText(list.topLevelItem(29), AlarmColumn::DateTime), u"???"_s);
    AlarmRow row = alarm(u"2024/05/18  08:00"_s, u"Ano"_s, u"Datum"_s);
    row.position = u"   7"_s;
    row.note = u"Jana (1)"_s;
    // The real number is kept apart from the visible cells, so clearing the cells alone would
    // leave it behind for the dial command.
    row.realNote = u"602123456"_s;
    writeRow(list.topLevelItem(6), row);
    // Kept to prove that clearing rewrites the item. If the rows were deleted and made anew,
    // pointers held elsewhere would dangle.
    QTreeWidgetItem *seventh = list.topLevelItem(6);

    ClearAlarmSlots(&list);
    QCOMPARE(list.topLevelItemCount(), AlarmSlotCount);
    QCOMPARE(list.topLevelItem(6), seventh); // the same item, unknown again
    QCOMPARE(alarmRowOf(seventh), UnknownAlarmSlot(u"   7"_s));
    QVERIFY(IsUnknownAlarmSlot(alarmRowOf(seventh)));
    QCOMPARE(realNoteOf(seventh), QString());
}

// The first argument sets the trailing star and the second the leading one. A blank takes the
// place of a missing star, so the text is five characters wide in all four cases.
void TestAlarmRules::alarmCheckPanelText()
{
    QCOMPARE(AlarmCheckPanelText(true, true), u"*ALM*"_s);
    QCOMPARE(AlarmCheckPanelText(true, false), u" ALM*"_s);
    QCOMPARE(AlarmCheckPanelText(false, true), u"*ALM "_s);
    QCOMPARE(AlarmCheckPanelText(false, false), u" ALM "_s);
}

TELKAVO_TEST_MAIN(TestAlarmRules)
#include "tst_alarmrules.moc"
