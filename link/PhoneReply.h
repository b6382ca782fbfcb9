#pragma once
// What the phone answered to one command, judged once: the raw text (echo included, as the
// engine received it), its final result code and the lines a reader wants. Every reader and
// writer asks this type whether the phone agreed, instead of searching the text itself.

#include <QString>
#include <QStringList>

class PhoneReply
{
public:
    enum class Result {
        None,     // nothing final came before the wait ended (or nothing at all)
        Ok,       // "OK"
        Error,    // "ERROR"
        CmeError, // "+CME ERROR: <n>" or its text form
        CmsError, // "+CMS ERROR: <n>" or its text form
        Prompt,   // the "> " of a data command
    };

    PhoneReply() = default;
    explicit PhoneReply(const QString &text);

    // The whole reply as it came, the phone's echo included; "" when nothing came.
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The last result line of the reply (a message line that reads "OK" is text when a
    // later result line follows it). A result line counts once its CR LF has come; the
    // prompt is a line "> " of its own, whatever unsolicited lines come after it.
    Result result() const { return m_result; }
    bool isOk() const { return m_result == Result::Ok; }
    bool isPrompt() const { return m_result == Result::Prompt; }
    // ERROR, +CME ERROR or +CMS ERROR.
    bool isError() const
    {
        return m_result == Result::Error || m_result == Result::CmeError || m_result == Result::CmsError;
    }
    // The code of "+CME ERROR:"/"+CMS ERROR:", whether the phone gave the number or the text
    // ("SIM PIN2 required" is 17); -1 for other results or a text no table knows.
    int errorCode() const { return m_errorCode; }
    // What followed "+CME ERROR: "/"+CMS ERROR: " as the phone wrote it.
    const QString &errorText() const { return m_errorText; }

    // True when `code` followed by CR LF stands in the reply as a whole line (at its start or
    // after CR or LF), in any letter case: how the Sagem "OK" and the echo tests of some
    // writers judge a reply.
    bool holdsLine(QStringView code) const;

    // The reply's lines (CR and LF both end a line), empty ones left out.
    QStringList lines() const;
    // The lines that start with `prefix` (e.g. "+CPBR:"), in order, each whole.
    QStringList linesWithPrefix(QStringView prefix) const;

private:
    QString m_text;
    Result m_result = Result::None;
    int m_errorCode = -1;
    QString m_errorText;
};

// The numeric code of a "+CME ERROR:"/"+CMS ERROR:" argument given as a number or as the
// phone's text ("SIM PIN2 required", "memory full"); -1 when it is neither.
int CmeErrorCodeOfText(QStringView text);
int CmsErrorCodeOfText(QStringView text);
