/*
 * Judges a phone reply once, when a PhoneReply is built, and keeps the verdict beside the raw
 * text. The constructor splits the text into line spans and walks them from the last to the first
 * until one is a prompt or a completed result line. For a CME or CMS error it also stores the
 * argument and looks up its number in the matching table. The line queries work on the raw text
 * afresh at each call and do not depend on that verdict.
 */
#include "link/PhoneReply.h"

#include <QLatin1StringView>
#include <QList>

#include <array>
#include <utility>

namespace {

using Entry = std::pair<int, QLatin1StringView>;

// The error texts of the GSM command sets, as phones at CMEE 2 write them.
constexpr std::array cmeTexts{
    Entry{0, QLatin1StringView("phone failure")},
    Entry{1, QLatin1StringView("no connection to phone")},
    Entry{2, QLatin1StringView("phone-adaptor link reserved")},
    Entry{3, QLatin1StringView("operation not allowed")},
    Entry{4, QLatin1StringView("operation not supported")},
    Entry{5, QLatin1StringView("PH-SIM PIN required")},
    Entry{6, QLatin1StringView("PH-FSIM PIN required")},
    Entry{7, QLatin1StringView("PH-FSIM PUK required")},
    Entry{10, QLatin1StringView("SIM not inserted")},
    Entry{11, QLatin1StringView("SIM PIN required")},
    Entry{12, QLatin1StringView("SIM PUK required")},
    Entry{13, QLatin1StringView("SIM failure")},
    Entry{14, QLatin1StringView("SIM busy")},
    Entry{15, QLatin1StringView("SIM wrong")},
    Entry{16, QLatin1StringView("incorrect password")},
    Entry{17, QLatin1StringView("SIM PIN2 required")},
    Entry{18, QLatin1StringView("SIM PUK2 required")},
    Entry{20, QLatin1StringView("memory full")},
    Entry{21, QLatin1StringView("invalid index")},
    Entry{22, QLatin1StringView("not found")},
    Entry{23, QLatin1StringView("memory failure")},
    Entry{24, QLatin1StringView("text string too long")},
    Entry{25, QLatin1StringView("invalid characters in text string")},
    Entry{26, QLatin1StringView("dial string too long")},
    Entry{27, QLatin1StringView("invalid characters in dial string")},
    Entry{30, QLatin1StringView("no network service")},
    Entry{31, QLatin1StringView("network timeout")},
    Entry{32, QLatin1StringView("network not allowed - emergency calls only")},
    Entry{40, QLatin1StringView("network personalization PIN required")},
    Entry{41, QLatin1StringView("network personalization PUK required")},
    Entry{42, QLatin1StringView("network subset personalization PIN required")},
    Entry{43, QLatin1StringView("network subset personalization PUK required")},
    Entry{44, QLatin1StringView("service provider personalization PIN required")},
    Entry{45, QLatin1StringView("service provider personalization PUK required")},
    Entry{46, QLatin1StringView("corporate personalization PIN required")},
    Entry{47, QLatin1StringView("corporate personalization PUK required")},
    Entry{100, QLatin1StringView("unknown")},
};

// Kept apart from the table above because the same words carry other numbers here: "SIM busy" is
// 14 there and 314 in this one.
constexpr std::array cmsTexts{
    Entry{300, QLatin1StringView("ME failure")},
    Entry{301, QLatin1StringView("SMS service of ME reserved")},
    Entry{302, QLatin1StringView("operation not allowed")},
    Entry{303, QLatin1StringView("operation not supported")},
    Entry{304, QLatin1StringView("invalid PDU mode parameter")},
    Entry{305, QLatin1StringView("invalid text mode parameter")},
    Entry{310, QLatin1StringView("SIM not inserted")},
    Entry{311, QLatin1StringView("SIM PIN required")},
    Entry{312, QLatin1StringView("PH-SIM PIN required")},
    Entry{313, QLatin1StringView("SIM failure")},
    Entry{314, QLatin1StringView("SIM busy")},
    Entry{315, QLatin1StringView("SIM wrong")},
    Entry{316, QLatin1StringView("SIM PUK required")},
    Entry{317, QLatin1StringView("SIM PIN2 required")},
    Entry{318, QLatin1StringView("SIM PUK2 required")},
    Entry{320, QLatin1StringView("memory failure")},
    Entry{321, QLatin1StringView("invalid memory index")},
    Entry{322, QLatin1StringView("memory full")},
    Entry{330, QLatin1StringView("SMSC address unknown")},
    Entry{331, QLatin1StringView("no network service")},
    Entry{332, QLatin1StringView("network timeout")},
    Entry{340, QLatin1StringView("no +CNMA acknowledgement expected")},
    Entry{500, QLatin1StringView("unknown error")},
};

// A number is passed through without a look at the table, so "+CME ERROR: 99" still yields 99,
// while a negative one gives -1. Text must match a whole entry, in any letter case; empty text
// matches none and gives -1.
template <typename Table> int codeOf(QStringView text, const Table &table)
{
    const QStringView t = text.trimmed();
    bool numeric = false;
    const int n = t.toInt(&numeric);
    if (numeric)
        return n >= 0 ? n : -1;
    for (const auto &[code, name] : table) {
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return code;
    }
    return -1;
}

// Where each line of a text stands (CR and LF both end a line), empty ones left out.
struct LineSpan
{
    // The size leaves out the line end, so start + size is the place of the terminator, or the end
    // of the text when the last line has none. The constructor relies on this to test for CR LF.
    qsizetype start;
    qsizetype size;
};

QList<LineSpan> lineSpans(const QString &text)
{
    QList<LineSpan> out;
    qsizetype start = 0;
    // Runs one step past the last character so that an unterminated last line is recorded too. For
    // "A\r\nOK" the CR closes {0, 1}, the LF finds nothing between start 2 and itself, and the end
    // of the text closes {3, 2}.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')) {
            if (i > start)
                out.append({start, i - start});
            start = i + 1;
        }
    }
    return out;
}

