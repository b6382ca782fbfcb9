#pragma once
// A serial port as the program sees it: a port number, a settings text such as
// "19200,N,8,1", DTR, open/close, write text, read what has arrived.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class SerialPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    virtual void setPortNumber(int number) = 0;
    virtual int portNumber() const = 0;
    // The device that port number opens ("/dev/ttyS0", or the configured device).
    virtual QString deviceName() const = 0;
    // "speed,parity,data,stop"; returns false (and keeps the old one) on a malformed text.
    virtual bool setSettings(const QString &settings) = 0;
    virtual QString settings() const = 0;
    virtual void setDtr(bool on) = 0;
    virtual bool dtr() const = 0;

    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray &data) = 0;
    // Everything that has arrived, taken out of the receive buffer.
    virtual QByteArray readAll() = 0;
    // Bytes waiting in the receive buffer (without taking them).
    virtual qint64 bytesAvailable() const = 0;

    // The last error: a number and a text for the port-error box; 0 when none.
    virtual int errorNumber() const = 0;
    virtual QString errorText() const = 0;
    virtual void clearError() = 0;

Q_SIGNALS:
    void readyRead();
    // A hang-up or read error: the port has already closed itself, reported once.
    void portFailed();
};

// Section is "CommPort" for the phone, "Modem" for the modem: its key "Device"
// names the device of any port number; without it port n is /dev/ttyS<n-1>.
std::unique_ptr<SerialPort> createSerialPort(const QString &settingsSection);

} // namespace platform
