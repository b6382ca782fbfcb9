/*
 * Edits one alarm of the list in a modal window with date lists, a note field, a phone-book picker
 * and an optional calendar. The constructor builds the widgets, one of the prepare methods fills
 * them, and the first show ends the loading state. From then on the lists' signals keep the day
 * list, the active box, the weekday and the calendar in step. While m_filling is set, a changed
 * month or time does not rebuild the day list, so several lists can be set in a row. store writes
 * the fields back to the row and, if wanted, to the phone.
 */
#include "alarms/AlarmEditorWindow.h"

#include "alarms/AlarmRules.h"
#include "alarms/AlarmSlots.h"
#include "alarms/AlarmTransfer.h"
#include "alarms/CalendarPanel.h"
#include "alarms/MonthCalendar.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "lists/TextBoxDiacritics.h"
#include "lists/Twips.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Places in m_dateLists. Setting a date goes through them in this order, so Minute comes last,
// which dateListChanged relies on.
enum DateList { Day = 0, Month = 1, Year = 2, Hour = 3, Minute = 4 };

const QStringList &typeNames()
{
    // A name's place plus 1 is the typeIcon stored in the row, "Volání" being 2 here and 3 there,
    // so the order must stay.
    static const QStringList names{u"Alarm"_s, u"Setkání"_s, u"Volání"_s, u"Narozeniny"_s};
    return names;
}

const QStringList &repetitionNames()
{
    // The texts are stored in the row as they stand here. Place 0, "Datum", is the one-time alarm,
    // which dateListChanged treats apart.
    static const QStringList names{u"Datum"_s, u"Denně"_s, u"Týdně"_s, u"Měsíčně"_s, u"Ročně"_s};
    return names;
}

// The place of "Volání" in typeNames. With this type the note field holds a phone number and has
// its own limit and checks.
constexpr int CallType = 2;
constexpr int NoteLimit = 16;

QStringList numbered(int from, int to, int width)
{
    // The padding must match the date formats used to select and parse the entries: width 2 gives
    // "05", which "dd" produces as well, whereas "5" would not be found.
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QString::number(n).rightJustified(width, u'0');
    return items;
}

void selectText(QComboBox *list, const QString &text)
{
    // A text the list does not hold leaves the selection as it was.
    const int index = list->findText(text);
    if (index >= 0)
        list->setCurrentIndex(index);
}

QString weekdayName(const QDate &day)
{
    // Czech like the rest of the window, whatever the system's language is.
    return QLocale(QLocale::Czech, QLocale::Czechia).standaloneDayName(day.dayOfWeek(), QLocale::LongFormat);
}

} // namespace

