// The menu "Telefon" against the simulated phone: who is calling and its answer or
// reject, ring mode, vibration, key lock, switching off, the communication test and the
// state query when the menu opens.

#include "host/CommandIds.h"
#include "host/MenuOpening.h"
#include "link/ATEngine.h"
#include "link/LinkTestSupport.h"
#include "link/PhonePorts.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phoneinfo/PhoneMenuCommands.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::MsgButton;

// Runs the phone commands on a fake main window against a simulated phone that logs what it
// receives. A test starts the phone with the family it needs, sets a fault, the menu marks or the
// message panel, runs an item and compares the AT commands, the marks, the panel and the reported
// errors. Boxes are answered from a script, so an answer has to be queued before the code that
// opens the box. The fixtures are made anew for a test row, and the phone has to be started before
// the first command goes out.
class TestPhoneMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void whoIsCalling_data();
    void whoIsCalling();
    void whoIsCallingFromAKeyWhileBusy();
    void noSecondBoxUnderTheFirst();
    void ringMode_data();
    void ringMode();
    void vibration_data();
    void vibration();
    void keyLock_data();
    void keyLock();
    void switchOff_data();
    void switchOff();
    void communicationTest_data();
    void communicationTest();
    void openingQuery();
    void openingQueryWithoutAnAnswer();
    void openingQueryOnSagemSendsNothing();
    void installRegistersThePhoneMenuItems();

private:
    void startPhone(const QStringList &args = {});
    // Looks through the events collected since init(), so one error stays visible to the end of
    // the row. A check at the end of a test therefore covers the steps before it too.
    bool commError() const { return m_sink->events.contains(u"picture error"_s); }
    // The action behind an item, for reading and presetting its check mark and enabled state;
    // running the item goes through runMenuItem() instead.
    QAction *menu(MenuItem name) { return m_host->menuItem(name); }

    // Declared in the order cleanup() undoes: the host goes first and the session last, so what is
    // set up later does not outlive what it was set up on.
    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<PhoneFixture> m_phone;
    std::unique_ptr<RecordingSink> m_sink;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeHost> m_host;
};

void TestPhoneMenu::init()
{
    // The session comes before the settings below, which belong to it and are put in place for
    // this row.
    m_fresh = std::make_unique<FreshSession>();
    // Small limits, because the rows with "fault silence" get no reply and have to wait until the
    // program gives up.
    Configuration.TimeOut = 0.3F;
    Configuration.MaxTime = 3;
    m_sink = std::make_unique<RecordingSink>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_host = std::make_unique<FakeHost>();
    // Registers the phone items and the steps on the host. The tests below run them by name and do
    // not install anything themselves.
    InstallPhoneCommands(*m_host);
    // Two entries, of which the second is the one that calls in the tests. A lookup that simply
    // took the first row would show Jan and fail.
    ReportList *book = m_host->list(ListKind::PhoneBook);
    book->addTopLevelItem(makeItem(PhoneBookRow{u"1"_s, 0, u"Jan"_s, u"+420603000111"_s, {}, {}}));
    book->addTopLevelItem(makeItem(PhoneBookRow{u"2"_s, 0, u"Petra Šťastná"_s, u"+420777654321"_s, {}, {}}));
    // An action that is not checkable does not read as checked, so without this the tests of the
    // marks would compare nothing but false.
    for (const MenuItem name : {MenuItem::PhoneLockKeys, MenuItem::PhoneVibration, MenuItem::PhoneRingNormal,
                                MenuItem::PhoneRingSilent, MenuItem::PhoneRingBeep,
                                MenuItem::PhoneSMSReportOnDisplay, MenuItem::PhoneSMSReportToSIM})
        menu(name)->setCheckable(true);
}

