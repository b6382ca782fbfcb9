#pragma once
// The alarm editor "Form15": one alarm slot created or changed. Its openers
// (AlarmEditorDialog.h) caption it and fill its fields; OK checks the date, writes the
// row of the alarm list, marks the list modified, writes the slot to the phone at once
// when "On&line" is ticked, and re-sorts and refreshes the list.

#include "platform/WaitCursor.h"

#include <QDate>
#include <QDialog>

#include <optional>
#include <utility>

class CalendarPanel;
class MainWindowHost;
class MonthCalendar;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class AlarmEditorWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AlarmEditorWindow(MainWindowHost &host, QWidget *parent = nullptr);
    ~AlarmEditorWindow() override;

    // A new alarm: typeIndex 0 "Alarm" .. 3 "Narozeniny", the note or number, the day (an
    // invalid one is today), the present time; the first empty slot takes it on OK.
    void prepareNew(int typeIndex, const QString &text, const QDate &day);
    // The alarm of the list's row (0-based); OK writes back into it.
    void prepareEdit(int row);

    // True after an OK that stored a new alarm or changed an edited one.
    bool changed() const { return m_changed; }

    // The OK button's step (also run by Enter); public so the picker's OK path is one.
    void store();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void fillDateLists(const QDateTime &when);
    void rebuildDayList();
    void dateListChanged(int list);
    // How long a note or number may be typed, by the type chosen.
    int noteLimit() const;
    void typeChanged();
    void repetitionChanged();
    void noteChanged();
    void calendarSwitchClicked();
    void setCalendarDate(const QDate &day);
    void takeCalendarDate();
    void calendarKey(int key);
    void showPicker();
    void hidePicker();
    void takePickerEntry();
    // The date of the five lists, invalid when they do not make one.
    QDateTime fieldsDateTime() const;
    int typeIndex() const;
    void saveCalendarSwitch();

    MainWindowHost &m_host;
    bool m_isNew = true;
    int m_row = -1;
    bool m_changed = false;
    // The fields are being filled by an opener or from the calendar.
    bool m_filling = false;
    bool m_activated = false;
    // The hourglass from the loading until the window is shown.
    std::optional<platform::WaitCursor> m_loadingCursor;

    QGroupBox *m_alarmFrame = nullptr;
    QComboBox *m_dateLists[5] = {};
    QLabel *m_weekdayLabel = nullptr;
    QComboBox *m_typeList = nullptr;
    QCheckBox *m_activeBox = nullptr;
    QComboBox *m_repetitionList = nullptr;
    QLabel *m_noteLabel = nullptr;
    QLineEdit *m_noteField = nullptr;
    QLabel *m_noteCounter = nullptr;
    QToolButton *m_pickerButton = nullptr;
    QListWidget *m_picker = nullptr;
    QList<QString> m_pickerNumbers;
    // Where the note field's selection stood when the picker opened: start, length.
    std::pair<int, int> m_noteSelection{0, 0};
    QGroupBox *m_calendarFrame = nullptr;
    CalendarPanel *m_calendarPanel = nullptr;
    QPushButton *m_todayButton = nullptr;
    MonthCalendar *m_calendar = nullptr;
    QCheckBox *m_calendarSwitch = nullptr;
    QCheckBox *m_onlineBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_backButton = nullptr;
};
