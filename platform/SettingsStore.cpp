#include "platform/SettingsStore.h"

#include "platform/CodePage.h"
#include "platform/FileAccess.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace platform {

namespace {

// The store lives in one text file of our own:
//
//   [Section]
//   Key=Value
//
// Names and values are escaped with backslashes so that any text survives a round trip.
// A file may have been edited by hand or written by an older version: every line we do
// not understand (comments, keys before the first section, lines without "=") and every
// line we do not change is written back byte for byte, whatever its encoding.

struct Item
{
    bool isEntry = false;
    QString key;
    QString value;
    // The line as it stood in the file; written back as long as the item is unchanged.
    QByteArray raw;
    bool changed = true;
};

struct Section
{
    QString name;
    QByteArray rawHeader; // empty: written from the name
    QList<Item> items;
    QHash<QString, qsizetype> index; // folded key -> position in items

    static QString fold(const QString &text) { return text.toCaseFolded(); }

    qsizetype indexOf(const QString &key) const { return index.value(fold(key), -1); }

    void reindex()
    {
        index.clear();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].isEntry)
                index.insert(fold(items[i].key), i);
        }
    }

    bool hasEntries() const { return !index.isEmpty(); }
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

// UTF-8 when the bytes are valid UTF-8, else the Windows code page older files were
// written in; never a replacement character.
QString decodeLine(const QByteArray &bytes, bool wholeFileIsUtf8)
{
    if (wholeFileIsUtf8)
        return QString::fromUtf8(bytes);
    QString text = QString::fromUtf8(bytes);
    // Valid UTF-8 comes back byte for byte; anything else is the old code page.
    if (text.toUtf8() == bytes)
        return text;
    return fromCodePage(bytes);
}

bool isUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

void logOnly(const QString &message)
{
    qWarning("Settings: %s", qPrintable(message));
}

class Store
{
public:
    QString folder = defaultFolder();
    QList<QByteArray> preamble; // lines before the first section, as they stood
    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex;
    bool loaded = false;
    bool dirty = false;
    bool fileExisted = false;
    // The file is there but could not be read: never replace it by what little we hold.
    bool unreadable = false;
    int batchDepth = 0;
    int fileWrites = 0;
    QString lastError;
    QString reportedError;
    SettingsStore::FailureReporter reporter = logOnly;

    QString filePath() const { return folder + QLatin1Char('/') + kFileName; }

    void ensureLoaded()
    {
        if (!loaded)
            load();
    }

    void fail(const QString &message)
    {
        lastError = message;
        // One report per failure, not one per change while it lasts.
        if (message != reportedError) {
            reportedError = message;
            if (reporter)
                reporter(message);
        }
    }

    void succeeded()
    {
        lastError.clear();
        reportedError.clear();
    }

    void clear()
    {
        preamble.clear();
        sections.clear();
        sectionIndex.clear();
    }

    void load()
    {
        loaded = true;
        dirty = false;
        fileWrites = 0;
        unreadable = false;
        lastError.clear();
        reportedError.clear();
        clear();
        fileExisted = QFileInfo::exists(filePath());
        if (!fileExisted)
            return;
        QByteArray bytes;
        const FileResult read = ReadRegularFile(filePath(), bytes);
        if (!read.ok()) {
            unreadable = true;
            clear();
            fail(QStringLiteral("Soubor nastavení %1 nelze přečíst (%2); změny nastavení se do něj "
                                "neukládají.")
                     .arg(QDir::toNativeSeparators(filePath()), read.refusal != FileRefusal::None
                                                                    ? FileRefusalReason(read.refusal)
                                                                    : read.errorString));
            return;
        }
        parse(bytes);
    }

