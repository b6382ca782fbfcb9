// SendATCommand against a phone played byte by byte on a pseudo-terminal.

#include "LinkTestSupport.h"
#include "PtyPhone.h"
#include "link/ATEngine.h"
#include "link/DebugLog.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// A wall-clock limit: the engine's clock and the test's may truncate a millisecond
// differently, and a loaded machine may be late by far more than a tick.
bool endedNear(qint64 ms, qint64 limitMs)
{
    // For a limit of 300 ms this accepts 299 to 2300 ms. The lower bound carries the check: a wait
    // that ended early gave up on the phone before its time.
    return ms >= limitMs - 1 && ms <= limitMs + 2000;
}

// Limits far beyond what a test waits for, where only the phone's side decides the end.
void generousLimits()
{
    // Both values count in seconds. The tests that use them bound their own elapsed time at 20 s,
    // below either limit, so a wait that only a limit ended fails there.
    Configuration.TimeOut = 30.0F;
    Configuration.MaxTime = 60;
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives a text no log contains, so a missing log differs from an
    // empty one in a comparison.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

double cpuSeconds()
{
    // The usage covers the whole process, the played phone included, so callers take the
    // difference of two readings.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The system clock moved so that it wraps around shortly after the test starts.
class WrappingClock : public platform::Clock
{
public:
    // Unsigned subtraction wraps modulo 2^32: with 120 the offset is 4294967176, and the tick
    // count is back at 0 after 120 ms.
    explicit WrappingClock(std::uint32_t msBeforeWrap) : m_offset(0u - msBeforeWrap) { m_timer.start(); }
    std::uint32_t tickCount() const override { return std::uint32_t(m_timer.elapsed()) + m_offset; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
    std::uint32_t m_offset;
};

} // namespace

// Each test sets the phone's behaviour through its answer function, calls SendATCommand and then
// compares the reply, the bytes the phone received, the recorded screen events and the boxes
// asked. The answer function gets the command without its closing CR and returns what the phone
// sends at once. Whatever must happen in the middle of an exchange is put on a zero timer, which
// fires in the event loop that runs during the wait.
class TestATEngine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void plainExchange();
    void codePageOnTheWire();
    void endOfWait_data();
    void endOfWait();
    void lateBytesAreDiscardedBeforeTheNextCommand();
    void unsolicitedLinesBeforeTheCommandAreDiscarded();
    void silentPhone_data();
    void silentPhone();
    void neverEndingReplyStopsAtMaxTime();
    void clockWrapKeepsTheLimits();
    void silentWaitCostsLittleCpu();
    void keepPortOpen_data();
    void keepPortOpen();
    void eventsRunDuringTheWaitButNoSecondExchange();
    void portStaysWhileAnExchangeWaits();
    void missingPort_data();
    void missingPort();
    void retryOpensTheMissingPortAgain();
    void hangUp_data();
    void hangUp();
    void retryAfterHangUpGoesOnWithTheWait();
    void retryAfterAFailedWriteOpensThePortAgain();
    void debugLogOfExchanges();
    void debugLogFailure_data();
    void debugLogFailure();
    void showCommError();

private:
    // A device name that does not exist yet, for a link made later.
    QString linkPath() const { return m_dir->filePath(QFileInfo(m_dir->path()).fileName() + u"-phone"_s); }

    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PtyPhone> m_phone;
    // Collects the changes of picture, tray and text as strings in the order they happen, so a
    // test can compare a whole sequence.
    std::unique_ptr<RecordingSink> m_sink;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

// The limits are short because several tests wait them out: 0.3 s without a byte, 3 s for a whole
// exchange. The phone must exist before the setting is saved, since its device path is only known
// then.
void TestATEngine::init()
{
    m_fresh = std::make_unique<FreshSession>();
    m_dir = std::make_unique<QTemporaryDir>();
    Configuration.TimeOut = 0.3F;
    Configuration.MaxTime = 3;
    setDebugLogFolder(m_dir->filePath(u"data"_s));
    m_phone = std::make_unique<PtyPhone>();
    // A failed check in init makes QtTest skip the test function, so no test runs without its
    // phone.
    QVERIFY(m_phone->isReady());
    m_phone->answer = PtyPhone::echoOk;
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, m_phone->devicePath());
    m_sink = std::make_unique<RecordingSink>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

// An exchange still marked as running would make the next test's SendATCommand return an empty
// reply without writing, so this is checked before anything is taken down.
void TestATEngine::cleanup()
{
    QVERIFY(!ExchangeInProgress());
    m_dialogs.reset(); // fails the test when a box was missed or left unasked
    m_sink.reset();
    m_phone.reset();
    setDebugLogFolder(QString());
    // The clock set in clockWrapKeepsTheLimits is a local of that test, so it must not stay set
    // for the next one.
    platform::setClock(nullptr);
    m_dir.reset();
    m_fresh.reset();
}

void TestATEngine::plainExchange()
{
    // The reply includes the echo: the phone repeats "AT\r" and then sends "\r\nOK\r\n", which
    // puts two CRs in a row.
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QCOMPARE(m_phone->received(), QByteArray("AT\r"));
    QVERIFY(PhonePort().isOpen());
    // The order counts as well as the content: the tray returns to normal before the picture shows
    // the port as open.
    QCOMPARE(m_sink->events,
             QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s, u"picture open"_s}));
    QVERIFY(!AbortRequested());
    QVERIFY(!QFile::exists(debugLogPath())); // no log without "/debug"
}

