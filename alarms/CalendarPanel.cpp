/*
 * Builds the month and year choosers, a button and a single-day month calendar, and keeps choosers
 * and calendar on the same month. A pick by the user goes through the chooser handlers, which set
 * the calendar and redraw it. showDay moves the choosers from code, with m_holding set so that
 * only its own final redraw happens. What the button does is left to the panel's owner.
 */
#include "alarms/CalendarPanel.h"

#include "alarms/AlarmCalendarMarks.h"
#include "alarms/MonthCalendar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CalendarPanel::CalendarPanel(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *choosers = new QHBoxLayout;
    m_monthChooser = new QComboBox(this);
    m_monthChooser->setObjectName(u"cboMonth"_s);
    // Both choosers are filled before their handlers are connected: the first item added already
    // changes the current index, and m_calendar does not exist yet.
    for (int month = 1; month <= 12; ++month)
        m_monthChooser->addItem(CalendarMonthName(month));
    m_yearChooser = new QComboBox(this);
    m_yearChooser->setObjectName(u"cboYear"_s);
    // The index is the year less 1990, which the handler below and showDay both count on.
    for (int year = 1990; year <= 2030; ++year)
        m_yearChooser->addItem(QString::number(year));
    m_todayButton = new QPushButton(u"Dn&es"_s, this);
    m_todayButton->setObjectName(u"Command4"_s);
    choosers->addWidget(m_monthChooser);
    choosers->addWidget(m_yearChooser);
    choosers->addWidget(m_todayButton);
    column->addLayout(choosers);
    m_calendar = new MonthCalendar(this);
    m_calendar->setMultiSelect(false);
    m_calendar->setFixedSize(m_calendar->sizeHint());
    column->addWidget(m_calendar);

    // A month or year the user picks is shown with no day selected.
    connect(m_monthChooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_calendar->setShownMonth(index + 1);
        if (!m_holding)
            m_calendar->refreshCalendar();
    });
    connect(m_yearChooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_calendar->setShownYear(1990 + index);
        if (!m_holding)
            m_calendar->refreshCalendar();
    });
}

void CalendarPanel::showDay(const QDate &day)
{
    // An invalid QDate has the year 0 and is turned away here too.
    if (day.year() < 1990 || day.year() > 2030)
        return;
    // Without this, going from 2002/03 to 2005/07 would first draw 2005/03.
    m_holding = true;
    m_yearChooser->setCurrentIndex(day.year() - 1990);
    m_monthChooser->setCurrentIndex(day.month() - 1);
    // The choosers' handlers run only on a change; the calendar follows them in any case.
    m_calendar->setShownYear(day.year());
    m_calendar->setShownMonth(day.month());
    m_calendar->refreshMonthData();
    m_calendar->selectDay(day);
    m_calendar->refreshCalendar();
    m_holding = false;
}

void CalendarPanel::markAlarmsOf(const QTreeWidget *alarmList)
{
    // The lambda holds the pointer, not a copy, so the list must live as long as the marker is
    // used; a null list marks no day.
    m_calendar->setAlarmMarker([alarmList](const QDate &day, qint32 &colour) {
        return alarmList && DayHasAlarm(alarmList, day, colour);
    });
}

bool CalendarPanel::isCalendarKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}
