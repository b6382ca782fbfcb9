// The month calendar: where the days lie, what a click selects, which day a calendar key
// leads to, and how days are coloured and framed.

#include "alarms/AlarmCalendarMarks.h"
#include "alarms/AlarmSlots.h"
#include "alarms/MonthCalendar.h"
#include "lists/ListRowItems.h"
#include "settings/SettingsRecord.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 Highlight = qint32(0x8000000DU);

// The centre of a cell, in pixels of the surface.
QPoint cellCentre(int index)
{
    const QRect cell = MonthCalendar::cellRect(index);
    return QPoint(cell.center().x() / MonthCalendar::TwipsPerPixel,
                  cell.center().y() / MonthCalendar::TwipsPerPixel);
}

void show(MonthCalendar &calendar, int year, int month)
{
    calendar.setShownYear(year);
    calendar.setShownMonth(month);
    calendar.refreshCalendar();
}

AlarmRow alarm(const QString &dateTime, const QString &active, const QString &repetition = u"Datum"_s)
{
    AlarmRow row;
    row.typeIcon = 1;
    row.dateTime = dateTime;
    row.active = active;
    row.repetition = repetition;
    row.type = u"1"_s;
    return row;
}

} // namespace

class TestMonthCalendar : public QObject
{
    Q_OBJECT

private slots:
    void init() { Configuration = SettingsRecord{}; }
    void cleanup() { Configuration = SettingsRecord{}; }

    void daysLieInTheirCells_data();
    void daysLieInTheirCells();
    void pointsFindTheirCells_data();
    void pointsFindTheirCells();
    void clickOnADaySelectsItAlone();
    void clickBesideTheDaysChangesNothing_data();
    void clickBesideTheDaysChangesNothing();
    void calendarKeys_data();
    void calendarKeys();
    void colourOfSelectedWeekendAndToday();
    void framesFollowTheAlarms();
    void changingTheMonthClearsTheSelection();
};

void TestMonthCalendar::daysLieInTheirCells_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("cell");
    QTest::newRow("1 Feb 2010, a Monday") << QDate(2010, 2, 1) << 0;
    QTest::newRow("28 Feb 2010 ends row 4") << QDate(2010, 2, 28) << 27;
    QTest::newRow("1 Aug 2004, a Sunday") << QDate(2004, 8, 1) << 6;
    QTest::newRow("31 Aug 2004, sixth row Tuesday") << QDate(2004, 8, 31) << 36;
}

void TestMonthCalendar::daysLieInTheirCells()
{
    QFETCH(QDate, day);
    QFETCH(int, cell);
    FakeClock clock(0, QDateTime(QDate(2004, 1, 1), QTime(9, 0)));
    MonthCalendar calendar;
    calendar.resize(calendar.sizeHint());
    show(calendar, day.year(), day.month());
    QCOMPARE(calendar.cellOfDay(day), cell);

    // A click on that cell picks that day.
    QSignalSpy clicked(&calendar, &MonthCalendar::dateClicked);
    QTest::mousePress(&calendar, Qt::LeftButton, {}, cellCentre(cell));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(1).toDate(), day);
    QCOMPARE(clicked.at(0).at(2).toInt(), cell + 1);
    QCOMPARE(calendar.selectedDay(), std::optional<QDate>(day));
}

void TestMonthCalendar::pointsFindTheirCells_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cell");
    const int left = MonthCalendar::GridLeft;
    const int top = MonthCalendar::GridTop;
    QTest::newRow("first cell's corner") << left << top << 0;
    QTest::newRow("gap right of cell 0 belongs to it") << left + 300 + 30 << top + 10 << 0;
    QTest::newRow("gap below cell 0 belongs to it") << left + 10 << top + 225 + 30 << 0;
    QTest::newRow("next cell") << left + 360 << top << 1;
    QTest::newRow("last cell") << left + 6 * 360 + 10 << top + 5 * 285 + 10 << 41;
    QTest::newRow("left of the grid") << left - 1 << top << -1;
    QTest::newRow("the header row") << left << top - 1 << -1;
    QTest::newRow("below the sixth row") << left << top + 6 * 285 << -1;
    QTest::newRow("right of the seventh column") << left + 7 * 360 << top << -1;
}

void TestMonthCalendar::pointsFindTheirCells()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, cell);
    QCOMPARE(MonthCalendar::findDayCell(x, y), cell);
}

