// The modem dialler against the simulated Hayes modem: the number it starts with, the
// dial judged by the modem's own answer, hanging up by key, click and closing, and a
// number that could change the modem's command line refused before anything is written.

#include "../link/LinkTestSupport.h"
#include "console/ModemDialWindow.h"
#include "console/ModemNumber.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Each test builds its window with dialler(), works it through the number box and the toggle, and
// then compares two sides: what the window shows and which commands the simulated modem received.
class TestModemDialer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void numberFilters_data();
    void numberFilters();
    void openingFillsTheWindow();
    void dialEndsAsTheModemSays_data();
    void dialEndsAsTheModemSays();
    void pulseDialling();
    void noAnswerToX3WithinASecond();
    void missingPortFailsWithoutABox();
    void hangUpByClickEnterAndEsc();
    void closingHangsUp();
    void hangUpWithoutAnswerKeepsThePortOpen();
    void emptyNumberCannotDial();
    void typedCharactersAreFiltered();
    void pastedNumberIsRefusedWhole_data();
    void pastedNumberIsRefusedWhole();

private:
    // Call this before toggle() or numberBox(), which search inside m_window. The reference is
    // good until the next dialler() call or cleanup. The default number starts with neither "+42"
    // nor "02" and is dialled as it stands.
    ModemDialWindow &dialler(const QString &number = u"603123456"_s);
    QToolButton *toggle() { return m_window->findChild<QToolButton *>(u"Check1"_s); }
    QLineEdit *numberBox() { return m_window->findChild<QLineEdit *>(u"Text1"_s); }

    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<PhoneFixture> m_modem;
    std::unique_ptr<RecordingSink> m_sink;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ModemDialWindow> m_window;
};

void TestModemDialer::init()
{
    m_fresh = std::make_unique<FreshSession>();
    m_modem = std::make_unique<PhoneFixture>(QStringList{u"--family"_s, u"modem"_s});
    QVERIFY(m_modem->isReady());
    // The path is known only once the simulated modem runs, so it is saved after the fixture is
    // ready and before the port is set up.
    platform::SaveSetting(u"Modem"_s, u"Device"_s, m_modem->devicePath());
    SetupModemPort();
    m_sink = std::make_unique<RecordingSink>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestModemDialer::cleanup()
{
    // The window goes first because some tests end with the call still up; the port's other end,
    // the simulated modem, is still there while the window is destroyed.
    m_window.reset();
    m_dialogs.reset();
    m_sink.reset();
    m_modem.reset();
    m_fresh.reset();
}

ModemDialWindow &TestModemDialer::dialler(const QString &number)
{
    m_window = std::make_unique<ModemDialWindow>(number);
    return *m_window;
}

// The filters work in a fixed order: filter1 is taken off the front as often as it leads, filter2
// once, and the prefix "0" is added last. Each row isolates one of these rules.
void TestModemDialer::numberFilters_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("filter1");
    QTest::addColumn<QString>("filter2");
    QTest::addColumn<bool>("addPre");
    QTest::addColumn<QString>("dialled");
    QTest::newRow("international loses +42")
        << u"+420603123456"_s << true << u"+42"_s << u"02"_s << false << u"0603123456"_s;
    // "0202123456" loses one leading "02" and becomes "02123456", although that again begins with
    // "02".
    QTest::newRow("national loses 02 once")
        << u"0202123456"_s << true << u"+42"_s << u"02"_s << false << u"02123456"_s;
    // First "+42" goes, leaving "0603123456", and then the prefix makes it "00603123456".
    QTest::newRow("prefix added") << u"+420603123456"_s << true << u"+42"_s << u"02"_s << true
                                  << u"00603123456"_s;
    QTest::newRow("filter off") << u"+420603123456"_s << false << u"+42"_s << u"02"_s << false
                                << u"+420603123456"_s;
    // Both pairs lead in turn, so nothing is left. The same number under filter2, further down,
    // keeps its second "02".
    QTest::newRow("filter1 removes every one")
        << u"0202"_s << true << u"02"_s << u"x"_s << false << QString();
    // Only where it leads the number: the same digits further in are part of the number.
    QTest::newRow("filter1 keeps the digits further in")
        << u"00420777004201"_s << true << u"00420"_s << QString() << false << u"777004201"_s;
    // "020212302" loses "02" twice and becomes "12302"; the last "02" does not lead, so it stays.
    QTest::newRow("filter1 leading twice, then further in")
        << u"020212302"_s << true << u"02"_s << QString() << false << u"12302"_s;
    QTest::newRow("filter2 removes the leading one")
        << u"0202"_s << true << u"x"_s << u"02"_s << false << u"02"_s;
    QTest::newRow("inside only: unchanged")
        << u"603+42102"_s << true << u"+42"_s << u"02"_s << false << u"603+42102"_s;
    // An empty text leads every string, so a removal that repeats must skip an empty filter or it
    // would never end.
    QTest::newRow("empty filters") << u"+420603"_s << true << QString() << QString() << false << u"+420603"_s;
    QTest::newRow("exact case") << u"AB12"_s << true << u"ab"_s << QString() << false << u"AB12"_s;
    // The prefix does not depend on there being a number: an empty one comes back as "0".
    QTest::newRow("empty number gets the prefix")
        << QString() << true << u"+42"_s << u"02"_s << true << u"0"_s;
}