void TestPhoneMenu::cleanup()
{
    // Everything goes before the check, so a failed row leaves nothing to the next one.
    const QString problems = m_dialogs->takeProblems();
    // Reverse order of creation. The problems were taken out above because the dialogs that hold
    // them are destroyed here.
    m_host.reset();
    m_dialogs.reset();
    m_sink.reset();
    m_phone.reset();
    m_fresh.reset();
    // Comes last because a failing QVERIFY2 returns at once. A question nobody expected fails the
    // row here even when the test body itself passed.
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPhoneMenu::startPhone(const QStringList &args)
{
    // The arguments go to the simulator, for example --family sagem. It is made here and not in
    // init(), since the tests differ in the arguments they need.
    m_phone = std::make_unique<PhoneFixture>(args);
    QVERIFY(m_phone->isReady());
    // From here on SendATCommand() and the menu commands talk to this simulated phone, so it has
    // to run before either is used.
    m_phone->pointSettingsAtIt();
}

void TestPhoneMenu::whoIsCalling_data()
{
    // setup: control lines of the simulator ("dial N" dials from the program first);
    // box: the caller shown, "" when no box comes; then the commands after AT+CLCC and
    // the calls left, as AT+CLCC lists them.
    QTest::addColumn<QStringList>("setup");
    // An empty caller means that no box may come. The answer of such a row is 0 and is not used.
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("callsLeft");

    const QString ringing = u"incoming call +420777654321"_s;
    // The trailing space belongs to the expected text: a name found in the phone book is followed
    // by one, while a bare number, as in the row with 0601222333, is not.
    const QString petra = u"Petra Šťastná "_s;
    // callsLeft holds the first three fields of the +CLCC line: call number, direction (1
    // incoming, 0 the user's own) and state. "1,1,0," is thus an incoming call that is now active.
    QTest::newRow("ringing, Yes answers") << QStringList{ringing} << petra << int(MsgButton::Yes)
                                          << QStringList{u"ATA"_s} << QString() << u"1,1,0,"_s;
    QTest::newRow("ringing, No rejects") << QStringList{ringing} << petra << int(MsgButton::No)
                                         << QStringList{u"ATH"_s} << QString() << QString();
    // Cancel sends no command at all, and the call stays in state 4, which is incoming and still
    // ringing.
    QTest::newRow("ringing, Cancel leaves it ringing")
        << QStringList{ringing} << petra << int(MsgButton::Cancel) << QStringList{} << QString()
        << u"1,1,4,"_s;
    QTest::newRow("number not in the phone book")
        << QStringList{u"incoming call 0601222333"_s} << u"0601222333"_s << int(MsgButton::Cancel)
        << QStringList{} << QString() << u"1,1,4,"_s;
    // The simulator puts an unasked network report into the reply. It also carries numbers and
    // quoted text, yet the caller has to come from the +CLCC line.
    QTest::newRow("+CREG inside the reply is no caller")
        << QStringList{ringing, u"inside \\r\\n+CREG: 2,1,\"0D4F\",\"26A9\"\\r\\n"_s} << petra
        << int(MsgButton::Cancel) << QStringList{} << QString() << u"1,1,4,"_s;
    // The call exists in the inserted line alone, with an empty number. The phone itself has no
    // call, so the list read after the question is empty.
    QTest::newRow("hidden number") << QStringList{u"inside \\r\\n+CLCC: 1,1,4,0,0,\"\",128\\r\\n"_s}
                                   << u"neidentifikován"_s << int(MsgButton::Cancel) << QStringList{}
                                   << QString() << QString();
    // Direction 0 marks a call the user made. It is listed like the others but nobody is calling,
    // so the message is the same as with an empty list.
    QTest::newRow("the user's own call only: no box")
        << QStringList{u"dial 0602111333"_s} << QString() << 0 << QStringList{} << u"Žádný volající !"_s
        << u"1,0,0,"_s;
    QTest::newRow("no call") << QStringList{} << QString() << 0 << QStringList{} << u"Žádný volající !"_s
                             << QString();
    // The user's own call is running, so ATH will not do, as it could end that one. AT+CHLD=0
    // refuses the waiting call, and call 1 stays active.
    QTest::newRow("waiting beside the user's call, No rejects it alone")
        << QStringList{u"dial 0602111333"_s, ringing} << petra << int(MsgButton::No)
        << QStringList{u"AT+CHLD=0"_s} << QString() << u"1,0,0,"_s;
    // AT+CHLD=2 puts the running call on hold and accepts the waiting one: call 1 ends in state 1
    // (held) and call 2 in state 0 (active).
    QTest::newRow("waiting beside the user's call, Yes takes it")
        << QStringList{u"dial 0602111333"_s, ringing} << petra << int(MsgButton::Yes)
        << QStringList{u"AT+CHLD=2"_s} << QString() << u"1,0,1,|2,1,0,"_s;
    // No reply is told apart from an empty list: the panel says that the caller cannot be found
    // out, not that there is none.
    QTest::newRow("silent phone") << QStringList{u"fault silence"_s} << QString() << 0 << QStringList{}
                                  << u"Volajícího nelze zjistit !"_s << QString();
}

void TestPhoneMenu::whoIsCalling()
{
    // The status column is not fetched here, because QTEST further down reads it by its name.
    QFETCH(QStringList, setup);
    QFETCH(QString, caller);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    QFETCH(QString, callsLeft);
    startPhone();
    for (const QString &line : setup) {
        // "dial 0602111333" becomes ATD0602111333; with the prefix of five characters cut off. The
        // semicolon makes it a voice call. Other lines go to the simulator as they are.
        if (line.startsWith(u"dial "_s))
            QVERIFY(SendATCommand(u"ATD"_s + line.mid(5) + u';').isOk());
        else
            QVERIFY(m_phone->control(line));
    }
    // Drops the ATD of the setup from the log, so the next reading starts with what the question
    // sends.
    m_phone->newCommands();
    // Queued only for rows that show a box. In the others a box would meet no prepared answer.
    if (!caller.isEmpty())
        m_dialogs->expectMessage(MsgButton(answer));

    WhoIsCalling(*m_host, true);

    // Read before the AT+CLCC at the end of the test, which would otherwise be counted as part of
    // the question.
    QStringList sent = m_phone->newCommands();
    // value(0) gives an empty string when nothing was sent, so that case ends in a failed
    // comparison and not in an access outside the list.
    QCOMPARE(sent.value(0), u"AT+CLCC"_s);
    if (caller.isEmpty()) {
        QCOMPARE(m_dialogs->asked().size(), 0);
        QTEST(m_host->statusPanelText(MainPanel::Message), "status");
    } else {
        const RecordedQuestion &box = m_dialogs->last();
        QCOMPARE(box.title, u"Kdo Volá ?"_s);
        QCOMPARE(box.text,
                 u"Volající : "_s + caller + u"\n\nPřijmout hovor ?\n\nANO = Přijmout / NE = Odmítnout"_s);
        QCOMPARE(box.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        QCOMPARE(box.icon, platform::MsgIcon::Information);
        // Pressing Enter accepts the call; the default is part of the behaviour checked here.
        QCOMPARE(box.defaultButton, MsgButton::Yes);
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString());
    }
    // What follows the query is the reaction to the button, or nothing when there was no box or
    // Cancel was chosen.
    QCOMPARE(sent.mid(1), after);
    // Holds for the silent phone as well: a question left without a reply is told in the panel and
    // not reported as a communication error.
    QVERIFY(!commError());

    // What the phone holds now: the user's own call is never ended by the question.
    if (setup.contains(u"fault silence"_s))
        return;
    // Asks the phone itself, so the row proves the effect of the command and not just that it was
    // sent.
    QStringList left;
    for (const QString &line : SendATCommand(u"AT+CLCC"_s).text().split(u"\r\n"_s)) {
        // Seven characters are the prefix "+CLCC: ", the next six the three fields with their
        // commas: "+CLCC: 1,1,4,0,0" gives "1,1,4,". This works as long as the fields have one
        // digit.
        if (line.startsWith(u"+CLCC: "_s))
            left << line.mid(7, 6);
    }
    QCOMPARE(left.join(u'|'), callsLeft);
}

void TestPhoneMenu::whoIsCallingFromAKeyWhileBusy()
{
    startPhone();
    QVERIFY(m_phone->control(u"incoming call +420777654321"_s));
    // Stays set to the end of the test, so the step below runs on a busy host too.
    m_host->setBusy(true);
    // The item reports true although it does nothing while busy. That it was held back shows in
    // the empty command list that follows.
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneWhoIsCalling));
    QCOMPARE(m_phone->receivedCommands(), QStringList());
    // The detection tick runs it inside its own busy state.
    m_dialogs->expectMessage(MsgButton::Cancel);
    m_host->hooks().runStep(MainStep::CallQuery);
    // One query in total: the key pressed while busy was dropped and not saved up for later.
    QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT+CLCC"_s});
}

