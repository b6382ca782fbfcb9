// The alarm timer's tick on a fake clock: on which days an alarm occurs, which tick
// announces it, the advance warning across midnight, and what the notice says and does.

#include "AlarmTestSupport.h"

#include "alarms/AlarmDueCheck.h"
#include "alarms/AlarmNotice.h"
#include "alarms/AlarmOccurrence.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

const QDate Today(2024, 1, 15); // a Monday

// The month is fixed to January 2024, so 15 is Today and 16 is the day after it.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second));
}

// Runs one tick at each of the times and gives the titles of the boxes it showed.
QStringList ticks(AlarmEnvironment &env, FakeClock &clock, const QList<QDateTime> &times)
{
    QStringList titles;
    for (const QDateTime &time : times) {
        clock.setNow(time);
        // The box log grows over the whole test, so only entries from this index on belong to the
        // current tick.
        const qsizetype before = env.dialogs.asked().size();
        RunAlarmCheck(env.host);
        for (qsizetype i = before; i < env.dialogs.asked().size(); ++i)
            titles << time.toString(u"hh:mm:ss"_s) + u' ' + env.dialogs.asked()[i].title;
    }
    return titles;
}

// Every 10 s from..to, both included.
QList<QDateTime> everyTenSeconds(const QDateTime &from, const QDateTime &to)
{
    // The end is included: 11:49 to 12:01 gives 73 times, twelve minutes of six ticks and the last
    // one.
    QList<QDateTime> times;
    for (QDateTime t = from; t <= to; t = t.addSecs(10))
        times << t;
    return times;
}

const QString Due = u"Telkavo - aktivní alarm   ! ! ! "_s;
const QString Warning = u"Telkavo - upozornění na alarm"_s;

} // namespace

// The tick tests fill slots, queue the answers in the order the boxes must come, and compare tick
// times with box titles. The table tests call the day rule and the notice text directly, without a
// list or a phone.
class TestAlarmDueCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void occurrence_data();
    void occurrence();
    void oneNoticePerMinuteDespiteSixTicks();
    void twoAlarmsInOneMinuteComeOneAfterTheOther();
    void warningAcrossMidnight_data();
    void warningAcrossMidnight();
    void inactiveAndUnreadableRowsAreNeverAnnounced();
    void noticeText_data();
    void noticeText();
    void deactivatingWarningWritesOnlyWhenIdle();
};

// Qt Test calls this before each test function and each data row. Configuration is global, so
// without the reset a switch set by one test would still be on in the next.
void TestAlarmDueCheck::init()
{
    Configuration = SettingsRecord();
}

void TestAlarmDueCheck::occurrence_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("alarmDate");
    QTest::addColumn<QString>("repetition");
    QTest::addColumn<bool>("occurs");
    // A one-time alarm only needs the same date; that the day lies before Today does not matter.
    QTest::newRow("one-time on its day, past") << QDate(2023, 5, 1) << u"01.05.2023"_s << u"Datum"_s << true;
    QTest::newRow("one-time another day") << QDate(2024, 5, 2) << u"01.05.2024"_s << u"Datum"_s << false;
    // A daily alarm ignores its own date: 2030 does not delay it, and in the next row 2020 does
    // not let it occur before the clock's today.
    QTest::newRow("daily from today") << Today << u"01.01.2030"_s << u"Denně"_s << true;
    QTest::newRow("daily not before today") << Today.addDays(-1) << u"01.01.2020"_s << u"Denně"_s << false;
    // Both 22 January and 5 February 2024 are Mondays, so the weekday decides even two weeks
    // before the alarm's date.
    QTest::newRow("weekly before its date") << QDate(2024, 1, 22) << u"05.02.2024"_s << u"Týdně"_s << true;
    QTest::newRow("weekly other weekday") << QDate(2024, 1, 23) << u"05.02.2024"_s << u"Týdně"_s << false;
    // Only the day number is compared, 31 with 31. April has no such day, and its last day does
    // not stand in for it.
    QTest::newRow("monthly 31st in January") << QDate(2024, 1, 31) << u"31.08.2004"_s << u"Měsíčně"_s << true;
    QTest::newRow("monthly 31st never in April")
        << QDate(2024, 4, 30) << u"31.08.2004"_s << u"Měsíčně"_s << false;
    QTest::newRow("yearly 29 Feb in a leap year")
        << QDate(2028, 2, 29) << u"29.02.2004"_s << u"Ročně"_s << true;
    QTest::newRow("yearly 29 Feb not on 28 Feb")
        << QDate(2027, 2, 28) << u"29.02.2004"_s << u"Ročně"_s << false;
    // February has no 31st. A daily alarm would otherwise occur on Today, so the row shows that
    // the date must be readable even where its value is not used.
    QTest::newRow("unreadable date") << Today << u"31.02.2024"_s << u"Denně"_s << false;
    QTest::newRow("empty row") << Today << QString() << QString() << false;
    // The date is Today's, so only the unknown repetition word can make this false.
    QTest::newRow("unknown repetition") << Today << u"15.01.2024"_s << u"Hodinově"_s << false;
}

