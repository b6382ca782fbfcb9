#include "sms/TextModeSMS.h"

#include <algorithm>
#include <utility>

namespace {

const QString EntryTag = QStringLiteral("+CMGL:");
const QString LineEnd = QStringLiteral("\r\n");

// The leading decimal number of a text, 0 when it does not begin with a digit.
int leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return int(value);
}

// The text before the next comma (all of it when there is none); rest moves past that comma.
QString takeField(QString &rest)
{
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0)
        return std::exchange(rest, QString());
    const QString field = rest.left(comma);
    rest.remove(0, comma + 1);
    return field;
}

TextModeSMSEntry parseEntry(const QString &entryText)
{
    TextModeSMSEntry entry;
    QString rest = entryText;

    entry.index = takeField(rest).trimmed();

    // A stored message without a number lists one field less; the extra comma lines the fields up.
    // Only the header line is touched, the message text stays as sent.
    qsizetype headerEnd = rest.indexOf(LineEnd);
    if (headerEnd < 0)
        headerEnd = rest.size();
    QString header = rest.left(headerEnd);
    header.replace(QStringLiteral("SENT\",,"), QStringLiteral("SENT\",,,"));
    rest = header + rest.mid(headerEnd);

    entry.status = takeField(rest).trimmed().toUpper();

    QString number = takeField(rest).trimmed().toUpper();
    if (!number.isEmpty())
        number = number.mid(1, number.size() - 2);
    entry.number = number;

    if (rest.startsWith(u'"')) {
        const qsizetype end = rest.indexOf(QStringLiteral("\","));
        if (end >= 0) {
            QString stamp = rest.left(end).trimmed().toUpper();
            stamp = stamp.size() > 4 ? stamp.mid(1, stamp.size() - 4) : QString();
            entry.timeStamp = stamp.replace(u',', QStringLiteral("  "));
            entry.hasTimeStamp = true;
            rest.remove(0, end + 2);
        }
    }

    const qsizetype lineEnd = rest.indexOf(LineEnd);
    entry.length = leadingNumber((lineEnd < 0 ? rest : rest.left(lineEnd)).trimmed());
    if (lineEnd >= 0)
        entry.text = rest.mid(lineEnd + LineEnd.size(), entry.length);
    return entry;
}

} // namespace

QList<TextModeSMSEntry> ParseTextModeSMSList(const QString &reply)
{
    QList<TextModeSMSEntry> entries;
    qsizetype start = reply.indexOf(EntryTag);
    while (start >= 0) {
        start += EntryTag.size();
        const qsizetype next = reply.indexOf(EntryTag, start);
        entries.append(parseEntry(reply.mid(start, next < 0 ? -1 : next - start)));
        start = next;
    }
    return entries;
}

CheckedTextModeSMSList ParseCheckedTextModeSMSList(const QString &reply)
{
    CheckedTextModeSMSList result;
    result.entries = ParseTextModeSMSList(reply);
    const QStringView all(reply);
    qsizetype start = reply.indexOf(EntryTag);
    for (qsizetype i = 0; i < result.entries.size(); ++i) {
        const qsizetype next = reply.indexOf(EntryTag, start + EntryTag.size());
        const QStringView segment = all.mid(start, (next < 0 ? reply.size() : next) - start);
        start = next;

        const qsizetype headerEnd = segment.indexOf(LineEnd);
        if (headerEnd < 0) {
            result.whole.append(false);
            continue;
        }
        // The length is the header's last field, where the phone gives one.
        const QStringView lastField =
            segment.left(headerEnd).mid(segment.left(headerEnd).lastIndexOf(u',') + 1);
        const bool hasLength = !lastField.trimmed().isEmpty() &&
                               std::all_of(lastField.trimmed().begin(), lastField.trimmed().end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
        QStringView after = segment.mid(headerEnd + LineEnd.size());
        bool fits = true;
        if (hasLength) {
            bool number = false;
            const qsizetype length = lastField.trimmed().toLongLong(&number);
            fits = number && length <= after.size();
            after = after.mid(std::min<qsizetype>(length, after.size()));
            // The text ends with its own line end.
            fits = fits && after.startsWith(LineEnd);
        }
        if (next >= 0) {
            // Only line ends between the text and the next entry.
            if (hasLength) {
                while (after.startsWith(LineEnd))
                    after = after.mid(LineEnd.size());
                fits = fits && after.isEmpty();
            }
        } else {
            // The final "OK", and nothing after it.
            fits = fits && after.endsWith(QStringLiteral("\r\nOK\r\n"));
            if (hasLength) {
                after.chop(4);
                while (after.startsWith(LineEnd))
                    after = after.mid(LineEnd.size());
                fits = fits && after.isEmpty();
            }
        }
        result.whole.append(fits);
    }
    return result;
}

bool TextModeSendConfirmed(const QString &reply, const QString &text)
{
    // The echo is the text as sent (a phone may drop the Ctrl-Z from it).
    qsizetype from = 0;
    const qsizetype echo = reply.indexOf(text);
    if (!text.isEmpty() && echo >= 0)
        from = echo + text.size();
    return reply.indexOf(QStringLiteral("+CMGS:"), from) >= 0;
}
