#include "link/PortWait.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/SerialPort.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

bool WaitOnPort(platform::SerialPort &port, QString &reply, const WaitLimits &limits, std::uint32_t start,
                const std::function<bool(const QString &reply)> &complete, std::uint32_t quietMs)
{
    bool failed = false;
    QEventLoop sleeper;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &sleeper, &QEventLoop::quit);
    // Runs from the last byte of a complete reply; timed by its own timer, not by the
    // program's clock, so a fake clock cannot stretch it.
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &sleeper, &QEventLoop::quit);
    qsizetype quietSize = -1;
    QObject::connect(&port, &platform::SerialPort::readyRead, &sleeper, &QEventLoop::quit);
    QObject::connect(&port, &platform::SerialPort::portFailed, &sleeper, [&] {
        failed = true;
        sleeper.quit();
    });

    for (;;) {
        // Windows stay alive: whatever is pending runs here, timers and clicks included.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (port.isOpen())
            reply += platform::fromCodePage(port.readAll());
        // An answer that came whole before the line dropped still counts.
        if (complete(reply)) {
            if (quietMs == 0 || failed || !port.isOpen())
                return true;
            if (reply.size() != quietSize) {
                quietSize = reply.size();
                quiet.start(int(quietMs));
            } else if (!quiet.isActive()) {
                return true;
            }
        }
        if (failed || !port.isOpen())
            return false;
        const std::uint32_t left =
            WaitTimeLeft(platform::elapsedMs(start, platform::clock().tickCount()), reply.size(), limits);
        if (left == 0)
            return true;
        if (port.bytesAvailable() > 0)
            continue;
        limit.start(int(std::min<std::uint32_t>(left, 24u * 3600u * 1000u)));
        sleeper.exec(QEventLoop::AllEvents);
        limit.stop();
    }
}