// Checks both directions of the Windows-1250 conversion: Š is 8A, ť is 9D, ý is FD and č is E8.
// The echo in the reply passes through it too, so the command's own letters must come back
// unchanged.
void TestATEngine::codePageOnTheWire()
{
    m_phone->answer = [](const QByteArray &command) {
        return command + "\r\r\n+CPBR: 1,\"\x8a\xe8\"\r\nOK\r\n";
    };
    const QString reply = SendATCommand(u"AT+CPBW=1,\"777\",129,\"Šťastný\""_s).text();
    // The letter a is written as \x61 because a hex escape takes every hex digit that follows it:
    // "\x9da" would be read as one escape too large for a byte.
    QCOMPARE(m_phone->received(), QByteArray("AT+CPBW=1,\"777\",129,\"\x8a\x9d\x61stn\xfd\"\r"));
    QCOMPARE(reply, u"AT+CPBW=1,\"777\",129,\"Šťastný\"\r\r\n+CPBR: 1,\"Šč\"\r\nOK\r\n"_s);
}

void TestATEngine::endOfWait_data()
{
    // The phone sends its pieces one after the other; the reply must end after `ends` of
    // them. What comes after the end is never sent: a wait that missed the end would run
    // to the longest wait, far beyond the test's bound.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<int>("ends");

    // The echo alone must not end the wait. The second piece does, and the RING in the third
    // stands for what would follow.
    QTest::newRow("ok") << u"AT"_s << QByteArrayList{"AT\r", "\r\nOK\r\n", "\r\nRING\r\n"} << 2;
    // The final word is recognised in either case, while the reply keeps the phone's own spelling.
    QTest::newRow("ok lower case kept") << u"at"_s << QByteArrayList{"at\r\r\nok\r\n", "\r\nRING\r\n"} << 1;
    QTest::newRow("error") << u"AT+CPBR=999"_s << QByteArrayList{"AT+CPBR=999\r\r\nERROR\r\n", "x"} << 1;
    // The first piece already shows the error, but its number could still be growing: "21" may be
    // the start of a longer one. Only the CR LF makes it complete.
    QTest::newRow("cme ends at its CR LF")
        << u"AT+CPBR=1"_s << QByteArrayList{"AT+CPBR=1\r\r\n+CME ERROR: 21", "\r\n", "x"} << 2;
    // Here CR and LF come apart, so the CR by itself must not end the wait.
    QTest::newRow("cms ends at its CR LF")
        << u"AT+CMGR=9"_s << QByteArrayList{"AT+CMGR=9\r\r\n+CMS ERROR: 321", "\r", "\n", "x"} << 3;
    // After the prompt the phone itself waits for data and sends no line end, so the wait must end
    // at "> " or it would run to a limit.
    QTest::newRow("prompt after cmgs")
        << u"AT+CMGS=20"_s << QByteArrayList{"AT+CMGS=20\r\r\n> ", "\r\nOK\r\n"} << 1;
    QTest::newRow("prompt after cmgw")
        << u"AT+CMGW=20"_s << QByteArrayList{"AT+CMGW=20\r\r\n> ", "\r\nOK\r\n"} << 1;
    QTest::newRow("prompt after sbnw")
        << u"AT^SBNW=\"bmp\",0"_s << QByteArrayList{"AT^SBNW=\"bmp\",0\r\r\n> ", "\r\nOK\r\n"} << 1;
    // The prompt counts only after the commands that ask for data. Here "> " is ordinary text and
    // the wait goes on to the OK.
    QTest::newRow("prompt after another command")
        << u"ATD123"_s << QByteArrayList{"ATD123\r\r\n> ", "\r\nOK\r\n", "x"} << 2;
    // The message line "Je to OK" also ends in OK, CR and LF. Ending there would cut the reply, so
    // the OK has to stand on a line by itself.
    QTest::newRow("answer line ending in OK goes on to the OK line")
        << u"AT+CMGR=1"_s
        << QByteArrayList{"AT+CMGR=1\r\r\n+CMGR: \"REC READ\"\r\nJe to OK\r\n", "\r\nOK\r\n", "\r\nRING\r\n"}
        << 2;
}

