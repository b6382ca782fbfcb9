/*
 * Keeps, as dynamic properties on the list widget itself, the position ranges a read asked for and
 * those it could not take. A flag apart from the ranges tells a list without a read, where every
 * position may get a free row, from a read with no range yet, where none may. A reset of the
 * list's model wipes the record, so ranges must be added after the list is cleared.
 */
#include "ReadCoverage.h"

#include "lists/ReportList.h"

#include <QAbstractItemModel>
#include <QPoint>
#include <QVariant>

namespace {
constexpr char FilledProperty[] = "telkavoFilledByRead";
constexpr char RangesProperty[] = "telkavoRangesRead";
constexpr char WatchedProperty[] = "telkavoCoverageWatched";
constexpr char UnknownProperty[] = "telkavoUnknownPositions";

// An invalid QVariant removes the property. The watched mark stays, as the connection outlives the
// reset.
void forget(ReportList *list)
{
    list->setProperty(FilledProperty, QVariant());
    list->setProperty(RangesProperty, QVariant());
    list->setProperty(UnknownProperty, QVariant());
}

// Both ends count: 1 to 50 is stored as QPoint(1, 50) and holds 1 and 50.
bool inRanges(const QVariantList &ranges, int position)
{
    for (const QVariant &r : ranges) {
        const QPoint range = r.toPoint();
        if (position >= range.x() && position <= range.y())
            return true;
    }
    return false;
}
} // namespace

void WatchReadCoverage(ReportList *phoneBook)
{
    if (phoneBook->property(WatchedProperty).toBool())
        return;
    phoneBook->setProperty(WatchedProperty, true);
    QObject::connect(phoneBook->model(), &QAbstractItemModel::modelReset, phoneBook,
                     [phoneBook] { forget(phoneBook); });
}

void BeginReadCoverage(ReportList *phoneBook)
{
    phoneBook->setProperty(FilledProperty, true);
    phoneBook->setProperty(RangesProperty, QVariantList());
}

void AddReadCoverage(ReportList *phoneBook, int from, int to)
{
    if (from > to)
        return;
    // A first range without BeginReadCoverage must set the flag, or MayAddFreeRow would go on
    // allowing every position.
    if (!phoneBook->property(FilledProperty).toBool())
        BeginReadCoverage(phoneBook);
    QVariantList ranges = phoneBook->property(RangesProperty).toList();
    ranges.append(QPoint(from, to));
    phoneBook->setProperty(RangesProperty, ranges);
}

// With 1 to 100 read and 41 to 50 unknown, 30 may get a row, 45 and 101 may not; ReadCovers is
// still true for 45.
bool MayAddFreeRow(const ReportList *phoneBook, int position)
{
    if (!phoneBook->property(FilledProperty).toBool())
        return true;
    return inRanges(phoneBook->property(RangesProperty).toList(), position) &&
           !IsUnknownPosition(phoneBook, position);
}

bool ReadCovers(const ReportList *phoneBook, int position)
{
    return phoneBook->property(FilledProperty).toBool() &&
           inRanges(phoneBook->property(RangesProperty).toList(), position);
}

void AddUnknownPositions(ReportList *phoneBook, int from, int to)
{
    if (from > to)
        return;
    QVariantList ranges = phoneBook->property(UnknownProperty).toList();
    ranges.append(QPoint(from, to));
    phoneBook->setProperty(UnknownProperty, ranges);
}

bool IsUnknownPosition(const ReportList *phoneBook, int position)
{
    return inRanges(phoneBook->property(UnknownProperty).toList(), position);
}
