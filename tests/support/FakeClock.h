#pragma once
// A clock that moves only when the test says so. Installs itself; the system clock
// comes back when it is destroyed.

#include "platform/Clock.h"

#include <QDateTime>
#include <cstdint>

class FakeClock : public platform::Clock
{
public:
    explicit FakeClock(std::uint32_t tick = 0,
                       const QDateTime &now = QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
    ~FakeClock() override;
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    std::uint32_t tickCount() const override { return m_tick; }
    QDateTime now() const override { return m_now; }

    // E.g. setTick(0xFFFFFF00u) to cross the wrap of the counter soon.
    void setTick(std::uint32_t tick) { m_tick = tick; }
    void setNow(const QDateTime &now) { m_now = now; }
    // Moves both the tick (wrapping) and the local time on.
    void advance(std::uint32_t ms);

private:
    std::uint32_t m_tick;
    QDateTime m_now;
};
