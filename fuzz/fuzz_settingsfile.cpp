// Feeds arbitrary bytes to the settings store as its file. After one key is changed and the
// file written, the store read from disk again must hold every key it held before, with the
// same value, and the changed key with its new value.

#include "FuzzCheck.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using platform::SettingsStore;

namespace {

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// A folder in memory when there is one: every input writes the file twice.
QString storeFolder()
{
    static QTemporaryDir folder = [] {
        qInstallMessageHandler(dropMessage);
        SettingsStore::setFailureReporter([](const QString &) {});
        const QString shared = QStringLiteral("/dev/shm");
        return QFileInfo(shared).isDir() && QFileInfo(shared).isWritable()
                   ? QTemporaryDir(shared + QStringLiteral("/telkavo-fuzz-XXXXXX"))
                   : QTemporaryDir();
    }();
    return folder.path();
}

// The names between "[" and "]" at the start of a line: the sections the file may hold
// (a name with escapes is missed, which costs coverage only).
QStringList sectionNames(const QByteArray &bytes)
{
    QStringList names;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype close = trimmed.indexOf(']');
        if (trimmed.startsWith('[') && close > 0)
            names << QString::fromUtf8(trimmed.mid(1, close - 1));
    }
    names << QStringLiteral("Fuzz");
    return names;
}

// A cut of the text that does not split a character in two.
QString wholeCharacters(const QString &text, qsizetype from, qsizetype length)
{
    QString cut = text.mid(from, length);
    if (!cut.isEmpty() && cut.front().isLowSurrogate())
        cut.remove(0, 1);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

using Snapshot = QHash<QString, QList<QPair<QString, QString>>>;

Snapshot snapshotOf(const QStringList &sections)
{
    Snapshot snapshot;
    for (const QString &section : sections)
        snapshot.insert(section.toCaseFolded(), SettingsStore::instance().listSection(section));
    return snapshot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = storeFolder();
    SettingsStore &store = SettingsStore::instance();
    // What the last input left unwritten would go over this one's file.
    check(store.flush());
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(folder + QStringLiteral("/settings.ini"));
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    }
    SettingsStore::setFolder(folder);

    const QStringList sections = sectionNames(bytes);
    Snapshot before = snapshotOf(sections);

    // The change: a key of the last section named, its name and value taken from the input.
    const QString section = sections.size() > 1 ? sections.at(sections.size() - 2) : sections.last();
    const QString text = QString::fromUtf8(bytes);
    const QString key = wholeCharacters(text, 0, 8);
    const QString value = wholeCharacters(text, 8, 40);
    store.write(section, key, value);
    check(store.read(section, key) == value);
    check(store.lastError().isEmpty());
    check(store.flush());

    auto &entries = before[section.toCaseFolded()];
    bool replaced = false;
    for (auto &entry : entries) {
        if (entry.first.toCaseFolded() == key.toCaseFolded()) {
            entry.second = value;
            replaced = true;
        }
    }
    if (!replaced)
        entries.append({key, value});

    SettingsStore::setFolder(folder);
    check(store.read(section, key) == value);
    const Snapshot after = snapshotOf(sections);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto &now = after.value(it.key());
        check(now.size() == it.value().size());
        for (qsizetype i = 0; i < now.size(); ++i)
            check(now[i].second == it.value()[i].second &&
                  now[i].first.toCaseFolded() == it.value()[i].first.toCaseFolded());
    }
    return 0;
}
