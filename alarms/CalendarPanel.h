#pragma once
// The month and year choosers, the button "Dn&es" and the month calendar under them, as
// both the calendar window and the alarm editor show them.

#include <QDate>
#include <QWidget>

class MonthCalendar;
class QComboBox;
class QPushButton;
class QTreeWidget;

class CalendarPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarPanel(QWidget *parent = nullptr);

    MonthCalendar *calendar() const { return m_calendar; }
    QPushButton *todayButton() const { return m_todayButton; }

    // The choosers and the calendar on the day's month, the day alone selected, drawn. A
    // day the year chooser does not offer (before 1990, after 2030) changes nothing.
    void showDay(const QDate &day);

    // The calendar frames the days on which a used slot of this alarm list occurs.
    void markAlarmsOf(const QTreeWidget *alarmList);

    // The keys that move the calendar's day (CalendarKeyTarget).
    static bool isCalendarKey(int qtKey);

private:
    QComboBox *m_monthChooser;
    QComboBox *m_yearChooser;
    QPushButton *m_todayButton;
    MonthCalendar *m_calendar;
    // The choosers are moved by showDay: they do not redraw meanwhile.
    bool m_holding = false;
};