void TestPhoneMenu::noSecondBoxUnderTheFirst()
{
    startPhone();
    QVERIFY(m_phone->control(u"incoming call +420777654321"_s));
    // Wraps the scripted dialogs and calls the hook while a box is waiting for its answer. It must
    // stay alive until the item has run.
    HookedDialogs hooked(*m_dialogs);
    int inner = 0;
    hooked.beforeAnswer = [&](int) {
        // A detection tick while the box of F9 is open.
        ++inner;
        m_host->hooks().runStep(MainStep::CallQuery);
    };
    m_dialogs->expectMessage(MsgButton::Cancel);
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneWhoIsCalling));
    // Proves that the hook ran at all. A second box would have called it again and raised the
    // count to 2.
    QCOMPARE(inner, 1);
    QCOMPARE(m_dialogs->asked().size(), 1);
    // The step returned before asking the phone: the log holds the query of the first question and
    // no other.
    QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT+CLCC"_s});
}

void TestPhoneMenu::ringMode_data()
{
    // The mode serves twice, as the value sent with AT+CALM= and as the index of the menu item: 0
    // normal, 1 silent, 2 beep.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("status");
    QTest::newRow("normal") << 0 << false << u"Zvonění nastaveno - normální !"_s;
    QTest::newRow("silent") << 1 << false << u"Zvonění vypnuto !"_s;
    QTest::newRow("beep") << 2 << false << u"Zvonění nastaveno - pípnutí !"_s;
    QTest::newRow("ERROR is a failure") << 1 << true << QString();
}

