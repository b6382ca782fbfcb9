/*
 * Moves whole list files between disk and memory: records are joined into one text, encoded and
 * written atomically; bytes are read, decoded and split back into records. Reading goes from
 * opening the device through a size-limited byte loop to the split into fields, and the flags of
 * ListFileContent tell at which stage it stopped. A replaceable opener, shared by the whole
 * process, decides where the bytes come from.
 */
#include "files/ListFileIO.h"

#include "files/FileErrorText.h"
#include "files/ListFileFormat.h"
#include "lists/ListKindTraits.h"
#include "platform/CodePage.h"
#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Why a file was not opened, carried on the unopened device.
constexpr char kRefusalProperty[] = "telkavoRefusal";

// A function-local static is created on first use, so the order of static initialisation does not
// matter. Empty means that files are opened from disk.
ListFileOpener &opener()
{
    static ListFileOpener current;
    return current;
}

std::unique_ptr<QIODevice> openForReading(const QString &path)
{
    if (opener())
        return opener()(path);
    auto file = std::make_unique<QFile>(path);
    // A file that fails to open is still returned, closed, so that the caller can take its error
    // and the refusal from it.
    const platform::FileResult opened = platform::OpenRegularFileForReading(*file, path);
    if (!opened.ok())
        file->setProperty(kRefusalProperty, int(opened.refusal));
    return file;
}

QString comparablePath(const QString &path)
{
    const QFileInfo info(path);
    // The canonical path is empty for a file that does not exist; the cleaned absolute path then
    // stands in, so a list not saved yet can still be compared.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString WithListExtension(const QString &name, ListKind kind)
{
    const QString trimmed = name.trimmed();
    // An empty name stays empty instead of becoming a bare extension.
    if (trimmed.isEmpty() || trimmed.contains(u'.'))
        return trimmed;
    return trimmed + ListFileExtension(kind);
}

QString ListFilePath(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool SameListFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || comparablePath(a) == comparablePath(b);
}

bool WriteListFile(const QString &path, ListKind kind, const QStringList &records, QString *errorText)
{
    auto fail = [&](QFileDevice::FileError error) {
        if (errorText)
            *errorText = FileErrorMessage(path, error);
        return false;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QFileDevice::OpenError);
    // The temporary file would replace a file the user protected against writing (the
    // owner's write bit counts even for a user whose rights ignore it).
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return fail(QFileDevice::PermissionsError);

    QString text;
    // Each 2 is a CR LF. A header of 30 characters and two records of 40 reserve 32 + 42 + 42 =
    // 116. ListFileRecordLine never lengthens a record, so the sum is an upper bound.
    qsizetype size = ListFileHeaderLine(kind).size() + 2;
    for (const QString &record : records)
        size += record.size() + 2;
    text.reserve(size);
    text += ListFileHeaderLine(kind);
    text += u"\r\n";
    for (const QString &record : records) {
        text += ListFileRecordLine(record);
        text += u"\r\n";
    }
    const QByteArray bytes = platform::toCodePage(text);

    const platform::FileResult written = platform::WriteFileAtomically(path, bytes);
    if (!written.ok())
        return fail(written.error);
    return true;
}

ListFileContent ReadListFileFrom(QIODevice &device, ListKind kind)
{
    ListFileContent content;
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 count = device.read(buffer, sizeof buffer);
        if (count < 0) {
            content.readFailed = true;
            if (auto *file = qobject_cast<QFileDevice *>(&device))
                content.error = file->error();
            // A device that is no QFileDevice, or reports no cause, still gets ReadError, so a
            // failed read never carries NoError.
            if (content.error == QFileDevice::NoError)
                content.error = QFileDevice::ReadError;
            break;
        }
        if (count == 0)
            break;
        bytes.append(buffer, count);
        // Checked after every block, so at most one block beyond the limit is held in memory.
        if (bytes.size() > platform::kMaxReadableFileSize) {
            // A file that grew past the limit while being read: what came before stays.
            content.readFailed = true;
            content.error = QFileDevice::ReadError;
            break;
        }
    }
    if (content.readFailed) {
        // Only lines that reached their end are records; a cut one is left out.
        const qsizetype lastEnd = std::max(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n'));
        // For "a", CR LF, "b", CR LF, "c" the last line end is at index 5, so 6 bytes stay and "c"
        // goes. Without any line end nothing stays.
        bytes.truncate(lastEnd < 0 ? 0 : lastEnd + 1);
    }

    // The lines below are views into this text, so it has to live until the last record is split.
    const QString text = platform::fromCodePage(bytes);
    const QList<QStringView> lines = SplitListFileLineViews(text);
    const int columns = ListFileColumnCount(kind);
    const bool smsText = kind == ListKind::SMS;
    content.records.reserve(lines.size());
    // Line 1 is the header, whatever it holds.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        content.records.append(SplitListFileRecord(line, columns, smsText));
    }
    return content;
}

ListFileContent ReadListFile(const QString &path, ListKind kind, const std::function<void()> &beforeReading)
{
    // The disk is asked only when no replacement opener is set, since a replacement may serve a
    // path that does not exist there.
    if (!opener()) {
        const QFileInfo info(path);
        if (!info.exists()) {
            if (beforeReading)
                beforeReading();
            ListFileContent content;
            content.missing = true;
            return content;
        }
    }
    std::unique_ptr<QIODevice> device = openForReading(path);
    if (!device || !device->isOpen()) {
        ListFileContent content;
        content.openFailed = true;
        if (device)
            content.refusal = platform::FileRefusal(device->property(kRefusalProperty).toInt());
        auto *file = qobject_cast<QFileDevice *>(device.get());
        content.error =
            file && file->error() != QFileDevice::NoError ? file->error() : QFileDevice::OpenError;
        return content;
    }
    if (beforeReading)
        beforeReading();
    return ReadListFileFrom(*device, kind);
}

void SetListFileOpener(ListFileOpener newOpener)
{
    // Setting an empty function brings back reading from disk.
    opener() = std::move(newOpener);
}
