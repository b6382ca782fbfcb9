#include "platform/Clock.h"

#include <QElapsedTimer>

namespace platform {

namespace {

class SystemClock : public Clock
{
public:
    SystemClock() { m_timer.start(); }

    // Truncated to 32 bits on purpose: callers take differences, which survive the wrap.
    std::uint32_t tickCount() const override { return static_cast<std::uint32_t>(m_timer.elapsed()); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
};

Clock *g_replacement = nullptr;

} // namespace

Clock &clock()
{
    static SystemClock systemClock;
    return g_replacement != nullptr ? *g_replacement : systemClock;
}

void setClock(Clock *replacement)
{
    g_replacement = replacement;
}

} // namespace platform
