// The menu "Alarmy" on a fake main window: the enabling rules, the activation toggle, the
// dial and the Delete branch with its questions and the phone.

#include "AlarmTestSupport.h"

#include "alarms/AlarmListCommands.h"
#include "alarms/InstallAlarms.h"
#include "host/CommandIds.h"
#include "host/MenuOpening.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QAction>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// The note is a plain number, so the dial item has something to dial. The alarm repeats daily, so
// its past date does not keep it from being switched on again.
const AlarmRow Call = alarmRow(3, u"2024/01/15  12:00"_s, u"Ano"_s, u"Denně"_s, u"603123456"_s);

bool enabled(FakeHost &host, MenuItem item)
{
    return host.menuItem(item)->isEnabled();
}

// Sets both the current item and the selection, which Qt keeps as separate states. Clearing first
// leaves this slot as the single selected row, whatever an earlier call selected.
void select(AlarmEnvironment &env, int slot)
{
    env.alarms()->clearSelection();
    env.alarms()->setCurrentItem(env.item(slot));
    env.item(slot)->setSelected(true);
}

} // namespace

// Each test builds its own AlarmEnvironment, hooks the alarm code onto the fake host with
// InstallAlarms, puts rows into the slots and then acts through menu items or host hooks. Results
// are read back from the row, the modified flag and the log of the simulated phone.
class TestAlarmListCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void menuFollowsTheSelectedRow();
    void activationNeedsALaterMinute_data();
    void activationNeedsALaterMinute();
    void toggleArmsAndWritesOnline();
    void dialUsesTheRealNumber();
    void deleteQuestions_data();
    void deleteQuestions();
};

void TestAlarmListCommands::init()
{
    // Qt Test calls init() before every test function and every data row. Configuration is global,
    // so without this reset the OnlineAlarm set by one test would leak into the next.
    Configuration = SettingsRecord();
}

void TestAlarmListCommands::menuFollowsTheSelectedRow()
{
    AlarmEnvironment env;
    InstallAlarms(env.host);
    // Empty handlers are enough for these two commands, because the test checks the enabled state
    // of their items and never runs them.
    env.host.registerCommand(Command::NewAlarm, [] {});
    env.host.registerCommand(Command::EditAlarm, [] {});
    select(env, 2); // empty
    // The states are checked after the menu has been opened, so each later change of the list or
    // of the busy flag is followed by another opening.
    OpenTopMenu(env.host, TopMenu::Alarms);
    QVERIFY(!enabled(env.host, MenuItem::AlarmEdit));
    QVERIFY(enabled(env.host, MenuItem::AlarmNew));
    QVERIFY(!enabled(env.host, MenuItem::AlarmActivate));
    QCOMPARE(env.host.menuItem(MenuItem::AlarmActivate)->text(), u"Aktivovat"_s);
    QVERIFY(!enabled(env.host, MenuItem::AlarmPrintSelected)); // no used row
    // Rereading makes sense for an empty row too, since the phone may hold an alarm there;
    // printing needs a used one.
    QVERIFY(enabled(env.host, MenuItem::AlarmRereadSelected));
    QVERIFY(!enabled(env.host, MenuItem::AlarmDialOnPhone));

    env.put(5, Call);
    select(env, 5);
    OpenTopMenu(env.host, TopMenu::Alarms);
    QVERIFY(enabled(env.host, MenuItem::AlarmEdit));
    QVERIFY(enabled(env.host, MenuItem::AlarmDialOnPhone));
    // The caption names what a click will do, not the present state: "Ano" in the row gives
    // "Deaktivovat", the empty row above gave "Aktivovat".
    QCOMPARE(env.host.menuItem(MenuItem::AlarmActivate)->text(), u"Deaktivovat"_s);
    QVERIFY(enabled(env.host, MenuItem::AlarmActivate));

    // A note that names no number: no dial, no SMS.
    env.put(5, alarmRow(3, u"2024/01/15  12:00"_s, u"Ano"_s, u"Denně"_s, u"Jana"_s));
    OpenTopMenu(env.host, TopMenu::Alarms);
    QVERIFY(!enabled(env.host, MenuItem::AlarmDialOnPhone));

    // Busy: nothing but the toggle's caption.
    env.host.setBusy(true);
    OpenTopMenu(env.host, TopMenu::Alarms);
    // Edit and the toggle were enabled for a used row while the host was idle, so here it is the
    // busy flag that turns them off.
    for (const MenuItem item : {MenuItem::AlarmEdit, MenuItem::AlarmActivate, MenuItem::AlarmRereadSelected,
                                MenuItem::AlarmWriteSelected})
        QVERIFY2(!enabled(env.host, item), qPrintable(objectNameOf(item).toString()));

    // Every slot used: "Nový ..." has no slot.
    env.host.setBusy(false);
    // The host is idle again, so the full list is what must disable the item.
    for (int slot = 1; slot <= 30; ++slot)
        env.put(slot, Call);
    OpenTopMenu(env.host, TopMenu::Alarms);
    QVERIFY(!enabled(env.host, MenuItem::AlarmNew));
}

// The time matters in one case: switching on a one-time alarm. With the clock at 12:00:40, an
// alarm for 12:00 is refused and one for 12:01 is accepted, though it is just 20 seconds away.
void TestAlarmListCommands::activationNeedsALaterMinute_data()
{
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("repetition");
    QTest::addColumn<bool>("enabled");
    // Now is 12:00:40.
    QTest::newRow("inactive one-time in this minute")
        << u"2024/01/15  12:00"_s << u"Ne"_s << u"Datum"_s << false;
    QTest::newRow("inactive one-time next minute") << u"2024/01/15  12:01"_s << u"Ne"_s << u"Datum"_s << true;
    // Switching off is allowed whatever the date, otherwise a passed alarm would stay on.
    QTest::newRow("active one-time in the past") << u"2024/01/14  12:00"_s << u"Ano"_s << u"Datum"_s << true;
    QTest::newRow("inactive repeating in the past")
        << u"2024/01/14  12:00"_s << u"Ne"_s << u"Týdně"_s << true;
}

