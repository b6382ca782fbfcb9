#pragma once
// Finding and adding rows of the phone-book list by position, for the editors.

#include <QList>
#include <QString>

class QComboBox;
class QTreeWidgetItem;
class ReportList;

// The position values of the rows that hold a name, in list order.
QList<int> OccupiedPositions(const ReportList *phoneBook);
// The positions that are not free: those of rows with a name, then those that have no row
// because the read in the list did not reach them (the phone may hold an entry there).
QList<int> TakenOrUnreadPositions(const ReportList *phoneBook);
// The free positions: every configured one less the taken and the unread ones.
QList<int> FreeListPositions(const ReportList *phoneBook);
// The first row whose position text is exactly `positionText`; nullptr when none.
QTreeWidgetItem *RowWithPositionText(const ReportList *phoneBook, const QString &positionText);
// The first row whose position value is `value`; nullptr when none.
QTreeWidgetItem *RowWithPositionValue(const ReportList *phoneBook, int value);
// A new row at the end: the position right-aligned in 4 characters, its memory icon and
// the given columns (the VIP column follows from the name at the next refresh).
QTreeWidgetItem *AppendPhoneBookRow(ReportList *phoneBook, int position, const QString &name,
                                    const QString &number, const QString &note);
// Name, number and note of one row into another; position, icon and VIP column stay.
void CopyEntryFields(const QTreeWidgetItem *from, QTreeWidgetItem *to);
// The rows of a list that are selected, in list order.
QList<QTreeWidgetItem *> SelectedRowsInOrder(const ReportList *list);

// The position box of the editors: one item per position, its memory icon beside it.
void FillPositionBox(QComboBox *box, const QList<int> &positions);
// Removes, for every occupied position in order, the first item of that value.
void RemoveOccupiedFromPositionBox(QComboBox *box, const QList<int> &occupied);

// Names and notes never hold a line end: it would break a list file and an AT command.
bool HoldsLineEnd(const QString &text);
inline constexpr char16_t LineEndHint[] = u"Jméno ani poznámka nesmí obsahovat konec řádku.";
