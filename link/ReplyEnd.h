#pragma once
// Tells when a wait for a phone reply is over: the reply holds its final answer, or a
// time limit has passed. The reply of a long list runs to kilobytes, so each new piece
// is scanned once (with a little overlap for a pattern cut in two) and what was found
// is kept in flags. The time limits are a pure function of what a wait has seen, so
// they are tested without waiting.

#include <QString>

#include <cstdint>

class ReplyEndScanner
{
public:
    // Call after every growth of the reply with the whole reply so far.
    void update(const QString &reply);
    // True when the reply (the same one given to update) holds its end: a line "OK" or
    // "ERROR" ended by CR LF, the "> " prompt after AT^SBNW=, AT+CMGS= or AT+CMGW=, or a
    // "+CMS ERROR:"/"+CME ERROR:" line with the reply ending in CR LF. Any letter case.
    // A result code counts only as a whole line: a message text ending in "OK" does not
    // end the reply, or the rest of it would become the next command's reply.
    bool finished(const QString &reply) const;
    void reset();

private:
    qsizetype m_scanned = 0;
    bool m_ok = false;
    bool m_error = false;
    bool m_prompt = false;
    bool m_dataCommand = false;
    bool m_resultError = false;
};

// The two limits of a wait, in milliseconds: the longest wait while nothing has come,
// and the longest wait in all.
struct WaitLimits
{
    std::uint32_t silentMs = 0;
    std::uint32_t totalMs = 0;
};

// The engine's limits from the settings: TimeOut (seconds, fractions allowed) and
// MaxTime (seconds). Negative or not-a-number values count as 0.
WaitLimits EngineWaitLimits(double timeOutSeconds, double maxTimeSeconds);

// How much longer a wait may sleep before a limit passes, after `elapsedMs` (the
// unsigned difference of two clock readings) with `bytesSoFar` received; 0 when the
// wait is over now.
std::uint32_t WaitTimeLeft(std::uint32_t elapsedMs, qsizetype bytesSoFar, const WaitLimits &limits);
