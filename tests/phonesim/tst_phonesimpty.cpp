// telkavo-phonesim as the program meets it: a pseudo-terminal opened with QSerialPort,
// driven through PhoneFixture and its control lines.

#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kFinal = "final result";

bool isFinished(const QByteArray &reply)
{
    return reply.endsWith("OK\r\n") || (reply.contains("ERROR") && reply.endsWith("\r\n"));
}

class Port
{
public:
    bool open(const QString &path)
    {
        m_port.setPortName(path);
        m_port.setBaudRate(19200);
        // Another test's port on a reused pty number may keep its lock file a moment longer.
        for (int attempt = 1; !m_port.open(QIODevice::ReadWrite); ++attempt) {
            if (m_port.error() != QSerialPort::PermissionError || attempt == 4)
                return false;
            m_port.clearError();
            QThread::msleep(25);
        }
        return true;
    }
    QSerialPort &serial() { return m_port; }

    // Sends bytes and collects the reply until it holds `until` (by default a final result)
    // or the time is up.
    QByteArray exchange(const QByteArray &bytes, const QByteArray &until = kFinal, int ms = 3000)
    {
        m_port.write(bytes);
        m_port.flush();
        return collect(until, ms);
    }
    // Everything that arrives within ms, or until `until` shows up (or, with `count`, until
    // that many bytes came).
    QByteArray collect(const QByteArray &until, int ms, qsizetype count = 0)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            got += m_port.readAll();
            if (count > 0         ? got.size() >= count
                : until == kFinal ? isFinished(got)
                                  : !until.isEmpty() && got.contains(until))
                break;
            m_port.waitForReadyRead(int(qMax<qint64>(1, ms - clock.elapsed())));
        }
        return got + m_port.readAll();
    }

private:
    QSerialPort m_port;
};

} // namespace

class TestPhoneSimPty : public QObject
{
    Q_OBJECT

private slots:
    void answersOverSerialPort();
    void promptFlowAndLog();
    void reopenAfterClose();
    void settingsPointAtDevice();
    void silence();
    void garbageAndCut();
    void hangup();
    void unsolicitedAndInside();
    void incomingEvents();
    void delayAndEchoControl();
    void pacing();
    void controlErrors();
    void stateFile();
    void badStateFileStopsIt();
    void sagemFamily();
    void holdAndRelease_data();
    void holdAndRelease();
    void modemFamily_data();
    void modemFamily();
    void modemHangUpCallsOffTheResult();
};

void TestPhoneSimPty::answersOverSerialPort()
{
    PhoneFixture phone;
    QVERIFY(phone.isReady());
    QVERIFY(phone.devicePath().startsWith(u"/dev/"));
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("ATE0\r"), "ATE0\r\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CGMM\r"), "\r\nS55\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("ATE1\r"), "\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CPBR=1\r"),
             "AT+CPBR=1\r\r\n+CPBR: 1,\"+420603123456\",145,\"Jan Nov\xe1k\"\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CMGR=1\r"),
             "AT+CMGR=1\r\r\n+CMGR: "
             "0,,40\r\n0791246030500200040C912460302143650000503021015100401741F45BCD02E9D3747918"
             "6407E14075D03AED0EFF00\r\n\r\nOK\r\n"_ba);
}

void TestPhoneSimPty::promptFlowAndLog()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QCOMPARE(port.exchange("AT+CMGS=14\r", "> "), "AT+CMGS=14\r\r\n> "_ba);
    QCOMPARE(port.exchange("00110005852143F50000AA0361F118\x1a\r"),
             "00110005852143F50000AA0361F118\r\n+CMGS: 1\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CMGW=14\r", "> "), "AT+CMGW=14\r\r\n> "_ba);
    QCOMPARE(port.exchange("00110005852143F50000B40361F118\x1a\r"),
             "00110005852143F50000B40361F118\r\n+CMGW: 5\r\n\r\nOK\r\n"_ba);
    QCOMPARE(phone.receivedCommands(),
             (QStringList{u"AT+CMGS=14"_s, u"00110005852143F50000AA0361F118\\x1a"_s, u"AT+CMGW=14"_s,
                          u"00110005852143F50000B40361F118\\x1a"_s}));
}

