/*
 * Builds the text of an outgoing message and cuts it into parts measured in GSM septets.
 * OutgoingSMSText comes first, then SMSPartLengthFor picks the part length, and SMSPart delivers
 * single parts by running the same split again. Text and length must therefore be the same in all
 * calls for one message, or counts and parts would not match.
 */
#include "MessageParts.h"

#include "sms/GsmAlphabet.h"

namespace {

int septetsOf(QChar ch)
{
    return GsmSeptetCount(QString(ch));
}

bool isBlankOnly(QStringView text)
{
    for (const QChar ch : text)
        if (ch != u' ')
            return false;
    return true;
}

bool isSeparator(QChar ch)
{
    return ch == u' ' || ch == u'\n' || ch == u'\r';
}

QString withLfBreaks(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace

QString OutgoingSMSText(const QString &typed, bool signatureOn, const QString &signature, bool pduMode)
{
    QString text = pduMode ? withLfBreaks(typed) : typed;
    if (signatureOn)
        text += (typed.endsWith(u'\n') ? QString() : QStringLiteral(" ")) + signature;
    return text;
}

int SMSSeptets(const QString &text)
{
    return GsmSeptetCount(text);
}

QStringList SplitSMSParts(const QString &text, int partLength)
{
    QStringList parts;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    bool afterCut = false;
    while (true) {
        if (afterCut)
            while (pos < n && isSeparator(text.at(pos)))
                ++pos;
        // Also true when nothing is left, so trailing blanks after a cut do not make another part.
        if (isBlankOnly(QStringView(text).mid(pos)))
            break;
        // The characters that fit into the part.
        int used = 0;
        qsizetype fit = 0;
        // Each round advances only by what fits, so partLength must be at least the septet count
        // of the widest character.
        while (pos + fit < n) {
            const int w = septetsOf(text.at(pos + fit));
            if (used + w > partLength)
                break;
            used += w;
            ++fit;
        }
        if (pos + fit == n) {
            parts.append(text.mid(pos));
            break;
        }
        // The last blank or LF among them or right after them; never the first character.
        qsizetype cut = -1;
        // Starts one character past the part, so a blank there lets the full part be used: "Hello
        // world" with length 5 cuts at index 5 and gives "Hello" and "world".
        for (qsizetype i = fit; i >= 1; --i) {
            const QChar ch = text.at(pos + i);
            if (ch == u' ' || ch == u'\n') {
                cut = i;
                break;
            }
        }
        if (cut > 0) {
            parts.append(text.mid(pos, cut));
            pos += cut + 1;
        } else {
            // No break was found, so the word itself is cut: "abcdefgh" with length 5 gives
            // "abcde" and "fgh".
            parts.append(text.mid(pos, fit));
            pos += fit;
        }
        afterCut = true;
    }
    return parts;
}

int SMSPartCount(const QString &text, int partLength, bool pduMode)
{
    return int(SplitSMSParts(pduMode ? withLfBreaks(text) : text, partLength).size());
}

int SMSPartLengthFor(const QString &text, bool numbering, bool pduMode)
{
    // The test uses 160 even with numbering on, so a text that fits one message is neither
    // shortened nor numbered; 161 plain letters give two parts and so 152.
    return numbering && SMSPartCount(text, kSMSPartLength, pduMode) > 1 ? kNumberedPartLength
                                                                        : kSMSPartLength;
}

QString SMSPartPrefix(int number, int count)
{
    return QStringLiteral("%1/%2:\n").arg(number, 2, 10, QChar(u'0')).arg(count, 2, 10, QChar(u'0'));
}

QString SMSPart(const QString &text, int number, int partLength)
{
    const QStringList parts = SplitSMSParts(text, partLength);
    const int count = int(parts.size());
    // The length alone decides on numbering. Unlike SMSPartCount, this method converts no line
    // breaks, so a PDU-mode text must come in with LF already.
    const QString prefix = partLength == kNumberedPartLength ? SMSPartPrefix(number, count) : QString();
    if (number < 1 || number > count)
        return prefix;
    return prefix + parts.at(number - 1);
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}