AlarmEditorWindow::AlarmEditorWindow(MainWindowHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(u"Form15"_s);
    setWindowTitle(u"Editace položky alarmu"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildLayout();

    // Loading: the hourglass until the window is activated.
    m_host.setStatusPanelText(MainPanel::Message, u"Moment, analyzuji alarmy ..."_s);
    m_loadingCursor.emplace();

    // The picker: every phone-book entry with a name, by its place in the list.
    const ReportList *phoneBook = m_host.list(ListKind::PhoneBook);
    for (int i = 0; phoneBook && i < phoneBook->rowCount(); ++i) {
        const QString name = cellText(phoneBook->row(i), PhoneBookColumn::Name);
        // The number in brackets is the entry's place in the phone book, from 1. takePickerEntry
        // reads it back, because sorting below breaks the link between picker row and phone-book
        // row.
        if (!name.isEmpty())
            m_picker->addItem(PadRight(name, 20) + u" ("_s + QString::number(i + 1) + u')');
    }
    m_picker->sortItems();
    m_pickerButton->setEnabled(m_picker->count() > 0);

    // The type list was filled before its signal was connected, so the limit, the label and the
    // counter of the first type are set by hand.
    typeChanged();
    m_calendarSwitch->setChecked(ReadSetting(Setting::AlarmEditorShowsCalendar) == u"1"_s);
    // setChecked does not emit clicked, so the frame is shown or hidden by this call.
    calendarSwitchClicked();
}

AlarmEditorWindow::~AlarmEditorWindow()
{
    // showEvent made this window the active one; an editor that was never shown leaves the id
    // alone.
    if (m_activated)
        m_host.state().ActiveWindowId = ActiveWindow::Main;
}

void AlarmEditorWindow::buildLayout()
{
    auto *outer = new QHBoxLayout(this);
    // The window takes its size from the layout, so it grows and shrinks with the calendar frame.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto *left = new QVBoxLayout;
    outer->addLayout(left);
    m_alarmFrame = new QGroupBox(u"&Alarm"_s, this);
    m_alarmFrame->setObjectName(u"Frame2"_s);
    left->addWidget(m_alarmFrame);
    auto *grid = new QGridLayout(m_alarmFrame);

    // The day list starts with all 31 days and is cut to the month by rebuildDayList. prepareEdit
    // tests for the same years, 1990 to 2030, so the two ranges must change together.
    const QStringList lists[5] = {numbered(1, 31, 2), numbered(1, 12, 2), numbered(1990, 2030, 4),
                                  numbered(0, 23, 2), numbered(0, 59, 2)};
    for (int k = 0; k < 5; ++k) {
        m_dateLists[k] = new QComboBox(m_alarmFrame);
        m_dateLists[k]->setObjectName(u"Combo3(%1)"_s.arg(k));
        m_dateLists[k]->addItems(lists[k]);
        m_dateLists[k]->installEventFilter(this);
        connect(m_dateLists[k], &QComboBox::currentIndexChanged, this, [this, k] { dateListChanged(k); });
    }
    auto *dateLabel = new QLabel(u"&Datum"_s, m_alarmFrame);
    dateLabel->setObjectName(u"Label3"_s);
    dateLabel->setBuddy(m_dateLists[Day]);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateLists[Day]);
    dateRow->addWidget(new QLabel(u"."_s, m_alarmFrame));
    dateRow->addWidget(m_dateLists[Month]);
    dateRow->addWidget(new QLabel(u"."_s, m_alarmFrame));
    dateRow->addWidget(m_dateLists[Year]);
    dateRow->addStretch();
    grid->addWidget(dateLabel, 0, 0);
    grid->addLayout(dateRow, 0, 1);

    auto *timeLabel = new QLabel(u"Ča&s"_s, m_alarmFrame);
    timeLabel->setObjectName(u"Label6"_s);
    timeLabel->setBuddy(m_dateLists[Hour]);
    m_weekdayLabel = new QLabel(u"den"_s, m_alarmFrame);
    m_weekdayLabel->setObjectName(u"Label7"_s);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(m_dateLists[Hour]);
    timeRow->addWidget(new QLabel(u":"_s, m_alarmFrame));
    timeRow->addWidget(m_dateLists[Minute]);
    timeRow->addSpacing(8);
    timeRow->addWidget(m_weekdayLabel);
    timeRow->addStretch();
    grid->addWidget(timeLabel, 1, 0);
    grid->addLayout(timeRow, 1, 1);

    m_typeList = new QComboBox(m_alarmFrame);
    m_typeList->setObjectName(u"Combo1"_s);
    m_typeList->addItems(typeNames());
    connect(m_typeList, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    auto *typeLabel = new QLabel(u"&Typ"_s, m_alarmFrame);
    typeLabel->setObjectName(u"Label2"_s);
    typeLabel->setBuddy(m_typeList);
    m_activeBox = new QCheckBox(u"akti&vní"_s, m_alarmFrame);
    m_activeBox->setObjectName(u"Check1"_s);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_typeList);
    typeRow->addWidget(m_activeBox);
    grid->addWidget(typeLabel, 2, 0);
    grid->addLayout(typeRow, 2, 1);

    m_repetitionList = new QComboBox(m_alarmFrame);
    m_repetitionList->setObjectName(u"Combo2"_s);
    m_repetitionList->addItems(repetitionNames());
    connect(m_repetitionList, &QComboBox::currentIndexChanged, this, [this] { repetitionChanged(); });
    auto *repetitionLabel = new QLabel(u"O&pakování"_s, m_alarmFrame);
    repetitionLabel->setObjectName(u"Label4"_s);
    repetitionLabel->setBuddy(m_repetitionList);
    grid->addWidget(repetitionLabel, 3, 0);
    grid->addWidget(m_repetitionList, 3, 1);

    m_noteLabel = new QLabel(u"P&oznámka"_s, m_alarmFrame);
    m_noteLabel->setObjectName(u"Label1"_s);
    m_noteField = new QLineEdit(m_alarmFrame);
    m_noteField->setObjectName(u"Text1"_s);
    m_noteField->installEventFilter(this);
    m_noteLabel->setBuddy(m_noteField);
    connect(m_noteField, &QLineEdit::textChanged, this, [this] { noteChanged(); });
    m_noteCounter = new QLabel(u"0/0"_s, m_alarmFrame);
    m_noteCounter->setObjectName(u"Label8"_s);
    m_noteCounter->setEnabled(false);
    m_noteCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pickerButton = new QToolButton(m_alarmFrame);
    m_pickerButton->setObjectName(u"Command3"_s);
    m_pickerButton->setText(u"..."_s);
    m_pickerButton->setToolTip(u"Telefonní seznam"_s);
    connect(m_pickerButton, &QToolButton::clicked, this, [this] { showPicker(); });
    auto *noteHead = new QHBoxLayout;
    noteHead->addWidget(m_noteLabel);
    noteHead->addStretch();
    noteHead->addWidget(m_noteCounter);
    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(m_noteField);
    noteRow->addWidget(m_pickerButton);
    grid->addLayout(noteHead, 4, 0, 1, 2);
    grid->addLayout(noteRow, 5, 0, 1, 2);

    // The picker is a child of the window but in no layout; showPicker lays it over the fields.
    m_picker = new QListWidget(this);
    m_picker->setObjectName(u"List1"_s);
    m_picker->setToolTip(u"Výběr mezerníkem, jinak ESC"_s);
    // Equal character widths line up the bracketed numbers behind the names padded to 20.
    QFont fixed(u"Courier New"_s);
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    m_picker->setFont(fixed);
    m_picker->installEventFilter(this);
    m_picker->hide();
    connect(m_picker, &QListWidget::itemDoubleClicked, this, [this] { takePickerEntry(); });

    auto *switches = new QHBoxLayout;
    m_calendarSwitch = new QCheckBox(u"Kale&ndář"_s, this);
    m_calendarSwitch->setObjectName(u"Check2"_s);
    m_calendarSwitch->setToolTip(u"Zobrazit kalendář"_s);
    connect(m_calendarSwitch, &QCheckBox::clicked, this, [this] { calendarSwitchClicked(); });
    m_onlineBox = new QCheckBox(u"On&line"_s, this);
    m_onlineBox->setObjectName(u"Check3"_s);
    m_onlineBox->setToolTip(u"Tuto položku zapsat online do telefonu"_s);
    switches->addWidget(m_calendarSwitch);
    switches->addWidget(m_onlineBox);
    left->addLayout(switches);

    auto *buttons = new QHBoxLayout;
    m_okButton = new QPushButton(u"OK"_s, this);
    m_okButton->setObjectName(u"Command1"_s);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { store(); });
    m_backButton = new QPushButton(u"Zpět"_s, this);
    m_backButton->setObjectName(u"Command2"_s);
    connect(m_backButton, &QPushButton::clicked, this, [this] { close(); });
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_backButton);
    left->addLayout(buttons);
    left->addStretch();

    m_calendarFrame = new QGroupBox(u"&Kalendář"_s, this);
    m_calendarFrame->setObjectName(u"Frame1"_s);
    outer->addWidget(m_calendarFrame, 0, Qt::AlignTop);
    auto *calendarColumn = new QVBoxLayout(m_calendarFrame);
    m_calendarPanel = new CalendarPanel(m_calendarFrame);
    calendarColumn->addWidget(m_calendarPanel);
    m_calendarPanel->markAlarmsOf(m_host.list(ListKind::Alarms));
    m_calendar = m_calendarPanel->calendar();
    m_calendar->installEventFilter(this);
    m_todayButton = m_calendarPanel->todayButton();

    // A click on either frame hides the picker, as one on the window does.
    m_alarmFrame->installEventFilter(this);
    m_calendarFrame->installEventFilter(this);

    // A clicked day goes into the date lists, while a click on the calendar also hides the picker.
    // The today button acts as the Home key does.
    connect(m_calendar, &MonthCalendar::dateClicked, this, [this] { takeCalendarDate(); });
    connect(m_calendar, &MonthCalendar::clicked, this, [this] { hidePicker(); });
    connect(m_todayButton, &QPushButton::clicked, this, [this] { calendarKey(Qt::Key_Home); });
}