void TestAlarmDueCheck::occurrence()
{
    QFETCH(QDate, day);
    QFETCH(QString, alarmDate);
    QFETCH(QString, repetition);
    // The clock must stand on Today because the daily rule is measured against it, not against the
    // day asked about.
    const FakeClock clock(0, QDateTime(Today, QTime(12, 0)));
    // The time of day plays no part: 23:59 is asked while the clock shows noon.
    QTEST(AlarmOccursOn(QDateTime(day, QTime(23, 59)), alarmDate, repetition), "occurs");
    // The list stores year first with a time, while the day rule takes day first without one; this
    // is the conversion between the two.
    QCOMPARE(AlarmDateText(u"2004/08/31  07:30"_s), u"31.08.2004"_s);
}

void TestAlarmDueCheck::oneNoticePerMinuteDespiteSixTicks()
{
    AlarmEnvironment env;
    FakeClock clock(0, at(15, 11, 49));
    Configuration.CheckAlarm = true;
    Configuration.CheckAlarmBefore = true;
    // Ten minutes before 12:00 is 11:50, so the warning belongs to the six ticks from 11:50:00 to
    // 11:50:50 and must come in the first only.
    Configuration.AlarmTimeBefore = 10;
    env.put(4, alarmRow(1, u"2024/01/15  12:00"_s, u"Ano"_s, u"Datum"_s, u"Oběd"_s));
    // No keeps the alarm active, which the second box needs: after Yes there would be nothing left
    // to announce at 12:00.
    env.dialogs.expectMessage(MsgButton::No);
    env.dialogs.expectMessage(MsgButton::Ok);
    const QStringList titles = ticks(env, clock, everyTenSeconds(at(15, 11, 49), at(15, 12, 1)));
    QCOMPARE(titles, (QStringList{u"11:50:00 "_s + Warning, u"12:00:00 "_s + Due}));
    // The due notice turned the one-time alarm off in the list only.
    QCOMPARE(env.row(4).active, u"Ne"_s);
    // Neither the modified flag nor the tab caption may react, since switching off an alarm that
    // has rung is not a change the user has to save.
    QVERIFY(!env.host.state().AlarmsModified);
    QVERIFY(!env.host.events.contains(u"listChanged 3 caption"_s));
    QVERIFY(!env.host.events.contains(u"updateTabCaption 3"_s));
}