void TestPhoneMenu::ringMode()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);
    startPhone();
    if (refused)
        QVERIFY(m_phone->control(u"refuse +CALM="_s));
    // The order has to match the mode numbers of the data rows, or the wrong item runs for the
    // expected command.
    const MenuItem items[] = {MenuItem::PhoneRingNormal, MenuItem::PhoneRingSilent, MenuItem::PhoneRingBeep};
    QVERIFY(m_host->runMenuItem(items[mode]));
    QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT+CALM="_s + QString::number(mode)});
    QTEST(m_host->statusPanelText(MainPanel::Message), "status");
    // The refused row expects the error and an empty panel; a successful one expects its message
    // and no error.
    QCOMPARE(commError(), refused);
    // The marks are the opening query's to set.
    QVERIFY(!menu(items[mode])->isChecked());
    // Comes after the log was compared, since this query adds a command of its own. It shows that
    // the phone really took the mode.
    if (!refused)
        QCOMPARE(SendATCommand(u"AT+CALM?"_s).text().contains(u"+CALM: "_s + QString::number(mode)), true);
}

void TestPhoneMenu::vibration_data()
{
    // wasOn is the mark of the menu item before the click. The command asks for the opposite, so a
    // marked item sends AT+CVIB=0.
    QTest::addColumn<bool>("wasOn");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("nowOn");
    QTest::addColumn<QString>("status");
    QTest::newRow("switched on") << false << QString() << u"AT+CVIB=1"_s << true << u"Vibrace zapnuty !"_s;
    QTest::newRow("switched off") << true << QString() << u"AT+CVIB=0"_s << false << u"Vibrace vypnuty !"_s;
    // After a failure the mark stays as it was, in both directions and also when no answer comes,
    // because the phone did not confirm a change.
    QTest::newRow("ERROR keeps it off")
        << false << u"refuse +CVIB="_s << u"AT+CVIB=1"_s << false << QString();
    QTest::newRow("ERROR keeps it on") << true << u"refuse +CVIB="_s << u"AT+CVIB=0"_s << true << QString();
    QTest::newRow("no answer") << false << u"fault silence"_s << u"AT+CVIB=1"_s << false << QString();
}

void TestPhoneMenu::vibration()
{
    QFETCH(bool, wasOn);
    QFETCH(QString, fault);
    QFETCH(QString, command);
    startPhone();
    if (!fault.isEmpty())
        QVERIFY(m_phone->control(fault));
    // The phone is not set to match. The command has to follow from this mark, without a query
    // first, as the log below shows.
    menu(MenuItem::PhoneVibration)->setChecked(wasOn);
    // An old message to be cleared: the failing rows expect an empty panel, not this text.
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneVibration));
    QCOMPARE(m_phone->receivedCommands(), QStringList{command});
    // The mark changes with the phone's answer and not with the click, so a refused command must
    // not leave it flipped.
    QTEST(menu(MenuItem::PhoneVibration)->isChecked(), "nowOn");
    QTEST(m_host->statusPanelText(MainPanel::Message), "status");
    QCOMPARE(commError(), !fault.isEmpty());
}

