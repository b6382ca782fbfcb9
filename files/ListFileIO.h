#pragma once
// Whole list files to and from disk: the atomic writer and the reader's first pass
// (bytes to records). Both speak the format of ListFileFormat.h.

#include "common/ListTypes.h"
#include "platform/FileAccess.h"

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

// The kind's extension (".tlf" ...) appended when the name holds no "." anywhere, folders
// included; the name trimmed. The same rule on saving and opening, so that a list saved
// under a bare name is found again under that name.
QString WithListExtension(const QString &name, ListKind kind);

// An absolute, cleaned path that keeps its letter case ("" for "").
QString ListFilePath(const QString &path);
// Whether two paths name the same file: compared exactly, through symbolic links when
// the files exist; "" never matches.
bool SameListFile(const QString &a, const QString &b);

// Writes the header line and the records (each without CR LF) as the whole file, through
// a temporary file that replaces the old one only when everything was written: on any
// failure the old file stays as it was. An existing file that may not be written is
// refused. On failure returns false and the Czech error text.
bool WriteListFile(const QString &path, ListKind kind, const QStringList &records, QString *errorText);

struct ListFileContent
{
    // The fields of each record, split for the kind (the header line is never one).
    QList<QStringList> records;
    // The file does not exist: an empty list under that name.
    bool missing = false;
    // The file exists but could not be opened: nothing was read.
    bool openFailed = false;
    // Reading stopped part-way: records holds the complete lines read before.
    bool readFailed = false;
    QFileDevice::FileError error = QFileDevice::NoError;
    // With openFailed: why the file was not even read (not a regular file, too large).
    platform::FileRefusal refusal = platform::FileRefusal::None;
};

// Reads a list file of the kind. Blank lines are skipped. beforeReading runs once the
// file is open (or known to be missing), before its first byte is read: not when it
// cannot be opened.
ListFileContent ReadListFile(const QString &path, ListKind kind,
                             const std::function<void()> &beforeReading = {});
// The same from an open device (what ReadListFile does after opening the file).
ListFileContent ReadListFileFrom(QIODevice &device, ListKind kind);

// Opens the device ReadListFile reads from; tests replace it to make a read fail part-way.
using ListFileOpener = std::function<std::unique_ptr<QIODevice>(const QString &path)>;
void SetListFileOpener(ListFileOpener opener);