void TestModemDialer::numberFilters()
{
    QFETCH(QString, number);
    QFETCH(bool, filter);
    QFETCH(QString, filter1);
    QFETCH(QString, filter2);
    QFETCH(bool, addPre);
    QFETCH(QString, dialled);
    Configuration.ModemFilter = filter;
    Configuration.ModemFilter1 = filter1;
    Configuration.ModemFilter2 = filter2;
    Configuration.ModemAddPre = addPre;
    // The filter is called directly with the settings, without a window, so a failure here is in
    // the filtering alone.
    QCOMPARE(ModemDialNumber(number, Configuration), dialled);
}

void TestModemDialer::openingFillsTheWindow()
{
    // Set before the window is built, since the title checked below carries this port number.
    Configuration.ModemPortNumber = 4;
    ModemDialWindow &w = dialler(u"+420777654321"_s);
    QCOMPARE(w.objectName(), u"Form12"_s);
    QCOMPARE(w.windowTitle(), u"Vytočit na portu COM4"_s);
    QCOMPARE(numberBox()->text(), u"0777654321"_s);
    // The whole number is selected, so the first typed key replaces it.
    QCOMPARE(numberBox()->selectedText(), u"0777654321"_s);
    QCOMPARE(w.findChild<QLabel *>(u"Label2"_s)->text(), u"&Telefonní číslo"_s);
    QVERIFY(toggle()->isEnabled());
    QVERIFY(!toggle()->isChecked());
    QCOMPARE(toggle()->toolTip(), u"Vytočit číslo"_s);
}

// "control" tells the simulated modem how to answer the dial, and "placed" says whether that
// answer counts as a call. Only the OK and CONNECT cases do.
void TestModemDialer::dialEndsAsTheModemSays_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("placed");
    QTest::newRow("ok at once") << u"dial ok"_s << true;
    QTest::newRow("connect later") << u"dial connect 300"_s << true;
    QTest::newRow("busy") << u"dial busy 200"_s << false;
    QTest::newRow("no carrier") << u"dial nocarrier"_s << false;
    QTest::newRow("no dial tone") << u"dial nodialtone"_s << false;
    QTest::newRow("no answer") << u"dial noanswer"_s << false;
}

void TestModemDialer::dialEndsAsTheModemSays()
{
    QFETCH(QString, control);
    QFETCH(bool, placed);
    QVERIFY(m_modem->control(control));
    dialler(u"0603123456"_s);
    QElapsedTimer took;
    took.start();
    // The click returns only when the dial has been decided, so the checks below can follow
    // without waiting.
    toggle()->click();
    QVERIFY2(took.elapsed() < 4500, "the dial's own answer ends its wait");
    QCOMPARE(m_window->statusText(), placed ? u"On Line ..."_s : u" Chyba vytáčení ..."_s);
    QCOMPARE(toggle()->isChecked(), placed);
    // The port stays open only for a call that was placed; a failed dial closes it again, and the
    // number can be edited for another try.
    QCOMPARE(ModemPort().isOpen(), placed);
    QCOMPARE(numberBox()->isEnabled(), !placed);
    QCOMPARE(toggle()->toolTip(), placed ? u"Zavěsit volání"_s : u"Vytočit číslo"_s);
    // The same two commands are expected in each case: a dial that failed is not followed by ATH.
    QCOMPARE(m_modem->receivedCommands(), (QStringList{u"ATX3"_s, u"ATDT0603123456"_s}));
}

