// The alarm editor: its date lists, the active box against the clock, the call alarm's
// number, and what OK stores into the alarm list.

#include "AlarmTestSupport.h"
#include "alarms/AlarmEditorWindow.h"
#include "alarms/AlarmSlots.h"
#include "alarms/MonthCalendar.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Monday noon. Tests that compare an alarm with the clock are built around this minute.
const QDateTime Now(QDate(2024, 1, 15), QTime(12, 0));

// The index k picks the list: 0 day, 1 month, 2 year, 3 hour, 4 minute.
QComboBox *dateList(AlarmEditorWindow &editor, int k)
{
    return editor.findChild<QComboBox *>(u"Combo3(%1)"_s.arg(k));
}

// A missing or renamed widget ends the test program with its name, so callers can use the result
// without a null check.
template <typename T> T *child(AlarmEditorWindow &editor, const QString &name)
{
    T *found = editor.findChild<T *>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

// Choosing goes through setCurrentIndex, which signals currentIndexChanged only when the index
// really changes. A failed QVERIFY2 leaves just this helper: the test is marked as failed, but its
// caller goes on.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

// An active one-time alarm by default. The position is passed padded, as the list shows it,
// because writeRow stores the whole row, position included.
AlarmRow usedSlot(const QString &position, const QString &dateTime, const QString &note, int type = 1)
{
    AlarmRow row;
    row.position = position;
    row.typeIcon = type;
    row.dateTime = dateTime;
    row.active = u"Ano"_s;
    row.repetition = u"Datum"_s;
    row.note = note;
    row.type = QString::number(type);
    return row;
}

// What an editor test without a phone needs. Members are built in this order, so the settings, the
// dialogs and the clock are in place before the host, and they outlive it.
struct EditorFixture
{
    FreshSettings settings;
    ScriptedDialogs dialogs;
    FakeClock clock{0, Now};
    FakeHost host;

    // The global Configuration is reset first, so nothing an earlier test set reaches the slots or
    // the editor. Row 0 of the list is slot 1.
    EditorFixture()
    {
        Configuration = SettingsRecord{};
        MakeAlarmSlots(host.list(ListKind::Alarms));
    }
    ~EditorFixture() { Configuration = SettingsRecord{}; }
    ReportList *alarms() { return host.list(ListKind::Alarms); }
};

} // namespace

// Each test builds its own fixture and drives the editor as its callers do: prepareNew or
// prepareEdit, then show, then store. Widgets are found by object name, so renaming one breaks the
// tests.
class TestAlarmEditor : public QObject
{
    Q_OBJECT

private slots:
    void dayListFollowsTheMonth_data();
    void hourglassUntilShown();
    void dayListFollowsTheMonth();
    void activeBoxFollowsTheClock();
    void newAlarmGoesIntoTheFirstFreeSlot();
    void editedAlarmCountsChangesOnly();
    void callAlarmNeedsAValidNumber();
    void longStoredNoteOpensWhole_data();
    void longStoredNoteOpensWhole();
    void phoneBookPickerFillsTheNumber();
    void onlineWritesTheSlotAtOnce();
    void calendarSwitchIsKept();
    void calendarFramesTheAlarmDays();
};

void TestAlarmEditor::dayListFollowsTheMonth_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("day");
    QTest::newRow("February of a leap year") << u"2024"_s << u"02"_s << 29 << u"29"_s;
    QTest::newRow("February of a common year") << u"2023"_s << u"02"_s << 28 << u"28"_s;
    // 2000 divides by 400 and therefore is a leap year, although it is a full century.
    QTest::newRow("February 2000") << u"2000"_s << u"02"_s << 29 << u"29"_s;
    QTest::newRow("April") << u"2024"_s << u"04"_s << 30 << u"30"_s;
}

void TestAlarmEditor::hourglassUntilShown()
{
    // The inner blocks matter: each editor has to be destroyed before the cursor is checked again.
    EditorFixture f;
    {
        AlarmEditorWindow editor(f.host);
        // The override cursor is a stack in QApplication, and a null pointer means that it is
        // empty. The editor pushes its hourglass on construction and must pop it exactly once,
        // either when shown or when destroyed.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        editor.show();
        QVERIFY(!QApplication::overrideCursor());
    }
    // An editor that never opened takes its hourglass along.
    {
        AlarmEditorWindow editor(f.host);
    }
    QVERIFY(!QApplication::overrideCursor());
}

