#include "PtyPhone.h"

#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPhone::PtyPhone()
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    termios raw{};
    ::tcgetattr(m_slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyPhone::readMaster);
}

PtyPhone::~PtyPhone()
{
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPhone::send(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_master, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= n;
    }
}

void PtyPhone::sendLater(int ms, const QByteArray &bytes)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, bytes] { send(bytes); });
}

void PtyPhone::hangUp()
{
    // May run inside the notifier's own signal.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
}

void PtyPhone::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        m_received.append(buffer, n);
        m_pending.append(buffer, n);
    }
    qsizetype cr;
    while (m_master >= 0 && (cr = m_pending.indexOf('\r')) >= 0) {
        const QByteArray command = m_pending.left(cr);
        m_pending.remove(0, cr + 1);
        m_commands.append(command);
        if (answer)
            send(answer(command));
        emit commandReceived(command);
    }
}