void TestPhoneMenu::keyLock_data()
{
    QTest::addColumn<bool>("wasLocked");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("nowLocked");
    QTest::newRow("lock") << false << QString() << u"AT+CLCK=\"CS\", 1"_s << true;
    QTest::newRow("unlock") << true << QString() << u"AT+CLCK=\"CS\", 0"_s << false;
    // Both failing rows end without the mark, unlike vibration, where a failure keeps the old one:
    // a lock that failed was not marked before, and an unlock without an answer loses its mark.
    QTest::newRow("lock refused") << false << u"refuse +CLCK"_s << u"AT+CLCK=\"CS\", 1"_s << false;
    QTest::newRow("unlock without an answer")
        << true << u"fault silence"_s << u"AT+CLCK=\"CS\", 0"_s << false;
}

void TestPhoneMenu::keyLock()
{
    QFETCH(bool, wasLocked);
    QFETCH(QString, fault);
    QFETCH(QString, command);
    QFETCH(bool, nowLocked);
    startPhone();
    if (!fault.isEmpty())
        QVERIFY(m_phone->control(fault));
    menu(MenuItem::PhoneLockKeys)->setChecked(wasLocked);
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneLockKeys));
    // The space after the comma belongs to the command as it is sent; the query further down is
    // written without it.
    QCOMPARE(m_phone->receivedCommands(), QStringList{command});
    QCOMPARE(menu(MenuItem::PhoneLockKeys)->isChecked(), nowLocked);
    QCOMPARE(commError(), !fault.isEmpty());
    // Success leaves the panel alone, so the old message stays and the mark is the only sign. Mode
    // 2 of AT+CLCK then asks the phone for the lock state. Failing rows skip this, as a silent
    // phone could not answer.
    if (fault.isEmpty()) {
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"stará zpráva"_s);
        QVERIFY(
            SendATCommand(u"AT+CLCK=\"CS\",2"_s).text().contains(nowLocked ? u"+CLCK: 1"_s : u"+CLCK: 0"_s));
    }
}

void TestPhoneMenu::switchOff_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("sent");
    // The command depends on the family: ^SMSO is the Siemens one, +CPOF the one for Sagem. Cancel
    // must send neither.
    QTest::newRow("Siemens, OK") << u"siemens"_s << int(MsgButton::Ok) << QStringList{u"AT^SMSO"_s};
    QTest::newRow("Sagem, OK") << u"sagem"_s << int(MsgButton::Ok) << QStringList{u"AT+CPOF"_s};
    QTest::newRow("Cancel") << u"siemens"_s << int(MsgButton::Cancel) << QStringList{};
}

void TestPhoneMenu::switchOff()
{
    QFETCH(QString, family);
    QFETCH(int, answer);
    // The family is set twice, for the simulator here and for the program on the next line. Both
    // must agree, as the program picks its command by its own setting.
    startPhone({u"--family"_s, family});
    Configuration.PhoneType = family == u"sagem" ? PhoneFamily::Sagem : PhoneFamily::Siemens;
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    m_dialogs->expectMessage(MsgButton(answer));
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneSwitchOff));
    const RecordedQuestion &box = m_dialogs->last();
    QCOMPARE(box.text, u"Opravdu vypnout telefon ?"_s);
    QCOMPARE(box.title, u"Varování"_s);
    QCOMPARE(box.buttons, MsgButton::Ok | MsgButton::Cancel);
    QCOMPARE(box.icon, platform::MsgIcon::Warning);
    // Enter does not switch the phone off, since Cancel is the default.
    QCOMPARE(box.defaultButton, MsgButton::Cancel);
    QTEST(m_phone->receivedCommands(), "sent");
    // The old message goes in each row, with Cancel too.
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString());
    QVERIFY(!commError());
}

void TestPhoneMenu::communicationTest_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("ok");
    // Siemens is tested with a command of its own first; Sagem gets the plain AT straight away.
    QTest::newRow("Siemens") << u"siemens"_s << QString() << QStringList{u"AT^spst=4,1"_s} << true;
    // A refused first command is not yet a failure. The plain AT follows, and its OK decides the
    // result.
    QTest::newRow("Siemens, second try succeeds")
        << u"siemens"_s << u"refuse ^SPST"_s << QStringList{u"AT^spst=4,1"_s, u"AT"_s} << true;
    QTest::newRow("Sagem") << u"sagem"_s << QString() << QStringList{u"AT"_s} << true;
    // Both tries go unanswered, and only then does the test count as failed.
    QTest::newRow("no answer") << u"siemens"_s << u"fault silence"_s << QStringList{u"AT^spst=4,1"_s, u"AT"_s}
                               << false;
}

