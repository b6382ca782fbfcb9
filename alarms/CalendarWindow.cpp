/*
 * Shows a month calendar and, beside it, the alarms of the chosen day, and lets the user add, edit
 * and delete alarms. A day chosen by key, button or click ends in takeChosenDay, which records
 * m_shownDay and refills the day list. The alarm commands work on the main alarm list, to which
 * each day row points by its place, and refresh both views afterwards. The main window is disabled
 * from construction until this window closes, and closing also stores the window's place and the
 * state of the list switch.
 */
#include "alarms/CalendarWindow.h"

#include "alarms/AlarmCalendarMarks.h"
#include "alarms/AlarmEditorDialog.h"
#include "alarms/AlarmSlots.h"
#include "alarms/AlarmTransfer.h"
#include "alarms/CalendarPanel.h"
#include "alarms/MonthCalendar.h"
#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// The alarm's place in the main list, counted from 1, so readers subtract 1 for the index. A
// reordering of that list makes it stale, which is why the day list is refilled after a change
// made here.
constexpr int ListRowRole = Qt::UserRole + 1;

QDate today()
{
    return platform::clock().now().date();
}

// The window keeps its place only, "CalLeft" before "CalTop"; by default 100 twips inside
// the main window's edges.
platform::StoredWindowFrame storedFrame(MainWindowHost &host)
{
    // Stays (0, 0) without a main window, so the default edges are then 100 twips from the
    // screen's origin.
    QPoint mainTopLeft;
    if (QWidget *main = host.dialogParent())
        mainTopLeft = main->frameGeometry().topLeft();
    using Edge = platform::StoredWindowFrame::Edge;
    return StoredFrameOf(FramedWindow::Calendar,
                         {{Edge::Left, qRound(PixelsToTwips(mainTopLeft.x())) + 100.0},
                          {Edge::Top, qRound(PixelsToTwips(mainTopLeft.y())) + 100.0}});
}

} // namespace

// The first day is loaded before the window is shown; the status text and the loading cursor set
// here last until showEvent clears them.
CalendarWindow::CalendarWindow(MainWindowHost &host, const QDate &day)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_host(host)
{
    setObjectName(u"Form14"_s);
    setWindowTitle(u"Kalendář"_s);
    buildLayout();

    // The main window takes no input from the loading to the closing.
    if (QWidget *main = m_host.dialogParent())
        main->setEnabled(false);
    m_dayList->setGridLines(Configuration.GridLines);

    const bool siemensPhone = siemens();
    // For any other phone family the switch is off and disabled, whatever the stored setting says.
    m_dayListSwitch->setChecked(siemensPhone && ReadSetting(Setting::CalendarShowsAlarms) == u"1"_s);
    m_dayListSwitch->setEnabled(siemensPhone);
    // setChecked does not emit clicked, the signal that leads to setDayListShown, so the starting
    // state is applied by hand.
    setDayListShown(m_dayListSwitch->isChecked());

    // The stored edges, by default 100 twips inside the main window's.
    storedFrame(m_host).restore(*this);

    m_host.setStatusPanelText(MainPanel::Message, u"Moment, analyzuji alarmy ..."_s);
    m_loadingCursor.emplace();

    // Replaced by takeChosenDay as soon as the calendar has a selected day; without one this text
    // stays.
    m_dayLabel->setText(CalendarDayLabel(today()));
    // A day the choosers cannot show opens the calendar on today.
    const QDate first = day.isValid() && day.year() >= 1990 && day.year() <= 2030 ? day : today();
    showDate(first);
    takeChosenDay();
}

CalendarWindow::~CalendarWindow()
{
    // Covers a window destroyed without a closeEvent, which would otherwise leave the main window
    // disabled.
    if (!m_closed) {
        if (QWidget *main = m_host.dialogParent())
            main->setEnabled(true);
    }
    // Reset only while the id still names this window, so that one set by another window is kept.
    if (m_host.state().ActiveWindowId == ActiveWindow::Calendar)
        m_host.state().ActiveWindowId = ActiveWindow::Main;
}

