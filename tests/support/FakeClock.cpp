#include "support/FakeClock.h"

FakeClock::FakeClock(std::uint32_t tick, const QDateTime &now) : m_tick(tick), m_now(now)
{
    platform::setClock(this);
}

FakeClock::~FakeClock()
{
    platform::setClock(nullptr);
}

void FakeClock::advance(std::uint32_t ms)
{
    m_tick = static_cast<std::uint32_t>(m_tick + ms);
    m_now = m_now.addMSecs(ms);
}