void TestATEngine::endOfWait()
{
    QFETCH(QString, command);
    QFETCH(QByteArrayList, pieces);
    QFETCH(int, ends);
    generousLimits();
    PtyPhone &phone = *m_phone;
    // The first piece goes out at once and the others follow at 20 ms, 40 ms and so on, so the
    // engine can look at an incomplete reply between them. Pieces from `ends` on are not scheduled
    // at all.
    phone.answer = [&](const QByteArray &) {
        for (int i = 1; i < ends; ++i)
            phone.sendLater(20 * i, pieces[i]);
        return pieces[0];
    };
    // A wait that stopped too soon shows up here as a shorter text. One that missed its end would
    // still get this text, which is why the time is checked as well.
    const QString expected = QString::fromLatin1(pieces.mid(0, ends).join());
    QElapsedTimer took;
    took.start();
    QCOMPARE(SendATCommand(command).text(), expected);
    QVERIFY2(took.elapsed() < 20000, "the wait ended at its end, not at a limit");
}

void TestATEngine::lateBytesAreDiscardedBeforeTheNextCommand()
{
    // A slow phone: the answer to AT+CGMI comes after its exchange gave up.
    ProgramSession().setDebugLog(true);
    Configuration.MaxTime = 1;
    // AT+CGMI gets only its echo, so its exchange ends on a limit with that echo as the reply.
    // Other commands are answered in full.
    m_phone->answer = [](const QByteArray &command) {
        return command == "AT+CGMI" ? command + "\r" : command + "\r\r\nS55\r\n\r\nOK\r\n";
    };
    QCOMPARE(SendATCommand(u"AT+CGMI"_s).text(), u"AT+CGMI\r"_s);
    m_phone->send("\r\nSIEMENS\r\n\r\nOK\r\n");
    // 11 bytes for the SIEMENS line with its two line ends and 6 for OK make 17. Waiting for all
    // of them keeps a late remainder from arriving after the discard and mixing with the next
    // answer.
    QTRY_COMPARE(PhonePort().bytesAvailable(), qint64(17));
    // The next command gets its own answer, not the late one.
    QCOMPARE(SendATCommand(u"AT+CGMM"_s).text(), u"AT+CGMM\r\r\nS55\r\n\r\nOK\r\n"_s);
    // The discarded bytes are logged ahead of the command they made way for. The log adds its own
    // CR LF after each text, hence the doubled line ends.
    QCOMPARE(fileBytes(debugLogPath()),
             QByteArray("Command : AT+CGMI\r\nResult  : AT+CGMI\r\r\n"
                        "Discarded : \r\nSIEMENS\r\n\r\nOK\r\n\r\n"
                        "Command : AT+CGMM\r\nResult  : AT+CGMM\r\r\nS55\r\n\r\nOK\r\n\r\n"));
}

