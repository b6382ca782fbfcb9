/*
 * Drives the serial port against a pseudo-terminal, so that no hardware is needed. PtyPeer holds
 * the master end and gives out the slave's name; a test saves that name as the device setting,
 * opens the port, and bytes then pass between both ends. The setting must be saved before open(),
 * which is when the port needs its device. Closing the master plays the part of a lost device. The
 * settings-text table at the end works on a port that is not opened.
 */
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

using platform::SerialPort;

namespace {

// The far end of a pseudo-terminal: what the phone would be.
class PtyPeer
{
public:
    // If openpty fails, m_master stays -1 and the name stays empty, so callers check isValid()
    // before anything else.
    PtyPeer()
    {
        int slave = -1;
        // openpty is not told the size of this buffer, so it has to be roomy enough for any
        // terminal name.
        char name[256] = {};
        if (::openpty(&m_master, &slave, name, nullptr, nullptr) == 0) {
            m_slaveName = QString::fromLocal8Bit(name);
            ::close(slave); // the port under test opens it by name
        }
    }
    // hangUp() may already have been called by the test; calling it again does nothing.
    ~PtyPeer() { hangUp(); }
    // A copy would close the same descriptor a second time.
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slaveName() const { return m_slaveName; }
    int masterFd() const { return m_master; }

    bool send(const QByteArray &bytes) const
    {
        // A partial write and the -1 of a failed one both differ from the full size, so both give
        // false.
        return ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

    // Reads what the port wrote until `expected` bytes came or a second passed.
    QByteArray receive(qsizetype expected) const
    {
        QByteArray got;
        QDeadlineTimer deadline(1000);
        while (got.size() < expected && !deadline.hasExpired()) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(m_master, &set);
            // Set up anew in each round, like the descriptor set, because select may change both.
            // The 20 ms limit lets the loop look at its deadline regularly, and read is called
            // only when something is waiting, so it does not block.
            timeval tv{0, 20000};
            if (::select(m_master + 1, &set, nullptr, nullptr, &tv) > 0) {
                char buf[256];
                const ssize_t n = ::read(m_master, buf, sizeof buf);
                // An error or the end of the line stops the wait early, and the bytes received so
                // far are returned.
                if (n <= 0)
                    break;
                got.append(buf, n);
            }
        }
        return got;
    }

    void hangUp()
    {
        if (m_master >= 0)
            ::close(m_master);
        // Marks the end as closed, so that a later call cannot close a descriptor number the
        // system has given out again.
        m_master = -1;
    }

private:
    int m_master = -1;
    QString m_slaveName;
};

// User and system time of the whole process, all threads included, in seconds: 1 s and 250000 µs
// give 1.25.
double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSettings> m_fresh;

private Q_SLOTS:
    // New settings for each test, so that a device saved by one test is not opened by the next.
    void init() { m_fresh = std::make_unique<FreshSettings>(); }
    void cleanup() { m_fresh.reset(); }

    void deviceComesFromSettingsAtOpenTime()
    {
        // The name passed here is the settings section in which the port looks for its device.
        const auto phone = platform::createSerialPort(u"CommPort"_qs);
        const auto modem = platform::createSerialPort(u"Modem"_qs);
        phone->setPortNumber(1);
        modem->setPortNumber(4);
        // With no device in the settings the name follows from the port number less one: 1 gives
        // ttyS0 and 4 gives ttyS3.
        QCOMPARE(phone->deviceName(), u"/dev/ttyS0"_qs);
        QCOMPARE(modem->deviceName(), u"/dev/ttyS3"_qs);

        // Saved under lower-case names and seen by a port that already exists: the name is looked
        // up at each question, not kept from creation.
        platform::SaveSetting(u"commport"_qs, u"device"_qs, u"/dev/pts/77"_qs);
        QCOMPARE(phone->deviceName(), u"/dev/pts/77"_qs);
        QCOMPARE(modem->deviceName(), u"/dev/ttyS3"_qs); // its own section only

        // With port number 0 and the key deleted there is no device left to fall back on, so
        // open() must fail and set an error.
        phone->setPortNumber(0);
        platform::SettingsStore::instance().deleteKey(u"CommPort"_qs, u"Device"_qs);
        QVERIFY(!phone->open());
        QVERIFY(phone->errorNumber() != 0);
    }

