/*
 * Draws one month as a Monday-first grid of day cells and turns mouse clicks into a selection of
 * days. Changing the month or year rebuilds the day records and empties the selection; selecting
 * then edits those records, and refreshCalendar() paints them into an image that paintEvent copies
 * to the screen. The setters and the select methods do not redraw, so a caller must finish with
 * refreshCalendar() to see the change. Geometry is kept in twips and converted to pixels when
 * drawing. The free functions at the end work out keyboard moves and Czech date texts.
 */
#include "alarms/MonthCalendar.h"

#include "platform/Clock.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsValues.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// System colours by their index, in the settings' form.
constexpr qint32 system(quint32 index)
{
    // The high bit marks a system colour, so index 5 becomes 0x80000005, a negative qint32; plain
    // colours such as Black leave it clear.
    return qint32(0x80000000U | index);
}
constexpr qint32 WindowBackground = system(5);
constexpr qint32 WindowText = system(8);
constexpr qint32 Highlight = system(13);
constexpr qint32 HighlightText = system(14);
constexpr qint32 ButtonFace = system(15);
constexpr qint32 Black = 0;

constexpr int TitleHeight = 240;

int px(double twips)
{
    // Cuts the fraction off instead of rounding.
    return int(twips / MonthCalendar::TwipsPerPixel);
}

QRect pixelRect(const QRect &twips)
{
    return QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height()));
}

// Setting Selected also sets the colours of the record.
void setSelected(CalendarDay &day, bool selected)
{
    day.selected = selected;
    day.backColor = selected ? Highlight : WindowBackground;
    day.foreColor = selected ? HighlightText : WindowText;
    // Also drops a frame colour set by the marker; the next refreshCalendar() asks the marker
    // again.
    day.rectColor = WindowBackground;
}

CalendarDay plainDay(const QDate &date)
{
    CalendarDay day;
    setSelected(day, false);
    day.date = date;
    // Has to follow setSelected(), which has just set the text to the window text colour.
    day.foreColor = Black;
    return day;
}

QDate today()
{
    return platform::clock().now().date();
}

} // namespace

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent), m_month(today().month()), m_year(today().year())
{
    setObjectName(u"picCalendar"_s);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to fill the widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    refreshMonthData();
}

QSize MonthCalendar::sizeHint() const
{
    // The picture area of both windows: 2895 × 2355 twips.
    return QSize(px(2895), px(2355));
}

void MonthCalendar::setShownMonth(int month)
{
    m_month = month;
    refreshMonthData();
}

void MonthCalendar::setShownYear(int year)
{
    m_year = year;
    refreshMonthData();
}

int MonthCalendar::firstWeekday() const
{
    return QDate(m_year, m_month, 1).dayOfWeek();
}

int MonthCalendar::daysInMonth() const
{
    return QDate(m_year, m_month, 1).daysInMonth();
}

// Record i holds day i + 1, which monthRecord() relies on. An invalid month or year leaves both
// lists empty. Pointers from monthRecord() do not survive this call.
void MonthCalendar::refreshMonthData()
{
    m_monthData.clear();
    m_selectedDays.clear();
    const QDate first(m_year, m_month, 1);
    if (!first.isValid())
        return;
    for (int d = 0; d < first.daysInMonth(); ++d)
        m_monthData.append(plainDay(first.addDays(d)));
}

CalendarDay *MonthCalendar::monthRecord(const QDate &day)
{
    if (day.year() != m_year || day.month() != m_month)
        return nullptr;
    const int index = day.day() - 1;
    return index < m_monthData.size() ? &m_monthData[index] : nullptr;
}

// Days outside the shown month are ignored. A day already selected is highlighted again but not
// listed twice.
void MonthCalendar::selectDay(const QDate &day)
{
    CalendarDay *record = monthRecord(day);
    if (!record)
        return;
    setSelected(*record, true);
    for (const CalendarDay &selected : std::as_const(m_selectedDays)) {
        if (selected.date == day)
            return;
    }
    m_selectedDays.append(plainDay(day));
    m_selectedDays.last().foreColor = Black;
}

void MonthCalendar::unselectDay(const QDate &day)
{
    if (CalendarDay *record = monthRecord(day))
        setSelected(*record, false);
    m_selectedDays.removeIf([&](const CalendarDay &selected) { return selected.date == day; });
}

std::optional<QDate> MonthCalendar::selectedDay() const
{
    if (m_selectedDays.isEmpty())
        return std::nullopt;
    // The first in order of selection, not the earliest: a range dragged out from the 10th back to
    // the 7th gives the 10th.
    return m_selectedDays.first().date;
}

// Cells count from 0 along the rows, so cell 9 is column 2, row 1. findDayCell() divides by the
// same cell-plus-gap step, and the two must change together.
QRect MonthCalendar::cellRect(int index)
{
    const int column = index % 7;
    const int row = index / 7;
    return QRect(GridLeft + column * (CellWidth + CellGap), GridTop + row * (CellHeight + CellGap), CellWidth,
                 CellHeight);
}