void TestAlarmDueCheck::twoAlarmsInOneMinuteComeOneAfterTheOther()
{
    AlarmEnvironment env;
    FakeClock clock(0, at(15, 6, 59));
    Configuration.CheckAlarm = true;
    // Slot 7 is filled before slot 2, yet slot 2 is expected first: the order of the slots counts,
    // not the order of filling.
    env.put(7, alarmRow(2, u"2024/01/01  07:00"_s, u"Ano"_s, u"Denně"_s, u"druhý"_s));
    env.put(2, alarmRow(1, u"2024/01/15  07:00"_s, u"Ano"_s, u"Datum"_s, u"první"_s));
    env.dialogs.expectMessage(MsgButton::Ok, u"první"_s);
    env.dialogs.expectMessage(MsgButton::Ok, u"druhý"_s);
    const QStringList titles = ticks(env, clock, everyTenSeconds(at(15, 6, 59), at(15, 7, 0, 50)));
    // One tick shows one notice, so the second alarm of the same minute waits ten seconds for the
    // next tick.
    QCOMPARE(titles, (QStringList{u"07:00:00 "_s + Due, u"07:00:10 "_s + Due}));
    // The daily alarm is armed again in a later minute and comes back the next day.
    env.dialogs.expectMessage(MsgButton::Ok, u"druhý"_s);
    // The tick at 07:01 is needed to arm the daily alarm again. The single title also shows that
    // the one-time alarm of slot 2 stays silent on the 16th.
    QCOMPARE(ticks(env, clock, {at(15, 7, 1), at(16, 7, 0)}), QStringList{u"07:00:00 "_s + Due});
}

void TestAlarmDueCheck::warningAcrossMidnight_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<bool>("warned");
    // 23:55 plus 10 minutes is 00:05 of the 16th, so the date has to roll over together with the
    // time. An alarm at 00:05 of the 15th has the same time of day but is almost a day old.
    QTest::newRow("00:05 tomorrow is warned at 23:55") << u"2024/01/16  00:05"_s << true;
    QTest::newRow("00:05 of today has passed at 23:55") << u"2024/01/15  00:05"_s << false;
}

void TestAlarmDueCheck::warningAcrossMidnight()
{
    QFETCH(QString, alarm);
    QFETCH(bool, warned);
    AlarmEnvironment env;
    FakeClock clock(0, at(15, 23, 54));
    Configuration.CheckAlarmBefore = true;
    Configuration.AlarmTimeBefore = 10;
    env.put(1, alarmRow(1, alarm, u"Ano"_s, u"Datum"_s, u"Půlnoc"_s));
    // An answer is queued only for the row in which a box must open.
    if (warned)
        env.dialogs.expectMessage(MsgButton::No);
    const QStringList titles = ticks(env, clock, everyTenSeconds(at(15, 23, 54), at(15, 23, 56)));
    QCOMPARE(titles, warned ? QStringList{u"23:55:00 "_s + Warning} : QStringList());
}

void TestAlarmDueCheck::inactiveAndUnreadableRowsAreNeverAnnounced()
{
    AlarmEnvironment env;
    FakeClock clock(0, at(15, 8, 59));
    Configuration.CheckAlarm = true;
    // put() marks a notice as pending only for an active alarm, so this row needs the mark set by
    // hand below to show that "Ne" alone keeps it silent.
    env.put(1, alarmRow(1, u"2024/01/15  09:00"_s, u"Ne"_s, u"Denně"_s, u"vypnutý"_s));
    env.item(1)->setData(0, AlarmNoticePendingRole, true); // the tick disarms it
    // This row is active and pending; only month 13 and day 45 stop it.
    env.put(2, alarmRow(1, u"2024/13/45  09:00"_s, u"Ano"_s, u"Datum"_s, u"nesmysl"_s));
    QCOMPARE(ticks(env, clock, {at(15, 8, 59), at(15, 9, 0)}), QStringList());
}

