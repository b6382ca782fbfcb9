// The main window while it runs, on a stand-in host and the simulated phone: the first
// activation's probe and read, the detection tick and its counter, the switches on the
// status panels, the tray icons and the shut-down with its questions.

#include "console/InstallConsole.h"
#include "files/InstallFiles.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "mainwindow/RunningWindow.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace Qt::StringLiterals;
using platform::MsgButton;
using platform::MsgButtons;

// Each test drives a RunningWindow built on a FakeHost and checks what it sends to the phone,
// shows on the panels, asks in dialogs, saves and leaves in the settings. init() and cleanup() put
// a fresh session and scripted dialogs around every test. A test that needs the simulated phone
// calls startPhone() and then makeWindow(), which registers recording hooks before it creates the
// RunningWindow. The test then runs an entry point such as DetectionTick(), FirstActivation() or
// QueryShutdown(), or goes through a panel, tray or close event, and compares the records kept in
// the members. Configuration is global, so a test changes it only after init() has made the
// session.
class TestRunningWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tickTable();
    void skippedTicks_data();
    void skippedTicks();
    void tickAsksForTheCall();
    void tickWithASilentPhone();
    void newSMSNotice_data();
    void newSMSNotice();
    void autoSaveOfTextsTheFileLacksAsksNothing();
    void firstActivationProbeAnsweredAtTheThirdTry();
    void firstActivationWithoutAnAnswer();
    void firstActivationStopsAtACancelledPortError();
    void firstActivationRunsOnce();
    void panelDoubleClicks();
    void alarmPanelStepsTheChecksAndTheTimerTicks();
    void shutDown_data();
    void shutDown();
    void shutDownWritesTheLastFiles();
    void shutDownKeepsTheFileNamedWhileSaving();
    void shutDownStopsAtNoToLostCharacters();
    void shutDownLetsAMessageBeingWrittenAskFirst_data();
    void shutDownLetsAMessageBeingWrittenAskFirst();
    void closeDuringAnExchange();
    void basket_data();
    void basket();
    void basketThatCannotBeWritten();
    void trayLeftClickBringsTheWindowBack();
    void trayMenu();
    void trayNewSMSIcon();
    void trayShowsTheBusyPictureDuringAnExchange();
    void noTrayNothingHides();

private:
    void startPhone();
    void makeWindow();

    // Made first in init() and released last in cleanup(), so the phone, the dialogs and the host
    // all live inside one session.
    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<PhoneFixture> m_phone;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeHost> m_host;
    // The host's timers.
    QTimer *m_timer = nullptr;
    // Borrowed from the host like m_timer, so never deleted here; both are cleared once the host
    // is gone.
    QTimer *m_alarmTimer = nullptr;
    // Has two possible deleters: this pointer and, as a QObject child, the host's window. It must
    // be reset while the window still exists; otherwise the window deletes the menu and this
    // pointer deletes it a second time.
    std::unique_ptr<QMenu> m_menu;
    // A plain pointer because the host's window owns the object; it dangles once m_host is reset,
    // hence the early nullptr in cleanup().
    RunningWindow *m_running = nullptr;
    QStringList m_reads; // the SMS readers run, in order
    int m_newRows = 0;   // rows each read "adds"
    // One entry per save as "kind path askName", for example "0 kniha.tlf 0" for the phone book
    // saved under its known name without asking for one.
    QStringList m_saved; // SaveListFile calls
    // Runs parallel to m_saved: entry n is the mode of save n.
    QList<ListSaveMode> m_saveModes;
    // Results handed to the saves from the front, one each. When the list is empty a save
    // succeeds, so a test fills it only to make a save fail or to fix a sequence.
    QList<bool> m_saveResults;
    // How often endProgram was called; the tests that close the window wait for it to reach 1.
    int m_ended = 0;
};

// Runs before every data row too, so no record or counter carries over from one row to the next.
void TestRunningWindow::init()
{
    m_fresh = std::make_unique<FreshSession>();
    Configuration.TimeOut = 0.3F;
    Configuration.MaxTime = 3;
    // Forces the answer to "is there a tray", so the icon tests give the same result on a desktop
    // with or without one. It has to be set before makeWindow(), as noTrayNothingHides() shows.
    platform::SetTrayAvailableForTests(true);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_reads.clear();
    m_saved.clear();
    m_saveModes.clear();
    m_saveResults.clear();
    m_newRows = 0;
    m_ended = 0;
}

