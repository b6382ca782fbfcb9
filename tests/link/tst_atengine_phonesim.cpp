// SendATCommand against the simulated phone on its pseudo-terminal, through the real
// serial-port layer: the simulator's faults as a user's phone would show them.

#include "LinkTestSupport.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A wall-clock limit: one tick below for two clocks truncating differently, and far
// above for a loaded machine.
bool endedNear(qint64 ms, qint64 limitMs)
{
    // A 1000 ms limit accepts 999 to 3000 ms, so a wait cut short by the 300 ms silence limit is
    // told apart from one that reached the longer limit.
    return ms >= limitMs - 1 && ms <= limitMs + 2000;
}

} // namespace

// The tests steer the simulator with text commands through control() and then look at
// SendATCommand from outside: its reply, its duration, the commands the simulator received and the
// boxes asked. A fault has to be set before the exchange it is meant for, and control() is checked
// there so that a refused fault does not pass for a working one.
class TestATEnginePhonesim : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plainExchange();
    void ringsWaitingBeforeTheCommandAreDiscarded();
    void linesInsideTheReply();
    void silencedPhone();
    void endlessReplyEndsAtMaxTime_data();
    void endlessReplyEndsAtMaxTime();
    void hangUpShowsOneBox();
    void secondCallDuringTheWaitWritesNothing();

private:
    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<PhoneFixture> m_phone;
    std::unique_ptr<RecordingSink> m_sink;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestATEnginePhonesim::init()
{
    m_fresh = std::make_unique<FreshSession>();
    Configuration.TimeOut = 0.3F;
    Configuration.MaxTime = 3;
    m_phone = std::make_unique<PhoneFixture>();
    QVERIFY(m_phone->isReady());
    // Without this SendATCommand would not open the simulator's device. It comes after the
    // readiness check because the simulator has to be running first.
    m_phone->pointSettingsAtIt();
    m_sink = std::make_unique<RecordingSink>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestATEnginePhonesim::cleanup()
{
    m_dialogs.reset();
    m_sink.reset();
    m_phone.reset();
    m_fresh.reset();
}

void TestATEnginePhonesim::plainExchange()
{
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    // The echo comes back as it was typed, so the lower-case command also shows that the engine
    // does not change the case.
    QCOMPARE(SendATCommand(u"at"_s).text(), u"at\r\r\nOK\r\n"_s);
    QCOMPARE(m_phone->receivedCommands(), QStringList({u"AT"_s, u"at"_s}));
    QVERIFY(!AbortRequested());
}

void TestATEnginePhonesim::ringsWaitingBeforeTheCommandAreDiscarded()
{
    QVERIFY(PhonePort().open());
    // The double backslashes send the escapes to the simulator as text, and it turns them into
    // real CR and LF. The 16 bytes awaited below confirm it: twice 8 for RING with its line ends.
    QVERIFY(m_phone->control(u"unsolicited \\r\\nRING\\r\\n\\r\\nRING\\r\\n"_s));
    QTRY_COMPARE(PhonePort().bytesAvailable(), qint64(16));
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
}

void TestATEnginePhonesim::linesInsideTheReply()
{
    // Unlike lines that wait before a command, these arrive within the reply and must stay in it.
    // They must not end the wait either.
    QVERIFY(m_phone->control(u"inside \\r\\n+CMTI: \"SM\",3\\r\\n"_s));
    const QString reply = SendATCommand(u"AT"_s).text();
    // Where the extra line falls inside the reply is left open, so only the start, the end and its
    // presence are checked.
    QVERIFY2(reply.startsWith(u"AT\r"_s) && reply.contains(u"+CMTI: \"SM\",3\r\n"_s) &&
                 reply.endsWith(u"OK\r\n"_s),
             qPrintable(reply));
}

void TestATEnginePhonesim::silencedPhone()
{
    QVERIFY(m_phone->control(u"fault silence"_s));
    QElapsedTimer took;
    took.start();
    // Not even an echo comes back, so the reply is empty and the 0.3 s silence limit from init
    // ends the wait.
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    const qint64 ms = took.elapsed();
    QVERIFY2(endedNear(ms, 300), qPrintable(u"ended after %1 ms"_s.arg(ms)));
    // The command did reach the simulator, so the empty reply comes from its silence and not from
    // a failed write.
    QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT"_s});
    QVERIFY(!AbortRequested());
}

void TestATEnginePhonesim::endlessReplyEndsAtMaxTime_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("garbage") << u"garbage"_s;
    QTest::newRow("cut replies") << u"cut"_s;
}

