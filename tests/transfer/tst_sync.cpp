// The synchronisation window with the simulated phone: the read into the table, a phone
// that does not answer, the run with its counts, Esc and a port error, a move into the
// fixed-dialling list, a moved PC entry's note, the settings it keeps; and the write
// dialog.

#include "../phonebook/PhoneBookTestSupport.h"

#include "alarms/AlarmSlots.h"
#include "alarms/InstallAlarms.h"
#include "common/ListTypes.h"
#include "platform/SettingsStore.h"
#include "support/TestMain.h"
#include "support/WhenModal.h"
#include "transfer/SyncActions.h"
#include "transfer/SyncRunDialog.h"
#include "transfer/SyncWindow.h"
#include "transfer/WriteToPhoneDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// SIM 1..5, phone memory 6..8, fixed dialling 9..10.
const char *const PhoneState = R"(family siemens
pin2 1234
phonebook SM 5 20 14
phonebook ME 3 20 16
phonebook FD 2 20 14
entry SM 1 "+420603000001" 145 "Jan"
entry SM 2 "+420603000002" 145 "Petr"
entry SM 4 "+420603000004" 145 "Eva"
entry ME 1 "+420603000006" 145 "Ota"
)";

// The thirty slots as a read of an empty phone leaves them: known to be empty, so a
// write deletes each of them.
void makeEmptyAlarmSlots(ReportList *alarms)
{
    MakeAlarmSlots(alarms);
    for (int i = 0; i < alarms->rowCount(); ++i) {
        AlarmRow empty;
        empty.position = alarmRowOf(alarms->row(i)).position;
        writeRow(alarms->row(i), empty);
    }
}