void TestRunningWindow::cleanup()
{
    // Taken while the dialogs still exist but verified only at the end: a failing QVERIFY2 returns
    // at once, and the objects and the tray override would then leak into the next test.
    const QString problems = m_dialogs->takeProblems();
    m_running = nullptr;
    m_menu.reset(); // a child of the window, gone before it
    m_host.reset(); // its window owns the running window
    m_timer = m_alarmTimer = nullptr;
    m_dialogs.reset();
    m_phone.reset();
    m_fresh.reset();
    // An empty optional takes the override back, in contrast to false, which would claim that
    // there is no tray.
    platform::SetTrayAvailableForTests(std::nullopt);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Comes before makeWindow() in every test that talks to the phone, so the settings already point
// at the simulated port when the window is built.
void TestRunningWindow::startPhone()
{
    m_phone = std::make_unique<PhoneFixture>();
    QVERIFY(m_phone->isReady());
    m_phone->pointSettingsAtIt();
}

// Builds host, timers, menu and hooks, then the RunningWindow. A test may register a hook again
// afterwards; for the list saver the later registration is the one that runs, which is how
// InstallFiles() puts the real saver in place of the recorder.
void TestRunningWindow::makeWindow()
{
    m_host = std::make_unique<FakeHost>();
    m_timer = m_host->timer(MainTimer::Detection);
    // At a minute per timeout a started timer does not fire by itself during a short test, so the
    // ticks that are counted are the ones the test runs by hand.
    m_timer->setInterval(60000);
    m_alarmTimer = m_host->timer(MainTimer::Alarm);
    m_alarmTimer->setInterval(60000);
    // As the menu bar's menu: a child of the main window.
    m_menu = std::make_unique<QMenu>(m_host->dialogParent());
    // This is the menu the tray icon pops up, so trayMenu() can watch its items change and change
    // back.
    m_host->setTopMenu(TopMenu::Phone, m_menu.get());
    // The order matters: trayMenu() compares the item names in it. Of these nine items the tray
    // shows the first six; the last three belong to the menu bar only.
    for (const MenuItem name :
         {MenuItem::PhoneInfo, MenuItem::PhoneCalendar, MenuItem::PhoneSendSMS, MenuItem::PhoneRestoreWindow,
          MenuItem::PhoneCloseMenu, MenuItem::PhoneExitProgram, MenuItem::PhoneTestCommunication,
          MenuItem::PhoneATConsole, MenuItem::PhoneOperators})
        m_menu->addAction(m_host->menuItem(name));
    // Which reader a step runs is the SMS subsystem's choice (tests/sms).
    SubsystemHooks &hooks = m_host->hooks();
    // The two read steps differ only in the word they record, so m_reads tells which of them ran.
    // Both report m_newRows as the number of new messages, which the notice and the auto-save then
    // work with.
    hooks.registerStep(MainStep::FirstActivationSMSRead, [this] {
        m_reads << u"first"_s;
        m_host->state().NewSMSCount = m_newRows;
    });
    hooks.registerStep(MainStep::DetectionSMSRead, [this] {
        m_reads << u"tick"_s;
        m_host->state().NewSMSCount = m_newRows;
    });
    // Records the call first and then picks the result, so a save that is told to fail still shows
    // up in m_saved.
    hooks.registerListFileSaver([this](ListKind kind, const QString &path, bool askName, ListSaveMode mode) {
        m_saved << u"%1 %2 %3"_s.arg(int(kind)).arg(path).arg(askName);
        m_saveModes << mode;
        return m_saveResults.isEmpty() ? true : m_saveResults.takeFirst();
    });
    m_running = new RunningWindow(*m_host);
    // Counts instead of ending anything, so a test can go on checking after the program would have
    // ended.
    m_running->endProgram = [this] { ++m_ended; };
}

void TestRunningWindow::tickTable()
{
    // SMS detection every third tick: reads on ticks 1, 4, 7, the first activation's tick
    // being tick 1; a busy tick sends nothing but still counts.
    startPhone();
    Configuration.DetectSMS = true;
    Configuration.DetectSMSNumInt = 3;
    makeWindow();
    m_timer->start();
    // Set by hand because the window is never shown here; FirstActivation() clears it again.
    m_host->state().FirstActivation = true;
    m_running->FirstActivation();
    QCOMPARE(m_reads, QStringList{u"tick"_s});
    QCOMPARE(m_phone->newCommands(), (QStringList{u"AT"_s, u"AT"_s})); // the probe, then tick 1
    QVERIFY(m_running->programIcon().isVisible());
    QVERIFY(!m_host->state().FirstActivation);

    QStringList perTick;
    for (int tick = 2; tick <= 7; ++tick) {
        m_reads.clear();
        // Tick 4 is a reading turn that falls on a busy host. The turn is lost and not made up
        // for: ticks 5 and 6 stay silent and the next read is tick 7.
        m_host->setBusy(tick == 4 ? true : false);
        m_running->DetectionTick();
        // newCommands() returns only what has arrived since it was last called, so the two ATs
        // compared above do not show up again under tick 2.
        perTick << u"%1:%2:%3"_s.arg(tick).arg(m_reads.join(u',')).arg(m_phone->newCommands().join(u','));
    }
    QCOMPARE(perTick, (QStringList{u"2::"_s, u"3::"_s, u"4::"_s, u"5::"_s, u"6::"_s, u"7:tick:AT"_s}));
    // The count starts over with each round of three, so after tick 7 it stands at 1, just as
    // after ticks 1 and 4.
    QCOMPARE(m_host->state().SMSPollCounter, 1);
}

// Each row is one condition that alone must keep a tick from reaching the phone.
void TestRunningWindow::skippedTicks_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("Sagem") << u"sagem"_s;
    QTest::newRow("busy") << u"busy"_s;
    QTest::newRow("window disabled by the program") << u"disabled"_s;
    QTest::newRow("AT console shown") << u"console"_s;
    QTest::newRow("exchange waiting") << u"exchange"_s;
    QTest::newRow("compose window open") << u"compose"_s;
}

// A blocked tick sends nothing, runs no step and leaves the message panel alone, yet it still
// advances the poll counter.
void TestRunningWindow::skippedTicks()
{
    QFETCH(QString, why);
    startPhone();
    Configuration.DetectCall = true;
    Configuration.DetectSMS = true;
    // With both detections on and the counter at its start, this tick would ask for the call and
    // read the SMS, so the empty records at the end are the work of the blocking condition alone.
    Configuration.DetectSMSNumInt = 5;
    makeWindow();
    int calls = 0;
    m_host->hooks().registerStep(MainStep::CallQuery, [&calls] { ++calls; });
    if (why == u"sagem")
        Configuration.PhoneType = PhoneFamily::Sagem;
    if (why == u"busy")
        m_host->setBusy(true);
    if (why == u"disabled")
        m_host->dialogParent()->setEnabled(false);
    if (why == u"compose")
        m_host->state().ComposeWindowOpen = true;

    // A tick that does reach the phone clears this text, as tickAsksForTheCall() checks; if it is
    // still there at the end, the tick turned back before that point.
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    if (why == u"console") {
        // A tick while the user types into the AT console, which the key "AT" opens.
        InstallConsole(*m_host);
        // Armed before the command because the tick has to run while the console is open. The
        // handler then closes the visible Form2, which lets runCommand() come back; the counter
        // check below holds only if all this happened inside that call.
        QTimer::singleShot(50, m_running, [this] {
            m_running->DetectionTick();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == u"Form2" && w->isVisible())
                    w->close();
            }
        });
        m_host->runCommand(Command::ATConsole);
        QCOMPARE(m_phone->newCommands(), QStringList());
    } else if (why == u"exchange") {
        // A tick that comes while another exchange waits for its reply.
        Configuration.TimeOut = 5;
        // The reply is held back so that the tick at 50 ms falls into the wait. TimeOut was raised
        // first so that the late reply still counts as an answer.
        QVERIFY(m_phone->control(u"delay 600"_s));
        QTimer::singleShot(50, m_running, &RunningWindow::DetectionTick);
        SendATCommand(u"AT+CGMI"_s);
        // Only the command of the waiting exchange went out; a tick that did not hold back would
        // have added its own AT.
        QCOMPARE(m_phone->newCommands(), QStringList{u"AT+CGMI"_s});
    } else {
        m_running->DetectionTick();
        QCOMPARE(m_phone->newCommands(), QStringList());
    }
    QCOMPARE(calls, 0);
    QCOMPARE(m_reads, QStringList());
    // The skipped tick has been counted: 0 became 1, so blocked ticks use up the polling interval
    // like any others.
    QCOMPARE(m_host->state().SMSPollCounter, 1);
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"stará zpráva"_s);
}