void CalendarWindow::open(MainWindowHost &host, const QDate &day, bool modal)
{
    auto *window = new CalendarWindow(host, day);
    // The window frees itself on closing, so the pointer must not be used once exec has returned.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Owned by the main window: it stays in front of it.
    window->winId();
    // The winId call above creates the native window; before it windowHandle would give null.
    if (QWidget *main = host.dialogParent(); main && main->windowHandle())
        window->windowHandle()->setTransientParent(main->windowHandle());
    if (modal) {
        window->exec();
    } else {
        window->show();
    }
}

bool CalendarWindow::siemens() const
{
    return Configuration.PhoneType == PhoneFamily::Siemens;
}

void CalendarWindow::buildLayout()
{
    auto *outer = new QHBoxLayout(this);
    // The window follows the layout's size hint, so hiding the label and the list narrows it
    // without a resize call.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);
    m_calendarPanel = new CalendarPanel(this);
    left->addWidget(m_calendarPanel);
    m_calendar = m_calendarPanel->calendar();
    m_calendarPanel->markAlarmsOf(m_host.list(ListKind::Alarms));
    m_calendar->installEventFilter(this);
    m_dayListSwitch = new QCheckBox(u"Zobrazit den s &alarmy"_s, this);
    m_dayListSwitch->setObjectName(u"Check1"_s);
    left->addWidget(m_dayListSwitch);
    left->addStretch();

    auto *right = new QVBoxLayout;
    outer->addLayout(right);
    m_dayLabel = new QLabel(this);
    m_dayLabel->setObjectName(u"Label1"_s);
    m_dayLabel->setAlignment(Qt::AlignCenter);
    m_dayLabel->setFrameShape(QFrame::Box);
    QFont labelFont = m_dayLabel->font();
    labelFont.setPointSizeF(9.75);
    m_dayLabel->setFont(labelFont);
    QPalette labelPalette = m_dayLabel->palette();
    labelPalette.setColor(QPalette::WindowText, labelPalette.color(QPalette::Highlight));
    m_dayLabel->setPalette(labelPalette);
    right->addWidget(m_dayLabel);
    m_dayList = new ReportList(this);
    m_dayList->setObjectName(u"ListView1"_s);
    m_dayList->setIconTable(ReportList::IconTable::AlarmTypes);
    m_dayList->setColumns(
        {{u"Typ & Čas"_s, 1000}, {u"Popis"_s, 1870}, {u"Opakování"_s, 1000}, {u"Aktiv."_s, 600}});
    m_dayList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dayList->setFixedSize(TwipsToPixels(4560), TwipsToPixels(2640));
    m_dayList->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, key events at the view itself, so both
    // need the filter.
    m_dayList->viewport()->installEventFilter(this);
    right->addWidget(m_dayList);
    right->addStretch();

    m_menu = new QMenu(u"Kalendář"_s, this);
    m_menu->setObjectName(u"mnuCal"_s);
    m_newItem = m_menu->addAction(u"Nový alarm ...    "_s);
    m_newItem->setObjectName(u"mnuCalNewAlarm"_s);
    m_menu->addSeparator();
    m_editItem = m_menu->addAction(u"Upravit alarm ...    "_s);
    m_editItem->setObjectName(u"mnuCalEditAlarm"_s);
    m_editItem->setEnabled(false);
    m_deleteItem = m_menu->addAction(u"Vymazat alarm ...    "_s);
    m_deleteItem->setObjectName(u"mnuCalDelAlarm"_s);
    m_deleteItem->setShortcut(QKeySequence(Qt::Key_Delete));
    // The action belongs to the menu alone. Delete pressed in the day list does not come through
    // it but through eventFilter.
    m_deleteItem->setShortcutContext(Qt::WidgetShortcut);
    m_deleteItem->setEnabled(false);
    connect(m_newItem, &QAction::triggered, this, [this] { newAlarm(); });
    connect(m_editItem, &QAction::triggered, this, [this] { editAlarm(); });
    connect(m_deleteItem, &QAction::triggered, this, [this] { deleteAlarm(); });

    connect(m_dayListSwitch, &QCheckBox::clicked, this, [this](bool on) { setDayListShown(on); });
    // The button takes the same path as the Home key.
    connect(m_calendarPanel->todayButton(), &QPushButton::clicked, this,
            [this] { calendarKey(Qt::Key_Home); });
    connect(m_calendar, &MonthCalendar::clicked, this, [this] { takeChosenDay(); });
    connect(m_calendar, &MonthCalendar::doubleClicked, this, [this] { newAlarm(); });
    connect(m_dayList, &QTreeWidget::itemDoubleClicked, this, [this] { editAlarm(); });
}