// Zero minutes means the alarm is due; more adds "(za N min.)" after the time. Only a warning for
// a one-time alarm ends with the question, and a repeating alarm names its repetition after the
// type instead.
void TestAlarmDueCheck::noticeText_data()
{
    QTest::addColumn<AlarmRow>("row");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("text");
    const AlarmRow once = alarmRow(3, u"2024/01/15  12:00"_s, u"Ano"_s, u"Datum"_s, u"Jan (1)"_s);
    const AlarmRow weekly = alarmRow(4, u"2024/01/15  08:30"_s, u"Ano"_s, u"Týdně"_s, u"Eva"_s);
    QTest::newRow("due") << once << 0 << false
                         << u"Čas\t:     12:00\r\n\r\nPopis\t:     Jan (1)\r\n\r\nTyp\t:     Volání"_s;
    // The online flag is set but leaves no trace, because a repeating alarm gets no question for
    // it to appear in.
    QTest::newRow("warning, repeating")
        << weekly << 15 << true
        << u"Čas\t:     08:30    (za 15 min.)\r\n\r\nPopis\t:     Eva\r\n\r\nTyp\t:     Narozeniny  /  Týdně"_s;
    QTest::newRow("warning, one-time, online")
        << once << 10 << true
        << u"Čas\t:     12:00    (za 10 min.)\r\n\r\nPopis\t:     Jan (1)\r\n\r\nTyp\t:     Volání"
           u"\r\n\r\n\r\nDeaktivovat alarm  (online)  ?     \r\n"_s;
    QTest::newRow("warning, one-time")
        << once << 10 << false
        << u"Čas\t:     12:00    (za 10 min.)\r\n\r\nPopis\t:     Jan (1)\r\n\r\nTyp\t:  "
           u"   Volání\r\n\r\n\r\nDeaktivovat alarm    ?     \r\n"_s;
}

void TestAlarmDueCheck::noticeText()
{
    QFETCH(AlarmRow, row);
    QFETCH(int, minutes);
    QFETCH(bool, online);
    QTEST(AlarmNoticeText(row, minutes, online), "text");
}

// Calls the notice directly, so no clock or tick is involved. The same Yes is given twice, first
// with the host busy and then idle, and only the second may reach the phone.
void TestAlarmDueCheck::deactivatingWarningWritesOnlyWhenIdle()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    Configuration.OnlineAlarm = true;
    env.put(6, alarmRow(1, u"2024/01/15  12:00"_s, u"Ano"_s, u"Datum"_s, u"Oběd"_s));

    // While the program is busy the change stays in the list.
    env.host.setBusy(true);
    env.dialogs.expectMessage(MsgButton::Yes);
    ShowAlarmNotice(env.host, env.item(6), 10);
    const RecordedQuestion &question = env.dialogs.asked().last();
    QCOMPARE(question.title, Warning);
    QCOMPARE(question.icon, MsgIcon::Information);
    QCOMPARE(question.buttons, MsgButton::Yes | MsgButton::No);
    QCOMPARE(question.defaultButton, MsgButton::Yes);
    QCOMPARE(env.row(6).active, u"Ne"_s);
    QVERIFY(env.host.state().AlarmsModified);
    QVERIFY(!env.pending(6));
    // The log must still be empty here; the later check of its first entry relies on that.
    QVERIFY(env.phone->receivedCommands().isEmpty());

    env.host.setBusy(false);
    // The first Yes left the row at "Ne", so the alarm is put back, which also makes its notice
    // pending again.
    env.put(6, alarmRow(1, u"2024/01/15  12:00"_s, u"Ano"_s, u"Datum"_s, u"Oběd"_s));
    env.dialogs.expectMessage(MsgButton::Yes);
    ShowAlarmNotice(env.host, env.item(6), 10);
    // The 6 in the command is the slot number, counted from 1 like the argument of put().
    QCOMPARE(env.phone->receivedCommands().first(), u"AT^SBNW=\"vcs\",6,1,1"_s);
    // No is no change.
    env.put(6, alarmRow(1, u"2024/01/15  12:00"_s, u"Ano"_s, u"Datum"_s, u"Oběd"_s));
    env.dialogs.expectMessage(MsgButton::No);
    ShowAlarmNotice(env.host, env.item(6), 10);
    QCOMPARE(env.row(6).active, u"Ano"_s);
    // The notice is used up by any answer: after No the alarm stays on, but its pending mark is
    // gone.
    QVERIFY(!env.pending(6));
}

TELKAVO_TEST_MAIN(TestAlarmDueCheck)
#include "tst_alarmduecheck.moc"