void TestPhoneSimPty::reopenAfterClose()
{
    // The program may close the port after every exchange; the phone stays there.
    PhoneFixture phone;
    for (int round = 0; round < 3; ++round) {
        Port port;
        QVERIFY(port.open(phone.devicePath()));
        QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
    }
    QCOMPARE(phone.receivedCommands(), (QStringList{u"AT"_s, u"AT"_s, u"AT"_s}));
}

void TestPhoneSimPty::settingsPointAtDevice()
{
    FreshSettings fresh;
    PhoneFixture phone;
    phone.pointSettingsAtIt();
    QCOMPARE(platform::SettingsStore::instance().read(u"CommPort"_s, u"Device"_s), phone.devicePath());
}

void TestPhoneSimPty::silence()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QVERIFY(phone.control(u"fault silence"_s));
    QCOMPARE(port.exchange("AT\r", {}, 300), ""_ba);
    QVERIFY(phone.control(u"fault none"_s));
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
    QCOMPARE(phone.receivedCommands(), (QStringList{u"AT"_s, u"AT"_s}));
}

void TestPhoneSimPty::garbageAndCut()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QVERIFY(phone.control(u"fault garbage"_s));
    // As many bytes as the reply would have had: "AT+CGMI\r\r\nSIEMENS\r\n\r\nOK\r\n".
    port.serial().write("AT+CGMI\r");
    const QByteArray garbage = port.collect({}, 3000, 25);
    QCOMPARE(garbage.size(), 25);
    QVERIFY(!garbage.contains('\r') && !garbage.contains('\n'));

    QVERIFY(phone.control(u"fault cut"_s));
    const QByteArray cut = port.exchange("AT+CPBR=1,5\r", "+CPBR: 1,");
    QVERIFY2(cut.startsWith("AT+CPBR=1,5\r\r\n+CPBR: 1,") && !cut.contains("OK"), cut.constData());
    // Every reply, not just one: half of "\r\nOK\r\n" (the rest of the listing before it).
    const QByteArray cutOk = port.exchange("AT\r", "AT\r\r\nO");
    QVERIFY2(cutOk.endsWith("AT\r\r\nO") && !cutOk.contains("OK"), cutOk.constData());

    QVERIFY(phone.control(u"fault none"_s));
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
}

void TestPhoneSimPty::hangup()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
    QSignalSpy errors(&port.serial(), &QSerialPort::errorOccurred);
    QVERIFY(phone.control(u"fault hangup"_s));
    QVERIFY(errors.wait(3000) || !errors.isEmpty());
    const auto error = errors.first().first().value<QSerialPort::SerialPortError>();
    QVERIFY2(error == QSerialPort::ReadError || error == QSerialPort::ResourceError,
             qPrintable(QString::number(error)));
    port.serial().close();
    // The control channel outlives the pty.
    QCOMPARE(phone.receivedCommands(), QStringList{u"AT"_s});
}

void TestPhoneSimPty::unsolicitedAndInside()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QVERIFY(phone.control(u"unsolicited \\r\\nRING\\r\\n"_s));
    QCOMPARE(port.collect("RING\r\n", 3000), "\r\nRING\r\n"_ba);
    QVERIFY(phone.control(u"inside \\r\\n+CMTI: \"SM\",5\\r\\n"_s));
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\n+CMTI: \"SM\",5\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
    // Any byte can be sent: Ctrl-Z, a NUL, a backslash.
    QVERIFY(phone.control(u"unsolicited a\\x1a\\x00\\\\z"_s));
    QCOMPARE(port.collect("z", 3000), QByteArray("a\x1a\x00\\z", 5));
}

void TestPhoneSimPty::incomingEvents()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QVERIFY(phone.control(u"incoming call +420777111222"_s));
    QCOMPARE(port.collect("RING\r\n", 3000), "\r\nRING\r\n"_ba);
    QCOMPARE(port.exchange("AT+CLCC\r"),
             "AT+CLCC\r\r\n+CLCC: 1,1,4,0,0,\"+420777111222\",145\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CNMI=2,1\r"), "AT+CNMI=2,1\r\r\nOK\r\n"_ba);
    QVERIFY(phone.control(u"incoming sms SM 00040581214"
                          "3F5000020211332958500"
                          "05E8329BFD06"_s));
    QCOMPARE(port.collect(",5\r\n", 3000), "\r\n+CMTI: \"SM\",5\r\n"_ba);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"got \"error"_s));
    QVERIFY(!phone.control(u"incoming sms SM 0011"_s));
}

