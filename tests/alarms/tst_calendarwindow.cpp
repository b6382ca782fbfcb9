// The calendar window: the day list of the chosen day, the keys over the calendar, the
// delete question and what it frees, and the switches and edges it keeps.

#include "AlarmTestSupport.h"
#include "alarms/AlarmSlots.h"
#include "alarms/CalendarWindow.h"
#include "alarms/MonthCalendar.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FakeClock.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// Drives a CalendarWindow over a fake host whose alarm slots, clock and message box answers are
// set beforehand. The slots are filled before the window is built, then keys or direct calls
// change the shown day or the slots. Results are read back from the day list, the slot list, the
// calendar's month data, the commands sent to the phone and the saved settings. Configuration is
// global, so CalendarFixture resets it at both ends.
AlarmRow used(const QString &position, const QString &dateTime, const QString &note,
              const QString &repetition = u"Datum"_s)
{
    AlarmRow row;
    row.position = position;
    row.typeIcon = 1;
    row.dateTime = dateTime;
    row.active = u"Ano"_s;
    row.repetition = repetition;
    row.note = note;
    row.type = u"1"_s;
    return row;
}

// Joins the four columns of each row with single spaces. An empty column leaves its space behind,
// so a one-time alarm shows two spaces before "Ano", and one without a note as well shows three.
QStringList dayListRows(const CalendarWindow &window)
{
    QStringList rows;
    for (int i = 0; i < window.dayList()->rowCount(); ++i) {
        const QTreeWidgetItem *row = window.dayList()->row(i);
        rows << row->text(0) + u' ' + row->text(1) + u' ' + row->text(2) + u' ' + row->text(3);
    }
    return rows;
}

// Members are built in this order and destroyed in reverse, so settings, dialogs and clock are in
// place before the host and outlive it.
struct CalendarFixture
{
    FreshSettings settings;
    ScriptedDialogs dialogs;
    // This is "today" for the window: the Home key goes to this day, and daily alarms are listed
    // from it.
    FakeClock clock{0, QDateTime(QDate(2024, 1, 10), QTime(6, 0))};
    FakeHost host;

    CalendarFixture()
    {
        Configuration = SettingsRecord{};
        // The slots must be made before the rows below are written, as row(0) to row(3) are taken
        // from them.
        MakeAlarmSlots(host.list(ListKind::Alarms));
        ReportList *alarms = host.list(ListKind::Alarms);
        // The three alarms of 31 January are stored out of time order, so a day list that merely
        // followed the slots would fail.
        writeRow(alarms->row(0), used(u"   1"_s, u"2024/01/31  18:00"_s, u"Vecer"_s));
        writeRow(alarms->row(1), used(u"   2"_s, u"2024/01/31  07:30"_s, u"Rano"_s));
        writeRow(alarms->row(2), used(u"   3"_s, u"2024/01/31  12:15"_s, u"Obed"_s));
        // A daily alarm turns up on other days than its own date, so it is in the list of most
        // days tested here.
        writeRow(alarms->row(3), used(u"   4"_s, u"2024/01/12  06:45"_s, u"Beh"_s, u"Denně"_s));
    }
    ~CalendarFixture() { Configuration = SettingsRecord{}; }
};

} // namespace

class TestCalendarWindow : public QObject
{
    Q_OBJECT

private slots:
    void dayListHoldsTheDaysAlarmsByTime();
    void keysMoveTheShownDay();
    void newAlarmOnTheShownDay();
    void deleteAsksAndFreesTheSlot();
    void deleteInThePhoneToo();
    void closingKeepsEdgesAndSwitch();
};

void TestCalendarWindow::dayListHoldsTheDaysAlarmsByTime()
{
    CalendarFixture f;
    CalendarWindow window(f.host, QDate(2024, 1, 31));
    // The parent is disabled as soon as the window is built, before it is shown, and enabled again
    // by closing.
    QVERIFY(!f.host.dialogParent()->isEnabled());
    QCOMPARE(window.objectName(), u"Form14"_s);
    QCOMPARE(window.shownDay(), QDate(2024, 1, 31));
    QCOMPARE(window.findChild<QLabel *>(u"Label1"_s)->text(), u"31.leden 2024"_s);
    // The daily alarm from slot 4 leads because rows are ordered by time of day; its date of 12
    // January plays no part in the order.
    QCOMPARE(dayListRows(window), (QStringList{u"06:45 Beh Denně Ano"_s, u"07:30 Rano  Ano"_s,
                                               u"12:15 Obed  Ano"_s, u"18:00 Vecer  Ano"_s}));
    window.show();
    QCOMPARE(f.host.state().ActiveWindowId, ActiveWindow::Calendar);
    window.close();
    QVERIFY(f.host.dialogParent()->isEnabled());
}

