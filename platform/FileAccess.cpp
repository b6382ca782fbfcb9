/*
 * Replaces, appends to and reads files, with each outcome handed back as a FileResult: a device
 * error with the system's words, or a refusal when the path is not a regular file or is too large.
 * WriteTextFileAtomically() encodes its text and passes it to WriteFileAtomically(),
 * AppendToFile() opens the file and leaves the writing to AppendToOpenFile(), and
 * ReadRegularFile() has its file checked and opened by OpenRegularFileForReading(). A failure must
 * be copied into the result before the file is cancelled or cut back, because those calls can
 * change the error the device holds.
 */
#include "platform/FileAccess.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// A short write may leave the device without an error of its own; WriteError stands in then, so
// that ok() is false for whatever passes through here.
FileResult failureOf(const QFileDevice &file)
{
    FileResult result;
    result.error = file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
    result.errorString = file.errorString();
    return result;
}

} // namespace

FileResult WriteFileAtomically(const QString &path, const QByteArray &bytes,
                               QFileDevice::Permissions newFilePermissions)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file);
    // Set before the first byte is written, so that the content of a new file does not first lie
    // there under the default permissions.
    if (!existed && newFilePermissions)
        file.setPermissions(newFilePermissions);
    // commit() alone is not enough: with a full disk the buffered rest fails in its
    // flush, and some Qt versions commit the cut temporary file all the same.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const FileResult result = failureOf(file);
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failureOf(file);
    return {};
}

FileResult WriteTextFileAtomically(const QString &path, const QString &text)
{
    return WriteFileAtomically(path, toCodePage(text));
}

FileResult AppendToFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        FileResult result;
        result.error = QFileDevice::OpenError;
        result.refusal = FileRefusal::NotRegularFile;
        return result;
    }
    // Unbuffered: after a failure nothing is left in a buffer that closing would write
    // behind the cut.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failureOf(file);
    const FileResult appended = AppendToOpenFile(file, bytes);
    if (!appended.ok())
        return appended;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failureOf(file);
    return {};
}

FileResult AppendToOpenFile(QFile &file, const QByteArray &bytes)
{
    const qint64 oldSize = file.isSequential() ? 0 : file.size();
    // A file kept open may still carry the error of an earlier append, which the checks below
    // would take for a failure of this one.
    file.unsetError();
    qint64 written = file.write(bytes);
    // A disk that fills up part-way takes the first bytes without a word: the write of the
    // rest is what fails with the reason.
    if (written >= 0 && written < bytes.size() && file.error() == QFileDevice::NoError) {
        // With 100 bytes of which 60 were taken, this offers the last 40 from offset 60: all 40
        // taken makes written 100, 10 taken makes it 70 and fails below, and an error makes it -1.
        const qint64 more = file.write(bytes.constData() + written, bytes.size() - written);
        written = more < 0 ? -1 : written + more;
    }
    if (written != bytes.size() || file.error() != QFileDevice::NoError) {
        const FileResult result = failureOf(file);
        if (!file.isSequential())
            file.resize(oldSize);
        return result;
    }
    return {};
}

FileResult OpenRegularFileForReading(QFile &file, const QString &path, qint64 limit)
{
    FileResult result;
#ifdef Q_OS_UNIX
    // Non-blocking only for the open itself: a FIFO without a writer would wait forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno == EACCES ? QFileDevice::PermissionsError : QFileDevice::OpenError;
        result.errorString = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    struct stat status
    {
    };
    // Type and size are asked of the open descriptor, not of the path, so the file checked is the
    // one that will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        result.error = QFileDevice::OpenError;
        result.refusal = FileRefusal::NotRegularFile;
        return result;
    }
    if (status.st_size > limit) {
        ::close(fd);
        result.error = QFileDevice::OpenError;
        result.refusal = FileRefusal::TooLarge;
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From a successful open on, file owns the descriptor and closes it; until then each way out
    // has to close it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failureOf(file);
    }
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.error = QFileDevice::OpenError;
        result.refusal = FileRefusal::NotRegularFile;
        return result;
    }
    if (info.size() > limit) {
        result.error = QFileDevice::OpenError;
        result.refusal = FileRefusal::TooLarge;
        return result;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return failureOf(file);
#endif
    return result;
}

FileResult ReadRegularFile(const QString &path, QByteArray &bytes, qint64 limit)
{
    bytes.clear();
    QFile file;
    FileResult result = OpenRegularFileForReading(file, path, limit);
    if (!result.ok())
        return result;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 count = file.read(buffer, sizeof buffer);
        if (count < 0) {
            bytes.clear();
            return failureOf(file);
        }
        if (count == 0)
            return result;
        bytes.append(buffer, count);
        // The size checked at opening can be out of date, so the limit is tested again after each
        // piece; bytes thus holds at most 64 KiB more than the limit before it is emptied.
        if (bytes.size() > limit) {
            bytes.clear();
            result.error = QFileDevice::ReadError;
            result.refusal = FileRefusal::TooLarge;
            return result;
        }
    }
}

QString FileRefusalReason(FileRefusal refusal)
{
    switch (refusal) {
    case FileRefusal::None:
        break;
    case FileRefusal::NotRegularFile:
        return QStringLiteral("není obyčejný soubor, ale složka, zařízení nebo roura");
    case FileRefusal::TooLarge:
        return QStringLiteral("je větší než %1 MB").arg(kMaxReadableFileSize / (1024 * 1024));
    }
    return {};
}

QString FileRefusalText(const QString &path, FileRefusal refusal)
{
    if (refusal == FileRefusal::None)
        return {};
    // Both values go in with a single arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Soubor %1 %2; nelze jej načíst.")
        .arg(QDir::toNativeSeparators(path), FileRefusalReason(refusal));
}

} // namespace platform