    void talksOverAPty()
    {
        PtyPeer peer;
        QVERIFY(peer.isValid());
        const auto port = platform::createSerialPort(u"CommPort"_qs);
        // A number that the saved device has to override, as the check of deviceName() after
        // opening shows.
        port->setPortNumber(2);
        // A pty keeps 8 data bits without parity whatever is asked, so only speed and stop bits show.
        QVERIFY(port->setSettings(u"19200,N,8,2"_qs));
        port->setDtr(true); // fails on a pty, which must not count as an error
        // Saved after the port was created, yet open() must use it.
        platform::SaveSetting(u"CommPort"_qs, u"Device"_qs, peer.slaveName());

        QVERIFY2(port->open(), qPrintable(port->errorText()));
        QVERIFY(port->isOpen());
        QCOMPARE(port->deviceName(), peer.slaveName());
        QCOMPARE(port->errorNumber(), 0);
        QVERIFY(port->errorText().isEmpty());

        // The line settings reached the device (master and slave share them).
        termios tio{};
        QCOMPARE(::tcgetattr(peer.masterFd(), &tio), 0);
        QCOMPARE(::cfgetospeed(&tio), speed_t(B19200));
        QVERIFY(tio.c_cflag & CSTOPB);
        QVERIFY(port->setSettings(u"57600,N,8,1"_qs)); // applied to an open port at once
        QCOMPARE(::tcgetattr(peer.masterFd(), &tio), 0);
        QCOMPARE(::cfgetospeed(&tio), speed_t(B57600));
        QVERIFY(!(tio.c_cflag & CSTOPB));

        // DTR fails here too, now on an open port, which must stay open and free of errors.
        port->setDtr(false);
        QVERIFY(port->isOpen());
        QCOMPARE(port->errorNumber(), 0);

        // 614 bytes in all, more than two of the peer's 256-byte reads, so the command has to
        // arrive whole and in order across several of them.
        const QByteArray command = "AT+CPBR=1,250\r" + QByteArray(600, 'x');
        QVERIFY(port->write(command));
        QCOMPARE(peer.receive(command.size()), command);

        // The spy must exist before the bytes are sent, or the signal could be missed.
        QSignalSpy readyRead(port.get(), &SerialPort::readyRead);
        QVERIFY(peer.send("\r\nOK\r\n"));
        QVERIFY(readyRead.wait(2000));
        // The first signal may come when only some of the six bytes have arrived, so the count is
        // polled.
        QTRY_COMPARE(port->bytesAvailable(), qint64(6));
        QCOMPARE(port->readAll(), QByteArray("\r\nOK\r\n"));
        QCOMPARE(port->bytesAvailable(), qint64(0));

        QVERIFY(port->close());
        QVERIFY(!port->isOpen());
        // Writing to a closed port is refused and leaves an error number, which stays until
        // clearError().
        QVERIFY(!port->write("AT\r"));
        QVERIFY(port->errorNumber() != 0);
        port->clearError();
        QCOMPARE(port->errorNumber(), 0);
        // Reopens (the lock file of the first open is gone).
        QVERIFY2(port->open(), qPrintable(port->errorText()));
    }

    void missingDeviceIsAnError()
    {
        platform::SaveSetting(u"Modem"_qs, u"Device"_qs, u"/nonexistent/ttyUSB9"_qs);
        const auto port = platform::createSerialPort(u"Modem"_qs);
        QVERIFY(!port->open());
        QVERIFY(!port->isOpen());
        QVERIFY(port->errorNumber() != 0);
        QVERIFY2(port->errorText().contains(u"/nonexistent/ttyUSB9"_qs), qPrintable(port->errorText()));
    }

