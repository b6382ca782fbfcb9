#pragma once
// The calendar window "Form14" "Kalendář": one month of the month calendar and, beside it,
// the alarms of the chosen day, from which alarms are added, edited and deleted. The main
// window takes no input while it is open.

#include "platform/WaitCursor.h"

#include <QDate>
#include <QDialog>

#include <optional>

class CalendarPanel;
class MainWindowHost;
class MonthCalendar;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class ReportList;

class CalendarWindow : public QDialog
{
    Q_OBJECT
public:
    // Shows the day (an invalid one is today) when it opens.
    CalendarWindow(MainWindowHost &host, const QDate &day);
    ~CalendarWindow() override;

    // Opens the window on the day: modal (the caller waits) or modeless.
    static void open(MainWindowHost &host, const QDate &day, bool modal);

    // The day whose alarms the day list holds.
    QDate shownDay() const { return m_shownDay; }
    MonthCalendar *calendar() const { return m_calendar; }
    ReportList *dayList() const { return m_dayList; }

    // The steps the controls run.
    void showDate(const QDate &day);
    void takeChosenDay();
    void calendarKey(int qtKey);
    bool fillDayAlarmList(const QDate &day);
    void newAlarm();
    void editAlarm();
    void deleteAlarm();
    void setDayListShown(bool shown);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildLayout();
    void popUpMenu(const QPoint &globalPosition, bool forList);
    bool siemens() const;

    MainWindowHost &m_host;
    QDate m_shownDay;
    bool m_closed = false;
    // The hourglass from the loading until the window is shown.
    std::optional<platform::WaitCursor> m_loadingCursor;
    CalendarPanel *m_calendarPanel = nullptr;
    MonthCalendar *m_calendar = nullptr;
    QCheckBox *m_dayListSwitch = nullptr;
    QLabel *m_dayLabel = nullptr;
    ReportList *m_dayList = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_newItem = nullptr;
    QAction *m_editItem = nullptr;
    QAction *m_deleteItem = nullptr;
};
