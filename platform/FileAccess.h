#pragma once
// Writing files so that a failure is a failure (and the old file survives it), and
// reading only what is a real file of a sane size.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class QFile;

namespace platform {

// Far above any real list, settings or message file; a "file" larger than this (or one
// that never ends, like /dev/zero behind a link) is refused instead of filling memory.
inline constexpr qint64 kMaxReadableFileSize = qint64(256) * 1024 * 1024;

enum class FileRefusal {
    None,
    NotRegularFile, // a folder, FIFO, device or socket
    TooLarge,       // more than the limit
};

struct FileResult
{
    QFileDevice::FileError error = QFileDevice::NoError;
    FileRefusal refusal = FileRefusal::None;
    QString errorString; // the system's own words for the error
    bool ok() const { return error == QFileDevice::NoError && refusal == FileRefusal::None; }
};

// Writes bytes as the whole new content of path through a temporary file that replaces
// the old one only once every byte was flushed to it: on any failure (a full disk
// included) the old file stays byte for byte. A new file gets newFilePermissions when
// they are given; an existing one keeps its own.
FileResult WriteFileAtomically(const QString &path, const QByteArray &bytes,
                               QFileDevice::Permissions newFilePermissions = {});
// The same for text, in the code page of our files.
FileResult WriteTextFileAtomically(const QString &path, const QString &text);

// Appends bytes to path (created when missing). A write that fails part-way is cut back
// to the old size, so a retry leaves neither a cut record nor a duplicate.
FileResult AppendToFile(const QString &path, const QByteArray &bytes);
// The same for a file kept open for appending, opened unbuffered so that its size is what
// the disk holds. A failed write gives the system's reason (a full disk: ResourceError).
FileResult AppendToOpenFile(QFile &file, const QByteArray &bytes);

// Opens path for reading when it is a regular file of at most limit bytes. A FIFO is
// refused without waiting for a writer to turn up.
FileResult OpenRegularFileForReading(QFile &file, const QString &path, qint64 limit = kMaxReadableFileSize);

// The whole of a regular file of at most limit bytes (a file that grows past the limit
// while it is read counts as too large).
FileResult ReadRegularFile(const QString &path, QByteArray &bytes, qint64 limit = kMaxReadableFileSize);

// Why a file was refused, in Czech words that fit after the file's name ("" for None).
QString FileRefusalReason(FileRefusal refusal);
// The Czech sentence for a refused file ("" for FileRefusal::None).
QString FileRefusalText(const QString &path, FileRefusal refusal);

} // namespace platform