    void parse(const QByteArray &bytes)
    {
        const bool utf8 = isUtf8(bytes);
        Section *current = nullptr;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            QByteArray raw = bytes.mid(start, end - start);
            start = end + 1;
            // The CR of a CR LF is no part of the text but stays with the line, which is
            // written back as it stood: dropped, it took the last CR off a value ending in one.
            const QString text = decodeLine(raw.endsWith('\r') ? raw.chopped(1) : raw, utf8);
            current = parseLine(current, text, std::move(raw));
        }
    }

    Section *parseLine(Section *current, const QString &text, QByteArray raw)
    {
        const QStringView line(text);
        const QStringView trimmed = line.trimmed();
        const bool comment = trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
        if (!comment && trimmed.startsWith(u'[')) {
            const qsizetype close = closingBracketOf(trimmed);
            if (close >= 0) {
                const QString name = unescape(trimmed.mid(1, close - 1));
                Section *existing = find(name);
                if (existing)
                    return existing; // a second header of the same section joins the first
                Section &s = addSection(name);
                s.rawHeader = std::move(raw);
                return &s;
            }
        }
        const qsizetype eq = comment ? -1 : separatorOf(line);
        if (current == nullptr) {
            preamble.append(std::move(raw));
            return current;
        }
        if (eq < 0) {
            current->items.append(Item{false, {}, {}, std::move(raw), false});
            return current;
        }
        // Blanks of the texts themselves are written escaped, so the ones around the
        // '=' of a hand-edited file can go.
        const QString key = unescape(trimBlanks(line.left(eq)));
        const QString value = unescape(trimBlanks(line.mid(eq + 1)));
        const qsizetype i = current->indexOf(key);
        if (i >= 0) {
            // A key given twice: the later value counts, in the place of the first.
            current->items[i].value = value;
            current->items[i].changed = true;
            dirty = true;
            return current;
        }
        current->index.insert(Section::fold(key), current->items.size());
        current->items.append(Item{true, key, value, std::move(raw), false});
        return current;
    }

    Section *find(const QString &name)
    {
        const qsizetype i = sectionIndex.value(Section::fold(name), -1);
        return i >= 0 ? &sections[i] : nullptr;
    }

    Section &addSection(const QString &name)
    {
        sectionIndex.insert(Section::fold(name), sections.size());
        sections.append(Section{name, {}, {}, {}});
        return sections.back();
    }

    Section &section(const QString &name)
    {
        if (Section *s = find(name))
            return *s;
        return addSection(name);
    }

    void removeSection(qsizetype i)
    {
        sections.removeAt(i);
        sectionIndex.clear();
        for (qsizetype k = 0; k < sections.size(); ++k)
            sectionIndex.insert(Section::fold(sections[k].name), k);
    }

    QByteArray serialise() const
    {
        QByteArray out;
        if (!fileExisted && preamble.isEmpty())
            out += "; Telkavo settings (UTF-8)\n";
        for (const QByteArray &line : preamble)
            out += line + '\n';
        for (const Section &s : sections) {
            // A section whose keys are all gone goes with its own comments.
            if (!s.hasEntries())
                continue;
            if (!s.rawHeader.isEmpty()) {
                out += s.rawHeader + '\n';
            } else {
                if (!out.isEmpty() && !out.endsWith("\n\n"))
                    out += '\n';
                out += (QLatin1Char('[') + escapeText(s.name, u"[]") + QStringLiteral("]\n")).toUtf8();
            }
            for (const Item &item : s.items) {
                if (!item.changed) {
                    out += item.raw + '\n';
                    continue;
                }
                out += (escapeText(item.key, u"=[];#") + QLatin1Char('=') + escapeText(item.value, u"") +
                        QLatin1Char('\n'))
                           .toUtf8();
            }
        }
        return out;
    }

    bool save()
    {
        if (!dirty || batchDepth > 0)
            return lastError.isEmpty();
        if (unreadable)
            return false;
        const QString path = filePath();
        const QString nativePath = QDir::toNativeSeparators(path);
        QDir dir(folder);
        if (!dir.exists()) {
            if (!QDir().mkpath(folder)) {
                fail(QStringLiteral("Složku nastavení %1 nelze vytvořit; nastavení nebylo uloženo.")
                         .arg(QDir::toNativeSeparators(folder)));
                return false;
            }
            // Our own new folder holds a private file: nobody else needs to look in.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QFileInfo info(path);
        const bool exists = info.exists();
        // A file the user made read-only stays as it is, though renaming over it would work.
        if (exists && !info.isWritable()) {
            fail(QStringLiteral("Soubor nastavení %1 je jen pro čtení; nastavení nebylo uloženo.")
                     .arg(nativePath));
            return false;
        }
        // Only a file we create gets our permissions; an existing one keeps the user's
        // (the replacement takes them over).
        const FileResult written =
            WriteFileAtomically(path, serialise(), QFile::ReadOwner | QFile::WriteOwner);
        if (!written.ok()) {
            fail(QStringLiteral("Soubor nastavení %1 nelze zapsat (%2); nastavení nebylo uloženo.")
                     .arg(nativePath, written.errorString));
            return false;
        }
        fileExisted = true;
        dirty = false;
        ++fileWrites;
        succeeded();
        return true;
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

QString SettingsStore::filePath()
{
    return store().filePath();
}

QString SettingsStore::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    Store &s = store();
    s.ensureLoaded();
    const Section *sec = s.find(section);
    if (sec == nullptr)
        return defaultValue;
    const qsizetype i = sec->indexOf(key);
    return i >= 0 ? sec->items[i].value : defaultValue;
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
    Section &sec = s.section(section);
    const qsizetype i = sec.indexOf(key);
    if (i >= 0) {
        if (sec.items[i].value == value)
            return;
        sec.items[i].value = value;
        sec.items[i].changed = true;
    } else {
        sec.index.insert(Section::fold(key), sec.items.size());
        sec.items.append(Item{true, key, value, {}, true});
    }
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
    sec->items.removeAt(i);
    sec->reindex();
    s.dirty = true;
    s.save();
}

QList<QPair<QString, QString>> SettingsStore::listSection(const QString &section) const
{
    Store &s = store();
    s.ensureLoaded();
    QList<QPair<QString, QString>> result;
    if (const Section *sec = s.find(section)) {
        result.reserve(sec->index.size());
        for (const Item &item : sec->items) {
            if (item.isEntry)
                result.append({item.key, item.value});
        }
    }
    return result;
}

void SettingsStore::deleteSection(const QString &section)
{
    Store &s = store();
    s.ensureLoaded();
    const qsizetype i = s.sectionIndex.value(Section::fold(section), -1);
    if (i < 0)
        return;
    s.removeSection(i);
    s.dirty = true;
    s.save();
}

bool SettingsStore::flush()
{
    return store().save();
}

QString SettingsStore::lastError() const
{
    return store().lastError;
}

int SettingsStore::fileWrites() const
{
    return store().fileWrites;
}

SettingsStore::Batch::Batch()
{
    Store &s = store();
    s.ensureLoaded();
    ++s.batchDepth;
}

SettingsStore::Batch::~Batch()
{
    commit();
}

bool SettingsStore::Batch::commit()
{
    Store &s = store();
    if (m_open) {
        m_open = false;
        --s.batchDepth;
    }
    return s.save();
}

void SettingsStore::setFailureReporter(FailureReporter reporter)
{
    Store &s = store();
    const bool shows = bool(reporter);
    s.reporter = shows ? std::move(reporter) : FailureReporter(logOnly);
    // A failure met before anyone could show it (the file read at start) is told now.
    if (shows && !s.lastError.isEmpty()) {
        s.reportedError = s.lastError;
        s.reporter(s.lastError);
    }
}

} // namespace platform
