#pragma once
// Serves a PhoneCore on a pseudo-terminal: paces the phone's output at a baud rate,
// delays replies, and takes control lines (faults, unsolicited bytes, the command log)
// from stdin.

#include "PhoneCore.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>

namespace phonesim {

class PtyServer : public QObject
{
    Q_OBJECT
public:
    explicit PtyServer(PhoneCore &core, QObject *parent = nullptr);
    ~PtyServer() override;

    // Opens the pty; returns false and says why when it cannot.
    bool open(QString *why);
    QString slavePath() const { return m_slavePath; }
    void setBaud(int baud) { m_baud = baud; }
    void setDelay(int ms) { m_delayMs = ms; }

    // One control line; returns the lines to print ("ok", "error <why>", the log...).
    QStringList control(const QString &line);
    bool quitRequested() const { return m_quit; }

private:
    void readMaster();
    void queueOutput(const QByteArray &bytes, qint64 notBefore);
    QByteArray holdBack(const QByteArray &reply);
    void pump();
    void hangUp();

    PhoneCore &m_core;
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the pty alive while the PC has it closed
    QString m_slavePath;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer m_pumpTimer;
    QElapsedTimer m_clock;
    struct Chunk
    {
        QByteArray bytes;
        qint64 notBefore; // ms on m_clock
    };
    std::deque<Chunk> m_queue;
    qint64 m_paceStart = 0; // when the paced byte stream started, ms
    qint64 m_pacedBytes = 0;
    int m_baud = 0;
    int m_delayMs = 0;
    bool m_quit = false;
    // "hold": the final result line of the next reply waits in m_held until "release";
    // with a prefix, the next reply to a command line that begins with it. "stall": all
    // of it after its first m_holdBytes bytes waits instead.
    bool m_holdNext = false;
    qsizetype m_holdBytes = -1;
    QByteArray m_holdPrefix;
    QByteArray m_held;
};

} // namespace phonesim