void TestPhoneMenu::communicationTest()
{
    QFETCH(QString, family);
    QFETCH(QString, fault);
    QFETCH(bool, ok);
    startPhone({u"--family"_s, family});
    Configuration.PhoneType = family == u"sagem" ? PhoneFamily::Sagem : PhoneFamily::Siemens;
    if (!fault.isEmpty())
        QVERIFY(m_phone->control(fault));
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneTestCommunication));
    QTEST(m_phone->receivedCommands(), "sent");
    // Failure shows as a reported error with an empty panel, not as a message of its own.
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), ok ? u"Test komunikace : OK"_s : QString());
    QCOMPARE(commError(), !ok);

    // Nothing while the main window is busy.
    m_phone->newCommands();
    // The item still runs and returns true on a busy host, but no command may reach the phone.
    m_host->setBusy(true);
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneTestCommunication));
    QCOMPARE(m_phone->newCommands(), QStringList());
}

void TestPhoneMenu::openingQuery()
{
    startPhone();
    // One line puts three states into the phone: keys locked, ring mode beep and vibration on.
    // They are what the marks must show after opening.
    QVERIFY(SendATCommand(u"AT+CLCK=\"CS\",1;+CALM=2;+CVIB=1"_s).isOk());
    // The fourth value, 2, makes the phone store delivery reports, which is what the item for the
    // SIM stands for.
    QVERIFY(SendATCommand(u"AT+CNMI=1,0,0,2,1"_s).isOk());
    m_phone->newCommands();
    // Two marks that are wrong on purpose. Opening the menu has to remove them and not merely add
    // the right ones.
    menu(MenuItem::PhoneRingNormal)->setChecked(true);
    menu(MenuItem::PhoneSMSReportOnDisplay)->setChecked(true);
    OpenTopMenu(*m_host, TopMenu::Phone);
    // The order is fixed, and the key lock comes first: when that query gets no answer, the other
    // three are not sent.
    QCOMPARE(m_phone->newCommands(),
             (QStringList{u"AT+CLCK=\"CS\",2"_s, u"AT+CNMI?"_s, u"AT+CALM?"_s, u"AT+CVIB?"_s}));
    // Reports stored on the SIM check the second item only.
    QVERIFY(menu(MenuItem::PhoneSMSReportToSIM)->isChecked());
    QVERIFY(!menu(MenuItem::PhoneSMSReportOnDisplay)->isChecked());
    QVERIFY(menu(MenuItem::PhoneLockKeys)->isChecked());
    QVERIFY(!menu(MenuItem::PhoneRingNormal)->isChecked());
    QVERIFY(!menu(MenuItem::PhoneRingSilent)->isChecked());
    QVERIFY(menu(MenuItem::PhoneRingBeep)->isChecked());
    QVERIFY(menu(MenuItem::PhoneVibration)->isChecked());
    for (const MenuItem name : {MenuItem::PhoneLockKeys, MenuItem::PhoneRingNormal, MenuItem::PhoneRingBeep,
                                MenuItem::PhoneVibration})
        QVERIFY2(menu(name)->isEnabled(), qPrintable(objectNameOf(name).toString()));
    QVERIFY(menu(MenuItem::PhoneSMSReportToSIM)->isEnabled());

    // A failed vibration query keeps the mark of the last opening; a ring mode the menu
    // has no item for checks none.
    QVERIFY(m_phone->control(u"refuse +CVIB?"_s));
    QVERIFY(SendATCommand(u"AT+CLCK=\"CS\",0;+CALM=0"_s).isOk());
    OpenTopMenu(*m_host, TopMenu::Phone);
    QVERIFY(!menu(MenuItem::PhoneLockKeys)->isChecked());
    QVERIFY(menu(MenuItem::PhoneRingNormal)->isChecked());
    QVERIFY(!menu(MenuItem::PhoneRingBeep)->isChecked());
    // The mark comes from the first opening, since this time the phone gave no vibration state.
    QVERIFY(menu(MenuItem::PhoneVibration)->isChecked());
    QVERIFY(!commError());
    QCOMPARE(m_dialogs->asked().size(), 0);

    // Nothing during an operation of the main window.
    m_phone->newCommands();
    m_host->setBusy(true);
    OpenTopMenu(*m_host, TopMenu::Phone);
    QCOMPARE(m_phone->newCommands(), QStringList());
}

