#include "platform/SerialPort.h"

#include "platform/SettingsStore.h"

#include <QDebug>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <optional>

namespace platform {

namespace {

struct LineSettings
{
    qint32 speed = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

struct ParityLetter
{
    char letter;
    QSerialPort::Parity parity;
};

const ParityLetter kParities[] = {
    {'N', QSerialPort::NoParity},   {'E', QSerialPort::EvenParity},  {'O', QSerialPort::OddParity},
    {'M', QSerialPort::MarkParity}, {'S', QSerialPort::SpaceParity},
};

std::optional<LineSettings> parseSettings(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings s;
    bool ok = false;
    const QString speed = parts[0].trimmed();
    s.speed = speed.toInt(&ok);
    if (!ok || s.speed <= 0 || speed.startsWith(QLatin1Char('+')))
        return std::nullopt;

    const QString parity = parts[1].trimmed().toUpper();
    if (parity.size() != 1)
        return std::nullopt;
    ok = false;
    for (const ParityLetter &p : kParities) {
        if (parity[0] == QLatin1Char(p.letter)) {
            s.parity = p.parity;
            ok = true;
        }
    }
    if (!ok)
        return std::nullopt;

    const QString data = parts[2].trimmed();
    if (data == QLatin1String("5"))
        s.dataBits = QSerialPort::Data5;
    else if (data == QLatin1String("6"))
        s.dataBits = QSerialPort::Data6;
    else if (data == QLatin1String("7"))
        s.dataBits = QSerialPort::Data7;
    else if (data == QLatin1String("8"))
        s.dataBits = QSerialPort::Data8;
    else
        return std::nullopt;

    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

QString formatSettings(const LineSettings &s)
{
    QChar parity = QLatin1Char('N');
    for (const ParityLetter &p : kParities) {
        if (p.parity == s.parity)
            parity = QLatin1Char(p.letter);
    }
    return QStringLiteral("%1,%2,%3,%4")
        .arg(s.speed)
        .arg(parity)
        .arg(static_cast<int>(s.dataBits))
        .arg(s.stopBits == QSerialPort::TwoStop ? 2 : 1);
}

QString describe(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return QString();
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("Port neexistuje");
    case QSerialPort::PermissionError:
        return QStringLiteral("Port je používán jiným programem nebo k němu nemáte přístup");
    case QSerialPort::OpenError:
        return QStringLiteral("Port je již otevřen");
    case QSerialPort::NotOpenError:
        return QStringLiteral("Port není otevřen");
    case QSerialPort::WriteError:
        return QStringLiteral("Chyba zápisu do portu");
    case QSerialPort::ReadError:
        return QStringLiteral("Chyba čtení z portu");
    case QSerialPort::ResourceError:
        return QStringLiteral("Zařízení portu bylo odpojeno");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("Port tuto operaci nepodporuje");
    case QSerialPort::TimeoutError:
        return QStringLiteral("Vypršel čas pro operaci s portem");
    case QSerialPort::UnknownError:
        break;
    }
    return QStringLiteral("Neznámá chyba portu");
}

// How long write() waits for the bytes to leave; generous, since even a slow line
// moves a kilobyte in a second or so.
constexpr int kWriteTimeoutMs = 5000;

class QtSerialPort : public SerialPort
{
public:
    explicit QtSerialPort(const QString &section) : m_section(section)
    {
        connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readyRead);
        connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
    }

    void setPortNumber(int number) override { m_number = number; }
    int portNumber() const override { return m_number; }

    QString deviceName() const override
    {
        const QString configured =
            SettingsStore::instance().read(m_section, QStringLiteral("Device")).trimmed();
        if (!configured.isEmpty())
            return configured;
        if (m_number < 1)
            return QString();
        return QStringLiteral("/dev/ttyS%1").arg(m_number - 1);
    }

    bool setSettings(const QString &text) override
    {
        const std::optional<LineSettings> parsed = parseSettings(text);
        if (!parsed)
            return false;
        m_settings = *parsed;
        if (m_port.isOpen())
            applySettings();
        return true;
    }

    QString settings() const override { return formatSettings(m_settings); }

    void setDtr(bool on) override
    {
        m_dtr = on;
        if (m_port.isOpen())
            applyDtr();
    }

    bool dtr() const override { return m_dtr; }

    bool open() override
    {
        if (m_port.isOpen())
            return true;
        const QString device = deviceName();
        if (device.isEmpty()) {
            setError(QSerialPort::DeviceNotFoundError,
                     QStringLiteral("Neplatné číslo portu %1").arg(m_number));
            return false;
        }
        m_device = device;
        m_port.setPortName(device);
        m_failed = false;
        ++m_session;
        // The serial layer removes a port's lock file only after closing it, so a device
        // that another program has just let go of can look taken for a moment.
        for (int attempt = 1; !m_port.open(QIODevice::ReadWrite); ++attempt) {
            if (m_port.error() != QSerialPort::PermissionError || attempt == 4) {
                recordPortError(m_port.error());
                return false;
            }
            m_port.clearError();
            QThread::msleep(25);
        }
        if (!applySettings()) {
            recordPortError(m_port.error());
            m_port.close();
            return false;
        }
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        applyDtr();
        return true;
    }

