#include "ObjectFraming.h"

#include "common/TextRoutines.h"

namespace objectstore {

namespace {

const QString ReadHeader = QStringLiteral("^SBNR:");
const QString LineEnd = QStringLiteral("\r\n");

QString quotedCalendarType()
{
    return QStringLiteral("\"vcs\",");
}

} // namespace

QString HexOfBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString CalendarReadCommand(int slot)
{
    return QStringLiteral("AT^SBNR=") + quotedCalendarType() + QString::number(slot);
}

QString CalendarDeleteCommand(int slot)
{
    return QStringLiteral("AT^SBNW=") + quotedCalendarType() + QString::number(slot) + QStringLiteral(",0");
}

QList<ObjectPart> CalendarWriteParts(int slot, const QString &hex)
{
    const QString start = QStringLiteral("AT^SBNW=") + quotedCalendarType() + QString::number(slot);
    if (hex.size() <= CalendarPartDigits)
        return {{start + QStringLiteral(",1,1"), hex + CtrlZ}};
    return {{start + QStringLiteral(",1,2"), hex.left(CalendarPartDigits) + CtrlZ},
            {start + QStringLiteral(",2,2"), hex.mid(CalendarPartDigits) + CtrlZ}};
}

QByteArray CalendarObjectOfReply(const QString &reply)
{
    QByteArray bytes;
    qsizetype at = 0;
    for (;;) {
        const qsizetype header = reply.indexOf(ReadHeader, at);
        if (header < 0)
            break;
        const qsizetype headerEnd = reply.indexOf(LineEnd, header + ReadHeader.size());
        if (headerEnd < 0)
            break;
        const qsizetype lineStart = headerEnd + LineEnd.size();
        qsizetype lineEnd = reply.indexOf(LineEnd, lineStart);
        if (lineEnd < 0)
            lineEnd = reply.size();
        const QStringView line = QStringView(reply).mid(lineStart, lineEnd - lineStart);
        for (qsizetype i = 0; i < line.size(); i += 2) {
            const int high = HexDigitValue(line[i]);
            if (i + 1 == line.size()) {
                if (high >= 0)
                    bytes.append(char(high));
                break;
            }
            const int low = HexDigitValue(line[i + 1]);
            if (high >= 0 && low >= 0)
                bytes.append(char(high * 16 + low));
        }
        at = lineEnd;
    }
    return bytes;
}

bool CalendarReplyIsWhole(const QString &reply)
{
    const QStringView text = QStringView(reply).trimmed();
    if (!text.endsWith(u"OK") || (text.size() > 2 && text.at(text.size() - 3) != u'\n'))
        return false;
    for (qsizetype header = reply.indexOf(ReadHeader); header >= 0;
         header = reply.indexOf(ReadHeader, header + ReadHeader.size())) {
        const qsizetype headerEnd = reply.indexOf(LineEnd, header);
        if (headerEnd < 0)
            return false;
        const qsizetype lineStart = headerEnd + LineEnd.size();
        const qsizetype lineEnd = reply.indexOf(LineEnd, lineStart);
        if (lineEnd <= lineStart)
            return false;
        for (const QChar ch : QStringView(reply).mid(lineStart, lineEnd - lineStart)) {
            if (HexDigitValue(ch) < 0)
                return false;
        }
    }
    return true;
}

QString BinaryReadCommand(const QString &type)
{
    return QStringLiteral("AT^SBNR=") + type + QStringLiteral(",0");
}

QString BinaryDeleteCommand(const QString &type)
{
    return QStringLiteral("AT^SBNW=") + type + QStringLiteral(",0,0");
}

QList<ObjectPart> BinaryWriteParts(const QString &type, const QString &hex)
{
    const qsizetype fullParts = hex.size() / BinaryPartDigits;
    const QString count = QString::number(fullParts + 1);
    QList<ObjectPart> parts;
    for (qsizetype k = 0; k <= fullParts; ++k)
        parts.append({QStringLiteral("AT^SBNW=") + type + QStringLiteral(",0,") + QString::number(k + 1) +
                          u',' + count,
                      hex.mid(k * BinaryPartDigits, BinaryPartDigits) + CtrlZ});
    return parts;
}

QString BinaryObjectTextOfReply(const QString &reply, bool *allParts)
{
    if (allParts)
        *allParts = false;
    qsizetype at = reply.indexOf(ReadHeader);
    if (at < 0)
        return {};
    const qsizetype headerEnd = reply.indexOf(LineEnd, at);
    if (headerEnd < 0)
        return {};
    const QString header = reply.mid(at, headerEnd - at);
    const int count = header.mid(header.lastIndexOf(u',') + 1).trimmed().toInt();
    QString text;
    for (int k = 0; k < count; ++k) {
        // Leave the header line, take the data line up to its CR LF.
        const qsizetype next = reply.indexOf(LineEnd, at);
        if (next < 0)
            break;
        const qsizetype start = next + LineEnd.size();
        const qsizetype end = reply.indexOf(LineEnd, start);
        if (end < 0)
            break;
        text += QStringView(reply).mid(start, end - start);
        at = end + LineEnd.size();
        if (allParts && k + 1 == count)
            *allParts = true;
    }
    return text;
}

QByteArray BinaryBytesOfText(const QString &text, bool *complete)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    if (complete)
        *complete = true;
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            if (complete)
                *complete = false;
            break;
        }
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

bool ReplyHasObject(const QString &reply)
{
    return reply.contains(ReadHeader);
}

} // namespace objectstore
