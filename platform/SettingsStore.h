#pragma once
// The per-user settings store of the application "Telkavo". Sections and keys are
// compared without regard to letter case (stored data relies on it); every value is text.

#include <QList>
#include <QPair>
#include <QString>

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

    QString read(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool contains(const QString &section, const QString &key) const;
    void write(const QString &section, const QString &key, const QString &value);
    void deleteKey(const QString &section, const QString &key);
    // Name and value of every key of the section, in the store's own order.
    QList<QPair<QString, QString>> listSection(const QString &section) const;
    void deleteSection(const QString &section);
    // Writes pending changes to disk (done after every change as well).
    void flush();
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
