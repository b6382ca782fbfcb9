#include "AlarmSlots.h"

#include "common/TextRoutines.h"
#include "lists/ListRowItems.h"

#include <QTreeWidget>

namespace {

// An empty slot: its number, nothing else, no icon, no real note behind it.
AlarmRow emptySlot(const QString &position)
{
    AlarmRow slot;
    slot.position = position;
    return slot;
}

} // namespace

void MakeAlarmSlots(QTreeWidget *list)
{
    list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(AlarmSlotCount);
    for (int slot = 1; slot <= AlarmSlotCount; ++slot) {
        auto *row = new QTreeWidgetItem;
        writeRow(row, emptySlot(PadLeft(QString::number(slot), 4)));
        rows.append(row);
    }
    list->addTopLevelItems(rows);
}

void ClearAlarmSlots(QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        writeRow(row, emptySlot(cellText(row, AlarmColumn::Position)));
    }
}

int FindFreeAlarmSlot(const QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (alarmRowOf(list->topLevelItem(i)).typeIcon == 0)
            return i + 1;
    }
    return 0;
}
