#include "AlarmSlots.h"

#include "IconTables.h"
#include "common/TextRoutines.h"

#include <QTreeWidget>

void MakeAlarmSlots(QTreeWidget *list)
{
    list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(AlarmSlotCount);
    for (int slot = 1; slot <= AlarmSlotCount; ++slot) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, PadLeft(QString::number(slot), 4));
        for (int c = 1; c < list->columnCount(); ++c)
            row->setText(c, QString());
        rows.append(row);
    }
    list->addTopLevelItems(rows);
}

void ClearAlarmSlots(QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        for (int c = 1; c < list->columnCount(); ++c)
            row->setText(c, QString());
        SetSmallIcon(row, 0);
    }
}