// A tick with call detection on probes the phone with AT first and runs the query step only after
// that, with the host marked busy for the length of it.
void TestRunningWindow::tickAsksForTheCall()
{
    startPhone();
    Configuration.DetectCall = true;
    makeWindow();
    QStringList order;
    // Writes down the state at the moment of the query. Reading newCommands() here also empties
    // it, so the second tick again reports exactly one AT.
    m_host->hooks().registerStep(MainStep::CallQuery, [&] {
        order << u"who is calling, busy %1, after %2"_s.arg(m_host->isBusy())
                     .arg(m_phone->newCommands().join(u','));
    });
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    m_running->DetectionTick();
    QCOMPARE(order, QStringList{u"who is calling, busy 1, after AT"_s});
    // Busy only lasts as long as the tick; if it stayed set, the following tick would be skipped.
    QVERIFY(!m_host->isBusy());
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString());
    // Call detection alone: every tick asks, no SMS read.
    m_running->DetectionTick();
    QCOMPARE(order.size(), 2);
    QCOMPARE(order.last(), u"who is calling, busy 1, after AT"_s);
    QCOMPARE(m_reads, QStringList());
}

// When the probe gets no reply, the tick says so on the message panel and stops there: no call
// query, no SMS read, and no dialog, since nobody may be sitting at the screen.
void TestRunningWindow::tickWithASilentPhone()
{
    startPhone();
    QVERIFY(m_phone->control(u"fault silence"_s));
    Configuration.DetectCall = true;
    Configuration.DetectSMS = true;
    makeWindow();
    int calls = 0;
    m_host->hooks().registerStep(MainStep::CallQuery, [&calls] { ++calls; });
    m_running->DetectionTick();
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Chyba při detekci : telefon neodpovídá ..."_s);
    QCOMPARE(calls, 0);
    QCOMPARE(m_reads, QStringList());
    QCOMPARE(m_dialogs->asked().size(), 0);
}

// The expected text, the buttons and the save depend on whether the window is shown, whether
// auto-save is on and whether the list has a file.
void TestRunningWindow::newSMSNotice_data()
{
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("saved");
    // The 2 comes from m_newRows, which newSMSNotice() sets before the tick.
    const QString count = u"Byly načteny nové SMS zprávy  (2)  !   "_s;
    QTest::newRow("window shown: the count")
        << true << false << QString() << int(MsgButton::Ok) << count << QStringList{};
    QTest::newRow("window hidden: restore it") << false << false << QString() << int(MsgButton::Ok)
                                               << count + u"\n\nObnovit okno ?"_s << QStringList{};
    QTest::newRow("window hidden: stays hidden") << false << false << QString() << int(MsgButton::Cancel)
                                                 << count + u"\n\nObnovit okno ?"_s << QStringList{};
    QTest::newRow("auto-save into the SMS file")
        << true << true << u"/tmp/prijate.sms"_s << int(MsgButton::Ok) << count
        << QStringList{u"1 /tmp/prijate.sms 0"_s};
    // A path made only of blanks stands for a list without a name. Saving it would need a name
    // dialog, so the auto-save leaves it out.
    QTest::newRow("untitled list is not saved")
        << true << true << u"   "_s << int(MsgButton::Ok) << count << QStringList{};
}

void TestRunningWindow::newSMSNotice()
{
    QFETCH(bool, windowShown);
    QFETCH(bool, autoSave);
    QFETCH(QString, file);
    QFETCH(int, answer);
    startPhone();
    Configuration.DetectSMS = true;
    Configuration.AutoSaveReadSMS = autoSave;
    makeWindow();
    m_host->state().SMSFilePath = file;
    // The read step copies this into NewSMSCount during the tick, so it must be set before the
    // tick runs.
    m_newRows = 2;
    QWidget *window = m_host->dialogParent();
    if (windowShown)
        window->show();
    // Scripted ahead of time because the box opens, and is answered, inside DetectionTick().
    m_dialogs->expectMessage(MsgButton(answer));
    m_running->DetectionTick();
    const RecordedQuestion &box = m_dialogs->last();
    QTEST(box.text, "text");
    QCOMPARE(box.title, u"Detekce SMS"_s);
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    // A window that is shown only needs an acknowledgement; a hidden one turns the notice into a
    // question whose Ok brings the window back.
    QCOMPARE(box.buttons, windowShown ? MsgButtons(MsgButton::Ok) : MsgButton::Ok | MsgButton::Cancel);
    QTEST(m_saved, "saved");
    // Nobody asked for this save: it may not stop on a question.
    QVERIFY(std::all_of(m_saveModes.cbegin(), m_saveModes.cend(),
                        [](ListSaveMode mode) { return mode == ListSaveMode::Unattended; }));
    // Of the five rows only "hidden, answered Cancel" ends with the window still hidden.
    QCOMPARE(window->isVisible(), windowShown || answer == int(MsgButton::Ok));
    QVERIFY(!m_host->isBusy());
}

namespace {

// An SMS file on disk and a modified SMS list for it that holds a Cyrillic text.
QByteArray prepareLossySMSList(FakeHost &host, const QString &file)
{
    // Handed back to the caller, which compares it with the file later to prove that a refused
    // save did not change a single byte.
    const QByteArray before = "#;\r\n;Přečtena;;1;stará;\r\n";
    QFile old(file);
    if (old.open(QIODevice::WriteOnly))
        old.write(before);
    SMSRow row;
    row.status = u"Nová"_s;
    row.statusIcon = SMSStatusIcon::New;
    row.number = u"602"_s;
    // These letters have no counterpart in the character set the file is written in; if the user
    // agrees to the save, they end up as question marks.
    row.text = u"Привет"_s;
    host.list(ListKind::SMS)->addTopLevelItem(makeItem(row));
    host.state().SMSFilePath = file;
    // Without this mark the shut-down would find nothing to save and would ask no question.
    host.state().SMSModified = true;
    return before;
}

// Gives an empty array for a file that cannot be opened. The callers compare with content that is
// not empty, so a vanished file fails the check as well.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// An auto-save after a detection tick may not wait for an answer. If the file could not hold all
// the text, the save is dropped, the file and the modified mark stay as they were, and the message
// panel gives the reason.
void TestRunningWindow::autoSaveOfTextsTheFileLacksAsksNothing()
{
    startPhone();
    Configuration.DetectSMS = true;
    Configuration.AutoSaveReadSMS = true;
    // Switches off the notice box, so any dialog recorded by the tick could only have come from
    // the save.
    Configuration.NotifyNewSMS = false;
    makeWindow();
    // Puts the real saver in place of the recording one; m_saved stays empty from here on and the
    // result has to be read from the file itself.
    InstallFiles(*m_host);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"prijate.sms"_s);
    const QByteArray before = prepareLossySMSList(*m_host, file);
    m_newRows = 1;
    m_running->DetectionTick();
    QCOMPARE(m_reads, QStringList{u"tick"_s});
    QVERIFY(m_dialogs->asked().isEmpty());
    QCOMPARE(bytesOf(file), before);
    // The row is still unsaved, so a later shut-down will still ask about this list.
    QVERIFY(m_host->state().SMSModified);
    QCOMPARE(m_host->statusPanelText(MainPanel::Message),
             u"!!! Seznam neuložen : 1 položek obsahuje znaky, které soubor neuloží"_s);
    QVERIFY(!m_host->isBusy());
}

