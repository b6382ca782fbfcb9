#include "link/ReplyEnd.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Length of the longest pattern less one: a pattern cut by the end of the last
// scan still lies whole in the next one.
constexpr qsizetype overlap = 10;

// A result code standing as a whole line: at the start of the reply or right after a
// CR or LF, ended by CR LF.
bool holdsLine(const QString &tail, qsizetype tailStart, QLatin1StringView code)
{
    const QString line = code + QLatin1StringView("\r\n");
    for (qsizetype at = tail.indexOf(line); at >= 0; at = tail.indexOf(line, at + 1)) {
        if (at == 0 ? tailStart == 0
                    : (tail.at(at - 1) == QLatin1Char('\r') || tail.at(at - 1) == QLatin1Char('\n')))
            return true;
    }
    return false;
}

std::uint32_t secondsToMs(double seconds)
{
    if (!(seconds > 0)) // also NaN
        return 0;
    constexpr double most = double(std::numeric_limits<std::uint32_t>::max());
    return std::uint32_t(std::min(std::round(seconds * 1000.0), most));
}

} // namespace

void ReplyEndScanner::update(const QString &reply)
{
    if (reply.size() < m_scanned) // a different reply: start again
        reset();
    if (reply.size() == m_scanned)
        return;
    const qsizetype from = std::max<qsizetype>(0, m_scanned - overlap);
    const QString tail = reply.mid(from).toUpper();
    m_scanned = reply.size();

    m_ok = m_ok || holdsLine(tail, from, QLatin1StringView("OK"));
    m_error = m_error || holdsLine(tail, from, QLatin1StringView("ERROR"));
    m_prompt = m_prompt || tail.contains(QLatin1StringView("\r\r\n> "));
    m_dataCommand = m_dataCommand || tail.contains(QLatin1StringView("AT^SBNW=")) ||
                    tail.contains(QLatin1StringView("AT+CMGS=")) ||
                    tail.contains(QLatin1StringView("AT+CMGW="));
    m_resultError = m_resultError || tail.contains(QLatin1StringView("+CMS ERROR:")) ||
                    tail.contains(QLatin1StringView("+CME ERROR:"));
}

bool ReplyEndScanner::finished(const QString &reply) const
{
    return m_ok || m_error || (m_prompt && m_dataCommand) ||
           (m_resultError && reply.endsWith(QLatin1StringView("\r\n")));
}

void ReplyEndScanner::reset()
{
    *this = ReplyEndScanner();
}

WaitLimits EngineWaitLimits(double timeOutSeconds, double maxTimeSeconds)
{
    return {secondsToMs(timeOutSeconds), secondsToMs(maxTimeSeconds)};
}

std::uint32_t WaitTimeLeft(std::uint32_t elapsedMs, qsizetype bytesSoFar, const WaitLimits &limits)
{
    std::uint32_t deadline = limits.totalMs;
    if (bytesSoFar == 0)
        deadline = std::min(deadline, limits.silentMs);
    return elapsedMs >= deadline ? 0 : deadline - elapsedMs;
}