void TestATEngine::unsolicitedLinesBeforeTheCommandAreDiscarded()
{
    ProgramSession().setDebugLog(true);
    // The port is opened before the first command so that the lines can pile up in it.
    // SendATCommand then finds it open and has to clear it itself.
    QVERIFY(PhonePort().open());
    m_phone->send("\r\nRING\r\n\r\nRING\r\n");
    // Each RING with its line ends is 8 bytes, so 16 means both have arrived.
    QTRY_COMPARE(PhonePort().bytesAvailable(), qint64(16));
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QCOMPARE(
        fileBytes(debugLogPath()),
        QByteArray("Discarded : \r\nRING\r\n\r\nRING\r\n\r\nCommand : AT\r\nResult  : AT\r\r\nOK\r\n\r\n"));
}

void TestATEngine::silentPhone_data()
{
    QTest::addColumn<float>("timeOut");
    QTest::addColumn<int>("maxTime");
    QTest::addColumn<int>("expectedMs");
    // 0.3 s of silence comes well before the 5 s allowed for the whole exchange, so the wait ends
    // at 300 ms.
    QTest::newRow("time-out ends it") << 0.3F << 5 << 300;
    // The limits change places: the exchange may last 1 s while silence is allowed for 2 s, and
    // the nearer one decides.
    QTest::newRow("longest exchange nearer") << 2.0F << 1 << 1000;
}

void TestATEngine::silentPhone()
{
    QFETCH(float, timeOut);
    QFETCH(int, maxTime);
    QFETCH(int, expectedMs);
    Configuration.TimeOut = timeOut;
    Configuration.MaxTime = maxTime;
    m_phone->answer = [](const QByteArray &) { return QByteArray(); };

    QElapsedTimer took;
    took.start();
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    const qint64 ms = took.elapsed();
    QVERIFY2(endedNear(ms, expectedMs), qPrintable(u"ended after %1 ms"_s.arg(ms)));
    // Silence does not make the engine send the command again.
    QCOMPARE(m_phone->commands(), QByteArrayList{"AT"});
    QVERIFY(!AbortRequested()); // no answer is not a port error
    QCOMPARE(m_sink->events.last(), u"picture open"_s);
}

// One byte every 100 ms keeps the 0.3 s silence limit from running out, because each byte starts
// it afresh. Only the 1 s limit for the whole exchange can end this wait. Ending near 300 ms would
// mean that the silence was counted from the start of the exchange.
void TestATEngine::neverEndingReplyStopsAtMaxTime()
{
    Configuration.TimeOut = 0.3F;
    Configuration.MaxTime = 1;
    PtyPhone &phone = *m_phone;
    QByteArray sent;
    QTimer trickle;
    connect(&trickle, &QTimer::timeout, &phone, [&] {
        phone.send("+");
        sent += '+';
    });
    phone.answer = [&](const QByteArray &command) {
        // The timer cannot fire before this function has returned, so `sent` holds the first piece
        // before any plus sign is added to it.
        trickle.start(100);
        sent = command + "\r\r\n+CPBR: 1,\"123\"";
        return sent;
    };

    QElapsedTimer took;
    took.start();
    const QString reply = SendATCommand(u"AT+CPBR=1,250"_s).text();
    const qint64 ms = took.elapsed();
    QVERIFY2(endedNear(ms, 1000), qPrintable(u"ended after %1 ms"_s.arg(ms)));
    QVERIFY2(reply.startsWith(u"AT+CPBR=1,250\r\r\n+CPBR: 1,\"123\""_s), qPrintable(reply));
    // The last plus signs may still be on their way when the wait ends, so the reply need only be
    // a beginning of what was sent, without gaps or changes.
    QVERIFY(QString::fromLatin1(sent).startsWith(reply));
}