void TestPhoneSimPty::delayAndEchoControl()
{
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QVERIFY(phone.control(u"echo off"_s));
    QCOMPARE(port.exchange("AT\r"), "\r\nOK\r\n"_ba);
    QVERIFY(phone.control(u"echo on"_s));
    // Far beyond the quarter second looked at, so a slow machine cannot see the reply early.
    QVERIFY(phone.control(u"delay 1500"_s));
    QElapsedTimer clock;
    clock.start();
    // Nothing at all before the delay is over, then the whole reply.
    QCOMPARE(port.exchange("AT\r", {}, 250), ""_ba);
    QCOMPARE(port.collect("OK\r\n", 5000), "AT\r\r\nOK\r\n"_ba);
    QVERIFY(clock.elapsed() >= 1499);
}

void TestPhoneSimPty::pacing()
{
    // Slow enough that a loaded machine's delays stay small beside the paced time.
    PhoneFixture phone({u"--baud"_s, u"1200"_s});
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QElapsedTimer clock;
    clock.start();
    const QByteArray paced = port.exchange("AT+CPBR=1,10\r", "OK\r\n", 5000);
    const qint64 pacedMs = clock.elapsed();
    QVERIFY(paced.endsWith("\r\nOK\r\n"));
    const double expectedMs = paced.size() * 10.0 * 1000.0 / 1200.0;
    QVERIFY2(
        pacedMs > expectedMs * 0.8 && pacedMs < expectedMs * 1.5 + 1000,
        qPrintable(u"%1 bytes in %2 ms, expected about %3"_s.arg(paced.size()).arg(pacedMs).arg(expectedMs)));

    QVERIFY(phone.control(u"baud 0"_s));
    clock.restart();
    QCOMPARE(port.exchange("AT+CPBR=1,10\r", "OK\r\n", 5000), paced);
    QVERIFY(clock.elapsed() < expectedMs / 3);
}

void TestPhoneSimPty::controlErrors()
{
    PhoneFixture phone;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"got \"error"_s));
    QVERIFY(!phone.control(u"fault sometimes"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"got \"error"_s));
    QVERIFY(!phone.control(u"unsolicited \\q"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"got \"error"_s));
    QVERIFY(!phone.control(u"baud fast"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"got \"error"_s));
    QVERIFY(!phone.control(u"dance"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"got \"error"_s));
    QVERIFY(!phone.control(u"stall some"_s));
    QVERIFY(phone.control(u"fault none"_s));
    QVERIFY(phone.receivedCommands().isEmpty());
}

void TestPhoneSimPty::stateFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"phone.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"model S45\nphonebook SM 50 20 14\nentry SM 7 \"+420222333444\" 145 \"Řehoř\"\n"
               "smsmemory SM 10\nsms SM 2 0 00040581214"
               "3F5000020211332958500"
               "05E8329BFD06\n"_s.toUtf8());
    file.close();
    PhoneFixture phone({u"--state"_s, path});
    QVERIFY(phone.isReady());
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QCOMPARE(port.exchange("AT+CGMM\r"), "AT+CGMM\r\r\nS45\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CPBR=?\r"), "AT+CPBR=?\r\r\n+CPBR: (1-50),20,14\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CPBR=1,50\r"), "AT+CPBR=1,50\r\r\n+CPBR: 7,\"+420222333444\",145,\"\xd8"
                                              "eho\xf8\"\r\n\r\nOK\r\n"_ba);
    // A memory the file does not declare; plain ERROR, as the phone starts at CMEE 0.
    QCOMPARE(port.exchange("AT+CPBS=\"ME\"\r"), "AT+CPBS=\"ME\"\r\r\nERROR\r\n"_ba);
    QCOMPARE(port.exchange("AT+CPMS?\r"),
             "AT+CPMS?\r\r\n+CPMS: \"SM\",1,10,\"SM\",1,10,\"SM\",1,10\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CMGR=2\r"), "AT+CMGR=2\r\r\n+CMGR: 0,,21\r\n00040581214"
                                           "3F5000020211332958500"
                                           "05E8329BFD06\r\n\r\nOK\r\n"_ba);
}