void TestMonthCalendar::clickOnADaySelectsItAlone()
{
    FakeClock clock(0, QDateTime(QDate(2004, 8, 10), QTime(9, 0)));
    MonthCalendar calendar;
    calendar.setMultiSelect(false);
    calendar.resize(calendar.sizeHint());
    show(calendar, 2004, 8);
    calendar.selectDay(QDate(2004, 8, 3));
    // A click in the gap right of the 10th's cell.
    const QRect cell = MonthCalendar::cellRect(calendar.cellOfDay(QDate(2004, 8, 10)));
    const QPoint gap((cell.right() + 30) / MonthCalendar::TwipsPerPixel,
                     cell.center().y() / MonthCalendar::TwipsPerPixel);
    QTest::mousePress(&calendar, Qt::LeftButton, Qt::ControlModifier, gap);
    QCOMPARE(calendar.selectedDays().size(), 1);
    QCOMPARE(calendar.selectedDay(), std::optional<QDate>(QDate(2004, 8, 10)));
    QVERIFY(calendar.monthData().at(9).selected);
    QVERIFY(!calendar.monthData().at(2).selected);
    QCOMPARE(calendar.monthData().at(9).backColor, Highlight);
}

void TestMonthCalendar::clickBesideTheDaysChangesNothing_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("button");
    // August 2004: cells 0..5 and 37..41 are empty.
    QTest::newRow("empty cell before day 1") << cellCentre(2) << int(Qt::LeftButton);
    QTest::newRow("empty cell after day 31") << cellCentre(40) << int(Qt::LeftButton);
    QTest::newRow("title band") << QPoint(60, 5) << int(Qt::LeftButton);
    QTest::newRow("weekday header") << QPoint(cellCentre(8).x(), 27) << int(Qt::LeftButton);
    QTest::newRow("right button on a day") << cellCentre(20) << int(Qt::RightButton);
}

void TestMonthCalendar::clickBesideTheDaysChangesNothing()
{
    QFETCH(QPoint, point);
    QFETCH(int, button);
    FakeClock clock(0, QDateTime(QDate(2004, 8, 10), QTime(9, 0)));
    MonthCalendar calendar;
    calendar.resize(calendar.sizeHint());
    show(calendar, 2004, 8);
    calendar.selectDay(QDate(2004, 8, 5));
    const int draws = calendar.drawCount();
    QSignalSpy clicked(&calendar, &MonthCalendar::dateClicked);
    QTest::mousePress(&calendar, Qt::MouseButton(button), {}, point);
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(calendar.drawCount(), draws);
    QCOMPARE(calendar.selectedDay(), std::optional<QDate>(QDate(2004, 8, 5)));
}

void TestMonthCalendar::calendarKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("selected"); // invalid: no day selected
    QTest::addColumn<QDate>("expected"); // invalid: the key leads nowhere
    const QDate today(2024, 6, 12);
    QTest::newRow("PgDn on 31 Jan, leap year")
        << int(Qt::Key_PageDown) << QDate(2024, 1, 31) << QDate(2024, 2, 29);
    QTest::newRow("PgDn on 31 Jan") << int(Qt::Key_PageDown) << QDate(2023, 1, 31) << QDate(2023, 2, 28);
    QTest::newRow("PgUp on 31 Mar") << int(Qt::Key_PageUp) << QDate(2023, 3, 31) << QDate(2023, 2, 28);
    QTest::newRow("Down a week") << int(Qt::Key_Down) << QDate(2023, 3, 28) << QDate(2023, 4, 4);
    QTest::newRow("Up a week") << int(Qt::Key_Up) << QDate(2023, 3, 3) << QDate(2023, 2, 24);
    QTest::newRow("Left") << int(Qt::Key_Left) << QDate(2023, 3, 1) << QDate(2023, 2, 28);
    QTest::newRow("other key keeps the day") << int(Qt::Key_A) << QDate(2023, 3, 1) << QDate(2023, 3, 1);
    QTest::newRow("Home without a selection") << int(Qt::Key_Home) << QDate() << today;
    QTest::newRow("Right without a selection") << int(Qt::Key_Right) << QDate() << QDate();
    QTest::newRow("Right on 31 Dec 2030") << int(Qt::Key_Right) << QDate(2030, 12, 31) << QDate();
    QTest::newRow("Left on 1 Jan 1991") << int(Qt::Key_Left) << QDate(1991, 1, 1) << QDate();
    QTest::newRow("any key on a day of 1990") << int(Qt::Key_Right) << QDate(1990, 5, 5) << QDate();
    QTest::newRow("Home on a day of 1990") << int(Qt::Key_Home) << QDate(1990, 5, 5) << today;
}