    void hangUpClosesOnceWithoutSpinning()
    {
        PtyPeer peer;
        QVERIFY(peer.isValid());
        platform::SaveSetting(u"CommPort"_qs, u"Device"_qs, peer.slaveName());
        const auto port = platform::createSerialPort(u"CommPort"_qs);
        // DTR fails on a pseudo-terminal; that failure must not become the hang-up's text.
        port->setDtr(true);
        QVERIFY2(port->open(), qPrintable(port->errorText()));
        QSignalSpy failed(port.get(), &SerialPort::portFailed);

        peer.hangUp();
        QVERIFY(failed.wait(5000));
        QVERIFY(!port->isOpen());
        QVERIFY(port->errorNumber() != 0);
        // The text must name the device that was lost, not the DTR request that failed earlier.
        const QString text = port->errorText();
        QVERIFY2(text.contains(peer.slaveName()), qPrintable(text));
        QVERIFY2(!text.contains(u"ioctl"_qs, Qt::CaseInsensitive), qPrintable(text));

        // Nothing more may come, and the event loop must be idle, not flooded.
        const double cpuBefore = cpuSeconds();
        // The wait keeps the event loop running for 200 ms; false means that no second signal
        // came.
        QVERIFY(!failed.wait(200));
        const double cpuUsed = cpuSeconds() - cpuBefore;
        QCOMPARE(failed.count(), 1);
        // A loop woken without pause would use close to 0.2 s in this time, so 0.1 s tells it from
        // an idle one.
        QVERIFY2(cpuUsed < 0.1, qPrintable(u"%1 s of CPU in 200 ms after the hang-up"_qs.arg(cpuUsed)));
        QVERIFY(!port->write("AT\r"));
    }

    void readAllTakesWhatWaitsWithoutAnEventLoop()
    {
        // Bytes that reached the line while nothing ran the event loop are still taken:
        // the engine relies on it to empty the input before each command.
        PtyPeer peer;
        QVERIFY(peer.isValid());
        platform::SaveSetting(u"CommPort"_qs, u"Device"_qs, peer.slaveName());
        const auto port = platform::createSerialPort(u"CommPort"_qs);
        QVERIFY2(port->open(), qPrintable(port->errorText()));
        QVERIFY(peer.send("\r\nRING\r\n"));
        QByteArray got;
        QDeadlineTimer deadline(5000);
        // Nothing here runs the event loop, so readAll() has to fetch the bytes from the device
        // itself. The deadline keeps a failure from hanging the test.
        while (got.size() < 8 && !deadline.hasExpired())
            got += port->readAll();
        QCOMPARE(got, QByteArray("\r\nRING\r\n"));
        QCOMPARE(port->errorNumber(), 0);
        QVERIFY(port->write("AT\r"));
        // The peer waits in select, not in the event loop, so write() must have passed the bytes
        // on without it.
        QCOMPARE(peer.receive(3), QByteArray("AT\r"));
    }

    void settingsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "" = refused
        QTest::newRow("phone default") << u"19200,N,8,1"_qs << u"19200,N,8,1"_qs;
        QTest::newRow("lower-case parity") << u"9600,e,7,2"_qs << u"9600,E,7,2"_qs;
        // Blanks around each field are dropped and the parity letter becomes a capital.
        QTest::newRow("blanks") << u" 115200 , o , 8 , 1 "_qs << u"115200,O,8,1"_qs;
        QTest::newRow("mark 5 bits") << u"4800,M,5,1"_qs << u"4800,M,5,1"_qs;
        QTest::newRow("space 6 bits") << u"57600,S,6,2"_qs << u"57600,S,6,2"_qs;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("speed only") << u"19200"_qs << QString();
        QTest::newRow("three fields") << u"19200,N,8"_qs << QString();
        QTest::newRow("five fields") << u"19200,N,8,1,0"_qs << QString();
        QTest::newRow("letters for speed") << u"fast,N,8,1"_qs << QString();
        QTest::newRow("zero speed") << u"0,N,8,1"_qs << QString();
        QTest::newRow("negative speed") << u"-9600,N,8,1"_qs << QString();
        QTest::newRow("unknown parity") << u"19200,X,8,1"_qs << QString();
        QTest::newRow("parity word") << u"19200,NO,8,1"_qs << QString();
        QTest::newRow("9 data bits") << u"19200,N,9,1"_qs << QString();
        QTest::newRow("4 data bits") << u"19200,N,4,1"_qs << QString();
        QTest::newRow("stop 0") << u"19200,N,8,0"_qs << QString();
        QTest::newRow("stop 1.5") << u"19200,N,8,1.5"_qs << QString();
        QTest::newRow("stop 3") << u"19200,N,8,3"_qs << QString();
    }
    void settingsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto port = platform::createSerialPort(u"CommPort"_qs);
        // A valid setting that differs from each accepted row: a refused text must leave exactly
        // this in place, while an accepted one must replace it.
        QVERIFY(port->setSettings(u"38400,O,7,2"_qs));
        QCOMPARE(port->setSettings(text), !expected.isEmpty());
        QCOMPARE(port->settings(), expected.isEmpty() ? u"38400,O,7,2"_qs : expected);
    }
};

TELKAVO_TEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