void TestAlarmEditor::dayListFollowsTheMonth()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(int, days);
    QFETCH(QString, day);
    EditorFixture f;
    AlarmEditorWindow editor(f.host);
    // 31 March is the starting point because the 31st does not exist in any month of the table, so
    // each row forces the day to move.
    editor.prepareNew(0, QString(), QDate(2024, 3, 31));
    editor.show();
    QCOMPARE(dateList(editor, 0)->currentText(), u"31"_s);
    // The year goes first. For 2023 the list still has the 31 days of March after this step;
    // choosing February then cuts it to 28 and pulls the day from 31 to 28.
    choose(dateList(editor, 2), year);
    choose(dateList(editor, 1), month);
    QCOMPARE(dateList(editor, 0)->count(), days);
    QCOMPARE(dateList(editor, 0)->currentText(), day);
    // Back to a long month: the day stays where it was.
    choose(dateList(editor, 1), u"05"_s);
    // The list grows again, but the day is not restored to 31: the editor keeps no memory of the
    // day chosen before the short month.
    QCOMPARE(dateList(editor, 0)->count(), 31);
    QCOMPARE(dateList(editor, 0)->currentText(), day);
}

void TestAlarmEditor::activeBoxFollowsTheClock()
{
    EditorFixture f;
    AlarmEditorWindow editor(f.host);
    // A null date makes the editor start from the clock, here 15 January 2024 at 12:00.
    editor.prepareNew(0, QString(), QDate());
    editor.show();
    auto *active = child<QCheckBox>(editor, u"Check1"_s);
    // Today at the present minute is not in the future.
    QCOMPARE(dateList(editor, 3)->currentText(), u"12"_s);
    QCOMPARE(dateList(editor, 4)->currentText(), u"00"_s);
    // An alarm must lie strictly after the clock, so 12:00 against 12:00 is refused and the box is
    // both cleared and locked.
    QVERIFY(!active->isChecked());
    QVERIFY(!active->isEnabled());
    choose(dateList(editor, 4), u"01"_s);
    // 12:01 is one minute ahead. The box is not only unlocked but also ticked again without a
    // click.
    QVERIFY(active->isChecked());
    QVERIFY(active->isEnabled());
    choose(dateList(editor, 0), u"14"_s);
    // On the 14th, 12:01 is almost a day in the past, so the box locks again.
    QVERIFY(!active->isEnabled());
    // A daily alarm is active whatever its first day.
    child<QComboBox>(editor, u"Combo2"_s)->setCurrentIndex(1);
    QVERIFY(active->isChecked());
    QVERIFY(active->isEnabled());
    // The weekday label follows the chosen date: 14 January 2024 is a Sunday.
    QCOMPARE(child<QLabel>(editor, u"Label7"_s)->text(), u"neděle"_s);
}

void TestAlarmEditor::newAlarmGoesIntoTheFirstFreeSlot()
{
    EditorFixture f;
    // Occupies slot 1, so the first free slot is number 2, which is row 1.
    writeRow(f.alarms()->row(0), usedSlot(u"   1"_s, u"2024/02/01  08:00"_s, u"Budik"_s));
    AlarmEditorWindow editor(f.host);
    // The type is given as a list index from 0, while the row stores it from 1: 3 here becomes "4"
    // and icon 4 in the stored row.
    editor.prepareNew(3, u"Petr"_s, QDate(2024, 2, 29));
    editor.show();
    choose(dateList(editor, 3), u"18"_s);
    choose(dateList(editor, 4), u"45"_s);
    QCOMPARE(editor.windowTitle(), u"Nová položka alarmu"_s);
    // The counter shows used and allowed characters: "Petr" has 4 of the 16 a note may have.
    QCOMPARE(child<QLabel>(editor, u"Label8"_s)->text(), u"4/16"_s);
    editor.store();
    QVERIFY(editor.changed());
    const AlarmRow stored = alarmRowOf(f.alarms()->row(1));
    // Year first, with two spaces before the time; the due check reads the same form.
    QCOMPARE(stored.dateTime, u"2024/02/29  18:45"_s);
    QCOMPARE(stored.active, u"Ano"_s);
    QCOMPARE(stored.repetition, u"Datum"_s);
    QCOMPARE(stored.note, u"Petr"_s);
    QCOMPARE(stored.type, u"4"_s);
    QCOMPARE(stored.typeIcon, 4);
    // The alarm lies ahead of the clock and is active, so storing it also arms its notice.
    QVERIFY(f.alarms()->row(1)->data(0, AlarmNoticePendingRole).toBool());
    QVERIFY(*f.host.modifiedFlag(ListKind::Alarms));
    QVERIFY(f.host.events.contains(u"listChanged 3"_s));
}