void TestPhoneSimPty::badStateFileStopsIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"broken.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("entry SM 1 \"1\" 129 \"x\"\n");
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"gave no device path"_s));
    PhoneFixture phone({u"--state"_s, path});
    QVERIFY(!phone.isReady());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"gave no device path"_s));
    PhoneFixture missing({u"--state"_s, dir.filePath(u"none.txt"_s)});
    QVERIFY(!missing.isReady());
}

void TestPhoneSimPty::sagemFamily()
{
    PhoneFixture phone({u"--family"_s, u"sagem"_s});
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QCOMPARE(port.exchange("AT+CGMI\r"), "AT+CGMI\r\r\n+CGMI: SAGEM\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CPBS=\"MT\"\r"), "AT+CPBS=\"MT\"\r\r\nOK\r\n"_ba);
    // A free position: ERROR, and its code once AT+CMEE=1 asks for it.
    QCOMPARE(port.exchange("AT+CPBR=3\r"), "AT+CPBR=3\r\r\nERROR\r\n"_ba);
    QCOMPARE(port.exchange("AT+CMEE=1\r"), "AT+CMEE=1\r\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CPBR=3\r"), "AT+CPBR=3\r\r\n+CME ERROR: 22\r\n"_ba);
    port.exchange("AT+CPMS=\"MT\"\r");
    QCOMPARE(port.exchange("AT+CMGF=1\r"), "AT+CMGF=1\r\r\nOK\r\n"_ba);
    const QByteArray list = port.exchange("AT+CMGL\r");
    QVERIFY(list.startsWith(
        "AT+CMGL\r\r\n+CMGL: 1,\"REC UNREAD\",\"+420603123456\",\"05/03/12,10:15:00+04\",23\r\n"
        "Ahoj, zitra v 8 u kina?\r\n"));
    QCOMPARE(list.count("+CMGL:"), 4);
    QCOMPARE(port.exchange("AT+CMGS=\"+420602111222\"\r", "> "), "AT+CMGS=\"+420602111222\"\r\r\n> "_ba);
    QCOMPARE(port.exchange("Ahoj\x1a\r"), "Ahoj\r\n+CMGS: 1\r\n\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CGMM\x1a\r"), "AT+CGMM\x1a\r\r\n+CGMM: myX-5\r\n\r\nOK\r\n"_ba);
    const QByteArray commands = port.exchange("AT+CLAC\r");
    QVERIFY2(commands.startsWith("AT+CLAC\r\r\nAT&C\r\n") && commands.contains("\r\nAT+CGMI\r\n") &&
                 commands.contains("\r\nATD\r\n") && commands.endsWith("\r\n\r\nOK\r\n"),
             commands.constData());
}

void TestPhoneSimPty::holdAndRelease_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("before"); // a command whose reply goes out whole first
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("final result") << u"hold"_s << QByteArray() << "AT+CGMI\r"_ba
                                  << "AT+CGMI\r\r\nSIEMENS\r\n"_ba
                                  << "\r\nOK\r\n"_ba;
    // Any letter case matches the prefix.
    QTest::newRow("final result, with a prefix") << u"hold at+cpbr"_s << "AT+CPBS=\"SM\"\r"_ba
                                                 << "AT+CPBR=?\r"_ba
                                                 << "AT+CPBR=?\r\r\n+CPBR: (1-100),20,14\r\n"_ba
                                                 << "\r\nOK\r\n"_ba;
    // The echo counts.
    QTest::newRow("stall, with a prefix") << u"stall 14 at+cgmi"_s << "AT\r"_ba
                                          << "AT+CGMI\r"_ba
                                          << "AT+CGMI\r\r\nSIEM"_ba
                                          << "ENS\r\n\r\nOK\r\n"_ba;
    QTest::newRow("stall beyond the reply") << u"stall 100"_s << QByteArray() << "AT\r"_ba
                                            << "AT\r\r\nOK\r\n"_ba << QByteArray();
}