// The phone refuses the first two probes and accepts the third. The activation goes on at once
// with the start-up read: three ATs and no fourth.
void TestRunningWindow::firstActivationProbeAnsweredAtTheThirdTry()
{
    startPhone();
    QVERIFY(m_phone->control(u"refuse AT 2"_s));
    Configuration.SMSOnStartup = true;
    Configuration.ReadSMSOnStartup = true;
    makeWindow();
    m_host->state().FirstActivation = true;
    QStringList busyAtRead;
    // Registered after makeWindow() to catch the busy state at the moment of the read, which
    // cannot be seen any more once FirstActivation() has returned.
    m_host->hooks().registerStep(MainStep::FirstActivationSMSRead,
                                 [&] { busyAtRead << QString::number(m_host->isBusy()); });
    m_running->FirstActivation();
    QCOMPARE(m_phone->newCommands(), (QStringList{u"AT"_s, u"AT"_s, u"AT"_s}));
    QCOMPARE(busyAtRead, QStringList{u"1"_s});
    // The start-up option has switched to the SMS tab, although the session began on another list.
    QCOMPARE(m_host->currentList(), ListKind::SMS);
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString());
    QVERIFY(m_host->dialogParent()->isEnabled());
    QVERIFY(!m_host->isBusy());
}

// A phone that stays silent is probed ten times and then given up. The read is left out although
// both start-up options ask for it, but the activation still completes: the icon is shown and the
// flag cleared.
void TestRunningWindow::firstActivationWithoutAnAnswer()
{
    startPhone();
    QVERIFY(m_phone->control(u"fault silence"_s));
    Configuration.SMSOnStartup = true;
    Configuration.ReadSMSOnStartup = true;
    makeWindow();
    m_host->state().FirstActivation = true;
    m_running->FirstActivation();
    QCOMPARE(m_phone->newCommands(), QStringList(10, u"AT"_s));
    QCOMPARE(m_reads, QStringList());
    QVERIFY(m_running->programIcon().isVisible());
    QVERIFY(!m_host->state().FirstActivation);
}

// Unlike silence, which costs ten tries, a port error puts a box in front of the user, and Cancel
// there stops the probing after that single box.
void TestRunningWindow::firstActivationStopsAtACancelledPortError()
{
    // A port that cannot be opened: Cancel in its error box ends the probing there.
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, u"/nonexistent/telkavo-port"_s);
    // With detection on, a first activation that went past the error would read on its first tick;
    // the empty m_reads at the end shows that it did not.
    Configuration.DetectSMS = true;
    makeWindow();
    m_host->state().FirstActivation = true;
    m_dialogs->expectMessage(MsgButton::Cancel);
    m_running->FirstActivation();
    QCOMPARE(m_dialogs->asked().size(), 1);
    QCOMPARE(m_dialogs->last().title, u"Chyba COM portu"_s);
    QCOMPARE(m_reads, QStringList());
}

// Here the activation comes from the window being shown and not from a direct call, so the test
// also covers the path by which the window's events reach FirstActivation().
void TestRunningWindow::firstActivationRunsOnce()
{
    makeWindow();
    m_host->state().FirstActivation = true;
    QWidget *window = m_host->dialogParent();
    window->show();
    // The activation arrives through the event loop, so the test waits for the flag to drop before
    // it counts anything.
    QTRY_VERIFY(!m_host->state().FirstActivation);
    QVERIFY(m_running->programIcon().isVisible());
    // The numbers are list kinds: 0 is the phone book, 3 the alarms. One entry each means that the
    // order was applied once and not on every event of the show.
    QCOMPARE(m_host->events.count(u"reapplyListOrder 0"_s), 1);
    QCOMPARE(m_host->events.count(u"reapplyListOrder 3"_s), 1);
    // A later activation does nothing of it.
    window->hide();
    window->show();
    // Lets the events of the second show be handled first; without this the unchanged count would
    // prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(m_host->events.count(u"reapplyListOrder 0"_s), 1);
}

// A double click on panel 4 steps through the four combinations of the two checks. The alarm timer
// runs as long as at least one of them is on.
void TestRunningWindow::alarmPanelStepsTheChecksAndTheTimerTicks()
{
    makeWindow();
    int ticks = 0;
    m_host->hooks().registerStep(MainStep::AlarmTick, [&ticks] { ++ticks; });
    Configuration.PhoneType = PhoneFamily::Siemens;
    Configuration.CheckAlarm = false;
    Configuration.CheckAlarmBefore = false;
    // Off/off -> before -> due -> both -> off/off; the left star is the advance warning.
    const struct
    {
        // The panel text expected after this step, with a star on each side whose check is on.
        const char16_t *text;
        // Expected both for the lit look of the panel and for the timer, as the two must agree.
        bool running;
    } steps[] = {{u"*ALM ", true}, {u" ALM*", true}, {u"*ALM*", true}, {u" ALM ", false}};
    for (const auto &step : steps) {
        m_host->hooks().runStatusPanelDoubleClick(4);
        QCOMPARE(m_host->statusPanelText(MainPanel::AlarmChecks), QString::fromUtf16(step.text));
        QCOMPARE(m_host->panelEnabledLook(4), step.running);
        QCOMPARE(m_alarmTimer->isActive(), step.running);
    }
    // The timer's timeout runs the alarm tick.
    m_alarmTimer->start(1);
    QTRY_VERIFY(ticks > 0);
    m_alarmTimer->stop();
    // A Sagem never runs it.
    Configuration.PhoneType = PhoneFamily::Sagem;
    // The checks were both off, so the text steps on to "*ALM " as it does for the other phone,
    // but the timer stays still.
    m_host->hooks().runStatusPanelDoubleClick(4);
    QCOMPARE(m_host->statusPanelText(MainPanel::AlarmChecks), u"*ALM "_s);
    QVERIFY(!m_alarmTimer->isActive());
}