// ---- the openers' filling ----------------------------------------------------------------

void AlarmEditorWindow::fillDateLists(const QDateTime &when)
{
    // Callers set m_filling first, so the month and year do not rebuild the day list halfway. The
    // day can go first because the list still has its 31 entries when the openers fill the window.
    selectText(m_dateLists[Day], when.toString(u"dd"_s));
    selectText(m_dateLists[Month], when.toString(u"MM"_s));
    selectText(m_dateLists[Year], when.toString(u"yyyy"_s));
    selectText(m_dateLists[Hour], when.toString(u"hh"_s));
    selectText(m_dateLists[Minute], when.toString(u"mm"_s));
}

// The type is set before the text because it decides the length to which the note field cuts. The
// active box is ticked before the date lists, whose rules may clear it again: a new alarm for the
// present minute already counts as past and opens inactive and greyed until a later time is
// chosen.
void AlarmEditorWindow::prepareNew(int typeIndex, const QString &text, const QDate &day)
{
    m_isNew = true;
    m_filling = true;
    setWindowTitle(u"Nová položka alarmu"_s);
    m_typeList->setCurrentIndex(std::clamp(typeIndex, 0, 3));
    m_repetitionList->setCurrentIndex(0);
    m_noteField->setText(text);
    m_activeBox->setChecked(true);
    const QDateTime now = platform::clock().now();
    fillDateLists(QDateTime(day.isValid() ? day : now.date(), now.time()));
    // The day list matches the chosen month from the start.
    m_filling = false;
    // Runs with m_filling off, so that the day change it reports moves the calendar too.
    rebuildDayList();
}