    bool close() override
    {
        if (m_port.isOpen())
            m_port.close();
        return true;
    }

    bool isOpen() const override { return m_port.isOpen(); }

    bool write(const QByteArray &data) override
    {
        if (!m_port.isOpen()) {
            setError(QSerialPort::NotOpenError, describeFor(QSerialPort::NotOpenError));
            return false;
        }
        if (m_port.write(data) != data.size()) {
            recordPortError(m_port.error() != QSerialPort::NoError ? m_port.error()
                                                                   : QSerialPort::WriteError);
            return false;
        }
        while (m_port.isOpen() && m_port.bytesToWrite() > 0) {
            if (!m_port.waitForBytesWritten(kWriteTimeoutMs)) {
                if (m_port.error() == QSerialPort::TimeoutError || m_port.error() == QSerialPort::NoError)
                    setError(QSerialPort::TimeoutError, describeFor(QSerialPort::TimeoutError));
                else
                    recordPortError(m_port.error());
                return false;
            }
        }
        return m_port.isOpen() && !m_failed;
    }

    QByteArray readAll() override
    {
        // QSerialPort fills its buffer only from the event loop; take what the line holds
        // now as well, so "everything that has arrived" means just that.
        for (int pass = 0; m_port.isOpen() && pass < 64; ++pass) {
            if (!m_port.waitForReadyRead(0)) {
                if (m_port.error() == QSerialPort::TimeoutError)
                    m_port.clearError();
                break;
            }
        }
        return m_port.readAll();
    }
    qint64 bytesAvailable() const override { return m_port.bytesAvailable(); }

    int errorNumber() const override { return m_errorNumber; }
    QString errorText() const override { return m_errorText; }

    void clearError() override
    {
        m_errorNumber = 0;
        m_errorText.clear();
        m_port.clearError();
    }

private:
    bool applySettings()
    {
        return m_port.setBaudRate(m_settings.speed) && m_port.setParity(m_settings.parity) &&
               m_port.setDataBits(m_settings.dataBits) && m_port.setStopBits(m_settings.stopBits);
    }

    void applyDtr()
    {
        // A pseudo-terminal (the simulated phone) has no modem lines: the call fails with
        // "Inappropriate ioctl for device", which says nothing about the port itself.
        m_settingDtr = true;
        if (!m_port.setDataTerminalReady(m_dtr)) {
            if (!m_dtrFailureLogged)
                qDebug("Serial port %s: DTR not set (%s)", qPrintable(m_device),
                       qPrintable(m_port.errorString()));
            m_dtrFailureLogged = true;
            m_port.clearError();
            // Qt builds the text of a later read error from errno, which would still
            // name this ioctl when the read merely found the line hung up.
            errno = 0;
        }
        m_settingDtr = false;
    }

    QString describeFor(QSerialPort::SerialPortError error) const
    {
        return describe(error) + QStringLiteral(" (") + m_device + QStringLiteral(")");
    }

    void setError(QSerialPort::SerialPortError error, const QString &text)
    {
        m_errorNumber = static_cast<int>(error);
        m_errorText = text;
    }

    // `withSystemText`: Qt's text names the failing system call; false where Qt takes it
    // from an errno the failing call did not set (a read that found the line hung up).
    void recordPortError(QSerialPort::SerialPortError error, bool withSystemText = true)
    {
        QString text = describeFor(error);
        const QString system = m_port.errorString();
        if (withSystemText && !system.isEmpty() && system != QLatin1String("Unknown error") &&
            system != QLatin1String("No error"))
            text += QStringLiteral(": ") + system;
        setError(error, text);
    }

    void onError(QSerialPort::SerialPortError error)
    {
        if (error == QSerialPort::NoError || m_settingDtr)
            return;
        if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
            return;
        // Once the other end has gone, Qt keeps reporting the same read error for as long as
        // the port stays open; the first one is enough. Closing is deferred because we are
        // inside the port's own notification handler here.
        if (m_failed || !m_port.isOpen())
            return;
        m_failed = true;
        recordPortError(error, error == QSerialPort::ResourceError);
        const int session = m_session;
        QTimer::singleShot(0, this, [this, session] {
            // The owner may have closed and reopened the port in the meantime.
            if (session != m_session || !m_port.isOpen())
                return;
            m_port.close();
            Q_EMIT portFailed();
        });
    }

    QString m_section;
    QSerialPort m_port;
    QString m_device;
    int m_number = 1;
    LineSettings m_settings;
    bool m_dtr = false;
    bool m_settingDtr = false;
    bool m_dtrFailureLogged = false;
    bool m_failed = false;
    int m_session = 0;
    int m_errorNumber = 0;
    QString m_errorText;
};

} // namespace

std::unique_ptr<SerialPort> createSerialPort(const QString &settingsSection)
{
    return std::make_unique<QtSerialPort>(settingsSection);
}

} // namespace platform
