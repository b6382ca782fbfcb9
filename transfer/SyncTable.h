#pragma once
// The synchronisation table: one row per phone-book position 1..N (SIM, phone memory,
// fixed dialling), the phone's entry on the left, the PC list's entry on the right and a
// mark that says whether they agree and where the entry is to be copied:
//   "="  both sides equal           ">"  phone only: copy into the PC list
//   "<"  PC only: write into phone  "?"  both named and different: no direction
//   ""   no mark (the user cleared it, or a fresh row)
// A side whose name is "" is empty, whatever its number holds. A position the read could
// not take is unknown: it keeps no mark and takes part in no comparison, move or run.
// The links point at rows of the PC list by index; that list only grows while the table
// lives.

#include "common/ListRows.h"

#include <QList>
#include <QString>
#include <QVector>

namespace SyncMark {
inline const QString Equal = QStringLiteral("=");
inline const QString ToPC = QStringLiteral(">");
inline const QString ToPhone = QStringLiteral("<");
inline const QString Differ = QStringLiteral("?");
inline const QString None = QString();
} // namespace SyncMark

// The display bit of a mark (1 "=", 2 ">", 4 "<", 8 "?", 16 ""); the filter mask is their sum.
int MarkBit(const QString &mark);
inline constexpr int AllMarksMask = 31;

struct SyncSide
{
    QString name;
    QString number;
    bool named() const { return !name.isEmpty(); }
    bool operator==(const SyncSide &) const = default;
};

struct SyncRow
{
    int position = 0;
    int icon = 0; // MemoryIcon of the position
    SyncSide phone;
    SyncSide pc;
    QString mark;
    int link = -1;        // 0-based row of the PC list; -1 none
    bool unknown = false; // the phone side could not be read
    bool present = false; // the read gave the position its row
    bool named() const { return phone.named() || pc.named(); }
    QString positionText() const;
};

// The mark the comparison gives a row (its present mark when both sides are empty).
QString ComparedMark(const SyncRow &row);

class SyncTable
{
public:
    // An empty table for positions 1..lastPosition.
    void reset(int lastPosition);
    int lastPosition() const { return int(m_rows.size()) - 1; }

    // A row the phone-book reader made; the last one for a position wins.
    void addPhoneRow(const PhoneBookRow &row);
    void markUnknown(int from, int to);
    // Every position without a row gets an empty one: from here on the table is whole.
    void insertEmpty();
    // True once every position 1..N has its row (a read that was not aborted).
    bool isComplete() const { return m_complete; }

    // The PC side and links from the PC list, in its order (a later row with the same
    // position wins). Returns how many rows carry no position 1..N.
    int duplicate(const QList<PhoneBookRow> &pcRows);
    // Marks every row anew from its sides.
    void compare();

    bool has(int position) const;
    SyncRow &row(int position) { return m_rows[position]; }
    const SyncRow &row(int position) const { return m_rows[position]; }
    // Present rows in position order.
    QList<int> positions() const;

private:
    QVector<SyncRow> m_rows; // index = position; 0 unused
    bool m_complete = false;
};

// The rows a filter mask shows, and how many rows are named at all.
struct ShownRows
{
    QList<int> positions;
    int named = 0;
};
ShownRows FilterRows(const SyncTable &table, int mask);

// A double click: "<" -> "", "" -> ">", ">" -> "<", "?" -> ">"; "=" stays.
QString MarkAfterDoubleClick(const QString &mark);
// The direction items: 0 clear, 1 ">", 2 "<", 3 swap "<" and ">". "=" is never changed.
QString MarkAfterDirectionItem(int item, const QString &mark);
// Whether the user may change the mark of the row at all.
bool MarkMayChange(const SyncRow &row);

// The first position whose both sides are empty and whose phone side is known; -1 none.
int FirstFreePosition(const SyncTable &table);

// The enabled states of the menu "Editace" for the selected rows and the current row (-1
// none).
struct EditMenuState
{
    bool run = false;
    bool clear = false;
    bool toRight = false;
    bool toLeft = false;
    bool swap = false;
    bool deleteInPhone = false;
    bool deleteInPC = false;
    bool movePhone = false;
    bool movePC = false;
};
EditMenuState EditMenuEnabling(const SyncTable &table, const QList<int> &selected, int current);

// The run's progress: (done + failed) * 100 / total, a half to the even number.
int RunPercent(int done, int failed, int total);
