#include "platform/SettingsStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace platform {

namespace {

// The store lives in one text file of our own:
//
//   [Section]
//   Key=Value
//
// Names and values are escaped with backslashes so that any text survives a round trip.

struct Entry
{
    QString key;
    QString value;
};

struct Section
{
    QString name;
    QList<Entry> entries;

    qsizetype indexOf(const QString &key) const
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

const QString kFileName = QStringLiteral("settings.ini");

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Telkavo");
}

// Backslash escapes for line breaks, control characters, the backslash itself and the
// characters of `extra`; blanks at either end become \x20 so that nothing depends on trimming.
QString escapeText(const QString &text, QStringView extra)
{
    qsizetype firstInner = 0;
    while (firstInner < text.size() && text[firstInner] == QLatin1Char(' '))
        ++firstInner;
    qsizetype lastInner = text.size() - 1;
    while (lastInner >= firstInner && text[lastInner] == QLatin1Char(' '))
        --lastInner;

    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f ||
                (c == QLatin1Char(' ') && (i < firstInner || i > lastInner))) {
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            } else if (extra.contains(c)) {
                out += QLatin1Char('\\');
                out += c;
            } else {
                out += c;
            }
        }
    }
    return out;
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'x': {
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok && i + 2 < text.size()) {
                out += QChar(code);
                i += 2;
            } else {
                out += next;
            }
            break;
        }
        default:
            out += next;
        }
    }
    return out;
}

// Position of the first '=' that is not escaped, or -1.
qsizetype separatorOf(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\\'))
            ++i;
        else if (line[i] == QLatin1Char('='))
            return i;
    }
    return -1;
}

// Position of the first ']' that is not escaped, or -1.
qsizetype closingBracketOf(QStringView line)
{
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\\'))
            ++i;
        else if (line[i] == QLatin1Char(']'))
            return i;
    }
    return -1;
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

class Store
{
public:
    QString folder = defaultFolder();
    QList<Section> sections;
    bool loaded = false;
    bool dirty = false;
    // The file is there but could not be read: never replace it by what little we hold.
    bool unreadable = false;

    QString filePath() const { return folder + QLatin1Char('/') + kFileName; }

    void ensureLoaded()
    {
        if (!loaded)
            load();
    }

    void load()
    {
        loaded = true;
        dirty = false;
        unreadable = false;
        sections.clear();
        QFile file(filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            unreadable = file.exists();
            if (unreadable)
                qWarning("Settings: cannot read %s: %s; changes are not saved", qPrintable(filePath()),
                         qPrintable(file.errorString()));
            return;
        }
        auto decode = QStringDecoder(QStringDecoder::Utf8);
        const QString text = decode(file.readAll());
        Section *current = nullptr;
        for (QStringView line : QStringTokenizer(text, u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QStringView trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
                continue;
            if (trimmed.startsWith(u'[')) {
                const qsizetype close = closingBracketOf(trimmed);
                if (close < 0)
                    continue;
                current = &section(unescape(trimmed.mid(1, close - 1)), true);
                continue;
            }
            const qsizetype eq = separatorOf(line);
            if (current == nullptr || eq < 0)
                continue;
            // Blanks of the texts themselves are written escaped, so the ones around
            // the '=' of a hand-edited file can go.
            setValue(*current, unescape(trimBlanks(line.left(eq))), unescape(trimBlanks(line.mid(eq + 1))));
        }
    }

    Section *find(const QString &name)
    {
        for (Section &s : sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        }
        return nullptr;
    }

    Section &section(const QString &name, bool create)
    {
        if (Section *s = find(name))
            return *s;
        Q_ASSERT(create);
        sections.append(Section{name, {}});
        return sections.back();
    }

    static void setValue(Section &s, const QString &key, const QString &value)
    {
        const qsizetype i = s.indexOf(key);
        if (i >= 0)
            s.entries[i].value = value;
        else
            s.entries.append(Entry{key, value});
    }

    QByteArray serialise() const
    {
        QString text = QStringLiteral("; Telkavo settings (UTF-8)\n");
        for (const Section &s : sections) {
            if (s.entries.isEmpty())
                continue;
            text += QLatin1Char('\n');
            text += QLatin1Char('[') + escapeText(s.name, u"[]") + QStringLiteral("]\n");
            for (const Entry &e : s.entries)
                text += escapeText(e.key, u"=[];#") + QLatin1Char('=') + escapeText(e.value, u"") +
                        QLatin1Char('\n');
        }
        return text.toUtf8();
    }

    void save()
    {
        if (!dirty || unreadable)
            return;
        if (!QDir().mkpath(folder)) {
            qWarning("Settings: cannot create the folder %s", qPrintable(folder));
            return;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSaveFile file(filePath());
        if (!file.open(QIODevice::WriteOnly)) {
            qWarning("Settings: cannot write %s: %s", qPrintable(filePath()), qPrintable(file.errorString()));
            return;
        }
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(serialise());
        if (!file.commit()) {
            qWarning("Settings: cannot write %s: %s", qPrintable(filePath()), qPrintable(file.errorString()));
            return;
        }
        dirty = false;
    }
};

Store &store()
{
    static Store s;
    return s;
}

} // namespace

SettingsStore &SettingsStore::instance()
{
    static SettingsStore s;
    return s;
}

void SettingsStore::setFolder(const QString &folder)
{
    Store &s = store();
    s.save();
    s.folder = folder.isEmpty() ? defaultFolder() : QDir::cleanPath(folder);
    s.load();
}

QString SettingsStore::folder()
{
    return store().folder;
}

QString SettingsStore::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    Store &s = store();
    s.ensureLoaded();
    const Section *sec = s.find(section);
    if (sec == nullptr)
        return defaultValue;
    const qsizetype i = sec->indexOf(key);
    return i >= 0 ? sec->entries[i].value : defaultValue;
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    Store &s = store();
    s.ensureLoaded();
    const Section *sec = s.find(section);
    return sec != nullptr && sec->indexOf(key) >= 0;
}

void SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    Store &s = store();
    s.ensureLoaded();
    Section &sec = s.section(section, true);
    const qsizetype i = sec.indexOf(key);
    if (i >= 0 && sec.entries[i].value == value)
        return;
    Store::setValue(sec, key, value);
    s.dirty = true;
    s.save();
}

void SettingsStore::deleteKey(const QString &section, const QString &key)
{
    Store &s = store();
    s.ensureLoaded();
    Section *sec = s.find(section);
    if (sec == nullptr)
        return;
    const qsizetype i = sec->indexOf(key);
    if (i < 0)
        return;
    sec->entries.removeAt(i);
    s.dirty = true;
    s.save();
}

QList<QPair<QString, QString>> SettingsStore::listSection(const QString &section) const
{
    Store &s = store();
    s.ensureLoaded();
    QList<QPair<QString, QString>> result;
    if (const Section *sec = s.find(section)) {
        result.reserve(sec->entries.size());
        for (const Entry &e : sec->entries)
            result.append({e.key, e.value});
    }
    return result;
}

void SettingsStore::deleteSection(const QString &section)
{
    Store &s = store();
    s.ensureLoaded();
    for (qsizetype i = 0; i < s.sections.size(); ++i) {
        if (s.sections[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            s.sections.removeAt(i);
            s.dirty = true;
            s.save();
            return;
        }
    }
}

void SettingsStore::flush()
{
    store().save();
}

} // namespace platform