void TestAlarmEditor::editedAlarmCountsChangesOnly()
{
    EditorFixture f;
    writeRow(f.alarms()->row(0), usedSlot(u"   1"_s, u"2024/02/01  08:00"_s, u"Budik"_s));
    {
        AlarmEditorWindow editor(f.host);
        // The argument is the row index, so 0 opens slot 1.
        editor.prepareEdit(0);
        editor.show();
        QCOMPARE(editor.windowTitle(), u"Upravit položku alarmu"_s);
        QCOMPARE(child<QLineEdit>(editor, u"Text1"_s)->text(), u"Budik"_s);
        QCOMPARE(dateList(editor, 0)->count(), 29);
        // Nothing was touched, so storing must not set the modified flag or announce a list
        // change; otherwise merely opening an alarm and pressing OK would make the list look
        // unsaved.
        editor.store();
        QVERIFY(!editor.changed());
        QVERIFY(!*f.host.modifiedFlag(ListKind::Alarms));
        QVERIFY(!f.host.events.contains(u"listChanged 3"_s));
    }
    {
        AlarmEditorWindow editor(f.host);
        editor.prepareEdit(0);
        editor.show();
        choose(dateList(editor, 4), u"30"_s);
        editor.store();
        QVERIFY(editor.changed());
        // Only the minute was chosen; the date and the hour come back from the row unchanged.
        QCOMPARE(cellText(f.alarms()->row(0), AlarmColumn::DateTime), u"2024/02/01  08:30"_s);
    }

    // A call alarm shown by a name reference opens with the number and always counts as
    // changed; the row then holds the number itself.
    AlarmRow call = usedSlot(u"   2"_s, u"2024/03/01  09:00"_s, u"Petr (3)"_s, 3);
    // The row shows the name reference in note and keeps the number behind it in realNote; the
    // editor has to open with the latter.
    call.realNote = u"+420777111222"_s;
    writeRow(f.alarms()->row(1), call);
    AlarmEditorWindow editor(f.host);
    editor.prepareEdit(1);
    editor.show();
    QCOMPARE(child<QLineEdit>(editor, u"Text1"_s)->text(), u"+420777111222"_s);
    QCOMPARE(child<QLabel>(editor, u"Label1"_s)->text(), u"Tel. čísl&o"_s);
    editor.store();
    QVERIFY(editor.changed());
    const AlarmRow stored = alarmRowOf(f.alarms()->row(1));
    QCOMPARE(stored.note, u"+420777111222"_s);
    // With the number itself in note, a number left in realNote would be a second copy that could
    // drift from it.
    QCOMPARE(stored.realNote, QString());
}

void TestAlarmEditor::callAlarmNeedsAValidNumber()
{
    EditorFixture f;
    // The setting is the longest number allowed, so it becomes the field's limit and the second
    // half of the counter.
    Configuration.TelNumber = 12;
    AlarmEditorWindow editor(f.host);
    editor.prepareNew(2, QString(), QDate(2024, 2, 1));
    editor.show();
    auto *ok = child<QPushButton>(editor, u"Command1"_s);
    auto *note = child<QLineEdit>(editor, u"Text1"_s);
    // An empty number is not valid, so OK is locked from the start.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(note->maxLength(), 12);
    // The letter is dropped while typing and the rest is kept: "+42a0" leaves "+420", 4 characters
    // of 12.
    QTest::keyClicks(note, u"+42a0"_s);
    QCOMPARE(note->text(), u"+420"_s);
    QVERIFY(ok->isEnabled());
    QCOMPARE(child<QLabel>(editor, u"Label8"_s)->text(), u"4/12"_s);
    // Another type takes any note, diacritics removed.
    child<QComboBox>(editor, u"Combo1"_s)->setCurrentIndex(0);
    // The type has just changed from a call, so letters pass now; only the ring over the u is
    // taken away.
    note->setText(u"Schůzka"_s);
    QCOMPARE(note->text(), u"Schuzka"_s);
    // The limit goes back to the 16 of a note, independent of the number length set above.
    QCOMPARE(note->maxLength(), 16);
}

// Both texts exceed the limit of their type, 20 over 16 and 15 over 12, as an alarm read from
// elsewhere may. The counter shows the real length against the usual limit.
void TestAlarmEditor::longStoredNoteOpensWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("counter");
    QTest::newRow("a note of 20") << 1 << u"Porada u reditele 3p"_s << u"20/16"_s;
    QTest::newRow("a number of 15") << 3 << u"+42077711122233"_s << u"15/12"_s;
}