// Both prefixes must keep the same length, since the constructor cuts cmePrefix.size() characters
// off either kind of line.
const QLatin1StringView cmePrefix("+CME ERROR:");
const QLatin1StringView cmsPrefix("+CMS ERROR:");

} // namespace

int CmeErrorCodeOfText(QStringView text)
{
    return codeOf(text, cmeTexts);
}

int CmsErrorCodeOfText(QStringView text)
{
    return codeOf(text, cmsTexts);
}

// Walking backwards makes the latest result line win, so an "OK" inside a listed message is passed
// over when a real result follows. When no line qualifies, the members keep their defaults:
// Result::None, code -1 and an empty error text.
PhoneReply::PhoneReply(const QString &text) : m_text(text)
{
    const QList<LineSpan> all = lineSpans(m_text);
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        // Left untrimmed because the blank after ">" is part of the prompt. The prompt is tested
        // before the CR LF check, as it comes without a line end and would be skipped there.
        const QStringView raw = QStringView(m_text).mid(all.at(i).start, all.at(i).size);
        // The phone sends nothing after the prompt of a data command until the data come.
        if (raw == QLatin1StringView("> ")) {
            m_result = Result::Prompt;
            return;
        }
        // A result line counts once its CR LF has come, as for the engine's wait: a reply
        // cut off before that ended by a time limit and holds no answer.
        if (QStringView(m_text).mid(all.at(i).start + all.at(i).size, 2) != QLatin1StringView("\r\n"))
            continue;
        const QStringView line = raw.trimmed();
        if (line.compare(QLatin1StringView("OK"), Qt::CaseInsensitive) == 0) {
            m_result = Result::Ok;
            return;
        }
        if (line.compare(QLatin1StringView("ERROR"), Qt::CaseInsensitive) == 0) {
            m_result = Result::Error;
            return;
        }
        const bool cme = line.startsWith(cmePrefix, Qt::CaseInsensitive);
        if (cme || line.startsWith(cmsPrefix, Qt::CaseInsensitive)) {
            m_result = cme ? Result::CmeError : Result::CmsError;
            // "+CME ERROR: SIM PIN2 required" leaves "SIM PIN2 required" here and 17 as the code.
            // A text the table lacks gives code -1 but the result is still an error, so test
            // isError() and not the code.
            m_errorText = line.mid(cmePrefix.size()).trimmed().toString();
            m_errorCode = cme ? CmeErrorCodeOfText(m_errorText) : CmsErrorCodeOfText(m_errorText);
            return;
        }
    }
}

// Finds the code anywhere in the reply, even before a later error, so it can be true for "OK"
// while isOk() is false. Blanks around the code are not forgiven, unlike in the constructor.
bool PhoneReply::holdsLine(QStringView code) const
{
    const QString line = code.toString() + QLatin1StringView("\r\n");
    for (qsizetype at = m_text.indexOf(line, 0, Qt::CaseInsensitive); at >= 0;
         at = m_text.indexOf(line, at + 1, Qt::CaseInsensitive)) {
        // A hit in the middle of a line is rejected and the search goes on: in "XOK\r\nOK\r\n" the
        // hit at 1 follows "X", the one at 5 follows LF and counts.
        if (at == 0 || m_text.at(at - 1) == QLatin1Char('\r') || m_text.at(at - 1) == QLatin1Char('\n'))
            return true;
    }
    return false;
}

// Blanks within a line are kept, and a last line cut off before its line end is included.
QStringList PhoneReply::lines() const
{
    QStringList out;
    for (const LineSpan &span : lineSpans(m_text))
        out.append(m_text.mid(span.start, span.size));
    return out;
}

// The match is case-sensitive and at the very start of the line, so with "+CPBR:" the echo
// "AT+CPBR=1" is left out.
QStringList PhoneReply::linesWithPrefix(QStringView prefix) const
{
    QStringList out;
    for (const QString &line : lines()) {
        if (line.startsWith(prefix))
            out.append(line);
    }
    return out;
}