// The tick count falls to 0 after 120 ms, inside the 300 ms wait. Unsigned subtraction bridges
// this: from a start at 4294967176 to a tick of 180 the difference is 300. The test's own timer
// does not use the replaced clock, so it measures the true length.
void TestATEngine::clockWrapKeepsTheLimits()
{
    WrappingClock wrapping(120);
    platform::setClock(&wrapping);
    m_phone->answer = [](const QByteArray &) { return QByteArray(); };
    QElapsedTimer took;
    took.start();
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    const qint64 ms = took.elapsed();
    QVERIFY2(endedNear(ms, 300), qPrintable(u"ended after %1 ms"_s.arg(ms)));
}

void TestATEngine::silentWaitCostsLittleCpu()
{
    // This stays below the 3 s exchange limit from init, so the silence limit decides and there
    // are two seconds over which to measure.
    Configuration.TimeOut = 2.0F;
    m_phone->answer = [](const QByteArray &) { return QByteArray(); };
    const double before = cpuSeconds();
    QElapsedTimer took;
    took.start();
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    const double wall = double(took.elapsed()) / 1000.0;
    const double cpu = cpuSeconds() - before;
    QVERIFY(wall >= 2.0);
    // Polling without a pause would take the whole second; a sleeping wait takes next to nothing.
    QVERIFY2(cpu < 0.25 * wall, qPrintable(u"%1 s of CPU in %2 s"_s.arg(cpu).arg(wall)));
}

void TestATEngine::keepPortOpen_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("closed after each exchange") << false;
    QTest::newRow("left open") << true;
}

void TestATEngine::keepPortOpen()
{
    QFETCH(bool, keep);
    Configuration.KeepPortOpen = keep;
    // Nothing has opened the port yet, so the first round also shows that SendATCommand opens it
    // by itself.
    QVERIFY(!PhonePort().isOpen());
    // The second round starts from what the first left behind: a closed port has to be opened
    // again, an open one has to be used as it is.
    for (int round = 0; round < 2; ++round) {
        m_sink->events.clear();
        QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
        QCOMPARE(PhonePort().isOpen(), keep);
        QCOMPARE(m_sink->events, QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s,
                                              keep ? u"picture open"_s : u"picture closed"_s}));
    }
    QCOMPARE(m_phone->commands(), QByteArrayList({"AT", "AT"}));
}

void TestATEngine::eventsRunDuringTheWaitButNoSecondExchange()
{
    // The phone holds its OK until the inner call has been made, so the inner call runs
    // inside the wait whatever the machine's load.
    ProgramSession().setDebugLog(true);
    generousLimits();
    PtyPhone &phone = *m_phone;
    bool ran = false;
    bool busyInside = false;
    // A start value other than the expected empty reply tells a refused call from one that was not
    // made.
    QString secondReply = u"not called"_s;
    phone.answer = [&](const QByteArray &command) {
        // This fires while the outer SendATCommand waits. The inner call must return at once: if
        // it waited for its own turn, the OK sent after it would not go out and both would hang
        // until a limit.
        QTimer::singleShot(0, &phone, [&] {
            ran = true;
            busyInside = ExchangeInProgress();
            secondReply = SendATCommand(u"ATI"_s).text();
            phone.send("\r\nOK\r\n");
        });
        return command + "\r";
    };

    QVERIFY(!ExchangeInProgress());
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QVERIFY(ran);
    QVERIFY(busyInside);
    QCOMPARE(secondReply, QString());
    QVERIFY(!ExchangeInProgress());
    // The refused command leaves no trace: not on the wire, not in the log and not among the
    // events below.
    QCOMPARE(m_phone->received(), QByteArray("AT\r"));
    QCOMPARE(fileBytes(debugLogPath()), QByteArray("Command : AT\r\nResult  : AT\r\r\nOK\r\n\r\n"));
    QCOMPARE(m_sink->events,
             QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s, u"picture open"_s}));
}