QString stateFile(QTemporaryDir &dir, const char *text)
{
    const QString path = dir.filePath(u"phone.txt"_s);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

struct SyncWorld
{
    explicit SyncWorld(const char *state = PhoneState, QStringList extraArgs = {})
    {
        world =
            std::make_unique<PhoneBookWorld>(QStringList{u"--state"_s, stateFile(dir, state)} + extraArgs);
        Configuration.PhoneType = PhoneFamily::Siemens;
        Configuration.SimMax = 5;
        Configuration.TelMax = 3;
        Configuration.SpecialMax = 2;
        Configuration.KeepPortOpen = true;
    }
    // The PC list: 1 equal, 3 "<", 4 "?" (other case), 7 and 8 "<".
    void standardPCList()
    {
        world->addRow(1, u"Jan"_s, u"+420603000001"_s, 1);
        world->addRow(3, u"Karel"_s, u"603333333"_s, 1);
        world->addRow(4, u"eva"_s, u"+420603000004"_s, 1);
        world->addRow(7, u"Zdena"_s, u"604777777"_s, 2);
        world->addRow(8, u"Ivo"_s, u"604888888"_s, 2);
    }
    SyncWindow &open()
    {
        window = std::make_unique<SyncWindow>(*world->host, world->host->dialogParent());
        window->show();
        return *window;
    }
    // Marks of the shown rows, "position mark".
    QStringList shown() const
    {
        QStringList out;
        ReportList *view = window->visibleList();
        for (int i = 0; i < view->rowCount(); ++i)
            out << view->row(i)->text(0).trimmed() + u' ' + view->row(i)->text(3);
        return out;
    }
    QStringList writes()
    {
        QStringList out;
        for (const QString &c : world->newCommands()) {
            if (c.startsWith(u"AT+CPBW"_s) || c.startsWith(u"AT+CPIN"_s) || c.startsWith(u"AT+CPBS"_s))
                out << c;
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<PhoneBookWorld> world;
    std::unique_ptr<SyncWindow> window;
};

struct RunSeen
{
    QString percent, done, failed;
    int bar = -1;
};

// Clicks "OK" in the run dialog and notes its counters once the run is over.
void runAndNote(SyncWindow &window, RunSeen *seen)
{
    WhenModal(u"frmSync_"_s, [seen](QWidget *dialog) {
        dialog->findChild<QPushButton *>(u"Command1"_s)->click();
        seen->percent = dialog->findChild<QLabel *>(u"Label3(0)"_s)->text();
        seen->done = dialog->findChild<QLabel *>(u"Label3(1)"_s)->text();
        seen->failed = dialog->findChild<QLabel *>(u"Label3(2)"_s)->text();
        seen->bar = dialog->findChild<QProgressBar *>(u"ProgressBar1"_s)->value();
    });
    window.runSync();
}

} // namespace

class TestSync : public QObject
{
    Q_OBJECT
private slots:
    void readComparesBothSides_data();
    void readComparesBothSides();
    void phoneSwitchedOffLeavesNoMarksAndNoRun();
    void abortedReadRefusesTheRun();
    void runWithOneRefusedWrite();
    void unreadEntryOfAFileIsNotWrittenIntoThePhone();
    void escOnTheLastRowAsksAfterIt();
    void portErrorStopsTheRunOnce();
    void escStopsTheDeleteLoopInsteadOfClosing();
    void failedDeleteStaysOnThePanel();
    void unreadPositionIsNotDeletedInThePhone();
    void moveIntoFixedDiallingSendsNoPin2();
    void movedPCEntryKeepsItsNote();
    void numberFromAFileNeverReachesTheCommandLine();
    void settingsKeptAtClosing();
    void readsAtOpeningWhenAsked();
    void writeDialog_data();
    void writeDialog();
    void writeBatchWithFailuresSaysSo_data();
    void writeBatchWithFailuresSaysSo();
    void alarmTabWritesTheThirtySlotsAlone();
};

void TestSync::readComparesBothSides_data()
{
    QTest::addColumn<bool>("quick");
    QTest::newRow("position by position") << false;
    QTest::newRow("quick read") << true;
}

void TestSync::readComparesBothSides()
{
    QFETCH(bool, quick);
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    Configuration.TelBookQuickRead = quick;
    w.standardPCList();
    SyncWindow &window = w.open();
    window.readPhone();
    QCOMPARE(w.shown(), QStringList({u"1 ="_s, u"2 >"_s, u"3 <"_s, u"4 ?"_s, u"6 >"_s, u"7 <"_s, u"8 <"_s}));
    QCOMPARE(window.statusText(2), u"  Zobrazeno : 7 / 7 "_s);
    QVERIFY(window.table().isComplete());
    QCOMPARE(w.world->newCommands().contains(u"AT+CPBR=1,5"_s), quick);
    // Reading touched neither the PC list nor its flag.
    QCOMPARE(w.world->phoneBook()->rowCount(), 5);
    QVERIFY(!w.world->host->state().PhoneBookModified);
    // Red and blue directions.
    QCOMPARE(window.visibleList()->row(1)->foreground(1).color(), QColor(0, 0, 255));
    QCOMPARE(window.visibleList()->row(2)->foreground(1).color(), QColor(255, 0, 0));
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::phoneSwitchedOffLeavesNoMarksAndNoRun()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    QVERIFY(w.world->phone->control(u"fault silence"_s));
    SyncWindow &window = w.open();
    window.readPhone();
    // Nothing of the phone is known: no PC row becomes "<", so nothing is overwritten.
    for (const QString &row : w.shown())
        QVERIFY2(!row.endsWith(u'<') && !row.endsWith(u'>'), qPrintable(row));
    bool okEnabled = true;
    WhenModal(u"frmSync_"_s, [&](QWidget *dialog) {
        okEnabled = dialog->findChild<QPushButton *>(u"Command1"_s)->isEnabled();
        dialog->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    window.runSync();
    QVERIFY(!okEnabled);
    // A double click does not give an unknown row a direction.
    emit window.visibleList()->itemDoubleClicked(window.visibleList()->row(0), 0);
    QCOMPARE(window.table().row(1).mark, QString());
    QVERIFY(!w.writes().join(u' ').contains(u"CPBW"_s));
}

void TestSync::abortedReadRefusesTheRun()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    SyncWindow &window = w.open();
    // Esc in the progress window while the phone memory is read.
    QObject::connect(&window, &SyncWindow::statusChanged, [](int panel, const QString &text) {
        if (panel == 1 && text == u"... načítám položku #7"_s)
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    window.readPhone();
    QCOMPARE(window.statusText(1), u"Přerušeno uživatelem !"_s);
    QVERIFY(!window.table().isComplete());
    // The phone rows read so far, each ">"; no PC side, no fixed-dialling read.
    QCOMPARE(w.shown(), QStringList({u"1 >"_s, u"2 >"_s, u"4 >"_s, u"6 >"_s}));
    QVERIFY(!w.writes().contains(u"AT+CPBS=\"FD\""_s));
    // The run is refused: no dialog comes up (an unexpected one would wait for ever).
    window.runSync();
    QVERIFY2(window.statusText(1).contains(u"Načíst data"_s), qPrintable(window.statusText(1)));
    QVERIFY(!w.writes().join(u' ').contains(u"CPBW"_s));
    // A new read is not stopped by the old Esc.
    QObject::disconnect(&window, &SyncWindow::statusChanged, nullptr, nullptr);
    window.readPhone();
    QVERIFY(window.table().isComplete());
    QCOMPARE(w.shown().size(), 7);
}

void TestSync::runWithOneRefusedWrite()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    SyncWindow &window = w.open();
    window.readPhone();
    w.world->newCommands();
    // The first write into the phone (position 3) is refused.
    QVERIFY(w.world->phone->control(u"refuse +CPBW 1"_s));
    RunSeen seen;
    runAndNote(window, &seen);
    QCOMPARE(seen.done, u"4"_s);
    QCOMPARE(seen.failed, u"1"_s);
    QCOMPARE(seen.percent, u"100 %"_s);
    QCOMPARE(seen.bar, 10000);
    QCOMPARE(window.statusText(1), u"Počet chybně zapsaných položek : 1"_s);
    QCOMPARE(w.writes(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBW=3,\"603333333\",129,\"Karel\""_s,
                                      u"AT+CPBS=\"ME\""_s, u"AT+CPBW=2,\"604777777\",129,\"Zdena\""_s,
                                      u"AT+CPBS=\"ME\""_s, u"AT+CPBW=3,\"604888888\",129,\"Ivo\""_s}));
    // The refused row stays "<"; the copies were appended at the end of the PC list.
    QCOMPARE(w.shown(), QStringList({u"1 ="_s, u"2 ="_s, u"3 <"_s, u"4 ?"_s, u"6 ="_s, u"7 ="_s, u"8 ="_s}));
    const QStringList rows = w.world->rows();
    QCOMPARE(rows.mid(5), QStringList({u"2|Petr|+420603000002|1"_s, u"6|Ota|+420603000006|2"_s}));
    QVERIFY(w.world->host->state().PhoneBookModified);
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::unreadEntryOfAFileIsNotWrittenIntoThePhone()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    // A list file keeps "???" where an earlier read could not take the position.
    w.world->addRow(3, u"???"_s, QString(), 1);
    w.world->addRow(5, u"Karel"_s, u"603333333"_s, 1);
    SyncWindow &window = w.open();
    window.readPhone();
    QVERIFY(w.shown().contains(u"3 <"_s));
    w.world->newCommands();
    RunSeen seen;
    runAndNote(window, &seen);
    // What nobody read never goes into the phone as a name.
    QCOMPARE(w.writes(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBW=5,\"603333333\",129,\"Karel\""_s}));
    // The phone's four entries copied, Karel written; the unread one counts as failed.
    QCOMPARE(seen.done, u"5"_s);
    QCOMPARE(seen.failed, u"1"_s);
    QCOMPARE(window.table().row(3).phone.name, QString());
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::escOnTheLastRowAsksAfterIt()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    SyncWindow &window = w.open();
    window.readPhone();
    QObject::connect(&window, &SyncWindow::statusChanged, [](int panel, const QString &text) {
        if (panel == 1 && text == u"... zapisuji položku #8"_s)
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    w.world->dialogs->expectMessage(platform::MsgButton::Yes,
                                    u"Opravdu přerušit synchronizaci položek ?   "_s);
    RunSeen seen;
    runAndNote(window, &seen);
    // Every row ran; the question came after the last one.
    QCOMPARE(seen.done, u"5"_s);
    QCOMPARE(w.world->dialogs->last().title, u"Synchronizace"_s);
    QCOMPARE(w.world->dialogs->last().defaultButton, platform::MsgButton::Yes);
    QCOMPARE(window.statusText(1), u"Přerušeno uživatelem !"_s);
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::portErrorStopsTheRunOnce()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    SyncWindow &window = w.open();
    window.readPhone();
    // An aborted read before leaves the flag set: the run starts anyway.
    RequestAbort();
    PhoneFixture *phone = w.world->phone.get();
    QObject::connect(&window, &SyncWindow::statusChanged, [phone](int panel, const QString &text) {
        if (panel == 1 && text == u"... zapisuji položku #3"_s)
            phone->control(u"fault hangup"_s);
    });
    // One port-error box, answered Cancel; no box for the rows after it.
    w.world->dialogs->expectMessage(platform::MsgButton::Cancel);
    RunSeen seen;
    runAndNote(window, &seen);
    QCOMPARE(seen.done, u"1"_s);
    QCOMPARE(seen.failed, u"1"_s);
    QCOMPARE(w.world->dialogs->asked().size(), 1);
    QCOMPARE(w.world->dialogs->last().title, u"Chyba COM portu"_s);
    QVERIFY2(window.statusText(1).contains(u"chybou COM portu"_s), qPrintable(window.statusText(1)));
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::escStopsTheDeleteLoopInsteadOfClosing()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    SyncWindow &window = w.open();
    window.readPhone();
    w.writes();
    // Rows 1, 2 and 4 hold phone entries; Esc comes while the first one is deleted.
    window.visibleList()->selectAll();
    QObject::connect(&window, &SyncWindow::statusChanged, [&window](int panel, const QString &text) {
        if (panel == 1 && text == u"... mažu položku #1"_s)
            QTest::keyClick(&window, Qt::Key_Escape);
    });
    w.world->dialogs->expectMessage(platform::MsgButton::Yes,
                                    u"Opravdu smazat vybrané položky v telefonu ?    "_s);
    w.world->dialogs->expectMessage(platform::MsgButton::Yes,
                                    u"Opravdu přerušit synchronizaci položek ?   "_s);
    window.deleteSelected(0);
    QVERIFY(window.isVisible());
    QCOMPARE(w.writes(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBW=1"_s}));
    QCOMPARE(window.table().row(1).phone.name, QString());
    QCOMPARE(window.table().row(2).phone.name, u"Petr"_s);
    QCOMPARE(window.statusText(1), u"Přerušeno uživatelem !"_s);
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::failedDeleteStaysOnThePanel()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    SyncWindow &window = w.open();
    window.readPhone();
    // The first delete (position 1) is refused; the rows after it are deleted.
    QVERIFY(w.world->phone->control(u"refuse +CPBW 1"_s));
    window.visibleList()->selectAll();
    w.world->dialogs->expectMessage(platform::MsgButton::Yes,
                                    u"Opravdu smazat vybrané položky v telefonu ?    "_s);
    window.deleteSelected(0);
    QCOMPARE(window.table().row(1).phone.name, u"Jan"_s);
    QCOMPARE(window.table().row(2).phone.name, QString());
    // The last row's progress text does not hide the failure.
    QCOMPARE(window.statusText(1), u"!!! Chyba zápisu položky 1"_s);
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::unreadPositionIsNotDeletedInThePhone()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    Configuration.TelBookQuickRead = false;
    // The read of position 2 (SIM 2, and phone memory 2 = list position 7) is refused.
    QVERIFY(w.world->phone->control(u"refuse +CPBR=2"_s));
    SyncWindow &window = w.open();
    window.readPhone();
    QVERIFY(window.table().row(2).unknown);
    QVERIFY(w.world->phone->control(u"refuse none"_s));
    w.writes();
    ReportList *view = window.visibleList();
    const auto select = [view](const QStringList &positions) {
        view->clearSelection();
        for (int i = 0; i < view->rowCount(); ++i)
            view->row(i)->setSelected(positions.contains(view->row(i)->text(0).trimmed()));
    };

    // The unread row alone: nothing to delete in the phone.
    select({u"2"_s});
    window.prepareEditMenu();
    QVERIFY(!window.findChild<QAction *>(u"mnuEditDelete(0)"_s)->isEnabled());

    // Among others it is passed over, and the panel says so.
    select({u"1"_s, u"2"_s});
    window.prepareEditMenu();
    QVERIFY(window.findChild<QAction *>(u"mnuEditDelete(0)"_s)->isEnabled());
    w.world->dialogs->expectMessage(platform::MsgButton::Yes,
                                    u"Opravdu smazat vybrané položky v telefonu ?    "_s);
    window.deleteSelected(0);
    QCOMPARE(w.writes(), QStringList({u"AT+CPBS=\"SM\""_s, u"AT+CPBW=1"_s}));
    QCOMPARE(window.table().row(2).phone.name, u"???"_s);
    QCOMPARE(window.statusText(1), u"!!! Nenačtená položka nesmazána : 2"_s);
    // The phone still holds the entry the program never saw.
    QVERIFY(SendATCommand(u"AT+CPBS=\"SM\""_s).isOk());
    QVERIFY(SendATCommand(u"AT+CPBR=2"_s).text().contains(u"Petr"_s));
    QVERIFY2(w.world->dialogs->problems().isEmpty(), qPrintable(w.world->dialogs->problems()));
}

void TestSync::moveIntoFixedDiallingSendsNoPin2()
{
    // Every SIM and phone-memory position is taken on one side; the fixed-dialling list is free.
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.world->addRow(2, u"Pavel"_s, u"605"_s, 1);
    w.world->addRow(3, u"C"_s, u"3"_s, 1);
    w.world->addRow(5, u"E"_s, u"5"_s, 1);
    w.world->addRow(7, u"G"_s, u"7"_s, 2);
    w.world->addRow(8, u"H"_s, u"8"_s, 2);
    SyncWindow &window = w.open();
    window.readPhone();
    w.writes();
    // The current row: position 2, "Petr" in the phone, "Pavel" on the PC.
    ReportList *view = window.visibleList();
    view->setCurrentItem(view->row(1));
    QCOMPARE(view->row(1)->text(0).trimmed(), u"2"_s);
    window.prepareEditMenu();
    QVERIFY(window.findChild<QAction *>(u"mnuEditMove(0)"_s)->isEnabled());
    window.moveCurrent(0);
    // The write at fixed-dialling position 1 is refused for want of PIN2; nothing else follows.
    QCOMPARE(w.writes(), QStringList({u"AT+CPBS=\"FD\""_s, u"AT+CPBW=1,\"420603000002\",145,\"Petr\""_s}));
    QCOMPARE(window.statusText(1), u"!!! Chyba zápisu položky nebo chybný PIN2 v nastavení"_s);
    QCOMPARE(window.table().row(2).phone.name, u"Petr"_s);
    QCOMPARE(window.table().row(9).phone.name, QString());
}

void TestSync::movedPCEntryKeepsItsNote()
{
    // Actions on the table alone: no phone needed.
    FreshSession settings;
    ScriptedDialogs dialogs;
    Configuration.SimMax = 2;
    Configuration.TelMax = 1;
    Configuration.SpecialMax = 0;
    FakeHost host;
    ReportList *pc = host.list(ListKind::PhoneBook);
    PhoneBookRow vip;
    vip.position = u"   1"_s;
    vip.memoryIcon = 1;
    vip.name = u"Šéf!"_s;
    vip.number = u"601"_s;
    vip.note = u"volat ráno"_s;
    pc->addTopLevelItem(makeItem(vip));
    SyncTable table;
    table.reset(3);
    table.addPhoneRow(vip);
    table.insertEmpty();
    table.duplicate({vip});
    SyncContext context(host, table, [](const QString &) {});
    MoveInPC(context, 1, 2);
    // The entry went to a new row at the end with its note and VIP mark; the old row is empty.
    QCOMPARE(pc->rowCount(), 2);
    const PhoneBookRow moved = phoneBookRowOf(pc->row(1));
    QCOMPARE(moved.position.trimmed(), u"2"_s);
    QCOMPARE(moved.note, u"volat ráno"_s);
    QCOMPARE(moved.vip, u"*"_s);
    QCOMPARE(phoneBookRowOf(pc->row(0)).note, QString());
    QCOMPARE(phoneBookRowOf(pc->row(0)).name, QString());
    QCOMPARE(table.row(2).link, 1);
    QVERIFY(host.state().PhoneBookModified);
}

void TestSync::numberFromAFileNeverReachesTheCommandLine()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.world->addRow(3, u"Zlý"_s, u"603\";+CPBW=1"_s, 1);
    SyncWindow &window = w.open();
    window.readPhone();
    w.writes();
    RunSeen seen;
    runAndNote(window, &seen);
    QCOMPARE(seen.failed, u"1"_s);
    for (const QString &command : w.writes())
        QVERIFY2(!command.contains(u"603"_s), qPrintable(command));
    QCOMPARE(window.table().row(1).phone.name, u"Jan"_s);
}

void TestSync::settingsKeptAtClosing()
{
    SyncWorld w;
    platform::SaveSetting(u"Window"_s, u"SyncWhatView"_s, u"6"_s);
    SyncWindow &window = w.open();
    QCOMPARE(window.filterMask(), 6);
    QVERIFY(!window.findChild<QAction *>(u"mnuZobraz(0)"_s)->isChecked());
    // No read at opening by default: nothing shown, the run disabled.
    QVERIFY(!window.findChild<QAction *>(u"mnuActionSync"_s)->isEnabled());
    QCOMPARE(window.statusText(2), QString());
    window.toggleFilter(3);
    window.findChild<QAction *>(u"mnuAkceVolba"_s)->trigger();
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncReadOnStart"_s), u"True"_s);
    window.findChild<QAction *>(u"mnuAkceVolba"_s)->trigger();
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncReadOnStart"_s), u"False"_s);
    window.close();
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncWhatView"_s), u"14"_s);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncColumn4"_s), u"350"_s);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncWindowState"_s), u"0"_s);

    // Closed while maximised: the state is kept, the normal frame stays as stored.
    platform::SaveSetting(u"Window"_s, u"SyncHeight"_s, u"4000"_s);
    SyncWindow &again = w.open();
    again.setWindowState(Qt::WindowMaximized);
    again.close();
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncWindowState"_s), u"2"_s);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SyncHeight"_s), u"4000"_s);
}

void TestSync::readsAtOpeningWhenAsked()
{
    SyncWorld w;
    QVERIFY(w.world->phone->isReady());
    w.standardPCList();
    platform::SaveSetting(u"Window"_s, u"SyncReadOnStart"_s, u"True"_s);
    SyncWindow &window = w.open();
    QTRY_VERIFY(window.table().isComplete());
    QCOMPARE(w.shown().size(), 7);
    // Activating the window again reads nothing more.
    window.activateWindow();
    QApplication::processEvents();
    QCOMPARE(w.world->newCommands().count(u"AT+CPBS=\"SM\""_s), 1);
}

void TestSync::writeDialog_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("everything");
    QTest::addColumn<bool>("phoneBookWritten");
    QTest::addColumn<int>("alarmWrites");
    QTest::newRow("Sagem: everything is the phone book") << 0 << 3 << true << true << 0;
    QTest::newRow("Siemens: everything from the alarm tab") << 1 << 3 << true << true << 1;
    QTest::newRow("Siemens: the alarm tab alone") << 1 << 3 << false << false << 1;
    QTest::newRow("Siemens: the phone-book tab") << 1 << 0 << false << true << 0;
}

