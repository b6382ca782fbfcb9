/*
 * Hands out the session's two serial ports and turns configured port numbers and speed indexes
 * into port settings. The setup functions fetch a port, which the session creates on first use,
 * and set it up without opening it. A reference to a port dangles once DestroyPorts() has deleted
 * that port, so fetch it again instead of keeping it.
 */
#include "link/PhonePorts.h"

#include "link/PhoneSession.h"
#include "settings/SettingsRecord.h"

#include <array>

platform::SerialPort &PhonePort()
{
    return ProgramSession().phonePort();
}

platform::SerialPort &ModemPort()
{
    return ProgramSession().modemPort();
}

void DestroyPorts()
{
    ProgramSession().destroyPorts();
}

QString SpeedSettingsText(int speedIndex)
{
    static const std::array<const char *, 6> table = {"4800,N,8,1",  "9600,N,8,1",  "19200,N,8,1",
                                                      "38400,N,8,1", "57600,N,8,1", "115200,N,8,1"};
    // Index 5 gives "115200,N,8,1"; -1 and 6 give "", which SetPortSpeed takes as a sign to leave
    // the port alone.
    if (speedIndex < 0 || speedIndex >= int(table.size()))
        return QString();
    return QString::fromLatin1(table[std::size_t(speedIndex)]);
}

void SetPortSpeed(platform::SerialPort &port, int speedIndex)
{
    const QString text = SpeedSettingsText(speedIndex);
    if (!text.isEmpty())
        port.setSettings(text);
}

void SetupPhonePort()
{
    platform::SerialPort &port = PhonePort();
    port.setPortNumber(Configuration.PortNumber);
    SetPortSpeed(port, Configuration.BaudRate);
    // A pseudo-terminal refuses DTR; that is no reason to stop here.
    port.setDtr(Configuration.DTREnabled);
}

void SetupModemPort()
{
    platform::SerialPort &port = ModemPort();
    port.setPortNumber(Configuration.ModemPortNumber);
    SetPortSpeed(port, Configuration.ModemBaudRate);
}

QString ComPortName(int number)
{
    return QStringLiteral("COM") + QString::number(number);
}

QString DeviceForComName(const QString &comName, const QString &settingsSection)
{
    const QString text = comName.trimmed();
    if (!text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return QString();
    bool ok = false;
    const int number = text.mid(3).toInt(&ok);
    // toInt accepts a sign, so "COM+3" would otherwise pass as port 3; "COM0" fails the range
    // test.
    if (!ok || number < 1 || text.mid(3).startsWith(QLatin1Char('+')))
        return QString();
    // Ask a port of that section, so the name follows exactly what opening would use.
    const std::unique_ptr<platform::SerialPort> probe = platform::createSerialPort(settingsSection);
    // The probe is never opened and is freed on return.
    probe->setPortNumber(number);
    return probe->deviceName();
}
