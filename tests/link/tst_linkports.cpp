// The speed table and the set-up of the phone and modem ports from the settings record.

#include "link/PhonePorts.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/TestMain.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Drives the phone and modem ports through their set-up functions and reads back the settings
// text, number, device name and DTR state. PhonePort() and ModemPort() are taken by reference, so
// what a set-up call stores is what the next check reads. The expected values come from data
// tables or from fields of the global Configuration record filled just before the call. init() and
// cleanup() bracket each data row with a FreshSession of its own.
class TestLinkPorts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void speedTable_data();
    void speedTable();
    void outsideTheTableKeepsTheSettings_data();
    void outsideTheTableKeepsTheSettings();
    void setupFromConfiguration();
    void comNameToDevice_data();
    void comNameToDevice();

private:
    std::unique_ptr<FreshSession> m_fresh;
};

void TestLinkPorts::init()
{
    // make_unique builds the new session before the assignment drops an old one, so cleanup() has
    // to have emptied the pointer; otherwise two sessions would exist for a moment.
    m_fresh = std::make_unique<FreshSession>();
}

void TestLinkPorts::cleanup()
{
    m_fresh.reset();
}

void TestLinkPorts::speedTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("settings");
    QTest::newRow("0") << 0 << u"4800,N,8,1"_s;
    QTest::newRow("1") << 1 << u"9600,N,8,1"_s;
    QTest::newRow("2") << 2 << u"19200,N,8,1"_s;
    QTest::newRow("3") << 3 << u"38400,N,8,1"_s;
    QTest::newRow("4") << 4 << u"57600,N,8,1"_s;
    QTest::newRow("5") << 5 << u"115200,N,8,1"_s;
}

void TestLinkPorts::speedTable()
{
    QFETCH(int, index);
    QFETCH(QString, settings);
    platform::SerialPort &port = PhonePort();
    SetPortSpeed(port, index);
    QCOMPARE(port.settings(), settings);
    QVERIFY(!port.isOpen()); // the table only sets the text
}

void TestLinkPorts::outsideTheTableKeepsTheSettings_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("6") << 6;
    QTest::newRow("-1") << -1;
    // 32767 is the largest signed 16-bit value, far beyond the last index, 5.
    QTest::newRow("large") << 32767;
}

void TestLinkPorts::outsideTheTableKeepsTheSettings()
{
    QFETCH(int, index);
    platform::SerialPort &port = ModemPort();
    // Index 3 first gives the port a known text, 38400. Without it the check would depend on
    // whatever the port held before.
    SetPortSpeed(port, 3);
    SetPortSpeed(port, index);
    QCOMPARE(port.settings(), u"38400,N,8,1"_s);
}

void TestLinkPorts::setupFromConfiguration()
{
    Configuration.PortNumber = 3;
    Configuration.BaudRate = 5;
    Configuration.DTREnabled = true;
    // The modem gets another number and speed than the phone, so a set-up that read the other
    // port's fields would show.
    Configuration.ModemPortNumber = 4;
    Configuration.ModemBaudRate = 0;
    SetupPhonePort();
    SetupModemPort();

    QCOMPARE(PhonePort().portNumber(), 3);
    QCOMPARE(PhonePort().settings(), u"115200,N,8,1"_s);
    QVERIFY(PhonePort().dtr());
    // COM numbers count from 1 and the ttyS devices from 0, so port 3 is ttyS2.
    QCOMPARE(PhonePort().deviceName(), u"/dev/ttyS2"_s);
    QCOMPARE(ModemPort().portNumber(), 4);
    QCOMPARE(ModemPort().settings(), u"4800,N,8,1"_s);
    QVERIFY(!PhonePort().isOpen());
    QVERIFY(!ModemPort().isOpen());

    // A speed index the table lacks keeps what the port had.
    Configuration.BaudRate = 9;
    // DTR changes together with the bad speed index: the unknown speed must not stop the rest of
    // the record from being applied.
    Configuration.DTREnabled = false;
    SetupPhonePort();
    QCOMPARE(PhonePort().settings(), u"115200,N,8,1"_s);
    QVERIFY(!PhonePort().dtr());
}

void TestLinkPorts::comNameToDevice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("configuredDevice");
    QTest::addColumn<QString>("device");
    QTest::newRow("COM1") << u"COM1"_s << u"CommPort"_s << QString() << u"/dev/ttyS0"_s;
    // The prefix matches in lower case too, and the whole number is read: 12 - 1 gives ttyS11.
    QTest::newRow("com12") << u"com12"_s << u"Modem"_s << QString() << u"/dev/ttyS11"_s;
    QTest::newRow("configured") << u"COM2"_s << u"CommPort"_s << u"/dev/ttyUSB0"_s << u"/dev/ttyUSB0"_s;
    // The device is stored for CommPort but asked for under Modem, so the name falls back to the
    // numbering rule: COM2 gives ttyS1.
    QTest::newRow("other section's device")
        << u"COM2"_s << u"Modem"_s << u"/dev/ttyUSB0"_s << u"/dev/ttyS1"_s;
    QTest::newRow("no COM") << u"LPT1"_s << u"CommPort"_s << QString() << QString();
    QTest::newRow("no number") << u"COM"_s << u"CommPort"_s << QString() << QString();
    QTest::newRow("zero") << u"COM0"_s << u"CommPort"_s << QString() << QString();
    // QString's own number conversion accepts a leading plus sign, so a plain toInt() on the rest
    // of the name would let this one through.
    QTest::newRow("signed") << u"COM+1"_s << u"CommPort"_s << QString() << QString();
}

void TestLinkPorts::comNameToDevice()
{
    QFETCH(QString, name);
    QFETCH(QString, section);
    QFETCH(QString, configuredDevice);
    QFETCH(QString, device);
    // The setting always goes to CommPort, whatever the row's section is; that is what sets the
    // two ttyUSB0 rows apart.
    if (!configuredDevice.isEmpty())
        platform::SaveSetting(u"CommPort"_s, u"Device"_s, configuredDevice);
    QCOMPARE(DeviceForComName(name, section), device);
    QCOMPARE(ComPortName(7), u"COM7"_s);
}

TELKAVO_TEST_MAIN(TestLinkPorts)
#include "tst_linkports.moc"