void TestMonthCalendar::calendarKeys()
{
    QFETCH(int, key);
    QFETCH(QDate, selected);
    QFETCH(QDate, expected);
    const std::optional<QDate> from = selected.isValid() ? std::optional<QDate>(selected) : std::nullopt;
    const std::optional<QDate> to = CalendarKeyTarget(key, from, QDate(2024, 6, 12));
    QCOMPARE(to.has_value(), expected.isValid());
    if (to)
        QCOMPARE(*to, expected);
}

void TestMonthCalendar::colourOfSelectedWeekendAndToday()
{
    // Saturday 14 Aug 2004 is today.
    FakeClock clock(0, QDateTime(QDate(2004, 8, 14), QTime(9, 0)));
    MonthCalendar calendar;
    calendar.resize(calendar.sizeHint());
    show(calendar, 2004, 8);
    const CalendarDay sunday = calendar.monthData().at(14);
    QCOMPARE(sunday.backColor, Configuration.AlmWeekColor);
    const CalendarDay today = calendar.monthData().at(13);
    QCOMPARE(today.foreColor, Configuration.AlmNowColor);
    QVERIFY(today.bold);

    calendar.selectDay(QDate(2004, 8, 14));
    calendar.selectDay(QDate(2004, 8, 21));
    calendar.refreshCalendar();
    // Selected: the highlight stays; today keeps its own colour and bold.
    QCOMPARE(calendar.monthData().at(20).backColor, Highlight);
    QCOMPARE(calendar.monthData().at(13).backColor, Highlight);
    QCOMPARE(calendar.monthData().at(13).foreColor, Configuration.AlmNowColor);
    QVERIFY(calendar.monthData().at(13).bold);

    Configuration.AlmNow = false;
    Configuration.AlmWeek = false;
    calendar.refreshMonthData();
    calendar.refreshCalendar();
    QCOMPARE(calendar.monthData().at(13).foreColor, 0);
    QVERIFY(!calendar.monthData().at(13).bold);
    QCOMPARE(calendar.monthData().at(14).backColor, qint32(0x80000005U));
}

void TestMonthCalendar::framesFollowTheAlarms()
{
    FakeClock clock(0, QDateTime(QDate(2004, 8, 1), QTime(9, 0)));
    Configuration.AlmActiveColor = 0x0000FF;
    Configuration.AlmNoActiveColor = 0x00FF00;
    QTreeWidget alarms;
    MakeAlarmSlots(&alarms);
    writeRow(alarms.topLevelItem(0), alarm(u"2004/08/10  08:00"_s, u"Ne"_s));
    writeRow(alarms.topLevelItem(1), alarm(u"2004/08/10  09:00"_s, u"Ano"_s));
    writeRow(alarms.topLevelItem(2), alarm(u"2004/08/11  09:00"_s, u"Ne"_s));
    // A weekly alarm on Mondays from 2 Aug.
    writeRow(alarms.topLevelItem(5), alarm(u"2004/08/02  07:00"_s, u"Ano"_s, u"Týdně"_s));

    MonthCalendar calendar;
    calendar.resize(calendar.sizeHint());
    calendar.setAlarmMarker([&](const QDate &d, qint32 &c) { return DayHasAlarm(&alarms, d, c); });
    show(calendar, 2004, 8);
    const qint32 none = qint32(0x80000005U);
    QCOMPARE(calendar.monthData().at(9).rectColor, 0x0000FF);  // active and inactive
    QCOMPARE(calendar.monthData().at(10).rectColor, 0x00FF00); // inactive only
    QCOMPARE(calendar.monthData().at(11).rectColor, none);
    QCOMPARE(calendar.monthData().at(15).rectColor, 0x0000FF); // Monday 16 Aug
    QCOMPARE(calendar.monthData().at(16).rectColor, none);
}

void TestMonthCalendar::changingTheMonthClearsTheSelection()
{
    MonthCalendar calendar;
    show(calendar, 2004, 8);
    calendar.selectDay(QDate(2004, 8, 3));
    calendar.selectDay(QDate(2004, 9, 3)); // another month: nothing
    QCOMPARE(calendar.selectedDays().size(), 1);
    calendar.setShownMonth(9);
    QCOMPARE(calendar.selectedDays().size(), 0);
    QCOMPARE(calendar.monthData().size(), 30);
    QVERIFY(!calendar.selectedDay());
}

TELKAVO_TEST_MAIN(TestMonthCalendar)
#include "tst_monthcalendar.moc"