void TestSync::writeDialog()
{
    QFETCH(int, phoneType);
    QFETCH(int, tab);
    QFETCH(bool, everything);
    PhoneBookWorld w(phoneType == 0 ? QStringList{u"--family"_s, u"sagem"_s} : QStringList{});
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily(phoneType);
    w.addRow(1, u"Jan"_s, u"+420603000001"_s, 1);
    w.addRow(2, u"Eva"_s, u"604"_s, 1);
    w.host->showList(ListKind(tab));
    int alarmWrites = 0;
    w.host->hooks().registerWriteStep(WriteStep::Alarms, [&] {
        ++alarmWrites;
        return WriteStepReport{};
    });
    WriteToPhoneDialog dialog(*w.host, w.host->dialogParent());
    auto *alarms = dialog.findChild<QCheckBox *>(u"Check2"_s);
    QCOMPARE(alarms->isEnabled(), phoneType == 1);
    QCOMPARE(alarms->isChecked(), phoneType == 1 && tab == 3);
    w.dialogs->expectMessage(platform::MsgButton::Yes, u"Opravdu aktualizovat data v telefonu ?"_s);
    dialog.runWrite(everything);
    QCOMPARE(w.dialogs->last().title, u"Poslední varování"_s);
    QCOMPARE(w.dialogs->last().defaultButton, platform::MsgButton::No);
    const QStringList commands = w.newCommands();
    QCOMPARE(commands.value(0), u"AT"_s);
    QTEST(commands.join(u'|').contains(u"AT+CPBW=2,\"604\",129,\"Eva\""_s), "phoneBookWritten");
    QTEST(alarmWrites, "alarmWrites");
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestSync::writeBatchWithFailuresSaysSo_data()
{
    QTest::addColumn<bool>("everything");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("endText");
    const QString someFailed = u"!!! Některé položky se nepodařilo zapsat do telefonu"_s;
    // The first row is refused, the last one written.
    QTest::newRow("a row, the phone book alone") << false << u"+CPBW"_s << someFailed;
    // The thirty alarm slots are written after the phone book and clear the panel as they go.
    QTest::newRow("a row, the alarms last") << true << u"+CPBW"_s << someFailed;
    // Nothing of the phone book was written: the communication error stays.
    QTest::newRow("the memory, the alarms last") << true << u"+CPBS"_s << u" Chyba komunikace !!!"_s;
}

void TestSync::writeBatchWithFailuresSaysSo()
{
    QFETCH(bool, everything);
    QFETCH(QString, refusal);
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Siemens;
    w.addRow(1, u"Jan"_s, u"+420603000001"_s, 1);
    w.addRow(2, u"Eva"_s, u"604"_s, 1);
    makeEmptyAlarmSlots(w.host->list(ListKind::Alarms));
    InstallAlarms(*w.host);
    w.host->showList(ListKind::PhoneBook);
    QVERIFY(w.phone->control(u"refuse "_s + refusal + u" 1"_s));
    WriteToPhoneDialog dialog(*w.host, w.host->dialogParent());
    w.dialogs->expectMessage(platform::MsgButton::Yes);
    dialog.runWrite(everything);
    QCOMPARE(w.newCommands().filter(QRegularExpression(u"^AT\\^SBNW="_s)).size(), everything ? 30 : 0);
    QTEST(w.host->statusPanelText(MainPanel::Message), "endText");
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestSync::alarmTabWritesTheThirtySlotsAlone()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Siemens;
    w.addRow(1, u"Jan"_s, u"+420603000001"_s, 1);
    makeEmptyAlarmSlots(w.host->list(ListKind::Alarms));
    // The alarm subsystem brings its write step.
    InstallAlarms(*w.host);
    w.host->showList(ListKind::Alarms);
    WriteToPhoneDialog dialog(*w.host, w.host->dialogParent());
    QVERIFY(dialog.findChild<QCheckBox *>(u"Check2"_s)->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>(u"Check1"_s)->isChecked());
    w.dialogs->expectMessage(platform::MsgButton::Yes, u"Opravdu aktualizovat data v telefonu ?"_s);
    dialog.runWrite(false);
    const QStringList commands = w.newCommands();
    QVERIFY2(!commands.join(u'|').contains(u"CPBW"_s), qPrintable(commands.join(u'|')));
    QCOMPARE(commands.filter(QRegularExpression(u"^AT\\^SBNW=\"vcs\",\\d+,0$"_s)).size(), 30);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

TELKAVO_TEST_MAIN(TestSync)
#include "tst_sync.moc"