void CalendarWindow::setDayListShown(bool shown)
{
    m_dayLabel->setVisible(shown);
    m_dayList->setVisible(shown);
    // Recalculated at once, so that minimumSize below already counts the two widgets as shown or
    // hidden.
    layout()->activate();
    const int width = TwipsToPixels(shown ? 7785 : 3135);
    // The larger of the set width and what the layout needs. At 96 dpi, with 15 twips to a pixel,
    // 7785 twips are 519 pixels and 3135 are 209.
    setMinimumWidth(std::max(width, layout()->minimumSize().width()));
}

// ---- showing a day -------------------------------------------------------------------------

void CalendarWindow::showDate(const QDate &day)
{
    m_calendarPanel->showDay(day);
}

void CalendarWindow::takeChosenDay()
{
    // A pick in the month or year chooser leaves no day selected; m_shownDay, the label and the
    // list then stay on the last chosen day.
    const std::optional<QDate> day = m_calendar->selectedDay();
    if (!day)
        return;
    m_shownDay = *day;
    m_dayLabel->setText(CalendarDayLabel(*day));
    fillDayAlarmList(*day);
}

void CalendarWindow::calendarKey(int qtKey)
{
    const std::optional<QDate> target = CalendarKeyTarget(qtKey, m_calendar->selectedDay(), today());
    if (!target)
        return;
    // showDate touches the panel only; m_shownDay, the label and the list follow in takeChosenDay.
    showDate(*target);
    takeChosenDay();
}

bool CalendarWindow::fillDayAlarmList(const QDate &day)
{
    // Deletes the old row items, so a pointer got from selectedRow or row(0) is dead after this.
    m_dayList->clear();
    const QTreeWidget *alarms = m_host.list(ListKind::Alarms);
    if (!alarms)
        return false;
    const QList<DayAlarm> dayAlarms = AlarmsOfDay(alarms, day);
    for (const DayAlarm &alarm : dayAlarms) {
        auto *row = new QTreeWidgetItem(QStringList{alarm.time, alarm.note, alarm.repetition, alarm.active});
        row->setData(0, ListRowRole, alarm.listRow);
        m_dayList->addTopLevelItem(row);
        SetSmallIcon(row, alarm.typeIcon);
    }
    return !dayAlarms.isEmpty();
}

// ---- alarms --------------------------------------------------------------------------------

void CalendarWindow::newAlarm()
{
    // Checked here and not only in the menu, because Enter, Insert and a double click come
    // straight to this method. An unknown slot counts as free too.
    if (FindFreeAlarmSlot(m_host.list(ListKind::Alarms)) == 0 || !siemens())
        return;
    if (NewAlarmDialog(m_host, 0, QString(), m_shownDay)) {
        m_calendar->refreshCalendar();
        fillDayAlarmList(m_shownDay);
    }
}