int MonthCalendar::findDayCell(double xTwips, double yTwips)
{
    const double dx = xTwips - GridLeft;
    const double dy = yTwips - GridTop;
    if (dx < 0 || dy < 0)
        return -1;
    // The gap after a cell counts as part of that cell, so a click between two days goes to the
    // one above or to the left.
    const int row = int(std::lround(dy)) / (CellHeight + CellGap);
    if (row > 5)
        return -1;
    const int column = int(std::lround(dx)) / (CellWidth + CellGap);
    // Without this check a point right of Sunday would run over into Monday of the next row.
    if (column > 6)
        return -1;
    return column + 7 * row;
}

int MonthCalendar::cellOfDay(const QDate &day) const
{
    if (day.year() != m_year || day.month() != m_month)
        return -1;
    // The weekday is 1 for Monday to 7 for Sunday. In a month starting on Wednesday the 1st gets 1
    // + 3 - 2 = 2, the third column.
    return day.day() + firstWeekday() - 2;
}

void MonthCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshCalendar();
}

void MonthCalendar::drawCell(QPainter &painter, int index, const QString &text, qint32 fore, qint32 back,
                             bool bold, qint32 frame)
{
    const QRect cell = cellRect(index);
    const QRect outer = pixelRect(cell);
    painter.fillRect(outer, ColorOfSetting(WindowBackground));
    // The day's colour stops 30 twips short of each edge, leaving a band of window background
    // inside the frame.
    painter.fillRect(pixelRect(cell.adjusted(30, 30, -30, -30)), ColorOfSetting(back));
    painter.setPen(ColorOfSetting(frame));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a thin pen reaches one pixel past the given width and height, hence the -1.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    if (text.isEmpty())
        return;
    QFont f = font();
    f.setBold(bold);
    painter.setFont(f);
    painter.setPen(ColorOfSetting(fore));
    // Measured with the font just set, since bold digits are wider and would otherwise sit off
    // centre.
    const QFontMetrics metrics(f);
    const int x = outer.left() + (outer.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = outer.top() + (outer.height() - metrics.height()) / 2;
    painter.drawText(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, text);
}

void MonthCalendar::drawTitle(QPainter &painter)
{
    const int width = m_image.width();
    const int bottom = px(TitleHeight);
    const int right = width - 6;
    const QRect band(0, 0, width, bottom + 1);
    painter.fillRect(band, ColorOfSetting(ButtonFace));
    painter.setPen(Qt::black);
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    // White on the top and left and grey on the bottom and right make the title look raised; these
    // lines go over the black frame.
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
    QFont f = font();
    f.setBold(false);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, bottom), Qt::AlignCenter,
                     CalendarMonthName(m_month) + u"   "_s + QString::number(m_year));
}

void MonthCalendar::drawWeekdayHeader(QPainter &painter)
{
    const int top = GridTop - CellHeight - CellGap;
    painter.setPen(Qt::black);
    const int lineY = px(top + CellHeight) + 1;
    painter.drawLine(px(GridLeft), lineY, px(GridLeft + 7 * CellWidth + 360), lineY);
    // Monday first, matching dayOfWeek() and the columns of the grid.
    static const char16_t *names[] = {u"Po", u"Út", u"St", u"Čt", u"Pá", u"So", u"Ne"};
    for (int column = 0; column < 7; ++column) {
        // The header row lies one cell row above the grid: cell index -7 + column.
        const QRect cell(GridLeft + column * (CellWidth + CellGap), top, CellWidth, CellHeight);
        const QRect outer = pixelRect(cell);
        painter.fillRect(outer, ColorOfSetting(WindowBackground));
        QFont f = font();
        f.setBold(true);
        painter.setFont(f);
        painter.setPen(Qt::black);
        painter.drawText(outer, Qt::AlignCenter, QString::fromUtf16(names[column]));
    }
}

void MonthCalendar::refreshCalendar()
{
    // A held redraw is dropped, not queued; it takes another call after the hold ends to show the
    // changes.
    if (m_redrawHeld)
        return;
    // Before the widget has a size, the preferred size is used, so the painter gets a real image.
    const QSize size = this->size().isEmpty() ? sizeHint() : this->size();
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(ColorOfSetting(WindowBackground));
    ++m_drawCount;
    QPainter painter(&m_image);
    drawTitle(painter);
    drawWeekdayHeader(painter);
    const int w = firstWeekday();
    const int n = daysInMonth();
    for (int cell = 0; cell < w - 1; ++cell)
        drawCell(painter, cell, QString(), Black, WindowBackground, false, WindowBackground);
    const QDate now = today();
    for (CalendarDay &day : m_monthData) {
        qint32 frame = day.rectColor;
        // The marker may change the frame colour through its second argument, but the change is
        // kept in the record only if it returns true.
        if (m_marker && m_marker(day.date, frame))
            day.rectColor = frame;
        const bool weekend = day.date.dayOfWeek() >= 6;
        // A selected weekend day keeps its highlight. Today's text colour below has no such
        // exception and also replaces the selected text colour.
        if (weekend && !day.selected && Configuration.AlmWeek)
            day.backColor = Configuration.AlmWeekColor;
        const bool isToday = day.date == now;
        if (Configuration.AlmNow && isToday)
            day.foreColor = Configuration.AlmNowColor;
        day.bold = Configuration.AlmNow && isToday;
        drawCell(painter, day.date.day() + w - 2, QString::number(day.date.day()), day.foreColor,
                 day.backColor, day.bold, day.rectColor);
    }
    // Cells left after the month: with 31 days from a Wednesday they start at 3 + 31 - 1 = 33, as
    // the 31st is in cell 32.
    for (int cell = w + n - 1; cell < CellCount; ++cell)
        drawCell(painter, cell, QString(), Black, WindowBackground, false, WindowBackground);
    painter.end();
    update();
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_image.isNull())
        painter.fillRect(rect(), ColorOfSetting(WindowBackground));
    else
        painter.drawImage(0, 0, m_image);
}

