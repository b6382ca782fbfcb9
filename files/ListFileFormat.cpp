#include "files/ListFileFormat.h"

#include "files/FileErrorText.h"
#include "lists/ListKindTraits.h"
#include "platform/CodePage.h"
#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kSeparator = QStringLiteral(";");
const QString kLineEnd = QStringLiteral("\r\n");

// CR LF and a lone CR as LF: the reader ends a record at a CR, never at a lone LF.
QString withLineFeedsOnly(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString mended = text;
    mended.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mended.replace(u'\r', u'\n');
    return mended;
}

} // namespace

QString ListFileHeaderLine(ListKind kind)
{
    return QString::fromUtf16(traitsOf(kind).fileHeaderLine);
}

int ListFileColumnCount(ListKind kind)
{
    return traitsOf(kind).fileColumnCount;
}

QString ListFileField(const QString &text)
{
    QString field = text;
    for (QChar &c : field) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
        else if (c == u';')
            c = u',';
    }
    return field;
}

QString ListFileSMSText(const QString &text)
{
    return withLineFeedsOnly(text);
}

QString ListFileRecordLine(const QString &record)
{
    return withLineFeedsOnly(record);
}

bool ListFileHolds(const QString &record)
{
    return platform::codePageHolds(record);
}

QString ListFileRecord(ListKind kind, const QStringList &fields)
{
    QString line;
    const qsizetype last = fields.size() - 1;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const bool smsText = kind == ListKind::SMS && i == last && i > 0;
        line += smsText ? ListFileSMSText(fields.at(i)) : ListFileField(fields.at(i));
        line += kSeparator;
    }
    return line;
}

QString SMSFileRecord(const QString &firstField, const QString &status, const QString &dateTime,
                      const QString &number, const QString &text, bool finalSemicolon)
{
    QString line = ListFileRecord(ListKind::SMS, {firstField, status, dateTime, number, text});
    if (!finalSemicolon)
        line.chop(1);
    return line;
}

bool AppendRecordsToListFile(const QString &path, ListKind kind, const QStringList &records,
                             QString *errorText)
{
    const QFileInfo info(path);
    // An empty file gets the header too: the reader skips line 1, so a record written
    // there would be lost.
    const bool needsHeader = !info.exists() || info.size() == 0;
    // A file whose last line lacks its CR LF (edited by hand, cut short) would glue our
    // first record onto that line.
    bool needsLineEnd = false;
    if (!needsHeader && info.isFile()) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && !existing.isSequential() && existing.size() > 0 &&
            existing.seek(existing.size() - 1)) {
            char lastByte = 0;
            if (existing.getChar(&lastByte))
                needsLineEnd = lastByte != '\n' && lastByte != '\r';
        }
    }

    QString text;
    if (needsHeader)
        text += ListFileHeaderLine(kind) + kLineEnd;
    else if (needsLineEnd)
        text += kLineEnd;
    for (const QString &record : records)
        text += ListFileRecordLine(record) + kLineEnd;

    const platform::FileResult appended = platform::AppendToFile(path, platform::toCodePage(text));
    if (!appended.ok()) {
        if (errorText)
            *errorText = FileErrorMessage(path, appended.error);
        return false;
    }
    return true;
}

QList<QStringView> SplitListFileLineViews(QStringView text)
{
    QList<QStringView> lines;
    const qsizetype size = text.size();
    // Our files end lines with CR LF and keep a lone LF inside a field. A file without any CR
    // was written by some other tool with LF line ends; read as one line it would be lost.
    const char16_t lineEnd = text.contains(u'\r') ? u'\r' : u'\n';
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QChar(lineEnd), start);
        if (end < 0)
            break;
        lines.append(text.sliced(start, end - start));
        start = end + 1;
        if (lineEnd == u'\r' && start < size && text.at(start) == u'\n')
            ++start;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

QStringList SplitListFileLines(const QString &text)
{
    QStringList lines;
    for (const QStringView line : SplitListFileLineViews(text))
        lines.append(line.toString());
    return lines;
}

QStringList SplitListFileRecord(QStringView line, int columnCount, bool lastFieldTakesRest)
{
    QStringList columns;
    if (columnCount <= 0)
        return columns;
    columns.reserve(columnCount);

    QStringView rest(line);
    const qsizetype firstSeparator = rest.indexOf(u';');
    // A line without any ";" is the "#" field alone.
    columns.append(PadLeft((firstSeparator < 0 ? rest : rest.first(firstSeparator)).trimmed().toString(), 4));

    for (int c = 1; c < columnCount; ++c) {
        const qsizetype separator = rest.indexOf(u';');
        rest = separator < 0 ? QStringView() : rest.sliced(separator + 1);
        const qsizetype next = rest.indexOf(u';');
        if (next < 0) {
            columns.append(rest.toString());
        } else if (lastFieldTakesRest && c == columnCount - 1) {
            QStringView text = rest;
            if (text.endsWith(u';'))
                text.chop(1);
            columns.append(text.trimmed().toString());
        } else {
            columns.append(rest.first(next).toString());
        }
    }
    return columns;
}
