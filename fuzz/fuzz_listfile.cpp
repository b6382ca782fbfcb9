// Feeds arbitrary bytes to the reader of the list files: the first byte picks the list kind,
// the rest is the file. What was read, written again as the list saver writes it, must read
// back as it was: opening and saving a file changes nothing but the writer's own mends.

#include "FuzzCheck.h"
#include "files/ListFileFormat.h"
#include "files/ListFileIO.h"
#include "platform/CodePage.h"

#include <QBuffer>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

ListFileContent readBytes(QByteArray bytes, ListKind kind)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadListFileFrom(buffer, kind);
}

// The file the saver would write of these records.
QByteArray fileOf(const QList<QStringList> &records, ListKind kind)
{
    QString text = ListFileHeaderLine(kind) + QStringLiteral("\r\n");
    for (const QStringList &fields : records)
        text += ListFileRecordLine(ListFileRecord(kind, fields)) + QStringLiteral("\r\n");
    return platform::toCodePage(text);
}

// The fields as the saver's mends leave them: a field is one line (the SMS text keeps its
// line feeds), and the SMS text loses its outer blanks on reading.
QStringList mended(QStringList fields, ListKind kind)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (kind == ListKind::SMS && i == fields.size() - 1)
            fields[i] = fields[i].trimmed();
        else
            fields[i] = ListFileField(fields[i]);
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    constexpr std::array kinds{ListKind::PhoneBook, ListKind::SMS, ListKind::Calls, ListKind::Alarms};
    const ListKind kind = kinds[data[0] % kinds.size()];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const ListFileContent read = readBytes(bytes, kind);
    check(!read.missing && !read.openFailed && !read.readFailed);
    const int columns = ListFileColumnCount(kind);
    for (const QStringList &fields : read.records)
        check(fields.size() == columns);

    const ListFileContent again = readBytes(fileOf(read.records, kind), kind);
    check(again.records.size() == read.records.size());
    for (qsizetype i = 0; i < read.records.size(); ++i)
        check(again.records[i] == mended(read.records[i], kind));
    return 0;
}