// DestroyPorts is called in the middle of a wait that still reads from the port. The port has to
// survive it, or the OK sent right afterwards would have nowhere to arrive.
void TestATEngine::portStaysWhileAnExchangeWaits()
{
    generousLimits();
    PtyPhone &phone = *m_phone;
    phone.answer = [&](const QByteArray &command) {
        QTimer::singleShot(0, &phone, [&] {
            DestroyPorts();
            phone.send("\r\nOK\r\n");
        });
        return command + "\r";
    };
    platform::SerialPort *before = &PhonePort();
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    // The same address and an open port show that it was kept, not replaced by a new one.
    QCOMPARE(&PhonePort(), before);
    QVERIFY(PhonePort().isOpen());
}

void TestATEngine::missingPort_data()
{
    QTest::addColumn<bool>("ignoreFatalError");
    QTest::newRow("cancel in the box") << false;
    QTest::newRow("IgnoreFatalError") << true;
}

void TestATEngine::missingPort()
{
    QFETCH(bool, ignoreFatalError);
    Configuration.IgnoreFatalError = ignoreFatalError;
    // The setting names a link that has not been made, so opening fails.
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, linkPath());
    if (!ignoreFatalError)
        m_dialogs->expectMessage(platform::MsgButton::Cancel);

    // Cancel and IgnoreFatalError lead to the same result: empty reply, abort requested, port
    // closed. They differ only in whether a box is asked.
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    QVERIFY(AbortRequested());
    QVERIFY(!PhonePort().isOpen());
    QCOMPARE(m_dialogs->asked().size(), ignoreFatalError ? 0 : 1);
    if (!ignoreFatalError) {
        verifyPortErrorBox(m_dialogs->last());
        QVERIFY2(m_dialogs->last().text.contains(linkPath()), qPrintable(m_dialogs->last().text));
    }
    // Panel 7 keeps the busy picture until the caller shows the failure.
    QCOMPARE(m_sink->events, QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s}));
}

void TestATEngine::retryOpensTheMissingPortAgain()
{
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, linkPath());
    HookedDialogs hooked(*m_dialogs);
    // The hook runs before the scripted answer is given, and boxes count from 1. At box 1 nothing
    // changes, so the first Retry fails again. At box 2 the link appears and the second Retry
    // succeeds.
    hooked.beforeAnswer = [&](int box) {
        if (box == 2) // the cable is plugged in before the second Retry
            QFile::link(m_phone->devicePath(), linkPath());
    };
    m_dialogs->expectMessage(platform::MsgButton::Retry);
    m_dialogs->expectMessage(platform::MsgButton::Retry);

    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QCOMPARE(m_dialogs->asked().size(), 2);
    verifyPortErrorBox(m_dialogs->asked().at(0));
    verifyPortErrorBox(m_dialogs->asked().at(1));
    QVERIFY(!AbortRequested());
    // The failed attempts wrote nothing, so the phone sees the command once.
    QCOMPARE(m_phone->received(), QByteArray("AT\r"));
    // The tray shows normal from the first box on.
    QCOMPARE(m_sink->events, QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s,
                                          u"tray normal"_s, u"tray normal"_s, u"picture open"_s}));
}

void TestATEngine::hangUp_data()
{
    QTest::addColumn<bool>("ignoreFatalError");
    QTest::newRow("cancel in the box") << false;
    QTest::newRow("IgnoreFatalError") << true;
}