void CalendarWindow::editAlarm()
{
    if (m_dayList->rowCount() == 0)
        return;
    // With nothing selected the first row is taken; the check above makes sure there is one.
    const QTreeWidgetItem *chosen = m_dayList->selectedRow();
    if (!chosen)
        chosen = m_dayList->row(0);
    // From a place counted from 1 to an index counted from 0: the fifth alarm row is 4.
    const int row = chosen->data(0, ListRowRole).toInt() - 1;
    if (!EditAlarmDialog(m_host, row))
        return;
    // A chooser pick may have moved the calendar off m_shownDay's month; this brings it back and
    // redraws the marks.
    showDate(m_shownDay);
    fillDayAlarmList(m_shownDay);
    // The refill dropped the selection, so the first row is selected for the keyboard to go on
    // from.
    if (m_dayList->rowCount() > 0) {
        m_dayList->setCurrentItem(m_dayList->row(0));
        m_dayList->row(0)->setSelected(true);
    }
    m_dayList->setFocus();
}

// Empties the alarm's row in the main list and, if the user agrees, its slot in the phone. The row
// itself stays, because the list keeps one for each slot. Both questions come before the first
// change, so leaving early alters nothing.
void CalendarWindow::deleteAlarm()
{
    if (m_dayList->rowCount() == 0)
        return;
    const QString title = u"Pozor - mazání alarmů"_s;
    bool inPhone = false;
    if (Configuration.OnlineAlarm) {
        const MsgButton answer = platform::messageBox(
            u"Opravdu vymazat vybraný alarm také v telefonu ?     \r\n\r\nNE = smazat pouze v programu "_s,
            title, MsgButton::Yes | MsgButton::No | MsgButton::Cancel, platform::MsgIcon::Warning,
            MsgButton::No, this);
        // NoButton counts as Cancel and deletes nothing, while No goes on and deletes in the
        // program only.
        if (answer == MsgButton::Cancel || answer == MsgButton::NoButton)
            return;
        inPhone = answer == MsgButton::Yes;
    } else {
        const MsgButton answer = platform::messageBox(u"Opravdu v programu vymazat vybraný alarm ?     "_s,
                                                      title, MsgButton::Yes | MsgButton::No,
                                                      platform::MsgIcon::Warning, MsgButton::No, this);
        if (answer != MsgButton::Yes)
            return;
    }
    // This pointer is read before fillDayAlarmList below, which deletes the item.
    const QTreeWidgetItem *chosen = m_dayList->selectedRow();
    if (!chosen)
        chosen = m_dayList->row(0);
    ReportList *alarms = m_host.list(ListKind::Alarms);
    QTreeWidgetItem *item = alarms->row(chosen->data(0, ListRowRole).toInt() - 1);
    if (!item)
        return;
    AlarmRow emptied;
    // The position is carried over because AlarmSlotNumber reads the slot number from it; without
    // it the write could not tell which slot to delete.
    emptied.position = cellText(item, AlarmColumn::Position);
    writeRow(item, emptied);
    item->setIcon(0, QIcon());
    // The flag lives in the item and not in AlarmRow, so the fresh row does not clear it.
    item->setData(0, AlarmNoticePendingRole, false);
    // The emptied slot written deletes the alarm in the phone.
    QString report;
    if (inPhone) {
        // A positive last argument writes that row alone and asks nothing more. It counts from 1,
        // so index 11 is passed as 12.
        WriteAlarmsToPhone(m_host, 0, alarms->indexOfTopLevelItem(item) + 1);
        // Taken aside and set again after the list refresh, so that the outcome of the write is
        // what the user sees last. Without a write the text is empty and clears the panel.
        report = m_host.statusPanelText(MainPanel::Message);
    }
    m_host.reapplyListOrder(ListKind::Alarms);
    m_host.listChanged(ListKind::Alarms);
    m_host.setStatusPanelText(MainPanel::Message, report);

    fillDayAlarmList(m_shownDay);
    m_dayLabel->setText(CalendarDayLabel(m_shownDay));
    showDate(m_shownDay);
    // An emptied list has no row for the keys to act on, so the focus goes back to the calendar.
    if (m_dayList->rowCount() > 0)
        m_dayList->setFocus();
    else
        m_calendar->setFocus();
}