void TestCalendarWindow::keysMoveTheShownDay()
{
    CalendarFixture f;
    CalendarWindow window(f.host, QDate(2024, 1, 31));
    window.show();
    // February 2024 has no 31st, so a month forward from 31 January lands on its last day, the
    // 29th.
    QTest::keyClick(window.calendar(), Qt::Key_PageDown);
    QCOMPARE(window.shownDay(), QDate(2024, 2, 29));
    QCOMPARE(window.calendar()->shownMonth(), 2);
    QCOMPARE(dayListRows(window), QStringList{u"06:45 Beh Denně Ano"_s});
    QTest::keyClick(window.calendar(), Qt::Key_Home);
    QCOMPARE(window.shownDay(), QDate(2024, 1, 10));
    // A daily alarm is listed from today on.
    QCOMPARE(dayListRows(window), QStringList{u"06:45 Beh Denně Ano"_s});
    // One day left of today is 9 January, which lies before the first day a daily alarm is listed.
    QTest::keyClick(window.calendar(), Qt::Key_Left);
    QVERIFY(dayListRows(window).isEmpty());
    window.close();
}

void TestCalendarWindow::newAlarmOnTheShownDay()
{
    CalendarFixture f;
    CalendarWindow window(f.host, QDate(2024, 1, 20));
    window.show();
    // Collected in the timer's handler and compared later, because a failing QCOMPARE in the
    // lambda would leave the lambda and not the test.
    QStringList seen;
    // The editor opens modal: its date is the shown day; 21:05 is set and stored.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Until the editor is the active modal window the handler does nothing and waits for the
        // next tick.
        if (!editor || editor->objectName() != u"Form15"_s)
            return;
        // Stopped before the editor is touched, so that no further tick can answer it a second
        // time.
        answer.stop();
        // Boxes 0 to 2 hold day, month and year, 3 the hour and 4 the minute.
        const auto list = [&](int k) { return editor->findChild<QComboBox *>(u"Combo3(%1)"_s.arg(k)); };
        seen << editor->windowTitle()
             << list(0)->currentText() + u'.' + list(1)->currentText() + u'.' + list(2)->currentText();
        list(3)->setCurrentIndex(list(3)->findText(u"21"_s));
        list(4)->setCurrentIndex(list(4)->findText(u"05"_s));
        editor->findChild<QPushButton *>(u"Command1"_s)->click();
    });
    answer.start();
    QTest::keyClick(window.calendar(), Qt::Key_Return);
    QCOMPARE(seen, (QStringList{u"Nová položka alarmu"_s, u"20.01.2024"_s}));
    QCOMPARE(dayListRows(window), (QStringList{u"06:45 Beh Denně Ano"_s, u"21:05   Ano"_s}));
    // Slots 1 to 4 are taken by the fixture, so the new alarm goes to the first free one, row 4
    // counted from zero.
    QCOMPARE(cellText(f.host.list(ListKind::Alarms)->row(4), AlarmColumn::DateTime), u"2024/01/20  21:05"_s);
    // Framed at once, without a rebuild of the month.
    QCOMPARE(window.calendar()->monthData().at(19).rectColor, Configuration.AlmActiveColor);

    // A Sagem phone has no alarm slots to fill.
    Configuration.PhoneType = PhoneFamily::Sagem;
    // The answering timer is stopped by now; an editor opened here would hold this call and the
    // test would not go on.
    window.newAlarm();
    QVERIFY(!QApplication::activeModalWidget());
    window.close();
}

void TestCalendarWindow::deleteAsksAndFreesTheSlot()
{
    CalendarFixture f;
    CalendarWindow window(f.host, QDate(2024, 1, 31));
    window.show();
    ReportList *alarms = f.host.list(ListKind::Alarms);
    // Row 3 of the day list is slot row 0. Deleting by the list's own index would clear the daily
    // alarm in slot 4 instead.
    window.dayList()->setCurrentItem(window.dayList()->row(3)); // 18:00, slot 1

    f.dialogs.expectMessage(MsgButton::No, u"Opravdu v programu vymazat vybraný alarm ?"_s);
    window.deleteAlarm();
    QCOMPARE(f.dialogs.last().title, u"Pozor - mazání alarmů"_s);
    QCOMPARE(f.dialogs.last().defaultButton, MsgButton::No);
    // The answer No must leave the slot as it was and the list unmarked, so nothing is counted as
    // a change.
    QCOMPARE(alarmRowOf(alarms->row(0)).typeIcon, 1);
    QVERIFY(!*f.host.modifiedFlag(ListKind::Alarms));

    f.dialogs.expectMessage(MsgButton::Yes);
    window.deleteAlarm();
    // Freeing empties the slot's contents but keeps its position text, so the slot stays in the
    // list under its number.
    const AlarmRow freed = alarmRowOf(alarms->row(0));
    QCOMPARE(freed.typeIcon, 0);
    QCOMPARE(freed.position, u"   1"_s);
    QCOMPARE(freed.dateTime, QString());
    QCOMPARE(freed.note, QString());
    QVERIFY(*f.host.modifiedFlag(ListKind::Alarms));
    QCOMPARE(dayListRows(window).size(), 3);

    // The last alarm of a day gone: its frame goes with it.
    QCOMPARE(window.calendar()->monthData().at(11).rectColor, Configuration.AlmActiveColor);
    // This slot is emptied behind the window's back, so showDate() is needed afterwards to make
    // the calendar take up the change.
    AlarmRow empty;
    empty.position = u"   4"_s;
    writeRow(alarms->row(3), empty);
    window.showDate(QDate(2024, 1, 12));
    // The literal does not fit a positive qint32, so it is written unsigned and converted to the
    // negative value with the same bits.
    QCOMPARE(window.calendar()->monthData().at(11).rectColor, qint32(0x80000005U));
    window.close();
}

