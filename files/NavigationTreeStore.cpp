/*
 * Turns the settings section of the tree into a StoredTree and back, and stored colour numbers
 * into desktop colours and back. Reading loads the whole section into one table with lower-case
 * keys, gathers the entry numbers found there and builds the entries in ascending order. Writing
 * deletes the section and numbers the entries afresh from 1, so gaps that reading tolerates are
 * closed by the next save.
 */
#include "files/NavigationTreeStore.h"

#include "platform/SettingsStore.h"
#include "settings/SettingKeys.h"

#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

const QString kSection = SettingsSection::Tree.toString();

// A key as the lower-case table of the section holds it.
QString lowerKey(TreeEntry entry, int number)
{
    return TreeKey(entry, number).name.toLower();
}

// "node 12" -> 12 for the prefix "node "; 0 for any other key.
int entryNumber(const QString &lowerKey, QStringView prefix)
{
    if (!lowerKey.startsWith(prefix))
        return 0;
    // 0 doubles as "no entry", so "node 0", a negative number or a key with other text after the
    // prefix is left out.
    bool ok = false;
    const int number = QStringView(lowerKey).sliced(prefix.size()).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

} // namespace

QString ColorText(qint32 color)
{
    return QString::number(color);
}

qint32 ColorFromText(const QString &text, qint32 fallback)
{
    bool ok = false;
    // Parsed as 64 bits and then checked against the range, so 2147483648, one above the largest
    // qint32, gives the fallback and does not wrap to a negative value, which would mean a system
    // colour.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return fallback;
    return static_cast<qint32>(value);
}

StoredTree ReadStoredTree(bool siemens)
{
    StoredTree tree;
    QHash<QString, QString> values;
    QList<int> numbers;
    // What every node key starts with: "node 12" without its number.
    const QString nodePrefix = lowerKey(TreeEntry::NodeText, 0).chopped(1);
    for (const auto &[key, value] : platform::SettingsStore::instance().listSection(kSection)) {
        const QString lower = key.toLower();
        values.insert(lower, value);
        if (const int number = entryNumber(lower, nodePrefix))
            numbers.append(number);
    }
    for (int group = 0; group < 4; ++group) {
        tree.groupColors[size_t(group)] =
            ColorFromText(values.value(lowerKey(TreeEntry::GroupColor, group)), DefaultGroupColor);
    }
    const SettingKey visible = KeyOf(Setting::NavigationPanelShown);
    tree.visible = values.value(visible.name.toLower(), visible.defaultValue)
                       .trimmed()
                       .compare(u"False", Qt::CaseInsensitive) != 0;

    // "Count" says how many entries were written; a larger one than the keys present, or
    // one that is not a number, only ever looks at the entries that are there.
    bool countOk = false;
    const qlonglong count =
        values.value(KeyOf(Setting::TreeNodeCount).name.toLower()).trimmed().toLongLong(&countOk);
    // Sorted as numbers because text order would put "node 10" before "node 2"; the break below
    // also relies on the ascending order.
    std::sort(numbers.begin(), numbers.end());
    QSet<QString> files;
    for (const int k : std::as_const(numbers)) {
        // With a Count of 3 and the keys 1, 2 and 5, entries 1 and 2 are read and 5 ends the loop.
        if (countOk && k > count)
            break;
        const QString node = values.value(lowerKey(TreeEntry::NodeText, k));
        const QString file = values.value(lowerKey(TreeEntry::NodeFile, k));
        if (node.isEmpty() || file.trimmed().isEmpty() || files.contains(file))
            continue;
        const QChar digit = node.at(0);
        if (digit < u'0' || digit > u'3')
            continue;
        StoredTreeEntry entry;
        entry.kind = digit.unicode() - u'0';
        if (entry.kind >= 2 && !siemens)
            continue;
        // "1 Archive" gives kind 1 and the alias "Archive": the digit and the separator after it
        // are cut off.
        entry.alias = node.mid(2);
        entry.color = ColorFromText(values.value(lowerKey(TreeEntry::NodeColor, k)), SystemButtonTextColor);
        entry.file = file;
        // Entered only once the entry has passed the checks, so a skipped entry does not block a
        // later one with the same file.
        files.insert(file);
        tree.entries.append(entry);
    }
    return tree;
}

void WriteStoredTree(const StoredTree &tree)
{
    // No entry of an earlier, longer tree may survive beyond the new Count.
    platform::SettingsStore::instance().deleteSection(kSection);
    for (int group = 0; group < 4; ++group)
        WriteSetting(TreeKey(TreeEntry::GroupColor, group), ColorText(tree.groupColors[size_t(group)]));
    int k = 0;
    for (const StoredTreeEntry &entry : tree.entries) {
        ++k;
        WriteSetting(TreeKey(TreeEntry::NodeText, k), QString::number(entry.kind) + u' ' + entry.alias);
        WriteSetting(TreeKey(TreeEntry::NodeColor, k), ColorText(entry.color));
        WriteSetting(TreeKey(TreeEntry::NodeFile, k), entry.file);
    }
    WriteSetting(Setting::TreeNodeCount, QString::number(k));
    WriteSetting(Setting::NavigationPanelShown,
                 tree.visible ? QStringLiteral("True") : QStringLiteral("False"));
}

QColor DisplayColor(qint32 color)
{
    // Red is the lowest byte: 12582912 is 0xC00000, so red 0, green 0, blue 192. For a negative
    // value the low byte selects the palette role; -2147483630 gives 18, which falls to the
    // default, ButtonText.
    if (color >= 0)
        return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
    const QPalette palette = QGuiApplication::palette();
    switch (color & 0xff) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::Text);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button);
    case 22:
        return palette.color(QPalette::Light);
    default:
        return palette.color(QPalette::ButtonText);
    }
}

qint32 StoredColor(const QColor &color)
{
    // Alpha is dropped and the result stays below 0x1000000, so it is never negative and
    // DisplayColor cannot take it for a system colour.
    return qint32(color.red()) | (qint32(color.green()) << 8) | (qint32(color.blue()) << 16);
}
