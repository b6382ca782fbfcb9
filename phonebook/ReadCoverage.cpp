#include "ReadCoverage.h"

#include "lists/ReportList.h"

#include <QAbstractItemModel>
#include <QPoint>
#include <QVariant>

namespace {
constexpr char FilledProperty[] = "telkavoFilledByRead";
constexpr char RangesProperty[] = "telkavoRangesRead";
constexpr char WatchedProperty[] = "telkavoCoverageWatched";

void forget(ReportList *list)
{
    list->setProperty(FilledProperty, QVariant());
    list->setProperty(RangesProperty, QVariant());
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
    if (!phoneBook->property(FilledProperty).toBool())
        BeginReadCoverage(phoneBook);
    QVariantList ranges = phoneBook->property(RangesProperty).toList();
    ranges.append(QPoint(from, to));
    phoneBook->setProperty(RangesProperty, ranges);
}

bool MayAddFreeRow(const ReportList *phoneBook, int position)
{
    if (!phoneBook->property(FilledProperty).toBool())
        return true;
    const QVariantList ranges = phoneBook->property(RangesProperty).toList();
    for (const QVariant &r : ranges) {
        const QPoint range = r.toPoint();
        if (position >= range.x() && position <= range.y())
            return true;
    }
    return false;
}