void MonthCalendar::handleLeftClick(const QPoint &pixel, Qt::KeyboardModifiers modifiers)
{
    // Counted from 1 here, so a point outside the grid gives 0 and fails the check below. In a
    // month of 31 days starting on Wednesday, 3 to 33 are days, and 3 is the 1st.
    const int p = findDayCell(pixel.x() * TwipsPerPixel, pixel.y() * TwipsPerPixel) + 1;
    const int w = firstWeekday();
    const int n = daysInMonth();
    if (p < w || p > w + n - 1)
        return;
    const QDate clicked(m_year, m_month, p - w + 1);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // With Ctrl and Shift both held in multiple selection, no branch applies: the selection stays,
    // but the day is still remembered and reported.
    if (!m_multiSelect || (!ctrl && !shift)) {
        refreshMonthData();
        selectDay(clicked);
    } else if (ctrl && !shift) {
        const bool held = std::any_of(m_selectedDays.cbegin(), m_selectedDays.cend(),
                                      [&](const CalendarDay &d) { return d.date == clicked; });
        if (held)
            unselectDay(clicked);
        else
            selectDay(clicked);
    } else if (shift && !ctrl) {
        if (m_selectedDays.isEmpty() || !m_lastClickedDay.isValid()) {
            // Without an earlier click there is no range to start from: the day alone.
            if (!m_selectedDays.isEmpty())
                refreshMonthData();
            selectDay(clicked);
        } else {
            refreshMonthData();
            const int step = m_lastClickedDay <= clicked ? 1 : -1;
            // Runs from the last clicked day to this one, both included, in either direction.
            // selectDay() skips days of the range that lie in another month.
            for (QDate d = m_lastClickedDay;; d = d.addDays(step)) {
                selectDay(d);
                if (d == clicked)
                    break;
            }
        }
    }
    refreshCalendar();
    // Each click moves the start of the next range: after the 10th and Shift with the 7th, Shift
    // with the 12th selects 7 to 12. It is set before the signal so that receivers find the state
    // complete.
    m_lastClickedDay = clicked;
    emit dateClicked(Qt::LeftButton, clicked, p);
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    m_pressedHere = false;
    // A left press while another button is held does not select, and its release gives no
    // clicked().
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedHere = true;
    handleLeftClick(event->position().toPoint(), event->modifiers());
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressedHere && rect().contains(event->position().toPoint()))
        emit clicked();
    m_pressedHere = false;
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class is not called, as it would treat the double click as another press and run
    // the selection again, undoing a Ctrl click.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

std::optional<QDate> CalendarKeyTarget(int qtKey, const std::optional<QDate> &selected, const QDate &today)
{
    // Home is the one key that works without a selected day; the others count from it.
    if (qtKey != Qt::Key_Home && !selected)
        return std::nullopt;
    QDate day;
    switch (qtKey) {
    case Qt::Key_Home:
        day = today;
        break;
    case Qt::Key_PageUp:
        // addMonths() shortens the day where needed: from 31 March it gives the last day of
        // February.
        day = selected->addMonths(-1);
        break;
    case Qt::Key_PageDown:
        day = selected->addMonths(1);
        break;
    case Qt::Key_Left:
        day = selected->addDays(-1);
        break;
    case Qt::Key_Right:
        day = selected->addDays(1);
        break;
    case Qt::Key_Up:
        day = selected->addDays(-7);
        break;
    case Qt::Key_Down:
        day = selected->addDays(7);
        break;
    default:
        // Other keys give the selected day back unchanged, not an empty result.
        day = *selected;
        break;
    }
    // Both end dates are allowed. Right on 31 December 2030 gives no target, and the limits apply
    // to Home as well.
    if (day < QDate(1991, 1, 1) || day > QDate(2030, 12, 31))
        return std::nullopt;
    return day;
}

QString CalendarMonthName(int month)
{
    // The standalone form is the nominative, "leden" rather than "ledna", and it is Czech whatever
    // the system language.
    return QLocale(QLocale::Czech, QLocale::Czechia).standaloneMonthName(month, QLocale::LongFormat);
}

QString CalendarDayLabel(const QDate &day)
{
    // There is no space after the dot: 5 March 2024 becomes "5.březen 2024".
    return QString::number(day.day()) + u'.' + CalendarMonthName(day.month()) + u' ' +
           QString::number(day.year());
}
