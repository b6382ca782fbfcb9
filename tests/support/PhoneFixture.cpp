/*
 * Starts the simulator as a child process, takes the first line it prints as the device path, then
 * exchanges text lines with it over standard input and output. Answers carry no mark of their
 * request, so each one is read to its end before the next request goes out. A failed start throws
 * nothing; isReady() tells.
 */
#include "PhoneFixture.h"

#include "platform/SettingsStore.h"

#include <QDeadlineTimer>
#include <QTest>

PhoneFixture::PhoneFixture(const QStringList &args)
{
    const QString exe = qEnvironmentVariable("TELKAVO_PHONESIM");
    if (exe.isEmpty()) {
        // Without it no phone can start: say so in the test's own failure, not just a warning.
        QTest::qFail("PhoneFixture: TELKAVO_PHONESIM is not set; run the test through CTest", __FILE__,
                     __LINE__);
        // This leaves only the constructor; the test function runs on, so it has to check
        // isReady().
        return;
    }
    m_process.setProgram(exe);
    m_process.setArguments(args);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        qWarning("PhoneFixture: cannot start %s: %s", qPrintable(exe), qPrintable(m_process.errorString()));
        return;
    }
    QString line;
    if (readLine(&line, 5000) && line.startsWith(u'/'))
        m_devicePath = line;
    else
        qWarning("PhoneFixture: the simulator gave no device path (got \"%s\")", qPrintable(line));
}

PhoneFixture::~PhoneFixture()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool PhoneFixture::isReady() const
{
    // The path outlives the process, so the state is checked as well.
    return !m_devicePath.isEmpty() && m_process.state() == QProcess::Running;
}

QString PhoneFixture::devicePath() const
{
    return m_devicePath;
}

void PhoneFixture::pointSettingsAtIt()
{
    platform::SettingsStore::instance().write(QStringLiteral("CommPort"), QStringLiteral("Device"),
                                              m_devicePath);
}

// Gives the next line without its newline. With "ok\nab" pending it returns "ok" and keeps "ab" in
// m_pending until the rest arrives. It returns false at the deadline, or once the process has
// ended and its output is used up.
bool PhoneFixture::readLine(QString *line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype nl = m_pending.indexOf('\n');
        if (nl >= 0) {
            *line = QString::fromUtf8(m_pending.left(nl));
            m_pending.remove(0, nl + 1);
            return true;
        }
        if (m_process.state() != QProcess::Running && m_process.bytesAvailable() == 0)
            return false;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        // Waits of at most 100 ms let the loop recheck the process state and the deadline.
        if (m_process.bytesAvailable() == 0)
            m_process.waitForReadyRead(int(qMin<qint64>(left < 0 ? 5000 : left, 100)));
        m_pending += m_process.readAllStandardOutput();
    }
}

bool PhoneFixture::control(const QString &line)
{
    if (m_process.state() != QProcess::Running)
        return false;
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(5000);
    QString answer;
    if (!readLine(&answer, 5000))
        return false;
    if (answer != u"ok")
        qWarning("PhoneFixture: \"%s\" got \"%s\"", qPrintable(line), qPrintable(answer));
    return answer == u"ok";
}

QStringList PhoneFixture::receivedCommands()
{
    QStringList out;
    if (m_process.state() != QProcess::Running)
        return out;
    m_process.write("log\n");
    m_process.waitForBytesWritten(5000);
    QString line;
    while (readLine(&line, 5000)) {
        if (line == u"end")
            return out;
        out.append(line);
    }
    qWarning("PhoneFixture: the command log did not end");
    return out;
}

QStringList PhoneFixture::newCommands()
{
    const QStringList all = receivedCommands();
    // With 3 commands seen and 5 in the log, mid(3) gives the last 2 and m_seen becomes 5. Calling
    // receivedCommands() directly does not move this mark.
    const QStringList fresh = all.mid(m_seen);
    m_seen = all.size();
    return fresh;
}