// The phone echoes the command and then drops the line. The echo has been sent by then, yet the
// reply must be empty: a broken exchange does not hand over a partial answer.
void TestATEngine::hangUp()
{
    QFETCH(bool, ignoreFatalError);
    Configuration.IgnoreFatalError = ignoreFatalError;
    generousLimits();
    PtyPhone &phone = *m_phone;
    phone.answer = [&](const QByteArray &command) {
        // Hanging up from a timer lets the echo be returned first, so the line breaks during the
        // wait and not while the command is being written.
        QTimer::singleShot(0, &phone, [&] { phone.hangUp(); });
        return command + "\r";
    };
    if (!ignoreFatalError)
        m_dialogs->expectMessage(platform::MsgButton::Cancel);

    QElapsedTimer took;
    took.start();
    QCOMPARE(SendATCommand(u"AT"_s).text(), QString());
    QVERIFY2(took.elapsed() < 20000, "a hang-up ends the wait, not a limit");
    QVERIFY(AbortRequested());
    QVERIFY(!PhonePort().isOpen());
    QCOMPARE(m_dialogs->asked().size(), ignoreFatalError ? 0 : 1);
    if (!ignoreFatalError)
        verifyPortErrorBox(m_dialogs->last());
    QCOMPARE(m_sink->events, QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s}));
}

void TestATEngine::retryAfterHangUpGoesOnWithTheWait()
{
    generousLimits();
    // The setting names a link and not the device, so the hook can lead the same name to another
    // phone.
    QVERIFY(QFile::link(m_phone->devicePath(), linkPath()));
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, linkPath());
    PtyPhone &first = *m_phone;
    first.answer = [&](const QByteArray &command) {
        QTimer::singleShot(0, &first, [&] { first.hangUp(); });
        return command + "\r";
    };
    // Before Retry the phone is back, on another line, with the rest of its answer.
    PtyPhone second;
    HookedDialogs hooked(*m_dialogs);
    hooked.beforeAnswer = [&](int) {
        // QFile::link does not replace an existing name, so the old link has to go first.
        QFile::remove(linkPath());
        QFile::link(second.devicePath(), linkPath());
        // The rest is sent before Retry opens the new line. A reopening that cleared waiting
        // input, as the start of a command does, would lose this OK.
        second.send("\r\nOK\r\n");
    };
    m_dialogs->expectMessage(platform::MsgButton::Retry);

    // The reply is joined from both lines: "AT\r" came from the first phone and "\r\nOK\r\n" from
    // the second.
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QCOMPARE(m_dialogs->asked().size(), 1);
    verifyPortErrorBox(m_dialogs->last());
    QVERIFY(!AbortRequested());
    QVERIFY(PhonePort().isOpen());
    QVERIFY(second.received().isEmpty()); // the command is not sent a second time
}

// Differs from the hang-up during a wait in what Retry must do: here the command did not reach a
// phone, so it has to be written once the port is open again.
void TestATEngine::retryAfterAFailedWriteOpensThePortAgain()
{
    QVERIFY(QFile::link(m_phone->devicePath(), linkPath()));
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, linkPath());
    QVERIFY(PhonePort().open());
    // The cable is pulled while the port is idle and open: the command cannot go out.
    m_phone->hangUp();
    PtyPhone second;
    second.answer = PtyPhone::echoOk;
    HookedDialogs hooked(*m_dialogs);
    hooked.beforeAnswer = [&](int) {
        // A modal box runs the event loop, in which the dead port closes itself.
        QCoreApplication::processEvents();
        QFile::remove(linkPath());
        QFile::link(second.devicePath(), linkPath());
    };
    m_dialogs->expectMessage(platform::MsgButton::Retry);

    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QCOMPARE(m_dialogs->asked().size(), 1);
    verifyPortErrorBox(m_dialogs->last());
    QVERIFY(!AbortRequested());
    QVERIFY(PhonePort().isOpen());
    // The second phone gets the command, and exactly once.
    QCOMPARE(second.received(), QByteArray("AT\r"));
}