// Panels 5 and 6 switch call and SMS detection, which share one timer; panel 7 switches the port
// between staying open and being closed.
void TestRunningWindow::panelDoubleClicks()
{
    startPhone();
    makeWindow();
    // Both start switched off, so the first double click has to start the timer and only the last
    // one may stop it.
    Configuration.DetectCall = false;
    Configuration.DetectSMS = false;
    m_host->hooks().runStatusPanelDoubleClick(5);
    QVERIFY(Configuration.DetectCall);
    QVERIFY(m_timer->isActive());
    QVERIFY(m_host->panelEnabledLook(5));
    m_host->hooks().runStatusPanelDoubleClick(6);
    QVERIFY(Configuration.DetectSMS);
    QVERIFY(m_host->panelEnabledLook(6));
    m_host->hooks().runStatusPanelDoubleClick(5);
    QVERIFY(!Configuration.DetectCall);
    QVERIFY(!m_host->panelEnabledLook(5));
    QVERIFY(m_timer->isActive()); // SMS detection still on
    // Set to a value that a reset would visibly change.
    m_host->state().SMSPollCounter = 2;
    m_host->hooks().runStatusPanelDoubleClick(6);
    // The second detection is now off too, and only that stops the shared timer.
    QVERIFY(!m_timer->isActive());
    QCOMPARE(m_host->state().SMSPollCounter, 2); // not reset

    // Panel 7: the port kept open or not, then the view refresh.
    Configuration.KeepPortOpen = true;
    // Opened by hand so that switching the option off has an open port to close.
    QVERIFY(PhonePort().open());
    // Cleared so that the comparison below sees just what the double click on panel 7 brings
    // about.
    m_host->events.clear();
    m_host->hooks().runStatusPanelDoubleClick(7);
    QVERIFY(!Configuration.KeepPortOpen);
    QVERIFY(!PhonePort().isOpen());
    QCOMPARE(m_host->events, QStringList{u"refreshView"_s});
    m_host->hooks().runStatusPanelDoubleClick(7);
    QVERIFY(Configuration.KeepPortOpen);
    QVERIFY(PhonePort().isOpen());
    // Not under a waiting exchange.
    Configuration.TimeOut = 5;
    QVERIFY(m_phone->control(u"delay 600"_s));
    // Comes 50 ms into a reply delayed by 600, while the engine still needs the port. The option
    // must keep its value, or the port would be closed under the exchange.
    QTimer::singleShot(50, this, [this] { m_host->hooks().runStatusPanelDoubleClick(7); });
    SendATCommand(u"AT"_s);
    QVERIFY(Configuration.KeepPortOpen);
    // Panels 1 to 3 do nothing.
    m_host->events.clear();
    for (int panel = 1; panel <= 3; ++panel)
        m_host->hooks().runStatusPanelDoubleClick(panel);
    QCOMPARE(m_host->events, QStringList());
}

// The lists are handled in the fixed order phone book, alarms, SMS. The "tab" column is the list
// shown at the end, which is the last one the shut-down got to.
void TestRunningWindow::shutDown_data()
{
    // modified: phone book, alarms, SMS; answers to the questions in order; results of
    // the saves in order; then the questions asked, the saves and whether the exit goes on.
    QTest::addColumn<QString>("modified");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<bool>>("saveResults");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<int>("tab");

    const QString book = u"Údaje v telefonním seznamu byly změněny !\n\nUložit do souboru ?"_s;
    const QString alarms = u"Údaje v seznamu alarmů byly změněny !\n\nUložit do souboru ?"_s;
    const QString sms = u"Údaje v seznamu SMS byly změněny !\n\nUložit do souboru ?"_s;
    const int yes = int(MsgButton::Yes), no = int(MsgButton::No), cancel = int(MsgButton::Cancel);
    QTest::newRow("nothing modified")
        << u""_s << u"ask"_s << QList<int>{} << QList<bool>{} << QStringList{} << QStringList{} << true << 0;
    // The second list is modified too, but Cancel ends everything at the first question, so the
    // tab stays at 0.
    QTest::newRow("Cancel at the phone book: SMS not asked")
        << u"book sms"_s << u"ask"_s << QList<int>{cancel} << QList<bool>{} << QStringList{book}
        << QStringList{} << false << 0;
    // Three questions but two saves: the No in the middle drops the alarms and goes on. The tab
    // ends at 1 because the SMS came last.
    QTest::newRow("Yes and saved, No") << u"book alarms sms"_s << u"ask"_s << QList<int>{yes, no, yes}
                                       << QList<bool>{true, true} << QStringList{book, alarms, sms}
                                       << QStringList{u"0 kniha.tlf 0"_s, u"1 zpravy.sms 0"_s} << true << 1;
    // A save that returns false counts like Cancel: the data is still unsaved, so the exit stops
    // and the SMS question is never reached.
    QTest::newRow("Yes but the name dialog cancelled: the exit stops")
        << u"book sms"_s << u"ask"_s << QList<int>{yes} << QList<bool>{false} << QStringList{book}
        << QStringList{u"0 kniha.tlf 0"_s} << false << 0;
    // No question is asked because auto-save takes its place, but a failed save stops the exit
    // here as well.
    QTest::newRow("failing auto-save stops the exit")
        << u"book sms"_s << u"autobook ask"_s << QList<int>{} << QList<bool>{false} << QStringList{}
        << QStringList{u"0 kniha.tlf 0"_s} << false << 0;
    // Auto-save is set per list: the phone book is saved without asking, while the SMS list still
    // gets its question.
    QTest::newRow("auto-save, then the SMS asked")
        << u"book sms"_s << u"autobook ask"_s << QList<int>{no} << QList<bool>{true} << QStringList{sms}
        << QStringList{u"0 kniha.tlf 0"_s} << true << 1;
    QTest::newRow("auto-save of the alarms")
        << u"alarms"_s << u"autoalarms"_s << QList<int>{} << QList<bool>{true} << QStringList{}
        << QStringList{u"3 budik.alm 0"_s} << true << 3;
    // Nothing is asked or saved, yet the shut-down still walks through the modified lists, so the
    // tab ends on the SMS.
    QTest::newRow("neither option: dropped silently")
        << u"book alarms sms"_s << u""_s << QList<int>{} << QList<bool>{} << QStringList{} << QStringList{}
        << true << 1;
}

