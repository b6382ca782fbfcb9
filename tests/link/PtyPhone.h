#pragma once
// A phone played by the test itself on a pseudo-terminal, for byte-exact control:
// every CR-ended command line the program writes goes to `answer`, whose bytes are
// written back at once (echo included when the answer holds it).

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

class PtyPhone : public QObject
{
    Q_OBJECT
public:
    PtyPhone();
    ~PtyPhone() override;

    bool isReady() const { return m_master >= 0; }
    QString devicePath() const { return m_path; }

    // Given the command line without its CR; returns what the phone writes back.
    std::function<QByteArray(const QByteArray &command)> answer;
    // The usual phone: echo, then OK.
    static QByteArray echoOk(const QByteArray &command) { return command + "\r\r\nOK\r\n"; }

    // Writes bytes to the program now.
    void send(const QByteArray &bytes);
    // Writes bytes after `ms` milliseconds.
    void sendLater(int ms, const QByteArray &bytes);
    // Closes our end: the program sees a hang-up.
    void hangUp();

    // Every byte the program wrote, and the command lines seen.
    QByteArray received() const { return m_received; }
    QList<QByteArray> commands() const { return m_commands; }

Q_SIGNALS:
    void commandReceived(const QByteArray &command);

private:
    void readMaster();

    int m_master = -1;
    int m_slave = -1; // held open so the line does not hang up between two opens
    QString m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_received;
    QByteArray m_pending;
    QList<QByteArray> m_commands;
};
