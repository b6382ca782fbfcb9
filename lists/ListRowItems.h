#pragma once
// Rows to and from the items of the main lists. The small icon is kept as a number the
// program reads back (IconTables.h); a number behind a name reference is kept in
// RealNumberRole of its cell, so the shown "name (i)" never replaces it.

#include "common/ListRows.h"

#include <Qt>

class QTreeWidgetItem;

inline constexpr int RealNumberRole = Qt::UserRole + 7;
// An alarm row's notice-pending flag (bool, in its first cell): set from the active mark
// whenever the row is loaded or stored, cleared by the alarm notice.
inline constexpr int AlarmNoticePendingRole = Qt::UserRole + 8;

template <typename Column> constexpr int columnIndex(Column column)
{
    return static_cast<int>(column);
}

// One cell's text.
QString cellText(const QTreeWidgetItem *item, PhoneBookColumn column);
QString cellText(const QTreeWidgetItem *item, SMSColumn column);
QString cellText(const QTreeWidgetItem *item, CallColumn column);
QString cellText(const QTreeWidgetItem *item, AlarmColumn column);
void setCellText(QTreeWidgetItem *item, PhoneBookColumn column, const QString &text);
void setCellText(QTreeWidgetItem *item, SMSColumn column, const QString &text);
void setCellText(QTreeWidgetItem *item, CallColumn column, const QString &text);
void setCellText(QTreeWidgetItem *item, AlarmColumn column, const QString &text);

PhoneBookRow phoneBookRowOf(const QTreeWidgetItem *item);
SMSRow smsRowOf(const QTreeWidgetItem *item);
CallRow callRowOf(const QTreeWidgetItem *item);
AlarmRow alarmRowOf(const QTreeWidgetItem *item);

// Writes every cell and the icon of the row into the item.
void writeRow(QTreeWidgetItem *item, const PhoneBookRow &row);
void writeRow(QTreeWidgetItem *item, const SMSRow &row);
void writeRow(QTreeWidgetItem *item, const CallRow &row);
void writeRow(QTreeWidgetItem *item, const AlarmRow &row);

// A new item holding the row (not yet in a list).
template <typename Row> QTreeWidgetItem *makeItem(const Row &row);

// The real number of an SMS row (the shown one when no name reference stands there).
QString realNumberOf(const QTreeWidgetItem *smsItem);
// The real note of an alarm row (the shown one when no name reference stands there).
QString realNoteOf(const QTreeWidgetItem *alarmItem);

class QTreeWidget;
// The list menus' selection items: 1 selects every row, 2 inverts the selection, 3 clears it.
void ApplySelectionItem(QTreeWidget *list, int item);