void TestModemDialer::pulseDialling()
{
    // Without tone dialling the command is ATDP in place of ATDT; the ATX3 before it does not
    // change.
    Configuration.ModemToneDial = false;
    dialler(u"123"_s);
    toggle()->click();
    QVERIFY(m_window->callUp());
    QCOMPARE(m_modem->receivedCommands(), (QStringList{u"ATX3"_s, u"ATDP123"_s}));
}

void TestModemDialer::noAnswerToX3WithinASecond()
{
    QVERIFY(m_modem->control(u"fault silence"_s));
    dialler();
    QElapsedTimer took;
    took.start();
    toggle()->click();
    const qint64 ms = took.elapsed();
    // The lower bound proves that the modem was given its second to answer, with one millisecond
    // of allowance for the timer's rounding. The upper bound proves that the dial did not go on to
    // a further long wait.
    QVERIFY2(ms >= 999 && ms < 3000, qPrintable(u"gave up after %1 ms"_s.arg(ms)));
    QCOMPARE(m_window->statusText(), u" Chyba vytáčení ..."_s);
    QVERIFY(!toggle()->isChecked());
    QVERIFY(!ModemPort().isOpen());
    QVERIFY(numberBox()->isEnabled());
    // With ATX3 unanswered the dial command must not be sent at all.
    QCOMPARE(m_modem->receivedCommands(), QStringList{u"ATX3"_s});
}

void TestModemDialer::missingPortFailsWithoutABox()
{
    // Replaces the path saved by init after SetupModemPort has already run, so the test holds only
    // if the path is looked up when the port is opened.
    platform::SaveSetting(u"Modem"_s, u"Device"_s, u"/nonexistent/ttyModem"_s);
    dialler();
    toggle()->click();
    QCOMPARE(m_window->statusText(), u" Chyba vytáčení ..."_s);
    QVERIFY(!toggle()->isChecked());
    // The failure shows in the status text alone. A message box or a request to abort would be
    // wrong here.
    QVERIFY(m_dialogs->asked().isEmpty());
    QVERIFY(!AbortRequested());
}

