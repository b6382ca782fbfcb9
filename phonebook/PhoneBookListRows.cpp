/*
 * Answers the editors' questions about which positions are taken, unread or free, and finds, adds
 * and fills rows by position. The free positions are built up in steps: rows with a name, then
 * positions without a row that the read coverage bars, and both are taken out of the configured
 * list. Nothing is cached, so each call walks the rows again and reflects the list at that moment.
 */
#include "PhoneBookListRows.h"

#include "PhoneBookMemory.h"
#include "PhoneBookPositions.h"
#include "ReadCoverage.h"

#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"

#include <QComboBox>
#include <QSet>
#include <QTreeWidgetItem>

QList<int> OccupiedPositions(const ReportList *phoneBook)
{
    QList<int> out;
    for (int i = 0; i < phoneBook->rowCount(); ++i) {
        const QTreeWidgetItem *row = phoneBook->row(i);
        if (!cellText(row, PhoneBookColumn::Name).isEmpty())
            out.append(PositionValue(cellText(row, PhoneBookColumn::Position)));
    }
    return out;
}

// Example with configured positions 1..5: row 1 has a name, row 2 is empty, 3 to 5 have no row and
// MayAddFreeRow bars 4 and 5. The result is 1, 4, 5, which leaves 2 and 3 free.
QList<int> TakenOrUnreadPositions(const ReportList *phoneBook)
{
    QList<int> out = OccupiedPositions(phoneBook);
    QSet<int> withRow;
    for (int i = 0; i < phoneBook->rowCount(); ++i)
        withRow.insert(PositionValue(cellText(phoneBook->row(i), PhoneBookColumn::Position)));
    for (const int p : AllListPositions()) {
        if (!withRow.contains(p) && !MayAddFreeRow(phoneBook, p))
            out.append(p);
    }
    return out;
}

QList<int> FreeListPositions(const ReportList *phoneBook)
{
    return WithoutOccupied(AllListPositions(), TakenOrUnreadPositions(phoneBook));
}

// Padding counts here: "5" does not find a row that holds "   5". RowWithPositionValue finds it,
// as it compares numbers.
QTreeWidgetItem *RowWithPositionText(const ReportList *phoneBook, const QString &positionText)
{
    for (int i = 0; i < phoneBook->rowCount(); ++i) {
        if (cellText(phoneBook->row(i), PhoneBookColumn::Position) == positionText)
            return phoneBook->row(i);
    }
    return nullptr;
}

QTreeWidgetItem *RowWithPositionValue(const ReportList *phoneBook, int value)
{
    for (int i = 0; i < phoneBook->rowCount(); ++i) {
        if (PositionValue(cellText(phoneBook->row(i), PhoneBookColumn::Position)) == value)
            return phoneBook->row(i);
    }
    return nullptr;
}

QTreeWidgetItem *AppendPhoneBookRow(ReportList *phoneBook, int position, const QString &name,
                                    const QString &number, const QString &note)
{
    PhoneBookRow row;
    row.position = PositionText(position);
    row.memoryIcon = MemoryIconForPosition(position);
    row.name = name;
    row.number = number;
    row.note = note;
    QTreeWidgetItem *item = makeItem(row);
    // The list takes ownership of the item; the returned pointer is for filling or selecting it,
    // not for deleting.
    phoneBook->addTopLevelItem(item);
    return item;
}

void CopyEntryFields(const QTreeWidgetItem *from, QTreeWidgetItem *to)
{
    setCellText(to, PhoneBookColumn::Name, cellText(from, PhoneBookColumn::Name));
    setCellText(to, PhoneBookColumn::Number, cellText(from, PhoneBookColumn::Number));
    setCellText(to, PhoneBookColumn::Note, cellText(from, PhoneBookColumn::Note));
}

QList<QTreeWidgetItem *> SelectedRowsInOrder(const ReportList *list)
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->row(i)->isSelected())
            rows.append(list->row(i));
    }
    return rows;
}

void FillPositionBox(QComboBox *box, const QList<int> &positions)
{
    box->clear();
    for (const int p : positions)
        box->addItem(RowIcon(MemoryIconForPosition(p)), QString::number(p));
}

void RemoveOccupiedFromPositionBox(QComboBox *box, const QList<int> &occupied)
{
    for (const int p : occupied) {
        // The match is on the whole text, so taking out 1 leaves 10 and 11 in the box.
        const int at = box->findText(QString::number(p), Qt::MatchExactly);
        if (at >= 0)
            box->removeItem(at);
    }
}

bool HoldsLineEnd(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}