// The type comes first, since noteLimit depends on it. The date lists then go through passing
// values, which can grey the active box and tick it again.
void AlarmEditorWindow::prepareEdit(int row)
{
    m_isNew = false;
    m_row = row;
    setWindowTitle(u"Upravit položku alarmu"_s);
    const ReportList *alarms = m_host.list(ListKind::Alarms);
    const QTreeWidgetItem *item = alarms ? alarms->row(row) : nullptr;
    const AlarmRow alarm = alarmRowOf(item);
    // The stored icons 1 to 4 become places 0 to 3; an icon outside that range opens as the
    // nearest type.
    m_typeList->setCurrentIndex(std::clamp(alarm.typeIcon - 1, 0, 3));
    // A repetition the list does not offer, or a date it cannot show, opens as a
    // one-time alarm now: OK then stores only what the lists hold.
    const int repetition = repetitionNames().indexOf(alarm.repetition);
    m_repetitionList->setCurrentIndex(std::max(repetition, 0));
    // A call is stored as icon 3. Its field takes the real note rather than the displayed one,
    // because noteChanged checks the field as a phone number.
    const QString note = alarm.typeIcon == CallType + 1 ? realNoteOf(item) : alarm.note;
    // The limit is for typing: a longer note the phone or a file gave opens whole, so that
    // OK never cuts what the user did not touch.
    m_noteField->setMaxLength(std::max(noteLimit(), int(note.size())));
    m_noteField->setText(note);
    m_filling = true;
    QDateTime when = AlarmDateTime(alarm.dateTime);
    if (!when.isValid() || when.date().year() < 1990 || when.date().year() > 2030)
        when = platform::clock().now();
    fillDateLists(when);
    // Must follow fillDateLists: a passing date in the past disables the box, and the step back
    // into the future ticks it, so an inactive future alarm would open as active. The rebuild
    // below applies the rule for past dates once more.
    m_activeBox->setChecked(alarm.active == u"Ano"_s);
    m_filling = false;
    rebuildDayList();
}

void AlarmEditorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The work below belongs to the first show alone; m_activated also tells the destructor to
    // give the active window back.
    if (m_activated)
        return;
    m_activated = true;
    m_host.setStatusPanelText(MainPanel::Message, QString());
    m_loadingCursor.reset();
    if (!m_activeBox->isEnabled())
        m_activeBox->setChecked(false);
    // With online alarms on, the box starts ticked and can be cleared for this one alarm. With
    // them off it is grey and unticked, so store does not write to the phone.
    m_onlineBox->setEnabled(Configuration.OnlineAlarm);
    m_onlineBox->setChecked(Configuration.OnlineAlarm);
    m_changed = false;
    m_filling = false;
    // Whether shown or not, so that ticking the calendar later shows the alarm's month.
    const QDateTime when = fieldsDateTime();
    setCalendarDate(when.isValid() ? when.date() : platform::clock().now().date());
    m_host.state().ActiveWindowId = ActiveWindow::AlarmEditor;
}

// ---- rules of the fields -----------------------------------------------------------------

QDateTime AlarmEditorWindow::fieldsDateTime() const
{
    // Gives an invalid result for a day the month lacks, such as 31.02., and while one of the
    // lists has no selection. Callers test for that before using it.
    const QString text = m_dateLists[Day]->currentText() + u'.' + m_dateLists[Month]->currentText() + u'.' +
                         m_dateLists[Year]->currentText() + u' ' + m_dateLists[Hour]->currentText() + u':' +
                         m_dateLists[Minute]->currentText();
    return QDateTime::fromString(text, u"dd.MM.yyyy hh:mm"_s);
}

int AlarmEditorWindow::typeIndex() const
{
    return m_typeList->currentIndex();
}

// Cuts or extends the day list to the chosen month and keeps the position where possible. With
// "31" chosen, position 30, a change to April gives min(30, 29) = 29, which is "30".
void AlarmEditorWindow::rebuildDayList()
{
    const int year = m_dateLists[Year]->currentText().toInt();
    const int month = m_dateLists[Month]->currentText().toInt();
    const QDate first(year, month, 1);
    // A list without a selection gives 0 for the year or month, which makes no valid date; the day
    // list then stays as it is.
    if (!first.isValid())
        return;
    QComboBox *days = m_dateLists[Day];
    const int earlier = days->currentIndex();
    {
        // Clearing and refilling would otherwise report passing days to dateListChanged.
        const QSignalBlocker quiet(days);
        days->clear();
        days->addItems(numbered(1, first.daysInMonth(), 2));
        days->setCurrentIndex(std::min(std::max(earlier, 0), days->count() - 1));
    }
    // Setting the position counts as a change of the day list.
    dateListChanged(Day);
}

// Applies the rules that hang on the date: the active box, the weekday and the calendar. A user's
// change of month, year or time takes the detour through rebuildDayList, which calls back with
// Day; that call skips the first branch, so the recursion ends after one step.
void AlarmEditorWindow::dateListChanged(int list)
{
    if (list != Day && !m_filling) {
        rebuildDayList();
        // The day list's own change has run every rule already, the calendar included.
        return;
    }
    const QDateTime when = fieldsDateTime();
    if (!when.isValid())
        return;
    // A one-time alarm whose moment has come cannot be active. The lists hold whole minutes, so at
    // 10:15:20 an alarm for 10:15 is already past. Repeated alarms are not held to this, as they
    // occur again.
    if (m_repetitionList->currentIndex() == 0 && platform::clock().now() >= when) {
        m_activeBox->setChecked(false);
        m_activeBox->setEnabled(false);
    } else {
        // Ticked only on the way back from the greyed state; while the box is enabled, the user's
        // choice stays.
        if (!m_activeBox->isEnabled())
            m_activeBox->setChecked(true);
        m_activeBox->setEnabled(true);
    }
    m_weekdayLabel->setText(weekdayName(when.date()));
    // Moves the calendar once per change: at the minute, the last list of a fill, or at the day
    // when the user changes something. takeCalendarDate sets the year, month and day under
    // m_filling, so a day taken from the calendar is not sent back to it.
    if (m_calendarSwitch->isChecked() && ((list == Minute && m_filling) || (list == Day && !m_filling)))
        setCalendarDate(when.date());
}

