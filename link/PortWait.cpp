#include "link/PortWait.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/SerialPort.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

bool WaitOnPort(platform::SerialPort &port, QString &reply, const WaitLimits &limits, std::uint32_t start,
                const std::function<bool(const QString &reply)> &complete)
{
    bool failed = false;
    QEventLoop sleeper;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &sleeper, &QEventLoop::quit);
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
        if (complete(reply))
            return true;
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
