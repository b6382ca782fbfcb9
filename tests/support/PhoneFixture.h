#pragma once
// Runs telkavo-phonesim (the executable named by TELKAVO_PHONESIM) for one test and
// talks to it over its control channel.

#include <QProcess>
#include <QString>
#include <QStringList>

class PhoneFixture
{
public:
    // Starts the simulator with these arguments and waits up to 5 s for its device path.
    explicit PhoneFixture(const QStringList &args = {});
    ~PhoneFixture();
    PhoneFixture(const PhoneFixture &) = delete;
    PhoneFixture &operator=(const PhoneFixture &) = delete;

    bool isReady() const;
    QString devicePath() const;
    // Section "CommPort", key "Device" of the current settings store := devicePath().
    void pointSettingsAtIt();
    // Sends one control line and waits up to 5 s for its "ok".
    bool control(const QString &line);
    // Every command line the phone has received so far (escaped as the simulator logs them).
    QStringList receivedCommands();
    // The command lines received since the last call of this (all of them the first time).
    QStringList newCommands();

private:
    bool readLine(QString *line, int timeoutMs);

    QProcess m_process;
    QString m_devicePath;
    QByteArray m_pending;
    qsizetype m_seen = 0;
};