void TestATEnginePhonesim::endlessReplyEndsAtMaxTime()
{
    QFETCH(QString, fault);
    // Longer than the 0.3 s silence limit, so ending near 1000 ms proves that bytes kept coming
    // and that the limit for the whole exchange stopped them.
    Configuration.MaxTime = 1;
    QVERIFY(m_phone->control(u"fault "_s + fault));
    QElapsedTimer took;
    took.start();
    const QString reply = SendATCommand(u"AT+CGMI"_s).text();
    const qint64 ms = took.elapsed();
    QVERIFY2(endedNear(ms, 1000), qPrintable(u"ended after %1 ms"_s.arg(ms)));
    // Something was received, yet no final OK line, so the wait cannot have ended on a regular
    // answer.
    QVERIFY2(!reply.isEmpty() && !reply.contains(u"OK\r\n"_s), qPrintable(reply));
}

void TestATEnginePhonesim::hangUpShowsOneBox()
{
    // The phone hangs up once it has the command and before it answers.
    Configuration.TimeOut = 30.0F;
    Configuration.MaxTime = 60;
    // The silence keeps the exchange waiting, with limits far away, until the timer below breaks
    // the line.
    QVERIFY(m_phone->control(u"fault silence"_s));
    QVERIFY(PhonePort().open());
    m_dialogs->expectMessage(platform::MsgButton::Cancel);
    // The timer fires inside the wait of SendATCommand. It first lets events run until the
    // simulator has the command, because hanging up sooner would test a failed write instead.
    QTimer::singleShot(0, [&] {
        QTRY_COMPARE(m_phone->receivedCommands(), QStringList{u"AT"_s});
        m_phone->control(u"fault hangup"_s);
    });
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    QVERIFY(AbortRequested());
    QVERIFY(!PhonePort().isOpen());
    // One lost line must give one box, however many errors the port reports for it.
    QCOMPARE(m_dialogs->asked().size(), 1);
    verifyPortErrorBox(m_dialogs->last());
    // The name of a system call would mean nothing to a user, so it must not reach the box.
    QVERIFY2(!m_dialogs->last().text.contains(u"ioctl"_s), qPrintable(m_dialogs->last().text));
}

void TestATEnginePhonesim::secondCallDuringTheWaitWritesNothing()
{
    // The phone holds its OK until the inner call has been made.
    Configuration.TimeOut = 30.0F;
    Configuration.MaxTime = 60;
    // The echo still arrives and sets off readyRead, but the OK stays back until "release". The
    // inner call thus falls inside the wait on a slow machine too.
    QVERIFY(m_phone->control(u"hold"_s));
    QVERIFY(PhonePort().open());
    QString inner = u"not called"_s;
    bool innerBusy = false;
    // The connection serves one signal only. Otherwise the bytes of the released OK would start
    // the inner call again, and the lambda would outlive the locals it refers to.
    connect(
        &PhonePort(), &platform::SerialPort::readyRead, this,
        [&] {
            innerBusy = ExchangeInProgress();
            inner = SendATCommand(u"AT+CGMI"_s).text();
            m_phone->control(u"release"_s);
        },
        Qt::SingleShotConnection);
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QVERIFY(innerBusy);
    // The inner call returns empty without waiting, and the comparison below shows that its
    // command was not written.
    QCOMPARE(inner, QString());
    QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT"_s});
}

TELKAVO_TEST_MAIN(TestATEnginePhonesim)
#include "tst_atengine_phonesim.moc"
