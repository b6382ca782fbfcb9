#pragma once
// The phone port and the modem port, and the settings that turn the configured
// numbers and speed indexes into port settings.

#include "platform/SerialPort.h"

#include <QString>

// The ports of the program's session (link/PhoneSession.h).
platform::SerialPort &PhonePort();
platform::SerialPort &ModemPort();
// Closes and deletes both ports; the next PhonePort()/ModemPort() makes fresh ones.
// For the shut-down. While an exchange waits the phone port is left alone.
void DestroyPorts();

// The speed table of the settings dialog: index 0..5 gives "4800,N,8,1" .. "115200,N,8,1".
// Any other index leaves the port's settings text as it was. Does not open or close the port.
void SetPortSpeed(platform::SerialPort &port, int speedIndex);
// The settings text of a speed index, "" for an index outside the table.
QString SpeedSettingsText(int speedIndex);

// Port number, speed and DTR of the phone port from Configuration.
void SetupPhonePort();
// Port number and speed of the modem port from Configuration.
void SetupModemPort();

// "COM1" for port 1.
QString ComPortName(int number);
// The device a "COMn" name opens in a settings section ("CommPort" or "Modem"):
// the section's "Device" when set, else /dev/ttyS<n-1>; "" when the text is no "COMn".
QString DeviceForComName(const QString &comName, const QString &settingsSection);