void TestCalendarWindow::deleteInThePhoneToo()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    FakeClock clock(0, QDateTime(QDate(2024, 1, 10), QTime(6, 0)));
    // With this switch on, the question also offers the phone, which is why it has three buttons
    // and not just Yes and No.
    Configuration.OnlineAlarm = true;
    env.put(5, alarmRow(1, u"2024/01/31  18:00"_s, u"Ano"_s, u"Datum"_s, u"Vecer"_s));
    // Takes away the commands of the start-up, so the later calls return just what the deletions
    // sent.
    env.phone->newCommands();
    CalendarWindow window(env.host, QDate(2024, 1, 31));
    window.show();
    // No: in the program only.
    env.dialogs.expectMessage(MsgButton::No, u"také v telefonu"_s);
    // No row is chosen beforehand; the day's single alarm is the one that goes.
    window.deleteAlarm();
    QCOMPARE(env.dialogs.last().buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
    QCOMPARE(env.row(5).typeIcon, 0);
    QVERIFY(env.phone->newCommands().isEmpty());

    env.put(5, alarmRow(1, u"2024/01/31  18:00"_s, u"Ano"_s, u"Datum"_s, u"Vecer"_s));
    // put() writes to the slot without telling the window, so the day list has to be filled again
    // before the alarm can be deleted.
    window.fillDayAlarmList(QDate(2024, 1, 31));
    env.dialogs.expectMessage(MsgButton::Yes);
    window.deleteAlarm();
    QCOMPARE(env.row(5).typeIcon, 0);
    // The 5 in the command is the slot filled above, so the phone loses the same alarm as the
    // program.
    QCOMPARE(env.phone->newCommands(), (QStringList{u"AT"_s, u"AT^SBNW=\"vcs\",5,0"_s}));
    window.close();
}

void TestCalendarWindow::closingKeepsEdgesAndSwitch()
{
    CalendarFixture f;
    // Edges are stored at 15 units to the pixel: 1500 and 3000 put the window at 100 and 200.
    platform::SaveSetting(u"Window"_s, u"CalLeft"_s, u"1500"_s);
    platform::SaveSetting(u"Window"_s, u"CalTop"_s, u"3000"_s);
    {
        // An empty date is accepted. The block ends the window's life before the next one is built
        // from the changed settings.
        CalendarWindow window(f.host, QDate());
        QCOMPARE(window.pos(), QPoint(100, 200));
        QVERIFY(window.findChild<QCheckBox *>(u"Check1"_s)->isChecked());
        // The hourglass from the loading until the window shows.
        QVERIFY(QApplication::overrideCursor());
        window.show();
        QVERIFY(!QApplication::overrideCursor());
        window.close();
    }
    QCOMPARE(platform::GetSetting(u"General"_s, u"ShowAlarmInCalendar"_s), u"1"_s);
    // An unmoved window must write back exactly what it read, 100 times 15 being 1500 again;
    // otherwise it would drift a little at each opening.
    QCOMPARE(platform::GetSetting(u"Window"_s, u"CalLeft"_s), u"1500"_s);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"CalTop"_s), u"3000"_s);

    // Edges that lie off every screen (a screen unplugged since) bring the window back.
    platform::SaveSetting(u"Window"_s, u"CalLeft"_s, u"900000"_s);
    platform::SaveSetting(u"Window"_s, u"CalTop"_s, u"-90000"_s);
    {
        CalendarWindow window(f.host, QDate());
        // Checked without showing the window, so the position is already corrected on
        // construction, and for the whole window, not just its corner.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            QRect(window.pos(), window.size())));
    }

    // A Sagem phone shows the calendar alone, and keeps the day list off for later.
    Configuration.PhoneType = PhoneFamily::Sagem;
    {
        CalendarWindow window(f.host, QDate());
        auto *box = window.findChild<QCheckBox *>(u"Check1"_s);
        QVERIFY(!box->isChecked());
        QVERIFY(!box->isEnabled());
        // The window is not shown yet, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the list would appear along with it.
        QVERIFY(!window.dayList()->isVisibleTo(&window));
        window.show();
        window.close();
    }
    // The first window saved "1"; closing this one replaces it with the unchecked state forced by
    // the phone type.
    QCOMPARE(platform::GetSetting(u"General"_s, u"ShowAlarmInCalendar"_s), u"0"_s);
}

TELKAVO_TEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
