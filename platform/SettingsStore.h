#pragma once
// The per-user settings store of the application "Telkavo". Sections and keys are
// compared without regard to letter case (stored data relies on it); every value is text.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace platform {

class SettingsStore
{
public:
    // The store of this user; its file lives in the per-user configuration folder
    // unless setFolder() pointed it elsewhere.
    static SettingsStore &instance();
    // Tests point the store at a fresh folder; the store is reloaded from there.
    static void setFolder(const QString &folder);
    static QString folder();
    static QString filePath();

    QString read(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool contains(const QString &section, const QString &key) const;
    // Every change is written to disk at once, unless a Batch is open.
    void write(const QString &section, const QString &key, const QString &value);
    void deleteKey(const QString &section, const QString &key);
    // Name and value of every key of the section, in the store's own order.
    QList<QPair<QString, QString>> listSection(const QString &section) const;
    void deleteSection(const QString &section);
    // Writes pending changes to disk; false when the file could not be written
    // (lastError() says why in Czech; the file on disk is left as it was).
    bool flush();
    // The last failure to read or write the file, "" after a successful write.
    QString lastError() const;
    // How often the file has been written since the store was (re)loaded.
    int fileWrites() const;

    // Changes made while a Batch lives are written once, when the outermost one ends.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // Ends the batch now and writes; false when writing failed.
        bool commit();

    private:
        bool m_open = true;
    };

    // Called with a Czech text when the file cannot be read or written, once for each
    // new failure (not again for every change while it lasts). The default only logs.
    using FailureReporter = std::function<void(const QString &message)>;
    static void setFailureReporter(FailureReporter reporter);
};

// Shorthands.
inline QString GetSetting(const QString &section, const QString &key, const QString &def = QString())
{
    return SettingsStore::instance().read(section, key, def);
}
inline void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::instance().write(section, key, value);
}

} // namespace platform
