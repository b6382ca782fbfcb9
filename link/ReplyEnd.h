#pragma once
// Tells when a growing phone reply holds its final answer. The reply of a long list
// runs to kilobytes, so each new piece is scanned once (with a little overlap for a
// pattern cut in two) and what was found is kept in flags.

#include <QString>

class ReplyEndScanner
{
public:
    // Call after every growth of the reply with the whole reply so far.
    void update(const QString &reply);
    // True when the reply (the same one given to update) holds its end: "OK" CR LF,
    // "ERROR" CR LF, the "> " prompt after AT^SBNW=, AT+CMGS= or AT+CMGW=, or a
    // "+CMS ERROR:"/"+CME ERROR:" line with the reply ending in CR LF. Any letter case.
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