void TestPhoneMenu::openingQueryWithoutAnAnswer()
{
    startPhone();
    QVERIFY(m_phone->control(u"fault silence"_s));
    // Marked and enabled beforehand, so that the checks below can tell a cleared item from one
    // that was not touched.
    for (const MenuItem name : {MenuItem::PhoneLockKeys, MenuItem::PhoneVibration, MenuItem::PhoneRingSilent,
                                MenuItem::PhoneSMSReportOnDisplay}) {
        menu(name)->setChecked(true);
        menu(name)->setEnabled(true);
    }
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    OpenTopMenu(*m_host, TopMenu::Phone);
    // The first unanswered query ends the round. Without that, opening the menu would wait once
    // more for each further query.
    QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT+CLCK=\"CS\",2"_s});
    for (const MenuItem name : {MenuItem::PhoneLockKeys, MenuItem::PhoneVibration, MenuItem::PhoneRingSilent,
                                MenuItem::PhoneSMSReportOnDisplay}) {
        // Unknown states are shown neither as on nor as off: the mark goes and the item is greyed
        // out.
        QVERIFY2(!menu(name)->isChecked(), qPrintable(objectNameOf(name).toString()));
        QVERIFY2(!menu(name)->isEnabled(), qPrintable(objectNameOf(name).toString()));
    }
    // No message of any kind.
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"stará zpráva"_s);
    QVERIFY(!commError());
}

void TestPhoneMenu::openingQueryOnSagemSendsNothing()
{
    startPhone({u"--family"_s, u"sagem"_s});
    // Chosen on the program's side, because the program has to refrain from asking; the simulator
    // would log whatever came.
    Configuration.PhoneType = PhoneFamily::Sagem;
    OpenTopMenu(*m_host, TopMenu::Phone);
    QCOMPARE(m_phone->receivedCommands(), QStringList());
}

void TestPhoneMenu::installRegistersThePhoneMenuItems()
{
    // The items were registered in init(), and no phone is needed for that. It is started further
    // down, where commands are sent.
    for (const MenuItem name : {MenuItem::PhoneWhoIsCalling, MenuItem::PhoneAnswerCall, MenuItem::PhoneHangUp,
                                MenuItem::PhoneSwitchOff, MenuItem::PhoneLockKeys, MenuItem::PhoneRingNormal,
                                MenuItem::PhoneRingSilent, MenuItem::PhoneRingBeep, MenuItem::PhoneVibration,
                                MenuItem::PhoneTestCommunication})
        QVERIFY2(m_host->hasMenuItem(name), qPrintable(objectNameOf(name).toString()));
    // Other subsystems' items: the AT console, the windows not built here.
    for (const MenuItem name :
         {MenuItem::PhoneATConsole, MenuItem::PhoneOperators, MenuItem::PhoneInfo, MenuItem::PhoneSyncTime})
        QVERIFY2(!m_host->hasMenuItem(name), qPrintable(objectNameOf(name).toString()));
    QVERIFY(m_host->hooks().hasStep(MainStep::CallQuery));

    // Answer and hang up, as the menu runs them.
    startPhone();
    QVERIFY(m_phone->control(u"incoming call 0601"_s));
    m_host->setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    // Takes the ringing call without a question, and clears the old message on the way.
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneAnswerCall));
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString());
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneHangUp));
    // The call was hung up just before, so the phone refuses this ATA, and that gives the error
    // checked below.
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneAnswerCall)); // nothing to answer now
    QCOMPARE(m_phone->receivedCommands(), (QStringList{u"ATA"_s, u"ATH"_s, u"ATA"_s}));
    QVERIFY(commError());

    // The two delivery-report items set the routing and say so.
    m_phone->newCommands();
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneSMSReportToSIM));
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Ukládání nastaveno !   (do vypnutí telefonu)"_s);
    QVERIFY(m_host->runMenuItem(MenuItem::PhoneSMSReportOnDisplay));
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Ukládání vypnuto !"_s);
    // The two commands in the order of the clicks. The fourth value is 2 for storing reports and 0
    // for switching that off, as in the opening query.
    QCOMPARE(m_phone->newCommands(), (QStringList{u"AT+CNMI=1,0,0,2,1"_s, u"AT+CNMI=0,0,0,0,1"_s}));
}

// The moc file has to be included in this source, because the class with Q_OBJECT is declared here
// and not in a header.
TELKAVO_TEST_MAIN(TestPhoneMenu)
#include "tst_phonemenu.moc"
