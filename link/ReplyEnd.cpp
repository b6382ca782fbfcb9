#include "link/ReplyEnd.h"

#include <QLatin1StringView>

namespace {

// Length of the longest pattern less one: a pattern cut by the end of the last
// scan still lies whole in the next one.
constexpr qsizetype overlap = 10;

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

    m_ok = m_ok || tail.contains(QLatin1StringView("OK\r\n"));
    m_error = m_error || tail.contains(QLatin1StringView("ERROR\r\n"));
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