int AlarmEditorWindow::noteLimit() const
{
    // At least 1, so that a call's number can still be typed when the setting is 0.
    return typeIndex() == CallType ? std::max(Configuration.TelNumber, 1) : NoteLimit;
}

// Setting the limit cuts a text that is too long for the new type. noteChanged is called by hand
// because the verdict on OK and the counter depend on the type even when the text stays the same.
void AlarmEditorWindow::typeChanged()
{
    m_noteField->setMaxLength(noteLimit());
    m_noteLabel->setText(typeIndex() == CallType ? u"Tel. čísl&o"_s : u"P&oznámka"_s);
    noteChanged();
}

void AlarmEditorWindow::repetitionChanged()
{
    // For the day list the flag decides only whether the calendar follows; it is lowered for this
    // call and then put back, as a prepare method may be in the middle of a fill. Going from
    // "Datum" to "Denně" lets a past alarm become active again.
    const bool filling = m_filling;
    m_filling = false;
    dateListChanged(Day);
    m_filling = filling;
    noteChanged();
}

// The diacritics go first, so the number check, the counter and later store see the same text. For
// a call OK stays grey until the number is valid; the other types accept an empty note too.
void AlarmEditorWindow::noteChanged()
{
    RemoveDiacriticsInTextBox(m_noteField);
    const QString note = m_noteField->text();
    m_okButton->setEnabled(typeIndex() != CallType || IsValidNumber(note));
    // Shows the limit of the type, not the field's own, so a long note opened for editing can read
    // "20/16".
    m_noteCounter->setText(QString::number(note.size()) + u'/' + QString::number(noteLimit()));
}

void AlarmEditorWindow::calendarSwitchClicked()
{
    const bool shown = m_calendarSwitch->isChecked();
    m_calendarFrame->setVisible(shown);
    const int width = TwipsToPixels(shown ? 7000 : 3825);
    // Recomputes the layout at once, so that the minimum size read next already counts the frame
    // just shown or hidden.
    layout()->activate();
    setMinimumWidth(std::max(width, layout()->minimumSize().width()));
}

// ---- the calendar ------------------------------------------------------------------------

void AlarmEditorWindow::setCalendarDate(const QDate &day)
{
    m_calendarPanel->showDay(day);
}

// Copies the calendar's selected day into the date lists, the day list being refilled for the new
// month on the way. Without a selected day the lists stay as they are.
void AlarmEditorWindow::takeCalendarDate()
{
    const std::optional<QDate> day = m_calendar->selectedDay();
    if (!day)
        return;
    m_filling = true;
    // The month and year first, so the day list holds the chosen day.
    selectText(m_dateLists[Year], day->toString(u"yyyy"_s));
    selectText(m_dateLists[Month], day->toString(u"MM"_s));
    m_filling = false;
    {
        const QSignalBlocker quiet(m_dateLists[Day]);
        m_dateLists[Day]->clear();
        m_dateLists[Day]->addItems(numbered(1, day->daysInMonth(), 2));
    }
    m_filling = true;
    // Refilling silently left the first entry current, so choosing the 1st would be no change and
    // the rules would not run. From -1 any day is a change; the step to -1 itself gives an invalid
    // date and is passed over.
    m_dateLists[Day]->setCurrentIndex(-1);
    selectText(m_dateLists[Day], day->toString(u"dd"_s));
    m_filling = false;
}

// Moves the calendar first, because takeCalendarDate reads the day back from it; the key then has
// the same effect on the lists as a click.
void AlarmEditorWindow::calendarKey(int key)
{
    const std::optional<QDate> target =
        CalendarKeyTarget(key, m_calendar->selectedDay(), platform::clock().now().date());
    if (!target)
        return;
    setCalendarDate(*target);
    takeCalendarDate();
}

// ---- phone-book picker -------------------------------------------------------------------