void TestRunningWindow::shutDown()
{
    QFETCH(QString, modified);
    QFETCH(QString, options);
    QFETCH(QList<int>, answers);
    QFETCH(QList<bool>, saveResults);
    makeWindow();
    MainState &s = m_host->state();
    s.PhoneBookFilePath = u"kniha.tlf"_s;
    s.AlarmFilePath = u"budik.alm"_s;
    s.SMSFilePath = u"zpravy.sms"_s;
    s.PhoneBookModified = modified.contains(u"book"_s);
    s.AlarmsModified = modified.contains(u"alarms"_s);
    s.SMSModified = modified.contains(u"sms"_s);
    // The option words are looked up as parts of the string: "autobook ask" turns on two options,
    // "ask" only this one.
    Configuration.AskSave = options.contains(u"ask"_s);
    Configuration.AutoSaveTel = options.contains(u"autobook"_s);
    Configuration.AutoSaveAlm = options.contains(u"autoalarms"_s);
    Configuration.SaveConfiguration = false;
    m_saveResults = saveResults;
    // The answers are used up in the order they are queued. A question too many finds no answer,
    // and an answer left over is one the shut-down did not ask for.
    for (int answer : answers)
        m_dialogs->expectMessage(MsgButton(answer));

    const bool goesOn = m_running->QueryShutdown();

    QTEST(m_dialogs->messageTexts(), "questions");
    for (const RecordedQuestion &q : m_dialogs->asked()) {
        QCOMPARE(q.title, u"Pozor"_s);
        QCOMPARE(q.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        QCOMPARE(q.defaultButton, MsgButton::Yes);
        QCOMPARE(q.icon, platform::MsgIcon::Warning);
    }
    QTEST(m_saved, "saved");
    QTEST(goesOn, "goesOn");
    QTEST(int(m_host->currentList()), "tab");
}

// The names of the open files are written at every exit, the rest of the configuration only when
// SaveConfiguration is on.
void TestRunningWindow::shutDownWritesTheLastFiles()
{
    makeWindow();
    int panelSaved = 0;
    m_host->hooks().registerStep(MainStep::SavePanel, [&panelSaved] { ++panelSaved; });
    m_host->state().PhoneBookFilePath = u"/data/kniha.tlf"_s;
    m_host->state().SMSFilePath = u""_s;
    m_host->state().AlarmFilePath = u"/data/budik.alm"_s;
    Configuration.SaveConfiguration = false;
    // A value that is easy to recognise: it may turn up in the settings only after the second
    // shut-down, when SaveConfiguration is on.
    Configuration.CheckCalling = 33;
    QVERIFY(m_running->QueryShutdown());
    QCOMPARE(platform::GetSetting(u"General"_s, u"LastTelBook"_s), u"/data/kniha.tlf"_s);
    QCOMPARE(platform::GetSetting(u"General"_s, u"LastAlarm"_s), u"/data/budik.alm"_s);
    // Read with the default "x" so that an empty stored value can be told from a missing key,
    // which would give back "x".
    QCOMPARE(platform::GetSetting(u"General"_s, u"LastSMS"_s, u"x"_s), QString());
    QCOMPARE(panelSaved, 1);
    QCOMPARE(platform::GetSetting(u"General"_s, u"CheckCalling"_s), QString());
    Configuration.SaveConfiguration = true;
    QVERIFY(m_running->QueryShutdown());
    QCOMPARE(platform::GetSetting(u"General"_s, u"CheckCalling"_s), u"33"_s);

    // The close box runs the same steps, then the program ends; the icons are gone.
    m_running->programIcon().setVisible(true);
    m_running->newSMSIcon().setVisible(true);
    QVERIFY(m_host->dialogParent()->close());
    QVERIFY(!m_running->programIcon().isVisible());
    QVERIFY(!m_running->newSMSIcon().isVisible());
    // The end of the program follows through the event loop, so the count is waited for and not
    // read at once.
    QTRY_COMPARE(m_ended, 1);
}

void TestRunningWindow::shutDownKeepsTheFileNamedWhileSaving()
{
    // An untitled list saved at the exit gets its name in the save dialog: that file is the
    // one to reopen and to keep in the panel, not the "no file" of before the question.
    makeWindow();
    MainState &s = m_host->state();
    QStringList panelSaves;
    m_host->hooks().registerStep(MainStep::SavePanel, [&] { panelSaves << s.PhoneBookFilePath; });
    // Takes the place of the recorder from makeWindow() and behaves like a save with a name
    // dialog: it gives the list a path and clears its modified mark.
    m_host->hooks().registerListFileSaver([&](ListKind kind, const QString &path, bool, ListSaveMode) {
        m_saved << u"%1 %2"_s.arg(int(kind)).arg(path);
        s.PhoneBookFilePath = u"/data/nova.tlf"_s;
        s.PhoneBookModified = false;
        return true;
    });
    s.PhoneBookFilePath = QString();
    s.PhoneBookModified = true;
    Configuration.AskSave = true;
    Configuration.SaveConfiguration = false;
    m_dialogs->expectMessage(MsgButton::Yes, u"Údaje v telefonním seznamu byly změněny !"_s);

    QVERIFY(m_running->QueryShutdown());
    // Kind 0, a blank and then nothing: at the time of the call the list had no name yet.
    QCOMPARE(m_saved, QStringList{u"0 "_s});
    QCOMPARE(platform::GetSetting(u"General"_s, u"LastTelBook"_s), u"/data/nova.tlf"_s);
    QVERIFY(!panelSaves.isEmpty());
    // Only the last panel save counts, since it is the one that remains; it must already carry the
    // new name.
    QCOMPARE(panelSaves.last(), u"/data/nova.tlf"_s);
}

void TestRunningWindow::shutDownStopsAtNoToLostCharacters()
{
    makeWindow();
    InstallFiles(*m_host);
    Configuration.SaveConfiguration = false;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"zpravy.sms"_s);
    const QByteArray before = prepareLossySMSList(*m_host, file);
    const QString lossy = u"1 položek obsahuje znaky, které soubor neuloží"_s;

    // Yes to saving, No to the lost characters: the program keeps running, nothing lost.
    m_dialogs->expectMessage(MsgButton::Yes, u"Údaje v seznamu SMS byly změněny !"_s);
    // The second question comes from inside the save, after the first Yes. Its No makes the save
    // fail, and a failed save stops the exit.
    m_dialogs->expectMessage(MsgButton::No, lossy);
    QVERIFY(!m_running->QueryShutdown());
    QCOMPARE(bytesOf(file), before);
    QVERIFY(m_host->state().SMSModified);
    QCOMPARE(m_host->currentList(), ListKind::SMS);

    // The auto-save of a shut-down is the user's: it asks the same.
    Configuration.AutoSaveSMS = true;
    m_dialogs->expectMessage(MsgButton::No, lossy);
    QVERIFY(!m_running->QueryShutdown());
    QCOMPARE(bytesOf(file), before);

    m_dialogs->expectMessage(MsgButton::Yes, lossy);
    QVERIFY(m_running->QueryShutdown());
    // Agreed to this time: the file now holds question marks in place of the letters it cannot
    // store, and the list counts as saved.
    QVERIFY(bytesOf(file).contains("?"));
    QVERIFY(!m_host->state().SMSModified);
}