void TestAlarmEditor::longStoredNoteOpensWhole()
{
    QFETCH(int, type);
    QFETCH(QString, note);
    QFETCH(QString, counter);
    EditorFixture f;
    Configuration.TelNumber = 12;
    writeRow(f.alarms()->row(0), usedSlot(u"   1"_s, u"2024/02/01  08:00"_s, note, type));
    AlarmEditorWindow editor(f.host);
    editor.prepareEdit(0);
    editor.show();
    auto *field = child<QLineEdit>(editor, u"Text1"_s);
    // The field's limit has to give way to the stored text before it is set, since QLineEdit cuts
    // text longer than its maxLength.
    QCOMPARE(field->text(), note);
    QCOMPARE(child<QLabel>(editor, u"Label8"_s)->text(), counter);
    // Typing cannot make it longer still.
    field->end(false);
    // The cursor stands at the end with nothing selected, so the key would have to add a character
    // rather than replace one.
    QTest::keyClicks(field, u"9"_s);
    QCOMPARE(field->text(), note);
    // OK with only the time changed keeps the whole note.
    choose(dateList(editor, 4), u"30"_s);
    editor.store();
    QVERIFY(editor.changed());
    // The whole row is rewritten for the new time, so a note cut on opening would be lost here.
    QCOMPARE(cellText(f.alarms()->row(0), AlarmColumn::Note), note);
    QCOMPARE(cellText(f.alarms()->row(0), AlarmColumn::DateTime), u"2024/02/01  08:30"_s);
}

void TestAlarmEditor::phoneBookPickerFillsTheNumber()
{
    EditorFixture f;
    // The numbers below have 13 characters, so the limit must not be the 12 used in other tests.
    Configuration.TelNumber = 20;
    ReportList *book = f.host.list(ListKind::PhoneBook);
    // The second entry has no name and must be left out, yet it still counts as a place: Adam
    // keeps 3, not 2.
    const QStringList names{u"Zdena"_s, QString(), u"Adam"_s};
    const QStringList numbers{u"+420601000001"_s, u"+420601000002"_s, u"+420601000003"_s};
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QTreeWidgetItem;
        PhoneBookRow row;
        row.position = QString::number(i + 1);
        row.name = names[i];
        row.number = numbers[i];
        writeRow(item, row);
        // The tree takes ownership of the item and deletes it with the list.
        book->addTopLevelItem(item);
    }
    AlarmEditorWindow editor(f.host);
    editor.prepareNew(2, u"+49"_s, QDate(2024, 2, 1));
    editor.show();
    // The positions and mouse clicks below depend on a window that is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *picker = child<QListWidget>(editor, u"List1"_s);
    auto *note = child<QLineEdit>(editor, u"Text1"_s);
    auto *frame = child<QGroupBox>(editor, u"Frame2"_s);
    // Rows with a name, sorted, each with its place in the phone book.
    QCOMPARE(picker->count(), 2);
    QCOMPARE(picker->item(0)->text(), u"Adam                 (3)"_s);
    QCOMPARE(picker->item(1)->text(), u"Zdena                (1)"_s);

    // It opens over the fields, its bottom right corner 40 twips inside the button's: the
    // window keeps its size.
    auto *button = child<QToolButton>(editor, u"Command3"_s);
    // Taken before the click, so a picker that took part in the layout and pushed the window
    // larger would show.
    const QSize windowSize = editor.size();
    button->click();
    QCOMPARE(editor.size(), windowSize);
    // Both corners are mapped to the editor, because the button and the list need not share a
    // parent.
    const QPoint buttonCorner = button->mapTo(&editor, QPoint(button->width(), button->height()));
    QCOMPARE(picker->mapTo(&editor, QPoint(picker->width(), picker->height())),
             buttonCorner - QPoint(TwipsToPixels(40), TwipsToPixels(40)));
    QVERIFY(picker->height() > note->height());
    // A click on the frame's own ground or on the window hides it, taking nothing.
    const QPoint frameGround(frame->width() - 2, frame->height() - 2);
    // A null childAt means bare ground; if a widget lay there, the click would test that widget
    // instead of the frame.
    QVERIFY(!frame->childAt(frameGround));
    // The list closes after each click, so every round opens it again before clicking its own
    // target.
    for (QWidget *target : {static_cast<QWidget *>(frame), static_cast<QWidget *>(&editor)}) {
        child<QToolButton>(editor, u"Command3"_s)->click();
        QVERIFY(picker->isVisible());
        const QPoint ground = target == frame ? frameGround : QPoint(1, 1);
        QVERIFY(!target->childAt(ground));
        QTest::mouseClick(target, Qt::LeftButton, {}, ground);
        QVERIFY2(!picker->isVisible(), qPrintable(target->objectName()));
        QCOMPARE(note->text(), u"+49"_s);
    }

    // F2 opens it with nothing highlighted: Enter takes nothing, the first Down highlights
    // the first entry; Enter puts its number in place of the selected text.
    note->setFocus();
    // With the old "+49" selected, the picked number replaces it; without a selection the two
    // would be joined.
    note->selectAll();
    QTest::keyClick(note, Qt::Key_F2);
    QVERIFY(picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Return);
    // Enter without a highlighted entry leaves the list open as well as the field unchanged.
    QVERIFY(picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    // Adam comes first in the sorted list, although he is third in the phone book.
    QCOMPARE(note->text(), u"+420601000003"_s);
    QCOMPARE(note->cursorPosition(), note->text().size());
}