void AlarmEditorWindow::showPicker()
{
    // The button is grey with an empty picker, but F2 in the note field comes here as well.
    if (m_picker->count() == 0)
        return;
    // The note field drops its selection when the picker takes the focus: the number
    // taken replaces what was selected when the picker opened.
    m_noteSelection = {m_noteField->hasSelectedText() ? m_noteField->selectionStart()
                                                      : m_noteField->cursorPosition(),
                       int(m_noteField->selectedText().size())};
    // Over the alarm's fields, from the date lists down to 40 twips above and left of the
    // picture button's bottom right corner: the window keeps its size.
    const int inset = TwipsToPixels(40);
    const QPoint buttonCorner =
        m_pickerButton->mapTo(this, QPoint(m_pickerButton->width(), m_pickerButton->height()));
    const QPoint topLeft(m_noteField->mapTo(this, QPoint(0, 0)).x(),
                         m_dateLists[Day]->mapTo(this, QPoint(0, 0)).y());
    const QPoint bottomRight = buttonCorner - QPoint(inset, inset);
    m_picker->setGeometry(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(),
                          bottomRight.y() - topLeft.y());
    m_picker->raise();
    m_picker->show();
    m_picker->setFocus();
    // Nothing highlighted (the focus made the first entry current): the first Down
    // highlights the first entry, and Enter at once takes nothing.
    m_picker->clearSelection();
    m_picker->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void AlarmEditorWindow::hidePicker()
{
    m_picker->hide();
}

// Puts the number of the chosen phone-book entry into the note field, in place of the selection
// remembered by showPicker. With nothing highlighted the picker simply stays open.
void AlarmEditorWindow::takePickerEntry()
{
    const QListWidgetItem *entry = m_picker->currentItem();
    if (!entry || !entry->isSelected())
        return;
    const QString text = entry->text();
    // The last bracket counts, as a name may contain one itself. In "Taxi (12)" it is at 5 of 9
    // characters, so 9 - 5 - 2 = 2 characters are read: "12", which is row 11.
    const qsizetype open = text.lastIndexOf(u'(');
    const int index = text.mid(open + 1, text.size() - open - 2).toInt();
    const ReportList *phoneBook = m_host.list(ListKind::PhoneBook);
    hidePicker();
    m_noteField->setFocus();
    // A text that is no number gives 0 and is turned away here, as is a place beyond the phone
    // book's end.
    if (!phoneBook || index < 1 || index > phoneBook->rowCount())
        return;
    const QString number = cellText(phoneBook->row(index - 1), PhoneBookColumn::Number);
    m_noteField->setSelection(m_noteSelection.first, m_noteSelection.second);
    m_noteField->insert(number);
}

// ---- keys ----------------------------------------------------------------------------------

bool AlarmEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_alarmFrame || watched == m_calendarFrame)) {
        // Only the frame's own ground: a press that a child let pass comes here too.
        auto *frame = static_cast<QWidget *>(watched);
        if (!frame->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            hidePicker();
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        for (QComboBox *list : m_dateLists) {
            if (watched != list)
                continue;
            // Only digits and Backspace reach the date lists.
            const QString text = key->text();
            // Arrows, Tab and Enter carry no printable text and pass, so moving through the lists
            // still works.
            if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit())
                return true;
            return false;
        }
        if (watched == m_noteField) {
            if (key->key() == Qt::Key_F2) {
                showPicker();
                return true;
            }
            // Pasted text is not checked key by key; noteChanged judges the result and greys OK if
            // it is no valid number.
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
                key->matches(QKeySequence::Cut))
                return false;
            const QString text = key->text();
            if (typeIndex() == CallType && !text.isEmpty() && text.at(0).isPrint() &&
                !IsValidNumberKey(text.at(0))) {
                platform::beep();
                return true;
            }
            return false;
        }
        if (watched == m_picker) {
            // Taken here so that Enter chooses an entry and does not go on to the window, where it
            // means OK. Escape below likewise closes the picker alone.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
                takePickerEntry();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                hidePicker();
                m_noteField->setFocus();
                return true;
            }
            return false;
        }
        if (watched == m_calendar && CalendarPanel::isCalendarKey(key->key())) {
            calendarKey(key->key());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AlarmEditorWindow::mousePressEvent(QMouseEvent *event)
{
    // A click on the window's own ground hides the picker.
    if (!childAt(event->position().toPoint()))
        hidePicker();
    QDialog::mousePressEvent(event);
}

// Escape closes the picker first and the window on the next press; close() goes through
// closeEvent, which saves the calendar switch. Enter stores unless OK is grey, so an invalid
// number cannot be stored this way either.
void AlarmEditorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_picker->isVisible()) {
            hidePicker();
            m_noteField->setFocus();
        } else {
            close();
        }
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_okButton->isEnabled())
            store();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AlarmEditorWindow::saveCalendarSwitch()
{
    // The constructor compares with "1"; any other value opens the editor without the calendar.
    WriteSetting(Setting::AlarmEditorShowsCalendar, m_calendarSwitch->isChecked() ? u"1"_s : u"0"_s);
}