namespace {
// The compose window as the shut-down sees it: a window that may refuse to close, as the
// real one does on Cancel to its "Uložit změny  ?".
class MessageBeingWritten : public QWidget
{
public:
    // The test hands this window to nobody, so the shut-down has to find it among the
    // application's windows; the object name is there for that.
    explicit MessageBeingWritten(bool refuses) : m_refuses(refuses) { setObjectName(u"Form8"_s); }
    int closesAsked = 0;

protected:
    // An event that is not accepted leaves the widget visible and makes close() return false,
    // which is how the shut-down learns of the refusal.
    void closeEvent(QCloseEvent *event) override
    {
        ++closesAsked;
        event->setAccepted(!m_refuses);
    }

private:
    bool m_refuses;
};
} // namespace

void TestRunningWindow::shutDownLetsAMessageBeingWrittenAskFirst_data()
{
    QTest::addColumn<bool>("refuses");
    QTest::newRow("Cancel: the program runs on") << true;
    QTest::newRow("closed: the exit goes on") << false;
}

// Whatever ends the program (the tray menu, logging off), the message being written gets
// its own question first; the program ending under it would drop the text unasked.
void TestRunningWindow::shutDownLetsAMessageBeingWrittenAskFirst()
{
    QFETCH(bool, refuses);
    makeWindow();
    Configuration.SaveConfiguration = false;
    // Gives the exit something to write, so the settings show whether it got past the compose
    // window.
    m_host->state().PhoneBookFilePath = u"/data/kniha.tlf"_s;
    MessageBeingWritten compose(refuses);
    compose.show();
    QCOMPARE(m_running->QueryShutdown(), !refuses);
    // Asked exactly once: a second close would put the same question to the user again.
    QCOMPARE(compose.closesAsked, 1);
    QCOMPARE(compose.isVisible(), refuses);
    // Nothing of the exit has happened when it stops there.
    QCOMPARE(platform::GetSetting(u"General"_s, u"LastTelBook"_s),
             refuses ? QString() : u"/data/kniha.tlf"_s);
}

// A close during an exchange is refused at first but not forgotten: it asks the engine to abort
// and is carried out once the exchange is over.
void TestRunningWindow::closeDuringAnExchange()
{
    startPhone();
    makeWindow();
    m_host->state().PhoneBookModified = true;
    m_host->state().PhoneBookFilePath = u"kniha.tlf"_s;
    Configuration.TimeOut = 5;
    QVERIFY(m_phone->control(u"delay 500"_s));
    // Both flags start at the opposite of what is expected, so the test also fails if the timer
    // never fires.
    bool closedUnderTheWait = true;
    bool abortUnderTheWait = false;
    QTimer::singleShot(100, this, [&] {
        closedUnderTheWait = m_host->dialogParent()->close();
        abortUnderTheWait = AbortRequested();
    });
    // Queued now but used only later; the check for no questions right after the exchange shows
    // that the box did not open during the wait.
    m_dialogs->expectMessage(MsgButton::No);
    const QString reply = SendATCommand(u"AT"_s).text();
    // The abort request does not cut off the running exchange: its reply still arrives whole.
    QVERIFY2(reply.contains(u"OK\r\n"_s), qPrintable(reply));
    QVERIFY(!closedUnderTheWait);
    QVERIFY(abortUnderTheWait);
    QCOMPARE(m_dialogs->asked().size(), 0);
    // Once the exchange is over the window closes with its question.
    QTRY_COMPARE(m_ended, 1);
    // The test does not call close() a second time, so this question belongs to the close that was
    // put off.
    QCOMPARE(m_dialogs->asked().size(), 1);
}

// The basket is emptied only if both switches are on; either one switched off leaves the file as
// it was.
void TestRunningWindow::basket_data()
{
    QTest::addColumn<bool>("basket");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("emptied to its header") << true << true << true;
    QTest::newRow("basket switched off") << false << true << false;
    QTest::newRow("emptying switched off") << true << false << false;
}

void TestRunningWindow::basket()
{
    QFETCH(bool, basket);
    QFETCH(bool, empty);
    QFETCH(bool, emptied);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kos.sms"_s);
    // A header line and one message. Emptying keeps the first line and drops the second.
    const QString old = u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n  1;Přečtena;x;y;z;\r\n"_s;
    {
        // The block closes the file, and so flushes it, before the shut-down opens it by its path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::toCodePage(old));
    }
    makeWindow();
    Configuration.SMSBasket = basket;
    Configuration.SMSBasketEmpty = empty;
    Configuration.PathSMSBasket = path;
    // Called directly, without QueryShutdown(), so only the clean-up at the end runs and no list
    // can ask a question.
    m_running->FinishShutdown();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(platform::fromCodePage(f.readAll()),
             emptied ? u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n"_s : old);
    QCOMPARE(m_dialogs->asked().size(), 0);
}

void TestRunningWindow::basketThatCannotBeWritten()
{
    // A file in a place nobody may write (root included): kept as it was, and said so.
    const QString path = u"/proc/version"_s;
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    QString error;
    // Tried first on its own: the function reports the failure through its result and the error
    // text. The window turns the same failure into a warning box further down.
    QVERIFY(!EmptySMSBasket(path, {u"#"_s, u"Stav"_s}, &error));
    QVERIFY(!error.isEmpty());
    makeWindow();
    Configuration.SMSBasket = true;
    Configuration.SMSBasketEmpty = true;
    Configuration.PathSMSBasket = path;
    m_dialogs->expectMessage(MsgButton::Ok);
    m_running->FinishShutdown();
    QVERIFY(m_dialogs->last().text.contains(path));
    QCOMPARE(m_dialogs->last().title, u"Pozor"_s);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The content is compared because a failed write must not have truncated the file either.
    QCOMPARE(after.readAll(), content);
    // Silent while fatal errors are ignored, the exit completes all the same.
    Configuration.IgnoreFatalError = true;
    m_running->FinishShutdown();
    // Still the one box from the first call: with the option on, the second failure passes without
    // a question.
    QCOMPARE(m_dialogs->asked().size(), 1);
}

void TestRunningWindow::trayLeftClickBringsTheWindowBack()
{
    makeWindow();
    QWidget *window = m_host->dialogParent();
    m_running->programIcon().setVisible(true);
    // The state the window had before it was hidden; with 2 it must come back maximised and not at
    // its normal size.
    m_host->state().RestoreWindowState = 2;
    m_host->events.clear();
    m_running->programIcon().click(platform::TrayIcon::Click::Left);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
    QCOMPARE(m_host->events, QStringList{u"refreshView"_s});
    // A middle click does nothing; the tray item "Obnovit okno" is the same left click.
    window->hide();
    m_running->programIcon().click(platform::TrayIcon::Click::Middle);
    QVERIFY(!window->isVisible());
    // Runs the menu item instead of the icon and must reach the same result from the hidden state.
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneRestoreWindow));
    QVERIFY(window->isVisible());
}