void TestAlarmEditor::onlineWritesTheSlotAtOnce()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    // The editor compares with this clock, so the alarm of 2 February lies ahead and is stored as
    // active.
    FakeClock clock(0, Now);
    Configuration.OnlineAlarm = true;
    env.put(1, alarmRow(1, u"2024/02/01  08:00"_s, u"Ano"_s, u"Datum"_s, u"Budik"_s));
    // Throws away what the phone has received so far; the next call then returns only the editor's
    // own commands.
    env.phone->newCommands();
    {
        AlarmEditorWindow editor(env.host);
        editor.prepareNew(1, u"Porada"_s, QDate(2024, 2, 2));
        editor.show();
        auto *online = child<QCheckBox>(editor, u"Check3"_s);
        QVERIFY(online->isEnabled());
        QVERIFY(online->isChecked());
        editor.store();
    }
    const QStringList log = env.phone->newCommands();
    // A plain AT comes before the write. The write goes to slot 2, since slot 1 was filled above.
    QCOMPARE(log.value(0), u"AT"_s);
    QVERIFY2(log.value(1).startsWith(u"AT^SBNW=\"vcs\",2,"_s), qPrintable(log.join(u" | "_s)));
    QCOMPARE(env.row(2).note, u"Porada"_s);

    // An edited alarm stored unchanged goes nowhere.
    AlarmEditorWindow editor(env.host);
    editor.prepareEdit(0);
    editor.show();
    editor.store();
    // The online box does not force a write: an unchanged alarm sends not even the leading AT.
    QVERIFY(env.phone->newCommands().isEmpty());
}

void TestAlarmEditor::calendarSwitchIsKept()
{
    EditorFixture f;
    // Saved before the editor is built, so the editor finds the calendar switched off.
    platform::SaveSetting(u"General"_s, u"ShowCalendar"_s, u"0"_s);
    {
        AlarmEditorWindow editor(f.host);
        editor.prepareNew(0, QString(), QDate(2024, 2, 10));
        editor.show();
        QVERIFY(!child<QWidget>(editor, u"Frame1"_s)->isVisible());
        // Hidden, the calendar still follows the alarm's month.
        QCOMPARE(child<QComboBox>(editor, u"cboMonth"_s)->currentIndex(), 1);
        child<QCheckBox>(editor, u"Check2"_s)->click();
        QVERIFY(child<QWidget>(editor, u"Frame1"_s)->isVisible());
        editor.close();
    }
    // Read back after closing: the click turned the stored 0 into 1, which the next editor will
    // find.
    QCOMPARE(platform::GetSetting(u"General"_s, u"ShowCalendar"_s), u"1"_s);
}

void TestAlarmEditor::calendarFramesTheAlarmDays()
{
    EditorFixture f;
    writeRow(f.alarms()->row(0), usedSlot(u"   1"_s, u"2024/02/10  08:00"_s, u"Budik"_s));
    AlarmEditorWindow editor(f.host);
    // The new alarm starts on another day than the stored one, so the frame checked below can only
    // come from the list.
    editor.prepareNew(0, QString(), QDate(2024, 2, 1));
    editor.show();
    // Refers to the calendar's own data, so it is valid only while the editor lives.
    const QList<CalendarDay> &days = child<MonthCalendar>(editor, u"picCalendar"_s)->monthData();
    QCOMPARE(days.size(), 29);
    // The days count from 0: index 9 is 10 February, the day of the stored alarm, and index 10 is
    // the day after, which must not be framed.
    QCOMPARE(days[9].rectColor, Configuration.AlmActiveColor);
    QVERIFY(days[10].rectColor != Configuration.AlmActiveColor);
}

TELKAVO_TEST_MAIN(TestAlarmEditor)
#include "tst_alarmeditor.moc"
