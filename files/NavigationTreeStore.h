#pragma once
// The navigation panel as the settings section "Tree" keeps it. The section is read as
// untrusted text: entries with a kind outside 0 to 3, without a file name or naming a
// file twice are skipped, and "Count" only limits the entries that are really there.

#include <QColor>
#include <QList>
#include <QString>
#include <array>

// Colours as the store keeps them: 0x00BBGGRR, or a system colour 0x800000nn (negative).
inline constexpr qint32 DefaultGroupColor = 12582912;        // dark blue
inline constexpr qint32 SystemButtonTextColor = -2147483630; // 0x80000012
// The tree's own text colour (window text, 0x80000008), for files added while running.
inline constexpr qint32 TreeTextColor = -2147483640;

struct StoredTreeEntry
{
    int kind = 0;
    QString alias;
    qint32 color = SystemButtonTextColor;
    QString file;
    bool operator==(const StoredTreeEntry &) const = default;
};

struct StoredTree
{
    std::array<qint32, 4> groupColors{DefaultGroupColor, DefaultGroupColor, DefaultGroupColor,
                                      DefaultGroupColor};
    QList<StoredTreeEntry> entries;
    bool visible = true;
};

// Reads the section; call-list and alarm entries only for Siemens phones.
StoredTree ReadStoredTree(bool siemens);
// Replaces the section by the tree: entries numbered 1 to Count, nothing beyond.
void WriteStoredTree(const StoredTree &tree);

// A stored colour as text and back; text that is no 32-bit number gives the fallback.
QString ColorText(qint32 color);
qint32 ColorFromText(const QString &text, qint32 fallback);

// The colour a stored value stands for on this desktop (a system colour through the
// application palette), and the stored value of an explicit colour.
QColor DisplayColor(qint32 color);
qint32 StoredColor(const QColor &color);
