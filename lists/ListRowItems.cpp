#include "lists/ListRowItems.h"

#include "lists/IconTables.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {
QString text(const QTreeWidgetItem *item, int column)
{
    return item ? item->text(column) : QString();
}
} // namespace

QString cellText(const QTreeWidgetItem *item, PhoneBookColumn column)
{
    return text(item, columnIndex(column));
}
QString cellText(const QTreeWidgetItem *item, SMSColumn column)
{
    return text(item, columnIndex(column));
}
QString cellText(const QTreeWidgetItem *item, CallColumn column)
{
    return text(item, columnIndex(column));
}
QString cellText(const QTreeWidgetItem *item, AlarmColumn column)
{
    return text(item, columnIndex(column));
}
void setCellText(QTreeWidgetItem *item, PhoneBookColumn column, const QString &value)
{
    item->setText(columnIndex(column), value);
}
void setCellText(QTreeWidgetItem *item, SMSColumn column, const QString &value)
{
    item->setText(columnIndex(column), value);
}
void setCellText(QTreeWidgetItem *item, CallColumn column, const QString &value)
{
    item->setText(columnIndex(column), value);
}
void setCellText(QTreeWidgetItem *item, AlarmColumn column, const QString &value)
{
    item->setText(columnIndex(column), value);
}

PhoneBookRow phoneBookRowOf(const QTreeWidgetItem *item)
{
    using C = PhoneBookColumn;
    return {cellText(item, C::Position), SmallIcon(item),        cellText(item, C::Name),
            cellText(item, C::Number),   cellText(item, C::Vip), cellText(item, C::Note)};
}

SMSRow smsRowOf(const QTreeWidgetItem *item)
{
    using C = SMSColumn;
    SMSRow row;
    row.position = cellText(item, C::Position);
    row.statusIcon = SmallIcon(item);
    row.status = cellText(item, C::Status);
    row.dateTime = cellText(item, C::DateTime);
    row.number = cellText(item, C::Number);
    if (item)
        row.realNumber = item->data(columnIndex(C::Number), RealNumberRole).toString();
    row.text = cellText(item, C::Text);
    return row;
}

CallRow callRowOf(const QTreeWidgetItem *item)
{
    using C = CallColumn;
    return {cellText(item, C::Position), SmallIcon(item), cellText(item, C::Name), cellText(item, C::Number),
            cellText(item, C::Type)};
}

AlarmRow alarmRowOf(const QTreeWidgetItem *item)
{
    using C = AlarmColumn;
    AlarmRow row;
    row.position = cellText(item, C::Position);
    row.typeIcon = SmallIcon(item);
    row.dateTime = cellText(item, C::DateTime);
    row.active = cellText(item, C::Active);
    row.repetition = cellText(item, C::Repetition);
    row.note = cellText(item, C::Note);
    if (item)
        row.realNote = item->data(columnIndex(C::Note), RealNumberRole).toString();
    row.type = cellText(item, C::Type);
    return row;
}

void writeRow(QTreeWidgetItem *item, const PhoneBookRow &row)
{
    using C = PhoneBookColumn;
    setCellText(item, C::Position, row.position);
    setCellText(item, C::Name, row.name);
    setCellText(item, C::Number, row.number);
    setCellText(item, C::Vip, row.vip);
    setCellText(item, C::Note, row.note);
    SetSmallIcon(item, row.memoryIcon);
}

void writeRow(QTreeWidgetItem *item, const SMSRow &row)
{
    using C = SMSColumn;
    setCellText(item, C::Position, row.position);
    setCellText(item, C::Status, row.status);
    setCellText(item, C::DateTime, row.dateTime);
    setCellText(item, C::Number, row.number);
    item->setData(columnIndex(C::Number), RealNumberRole,
                  row.realNumber.isEmpty() ? QVariant() : QVariant(row.realNumber));
    setCellText(item, C::Text, row.text);
    SetSmallIcon(item, row.statusIcon);
}

void writeRow(QTreeWidgetItem *item, const CallRow &row)
{
    using C = CallColumn;
    setCellText(item, C::Position, row.position);
    setCellText(item, C::Name, row.name);
    setCellText(item, C::Number, row.number);
    setCellText(item, C::Type, row.type);
    SetSmallIcon(item, row.memoryIcon);
}

void writeRow(QTreeWidgetItem *item, const AlarmRow &row)
{
    using C = AlarmColumn;
    setCellText(item, C::Position, row.position);
    setCellText(item, C::DateTime, row.dateTime);
    setCellText(item, C::Active, row.active);
    setCellText(item, C::Repetition, row.repetition);
    setCellText(item, C::Note, row.note);
    item->setData(columnIndex(C::Note), RealNumberRole,
                  row.realNote.isEmpty() ? QVariant() : QVariant(row.realNote));
    setCellText(item, C::Type, row.type);
    SetSmallIcon(item, row.typeIcon);
    // An item not yet in the alarm list cannot tell which picture table it uses.
    if (row.typeIcon > 0)
        item->setIcon(0, AlarmTypeIcon(row.typeIcon));
}

template <typename Row> QTreeWidgetItem *makeItem(const Row &row)
{
    auto *item = new QTreeWidgetItem;
    writeRow(item, row);
    return item;
}
template QTreeWidgetItem *makeItem(const PhoneBookRow &);
template QTreeWidgetItem *makeItem(const SMSRow &);
template QTreeWidgetItem *makeItem(const CallRow &);
template QTreeWidgetItem *makeItem(const AlarmRow &);

QString realNumberOf(const QTreeWidgetItem *smsItem)
{
    const SMSRow row = smsRowOf(smsItem);
    return row.realNumber.isEmpty() ? row.number : row.realNumber;
}

QString realNoteOf(const QTreeWidgetItem *alarmItem)
{
    const AlarmRow row = alarmRowOf(alarmItem);
    return row.realNote.isEmpty() ? row.note : row.realNote;
}

void ApplySelectionItem(QTreeWidget *list, int item)
{
    if (item < 1 || item > 3)
        return;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        row->setSelected(item == 1 || (item == 2 && !row->isSelected()));
    }
}