void TestRunningWindow::trayMenu()
{
    makeWindow();
    m_running->programIcon().setVisible(true);
    QWidget *window = m_host->dialogParent();
    QAction *info = m_host->menuItem(MenuItem::PhoneInfo);
    // Enabled first, so that the grey entry seen later can only come from the disabled main
    // window.
    info->setEnabled(true);
    // Items whose windows are not in the program.
    m_host->menuItem(MenuItem::PhoneCalendar)->setEnabled(false);
    m_host->menuItem(MenuItem::PhoneSendSMS)->setEnabled(false);
    QStringList seen;
    // Called in place of opening the menu, at the moment when it is set up for the tray. This is
    // the only chance to see that state, as the items are put back afterwards. Each call adds
    // three entries: the visible items, the default item and whether the menu can be used.
    m_running->popUpMenu = [&](QMenu *menu) {
        QStringList shown;
        for (QAction *a : menu->actions()) {
            if (a->isVisible())
                shown << a->objectName() + (a->isEnabled() ? u""_s : u" (šedá)"_s);
        }
        seen << shown.join(u", "_s)
             << (menu->defaultAction() ? menu->defaultAction()->objectName() : QString())
             << (menu->isEnabled() ? u"usable"_s : u"disabled"_s);
        // A second right click while the menu is open.
        m_running->programIcon().click(platform::TrayIcon::Click::Right);
    };
    m_running->programIcon().click(platform::TrayIcon::Click::Right);
    QCOMPARE(seen, (QStringList{
                       u"mnuTelefonInfo, mnuTelefonCalendar (šedá), mnuTelefonSMS (šedá), mnuTelefonObnovit, "
                       u"mnuTelefonHideMenu, mnuTelefonKonec"_s,
                       u"mnuTelefonObnovit"_s, u"usable"_s}));
    // The menu "Telefon" is itself again.
    QVERIFY(!m_host->menuItem(MenuItem::PhoneRestoreWindow)->isVisible());
    // Hidden while the menu was at the tray, it must be visible again in the menu bar.
    QVERIFY(m_host->menuItem(MenuItem::PhoneATConsole)->isVisible());
    QVERIFY(info->isEnabled());
    QVERIFY(!m_menu->defaultAction());

    // While another window of the program holds the main window: only closing and ending.
    seen.clear();
    // The menu is a child of this window but must stay usable, so the items are greyed one by one
    // and only closing the menu and ending the program stay available.
    window->setEnabled(false);
    m_running->programIcon().click(platform::TrayIcon::Click::Right);
    QCOMPARE(seen.value(0), u"mnuTelefonInfo (šedá), mnuTelefonCalendar (šedá), mnuTelefonSMS (šedá), "
                            u"mnuTelefonObnovit (šedá), mnuTelefonHideMenu, mnuTelefonKonec"_s);
    QCOMPARE(seen.value(2), u"usable"_s);
    QVERIFY(info->isEnabled());
    // However the menu is kept usable under the disabled window, it must end up as that window's
    // child again.
    QCOMPARE(m_menu->parentWidget(), window);
    window->setEnabled(true);
    QVERIFY(m_menu->isEnabled());
}

void TestRunningWindow::trayShowsTheBusyPictureDuringAnExchange()
{
    startPhone();
    makeWindow();
    // Compares the drawn pixels, since two icon objects could not be compared by their content
    // directly.
    const auto shown = [this] { return m_running->programIcon().icon().pixmap(16).toImage(); };
    const QImage normal = shown();
    QVERIFY(!normal.isNull());
    // The phone answers late; the timer looks at the icon while the engine waits.
    Configuration.TimeOut = 5;
    QVERIFY(m_phone->control(u"delay 1000"_s));
    QImage during;
    // Queued before the command is sent, so it can run only when the engine handles events during
    // its wait. If that did not happen, the picture would stay null and the check below would say
    // so.
    QTimer::singleShot(0, this, [&] { during = shown(); });
    const QString reply = SendATCommand(u"AT"_s).text();
    QVERIFY2(reply.contains(u"OK\r\n"_s), qPrintable(reply));
    QVERIFY2(!during.isNull(), "no picture while the exchange ran");
    QVERIFY(during != normal);
    // The busy picture goes away with the exchange, and the icon looks exactly as before.
    QCOMPARE(shown(), normal);
}

void TestRunningWindow::trayNewSMSIcon()
{
    makeWindow();
    QWidget *window = m_host->dialogParent();
    // The icon is shown and hidden through the host's services, the way other parts ask for it
    // without knowing the RunningWindow.
    m_host->hooks().useService(HostService::ShowNewSMSTrayIcon);
    QVERIFY(m_running->newSMSIcon().isVisible());
    QCOMPARE(m_running->newSMSIcon().toolTip(), u"Načteny nové SMS !!!"_s);
    // The double click starts from a hidden window: it has to show the window and also switch to
    // the SMS list.
    m_running->newSMSIcon().click(platform::TrayIcon::Click::Double);
    QVERIFY(window->isVisible());
    QCOMPARE(m_host->currentList(), ListKind::SMS);
    QVERIFY(m_running->newSMSIcon().isVisible()); // a click in the SMS list hides it
    m_host->hooks().useService(HostService::HideNewSMSTrayIcon);
    QVERIFY(!m_running->newSMSIcon().isVisible());
}

void TestRunningWindow::noTrayNothingHides()
{
    // A desktop without a notification area: the window is told no icon can bring it
    // back, so a minimised window stays on the task bar.
    platform::SetTrayAvailableForTests(false);
    makeWindow();
    // Whether there is a tray is settled when the window is built; without one the query is not
    // registered at all, in place of answering no.
    QVERIFY(!m_host->hooks().hasQuery(MainQuery::TrayIconShown));
    platform::SetTrayAvailableForTests(true);
    // The same order as in cleanup(): the menu goes before the window that is its parent, and then
    // makeWindow() can build a second set.
    m_menu.reset();
    m_host.reset();
    makeWindow();
    QVERIFY(m_host->hooks().ask(MainQuery::TrayIconShown));
}

TELKAVO_TEST_MAIN(TestRunningWindow)
#include "tst_runningwindow.moc"
