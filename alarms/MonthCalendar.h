#pragma once
// The month calendar of the calendar window and the alarm editor: a title band with the
// month and year, a header row "Po" … "Ne" and 6 × 7 day cells beginning on Monday. Days
// with an alarm are framed, today is bold in its own colour, weekends get their own
// background, as the settings say. It knows the alarm list only through the marker
// query its host gives it.
//
// Geometry is kept in twips of the drawing surface at 15 twips to the pixel, so a cell is
// 20 × 15 pixels wherever the calendar is shown.

#include <QDate>
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

// One day of the shown month. Colours are in the settings' form (ColorOfSetting).
struct CalendarDay
{
    QDate date;
    bool bold = false;
    bool selected = false;
    qint32 rectColor = 0;
    qint32 foreColor = 0;
    qint32 backColor = 0;
};

class MonthCalendar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int CellWidth = 20 * TwipsPerPixel;
    static constexpr int CellHeight = 15 * TwipsPerPixel;
    static constexpr int CellGap = 60;
    static constexpr int GridLeft = 150;
    static constexpr int GridTop = CellHeight + 360;
    static constexpr int CellCount = 42;

    // Whether a used alarm slot occurs on the day, and the frame colour for it.
    using AlarmMarker = std::function<bool(const QDate &day, qint32 &frameColor)>;

    // Shows the present month of the program's clock, no day selected, multiple
    // selection on.
    explicit MonthCalendar(QWidget *parent = nullptr);

    // Each rebuilds the month data (the selection is lost) and does not redraw.
    void setShownMonth(int month);
    void setShownYear(int year);
    int shownMonth() const { return m_month; }
    int shownYear() const { return m_year; }

    void setMultiSelect(bool on) { m_multiSelect = on; }
    bool multiSelect() const { return m_multiSelect; }
    void setAlarmMarker(AlarmMarker marker) { m_marker = std::move(marker); }
    // While held (the editor fills its fields) refreshCalendar draws nothing.
    void setRedrawHeld(bool held) { m_redrawHeld = held; }

    // One plain record per day of the shown month; both the month data and the
    // selected days are emptied first.
    void refreshMonthData();
    // Only days of the shown month can be selected.
    void selectDay(const QDate &day);
    void unselectDay(const QDate &day);
    // Draws the whole calendar into its image.
    void refreshCalendar();

    const QList<CalendarDay> &monthData() const { return m_monthData; }
    const QList<CalendarDay> &selectedDays() const { return m_selectedDays; }
    // The first selected day, if any.
    std::optional<QDate> selectedDay() const;

    // The cell (0..41) under a point in twips of the surface, -1 beside the grid. A point
    // in the gap right of or below a cell belongs to that cell.
    static int findDayCell(double xTwips, double yTwips);
    // The rectangle of a cell in twips.
    static QRect cellRect(int index);
    // The cell in which a day of the shown month is drawn, -1 for another month.
    int cellOfDay(const QDate &day) const;

    // What was drawn last (the surface keeps it and repaints from it).
    const QImage &image() const { return m_image; }
    // How often the calendar was drawn; a click that is ignored does not draw.
    int drawCount() const { return m_drawCount; }

    QSize sizeHint() const override;

signals:
    // After a left click on a day cell was handled and drawn; position is the cell + 1.
    void dateClicked(Qt::MouseButton button, const QDate &day, int position);
    // A left click anywhere on the surface (after the selection by the press).
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The weekday of the 1st (1 Monday .. 7 Sunday) and the length of the shown month.
    int firstWeekday() const;
    int daysInMonth() const;
    CalendarDay *monthRecord(const QDate &day);
    void drawTitle(class QPainter &painter);
    void drawWeekdayHeader(class QPainter &painter);
    void drawCell(class QPainter &painter, int index, const QString &text, qint32 fore, qint32 back,
                  bool bold, qint32 frame);
    void handleLeftClick(const QPoint &pixel, Qt::KeyboardModifiers modifiers);

    int m_month;
    int m_year;
    bool m_multiSelect = true;
    bool m_redrawHeld = false;
    AlarmMarker m_marker;
    QList<CalendarDay> m_monthData;
    QList<CalendarDay> m_selectedDays;
    QDate m_lastClickedDay;
    QImage m_image;
    int m_drawCount = 0;
    bool m_pressedHere = false;
};

// The day a calendar key leads to from the selected day: PgUp/PgDn a month back or on
// (the last day of a shorter month), Left/Right a day, Up/Down seven days, Home today, any
// other key the selected day itself. Without a selected day only Home leads anywhere; a
// day before 1 January 1991 or after 31 December 2030 leads nowhere.
std::optional<QDate> CalendarKeyTarget(int qtKey, const std::optional<QDate> &selected, const QDate &today);

// "31.srpen 2004": the day without a leading zero, a point, the month's full name, the year.
QString CalendarDayLabel(const QDate &day);
// The full Czech month name (1..12), as the choosers and the title show it.
QString CalendarMonthName(int month);