void TestModemDialer::hangUpByClickEnterAndEsc()
{
    dialler();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Enter dials, Esc hangs up, a click dials again, Enter hangs up, Esc closes.
    QTest::keyClick(numberBox(), Qt::Key_Return);
    QVERIFY(m_window->callUp());
    // Esc has two meanings: with a call up it hangs up and leaves the window open, and without one
    // it closes the window, as the last key of this test shows.
    QTest::keyClick(toggle(), Qt::Key_Escape);
    QVERIFY(!m_window->callUp());
    QCOMPARE(m_window->statusText(), u"Zavěšeno !"_s);
    QVERIFY(!ModemPort().isOpen());
    QCOMPARE(toggle()->toolTip(), u"Vytočit číslo"_s);
    toggle()->click();
    QVERIFY(m_window->callUp());
    // Key_Enter is the key on the number pad, while Key_Return above is the main one; both have to
    // work the toggle.
    QTest::keyClick(toggle(), Qt::Key_Enter);
    QVERIFY(!m_window->callUp());
    QVERIFY(m_window->isVisible());
    QTest::keyClick(numberBox(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    // Two calls, each with ATX3, the dial and ATH. The last Esc adds no command because no call
    // was up.
    QCOMPARE(m_modem->receivedCommands(),
             (QStringList{u"ATX3"_s, u"ATDT603123456"_s, u"ATH"_s, u"ATX3"_s, u"ATDT603123456"_s, u"ATH"_s}));
}

void TestModemDialer::closingHangsUp()
{
    dialler();
    bool upInside = false;
    // Queued before exec(), which blocks until the window closes; the dial and the closing both
    // happen inside its loop.
    QTimer::singleShot(0, m_window.get(), [&] {
        toggle()->click();
        upInside = m_window->callUp();
        m_window->close();
    });
    m_window->exec();
    QVERIFY(upInside);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!ModemPort().isOpen());
    // Only the last command matters here: closing must send ATH itself, since nobody clicked the
    // toggle again.
    QCOMPARE(m_modem->receivedCommands().last(), u"ATH"_s);
}

void TestModemDialer::hangUpWithoutAnswerKeepsThePortOpen()
{
    dialler();
    toggle()->click();
    QVERIFY(m_window->callUp());
    // The modem goes silent only after the call is up, so the dial succeeds and it is the ATH that
    // gets no answer.
    QVERIFY(m_modem->control(u"fault silence"_s));
    toggle()->click();
    QCOMPARE(m_window->statusText(), u" Chyba vytáčení ..."_s);
    QVERIFY(!toggle()->isChecked());
    QVERIFY(ModemPort().isOpen());
    // The toggle is up again but its hint still offers to hang up, which goes with the port that
    // stayed open.
    QCOMPARE(toggle()->toolTip(), u"Zavěsit volání"_s);
    // The next dial finds the port open and goes on.
    QVERIFY(m_modem->control(u"fault none"_s));
    toggle()->click();
    QVERIFY(m_window->callUp());
    QCOMPARE(m_window->statusText(), u"On Line ..."_s);
}

void TestModemDialer::emptyNumberCannotDial()
{
    dialler(QString());
    QVERIFY(!toggle()->isEnabled());
    // Return in an empty box must do nothing, just like the disabled toggle.
    QTest::keyClick(numberBox(), Qt::Key_Return);
    QVERIFY(!m_window->callUp());
    numberBox()->setText(u"5"_s);
    QVERIFY(toggle()->isEnabled());
    toggle()->click();
    QVERIFY(m_window->callUp());
    // While the call is up the toggle stays enabled, the box empty or not.
    numberBox()->clear();
    QVERIFY(toggle()->isEnabled());
    // Hanging up must work with the box empty. Only after it does the empty box disable the toggle
    // again.
    QTest::keyClick(toggle(), Qt::Key_Return);
    QVERIFY(!m_window->callUp());
    QVERIFY(!toggle()->isEnabled());
    // ATX3, the dial of "5" and ATH make three; the Return on the empty number added none.
    QVERIFY(m_modem->receivedCommands().size() == 3);
}

void TestModemDialer::typedCharactersAreFiltered()
{
    dialler(QString());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::keyClicks(numberBox(), u"+42a0;6 0*#,?x"_s);
    // Of the typed keys "a", ";", the blank and "x" are dropped, which leaves "+42060*#,?".
    QCOMPARE(numberBox()->text(), u"+4206 0*#,?"_s.remove(u' '));
    // Backspace is a control character, but the key filter has to let it through or typing could
    // not be corrected.
    QTest::keyClick(numberBox(), Qt::Key_Backspace);
    QCOMPARE(numberBox()->text(), u"+42060*#,"_s);
}

void TestModemDialer::pastedNumberIsRefusedWhole_data()
{
    QTest::addColumn<QString>("pasted");
    // A carriage return ends a modem command line, so the modem would take "ATZ" as a second
    // command.
    QTest::newRow("CR and a command") << u"123\rATZ"_s;
    // In a dial command a semicolon returns the modem to command mode, so the "H" after it would
    // be read as a command.
    QTest::newRow("semicolon") << u"123;H"_s;
    QTest::newRow("letters") << u"12T3"_s;
    QTest::newRow("blank") << u"603 123"_s;
    QTest::newRow("backspace") << u"12\b3"_s;
}

void TestModemDialer::pastedNumberIsRefusedWhole()
{
    QFETCH(QString, pasted);
    // With the filter off the text reaches the box exactly as given, and the check has to deal
    // with it unaltered.
    Configuration.ModemFilter = false;
    dialler(pasted);
    QCOMPARE(numberBox()->text(), pasted);
    // The box is modal and opens during the click, so its answer must be arranged beforehand.
    m_dialogs->expectMessage(platform::MsgButton::Ok);
    toggle()->click();
    QCOMPARE(m_dialogs->asked().size(), 1);
    QCOMPARE(m_dialogs->last().title, u"Neplatné číslo"_s);
    QVERIFY(!toggle()->isChecked());
    QVERIFY(!ModemPort().isOpen());
    // Not even ATX3 was sent: the number is checked before the port is touched.
    QVERIFY(m_modem->receivedCommands().isEmpty());
}

TELKAVO_TEST_MAIN(TestModemDialer)
#include "tst_modemdialer.moc"