void TestPhoneSimPty::holdAndRelease()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, kept);
    PhoneFixture phone;
    Port port;
    QVERIFY(port.open(phone.devicePath()));
    QVERIFY(phone.control(control));
    if (!before.isEmpty())
        QVERIFY(isFinished(port.exchange(before)));
    QCOMPARE(port.exchange(command, sent.right(3)), sent);
    // What is kept back stays back until it is released; the next reply is whole again.
    QCOMPARE(port.collect("OK", 300), QByteArray());
    QVERIFY(phone.control(u"release"_s));
    if (!kept.isEmpty())
        QCOMPARE(port.collect(kFinal, 3000), kept);
    QCOMPARE(port.exchange("AT\r"), "AT\r\r\nOK\r\n"_ba);
}

void TestPhoneSimPty::modemFamily_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("default") << QString() << "\r\nOK\r\n"_ba;
    QTest::newRow("connect") << u"dial connect 100"_s << "\r\nCONNECT\r\n"_ba;
    QTest::newRow("busy") << u"dial busy"_s << "\r\nBUSY\r\n"_ba;
    QTest::newRow("no carrier") << u"dial nocarrier 50"_s << "\r\nNO CARRIER\r\n"_ba;
    QTest::newRow("no dial tone") << u"dial NoDialTone"_s << "\r\nNO DIALTONE\r\n"_ba;
    QTest::newRow("no answer") << u"dial noanswer"_s << "\r\nNO ANSWER\r\n"_ba;
}

void TestPhoneSimPty::modemFamily()
{
    QFETCH(QString, ending);
    QFETCH(QByteArray, result);
    PhoneFixture modem({u"--family"_s, u"modem"_s});
    QVERIFY(modem.isReady());
    if (!ending.isEmpty())
        QVERIFY(modem.control(ending));
    Port port;
    QVERIFY(port.open(modem.devicePath()));
    QCOMPARE(port.exchange("ATX3\r"), "ATX3\r\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("AT+CGMI\r"), "AT+CGMI\r\r\nERROR\r\n"_ba); // no phone in there
    QCOMPARE(port.exchange("ATDT0603123456\r", result), "ATDT0603123456\r"_ba + result);
    QCOMPARE(port.exchange("ATH\r"), "ATH\r\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("ATDP12;\r", result), "ATDP12;\r"_ba + result);
    QCOMPARE(port.exchange("ATH\r"), "ATH\r\r\nOK\r\n"_ba);
    QCOMPARE(port.exchange("ATDT12\"X\r"), "ATDT12\"X\r\r\nERROR\r\n"_ba);
    QCOMPARE(modem.receivedCommands(), QStringList({u"ATX3"_s, u"AT+CGMI"_s, u"ATDT0603123456"_s, u"ATH"_s,
                                                    u"ATDP12;"_s, u"ATH"_s, u"ATDT12\"X"_s}));
}

void TestPhoneSimPty::modemHangUpCallsOffTheResult()
{
    PhoneFixture modem({u"--family"_s, u"modem"_s});
    // The result is due long after the ATH that calls it off, however slow the machine.
    QVERIFY(modem.control(u"dial busy 1500"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"dial later"_s));
    QVERIFY(!modem.control(u"dial later"_s));
    Port port;
    QVERIFY(port.open(modem.devicePath()));
    QCOMPARE(port.exchange("ATDT123\r", "\r"), "ATDT123\r"_ba);
    QCOMPARE(port.exchange("ATH\r"), "ATH\r\r\nOK\r\n"_ba);
    QCOMPARE(port.collect("BUSY", 2000), QByteArray());
    QVERIFY(modem.control(u"dial nothing"_s));
    QCOMPARE(port.exchange("ATDT123\r", "\r"), "ATDT123\r"_ba);
    QCOMPARE(port.collect("BUSY", 600), QByteArray());
}

TELKAVO_TEST_MAIN(TestPhoneSimPty)
#include "tst_phonesimpty.moc"