void TestATEngine::debugLogOfExchanges()
{
    ProgramSession().setDebugLog(true);
    m_phone->answer = [](const QByteArray &command) {
        return command.startsWith("AT+CPIN") ? command + "\r\r\nERROR\r\n" : command + "\r\r\nOK\r\n";
    };
    SendATCommand(u"AT"_s);
    SendATCommand(u"AT+CPIN=\"1234\""_s);
    // The code is masked twice, in the command and in the phone's echo of it.
    QCOMPARE(fileBytes(debugLogPath()), QByteArray("Command : AT\r\nResult  : AT\r\r\nOK\r\n\r\n"
                                                   "Command : AT+CPIN=\"****\"\r\n"
                                                   "Result  : AT+CPIN=\"****\"\r\r\nERROR\r\n\r\n"));
    // On Unix the user flags tell what the running user may do. That user owns the file, so mode
    // 0600 shows as both pairs, and any group or other right would make the comparison fail.
    QCOMPARE(QFile(debugLogPath()).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The phone of course got the real code.
    QCOMPARE(m_phone->commands().last(), QByteArray("AT+CPIN=\"1234\""));
}

void TestATEngine::debugLogFailure_data()
{
    QTest::addColumn<bool>("ignoreFatalError");
    QTest::addColumn<bool>("retry");
    QTest::newRow("cancel") << false << false;
    QTest::newRow("IgnoreFatalError") << true << false;
    QTest::newRow("retry once it can be written") << false << true;
}

// The log fails only after the phone has answered. The reply must therefore still be returned in
// all rows, while the abort request depends on whether a Retry got the entry written.
void TestATEngine::debugLogFailure()
{
    QFETCH(bool, ignoreFatalError);
    QFETCH(bool, retry);
    ProgramSession().setDebugLog(true);
    Configuration.IgnoreFatalError = ignoreFatalError;
    // A plain file stands where the log's parent folder would have to be, so the folder below it
    // cannot be made.
    QFile blocker(m_dir->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setDebugLogFolder(blocker.fileName() + u"/sub"_s);
    HookedDialogs hooked(*m_dialogs);
    hooked.beforeAnswer = [&](int) {
        // The folder is put right before Retry is answered, so the second attempt to write
        // succeeds.
        if (retry)
            setDebugLogFolder(m_dir->filePath(u"data"_s));
    };
    if (!ignoreFatalError)
        m_dialogs->expectMessage(retry ? platform::MsgButton::Retry : platform::MsgButton::Cancel);

    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QCOMPARE(AbortRequested(), !retry);
    QCOMPARE(m_dialogs->asked().size(), ignoreFatalError ? 0 : 1);
    if (!ignoreFatalError)
        verifyPortErrorBox(m_dialogs->last());
    // Only the four events of the exchange itself are compared. What the log failure may add after
    // them is left open.
    QCOMPARE(m_sink->events.mid(0, 4),
             QStringList({u"picture busy"_s, u"tray busy"_s, u"tray normal"_s, u"picture open"_s}));
    // The retried entry stands in the log once, without a fragment from the failed attempt.
    if (retry)
        QCOMPARE(fileBytes(debugLogPath()), QByteArray("Command : AT\r\nResult  : AT\r\r\nOK\r\n\r\n"));
}

void TestATEngine::showCommError()
{
    // The port is opened first so that the check below can show that reporting an error neither
    // closes it nor requests an abort.
    QVERIFY(PhonePort().open());
    ShowCommError();
    QCOMPARE(m_sink->events, QStringList({u"picture error"_s, u"text  Chyba komunikace !!!"_s}));
    QVERIFY(PhonePort().isOpen());
    QVERIFY(!AbortRequested());
}

TELKAVO_TEST_MAIN(TestATEngine)
#include "tst_atengine.moc"