// ---- events --------------------------------------------------------------------------------

void CalendarWindow::popUpMenu(const QPoint &globalPosition, bool forList)
{
    // Opened over the calendar, the menu keeps edit and delete disabled even when the day has
    // alarms.
    const bool rows = forList && m_dayList->rowCount() > 0;
    m_editItem->setEnabled(rows);
    m_deleteItem->setEnabled(rows);
    m_newItem->setEnabled(FindFreeAlarmSlot(m_host.list(ListKind::Alarms)) > 0);
    // The same command that Enter and a double click run on that widget.
    m_menu->setDefaultAction(forList ? m_editItem : m_newItem);
    m_menu->exec(globalPosition);
}

// Handles the keys and the mouse of the calendar and the day list in one place. True ends the
// event here; false leaves it to the widget's own handling.
bool CalendarWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool onCalendar = watched == m_calendar;
    const bool onList = watched == m_dayList || watched == m_dayList->viewport();
    if (!onCalendar && !onList)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (onCalendar)
                newAlarm();
            else
                editAlarm();
            // Also keeps Enter from reaching QDialog, which would press a default button such as
            // the one for today.
            return true;
        }
        if (onCalendar && CalendarPanel::isCalendarKey(key->key())) {
            calendarKey(key->key());
            return true;
        }
        // The deletion happens on release; the press is taken here so that nothing else acts on
        // it.
        if (onList && key->key() == Qt::Key_Delete)
            return true;
        return false;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key can send repeated releases, and a held Delete would then ask its question
        // again and again.
        if (key->isAutoRepeat())
            return false;
        if (key->key() == Qt::Key_Menu) {
            QWidget *widget = onCalendar ? static_cast<QWidget *>(m_calendar) : m_dayList;
            // The key brings no mouse position, so the menu opens at the widget's top left corner.
            popUpMenu(widget->mapToGlobal(QPoint(0, 0)), onList);
            return true;
        }
        if (onList && key->key() == Qt::Key_Delete && m_dayList->rowCount() > 0) {
            deleteAlarm();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (onList) {
            const bool rows = m_dayList->rowCount() > 0;
            m_editItem->setEnabled(rows);
            m_deleteItem->setEnabled(rows);
        }
        if (mouse->button() == Qt::RightButton && siemens()) {
            popUpMenu(mouse->globalPosition().toPoint(), onList);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void CalendarWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject, which hides the window without a closeEvent; the
    // place would not be stored, nor the switch.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CalendarWindow::keyReleaseEvent(QKeyEvent *event)
{
    // With no day selected newAlarm would use the old m_shownDay, a day the calendar no longer
    // shows as chosen.
    if (event->key() == Qt::Key_Insert && !event->isAutoRepeat() && m_calendar->selectedDay()) {
        newAlarm();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void CalendarWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ends the loading begun in the constructor: its message and its cursor go once the window
    // appears.
    m_host.setStatusPanelText(MainPanel::Message, QString());
    m_loadingCursor.reset();
    m_host.state().ActiveWindowId = ActiveWindow::Calendar;
}

void CalendarWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Takes the id back when the user returns from another window, since showEvent does not run
    // again for that.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_host.state().ActiveWindowId = ActiveWindow::Calendar;
}

void CalendarWindow::closeEvent(QCloseEvent *event)
{
    // Whatever the window's state: the place it comes back to.
    storedFrame(m_host).save(*this, platform::StoredWindowFrame::OutsideNormal::WriteNormalFrame);
    WriteSetting(Setting::CalendarShowsAlarms, m_dayListSwitch->isChecked() ? u"1"_s : u"0"_s);
    // Enabled before this window disappears; otherwise Windows could activate another program's
    // window instead.
    if (QWidget *main = m_host.dialogParent())
        main->setEnabled(true);
    // Tells the destructor that the main window has been given back, so it does not enable it a
    // second time.
    m_closed = true;
    QDialog::closeEvent(event);
}