void TestAlarmListCommands::activationNeedsALaterMinute()
{
    QFETCH(QString, dateTime);
    QFETCH(QString, active);
    QFETCH(QString, repetition);
    // Fixes the time the menu rule sees. The object must outlive the opening of the menu below.
    const FakeClock clock(0, QDateTime(QDate(2024, 1, 15), QTime(12, 0, 40)));
    AlarmEnvironment env;
    InstallAlarms(env.host);
    env.put(1, alarmRow(1, dateTime, active, repetition, u"x"_s));
    select(env, 1);
    OpenTopMenu(env.host, TopMenu::Alarms);
    QTEST(enabled(env.host, MenuItem::AlarmActivate), "enabled");
}

void TestAlarmListCommands::toggleArmsAndWritesOnline()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    InstallAlarms(env.host);
    env.put(3, Call);
    select(env, 3);
    QVERIFY(env.host.runMenuItem(MenuItem::AlarmActivate));
    QCOMPARE(env.row(3).active, u"Ne"_s);
    // Switching off also drops the pending notice, so the program will not announce an alarm that
    // is off.
    QVERIFY(!env.pending(3));
    QVERIFY(env.host.state().AlarmsModified);
    QVERIFY(env.phone->receivedCommands().isEmpty()); // OnlineAlarm off

    // Set after InstallAlarms, so the toggle has to look at the setting when it runs, not when it
    // is installed.
    Configuration.OnlineAlarm = true;
    QVERIFY(env.host.runMenuItem(MenuItem::AlarmActivate));
    QCOMPARE(env.row(3).active, u"Ano"_s);
    QVERIFY(env.pending(3));
    // At once, without a probe or a question.
    QCOMPARE(env.phone->receivedCommands().first(), u"AT^SBNW=\"vcs\",3,1,2"_s);
}

void TestAlarmListCommands::dialUsesTheRealNumber()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    InstallAlarms(env.host);
    AlarmRow shown = Call;
    // The visible note and the number behind it differ on purpose: dialling the shown text would
    // not give the expected command.
    shown.note = u"Jan (1)"_s;
    shown.realNote = u"+420603123456"_s;
    env.put(4, shown);
    select(env, 4);
    QVERIFY(env.host.runMenuItem(MenuItem::AlarmDialOnPhone));
    // The whole log is compared, so a probe or any other command before the dial would fail the
    // test.
    QCOMPARE(env.phone->receivedCommands(), QStringList{u"ATDT=+420603123456"_s});
}

// The meaning of No depends on the mode. Offline it keeps the alarms; online it empties the rows
// but leaves the phone alone, and Cancel is the answer that keeps everything.
void TestAlarmListCommands::deleteQuestions_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<QStringList>("phone");
    // A probe, then one delete for each selected slot. Slot 3 is deleted in the phone even though
    // its row is already empty.
    const QStringList deleted{u"AT"_s, u"AT^SBNW=\"vcs\",2,0"_s, u"AT^SBNW=\"vcs\",3,0"_s};
    QTest::newRow("offline yes") << false << int(MsgButton::Yes) << true << QStringList();
    QTest::newRow("offline no") << false << int(MsgButton::No) << false << QStringList();
    QTest::newRow("online yes: also in the phone") << true << int(MsgButton::Yes) << true << deleted;
    QTest::newRow("online no: program only") << true << int(MsgButton::No) << true << QStringList();
    QTest::newRow("online cancel") << true << int(MsgButton::Cancel) << false << QStringList();
}

void TestAlarmListCommands::deleteQuestions()
{
    QFETCH(bool, online);
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(2, Call)}));
    InstallAlarms(env.host);
    // The delete step below is given the current list, so the alarm list has to be the one shown.
    env.host.showList(ListKind::Alarms);
    Configuration.OnlineAlarm = online;
    env.put(2, Call);
    env.item(2)->setSelected(true);
    env.item(3)->setSelected(true); // empty already
    // The answer must be queued before the step runs, because the question is asked inside it.
    env.dialogs.expectMessage(MsgButton(answer));
    env.host.hooks().runDeleteStep(env.host.currentList());
    const RecordedQuestion &q = env.dialogs.asked().first();
    QCOMPARE(q.title, u"Pozor - mazání alarmů"_s);
    // No is the default, so a careless Enter does not choose the Yes that deletes.
    QCOMPARE(q.defaultButton, MsgButton::No);
    QCOMPARE(q.buttons,
             online ? MsgButton::Yes | MsgButton::No | MsgButton::Cancel : MsgButton::Yes | MsgButton::No);
    QCOMPARE(env.row(2).typeIcon == 0, emptied);
    // Emptying a row keeps its slot number, padded to four characters, whatever the answer was.
    QCOMPARE(env.row(2).position, u"   2"_s);
    QCOMPARE(env.host.state().AlarmsModified, emptied);
    QTEST(env.phone->receivedCommands(), "phone");
    // Checked for every answer, so a refused or cancelled deletion must not leave the host busy
    // either.
    QVERIFY(!env.host.isBusy());
}

TELKAVO_TEST_MAIN(TestAlarmListCommands)
#include "tst_alarmlistcommands.moc"
