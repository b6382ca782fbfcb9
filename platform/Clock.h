#pragma once
// Millisecond tick count and local time, both replaceable by a fake in tests.

#include <QDateTime>
#include <cstdint>

namespace platform {

class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed point; wraps around after 2^32 ms.
    virtual std::uint32_t tickCount() const = 0;
    virtual QDateTime now() const = 0;
};

Clock &clock();
void setClock(Clock *replacement); // not owned; nullptr restores the system clock

// Elapsed milliseconds between two readings, right across a wrap of the counter.
inline std::uint32_t elapsedMs(std::uint32_t start, std::uint32_t now)
{
    return static_cast<std::uint32_t>(now - start);
}

} // namespace platform
