#include "AlarmSlots.h"

#include "common/TextRoutines.h"
#include "lists/ListRowItems.h"

#include <QTreeWidget>

namespace {

const QString UnknownDateText = QStringLiteral("???");

} // namespace

AlarmRow UnknownAlarmSlot(const QString &position)
{
    AlarmRow slot;
    slot.position = position;
    slot.dateTime = UnknownDateText;
    return slot;
}

bool IsUnknownAlarmSlot(const AlarmRow &row)
{
    return row.typeIcon == 0 && row.dateTime == UnknownDateText;
}

void MakeAlarmSlots(QTreeWidget *list)
{
    // Clearing deletes the old items, so row pointers held elsewhere become invalid.
    list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(AlarmSlotCount);
    for (int slot = 1; slot <= AlarmSlotCount; ++slot) {
        auto *row = new QTreeWidgetItem;
        writeRow(row, UnknownAlarmSlot(PadLeft(QString::number(slot), 4)));
        rows.append(row);
    }
    list->addTopLevelItems(rows);
}

void ClearAlarmSlots(QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        // The position is read back from the row, so a re-sorted list keeps its slot numbers.
        writeRow(row, UnknownAlarmSlot(cellText(row, AlarmColumn::Position)));
    }
}

int FindFreeAlarmSlot(const QTreeWidget *list)
{
    // An empty slot first: an unknown one may still hold an alarm in the phone.
    int unknown = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const AlarmRow row = alarmRowOf(list->topLevelItem(i));
        if (row.typeIcon != 0)
            continue;
        // The result is the 1-based row in the present order, not the slot's position. Rows used,
        // unknown, empty give 3; used, unknown give 2; all used give 0.
        if (!IsUnknownAlarmSlot(row))
            return i + 1;
        if (unknown == 0)
            unknown = i + 1;
    }
    return unknown;
}