void AlarmEditorWindow::closeEvent(QCloseEvent *event)
{
    saveCalendarSwitch();
    QDialog::closeEvent(event);
}

// ---- OK ------------------------------------------------------------------------------------

void AlarmEditorWindow::store()
{
    // With the picker open, OK takes its entry and the window stays; a second OK stores the alarm.
    if (m_picker->isVisible()) {
        takePickerEntry();
        return;
    }
    m_changed = false;
    const QDateTime when = fieldsDateTime();
    if (!when.isValid()) {
        platform::messageBox(u"Chybný datum nebo časový údaj"_s, u"Chyba"_s, platform::MsgButton::Ok,
                             platform::MsgIcon::Critical, platform::MsgButton::NoButton, this);
        m_dateLists[Day]->setFocus();
        return;
    }
    ReportList *alarms = m_host.list(ListKind::Alarms);
    // The free slot is looked up again now, not remembered from the opening. Its place counts from
    // 1, so a full list gives 0 and thus row -1.
    const int row = m_isNew ? FindFreeAlarmSlot(alarms) - 1 : m_row;
    QTreeWidgetItem *item = alarms ? alarms->row(row) : nullptr;
    if (!item) {
        // The openers guarantee a free slot; a list filled meanwhile keeps its alarms.
        close();
        return;
    }
    const AlarmRow before = alarmRowOf(item);
    // Starts from the old row, so that whatever the editor does not set is kept.
    AlarmRow after = before;
    // Two spaces stand between date and time, as in "2024/03/05  07:30"; RunAlarmCheck takes the
    // time from the last five characters.
    after.dateTime = when.toString(u"yyyy/MM/dd  hh:mm"_s);
    after.active = m_activeBox->isChecked() ? u"Ano"_s : u"Ne"_s;
    after.repetition = m_repetitionList->currentText();
    after.note = m_noteField->text();
    after.realNote.clear();
    after.type = QString::number(typeIndex() + 1);
    after.typeIcon = typeIndex() + 1;
    if (m_isNew) {
        // A new alarm counts as changed even if the user pressed OK without touching a field.
        m_changed = true;
    } else {
        // Dates are compared as points in time, so a cell that merely spells the same minute
        // differently is no change.
        m_changed = AlarmDateTime(before.dateTime) != when || before.active != after.active ||
                    before.repetition != after.repetition || before.note != after.note ||
                    before.type.toInt() != after.typeIcon;
    }
    writeRow(item, after);
    // RunAlarmCheck announces a row only while this mark is set. Setting it anew lets an alarm
    // that was already announced be announced again after editing.
    item->setData(0, AlarmNoticePendingRole, after.active == u"Ano"_s);

    // That slot alone, at once (probe, no question); its report stays in panel 1.
    QString report;
    if (m_onlineBox->isChecked() && m_changed) {
        // Keeps OK from being pressed again while the phone is written.
        m_okButton->setEnabled(false);
        WriteAlarmsToPhone(m_host, 0, row + 1);
        // Kept aside because refreshing the list may put other text into the panel; it is set
        // again at the end. Without a phone write the report is empty and clears the panel.
        report = m_host.statusPanelText(MainPanel::Message);
    }
    if (m_changed) {
        m_host.reapplyListOrder(ListKind::Alarms);
        // Sorts once more by the list's present key and direction. From here on row may belong to
        // another alarm.
        if (Configuration.AlmEmptyAtTheEnd)
            SortListView(alarms, ListSortKey(alarms) + 1, SortAsText, ListSortOrder(alarms) == 0);
        // Told after the last sorting, so that listeners find the final order.
        m_host.listChanged(ListKind::Alarms);
    }
    m_host.setStatusPanelText(MainPanel::Message, report);
    saveCalendarSwitch();
    accept();
}
