#pragma once
// Sorting of the report-style lists (QTreeWidget used as a flat list of rows).
//
// A list keeps its own sort state: the column it was last sorted by (SortKey, 0-based)
// and the direction (SortOrder, 0 ascending, 1 descending). Each column header remembers
// the direction that column had last in its tag (empty or 0 ascending, -1 descending),
// so a click on another column sorts it the way it was sorted before and only a click
// on the sorted column reverses. The header arrow is drawn by HeaderSortIcons and is
// not touched by the sorting routines themselves.
//
// Sorting never lets a view's own sorting run: the list is kept with sorting disabled,
// so a later change of a cell does not move its row, as the user expects.

#include <QPointer>
#include <QString>
#include <QTreeWidget>

// Type argument of SortListView. Any other value sorts by the plain cell texts.
enum SortDataType : int {
    SortAsText = 0,
    SortAsNumber = 1,
    SortAsDate = 2,
};

// Sort state of a list (defaults: column 0, ascending).
int ListSortKey(const QTreeWidget *list);
int ListSortOrder(const QTreeWidget *list);
// Sets the state without sorting (the start state of a list that is still empty).
void SetListSortState(QTreeWidget *list, int key, int order);

// Direction memory of a column header: the tag as a whole number, empty counting as 0.
int HeaderSortTag(const QTreeWidget *list, int column);
void SetHeaderSortTag(QTreeWidget *list, int column, int tag);

// The list's own sort: rows in the order of the column's text (as a Czech reader
// expects: č after c, ch after h, case and accents only as tie-breakers), stable.
// column is 0-based, order 0 ascending, anything else descending. Sets the sort state.
void SortListByText(QTreeWidget *list, int column, int order);

// Sorts by the column (1-based: 1 the first column "#", n the column n - 1) as text,
// number or date, in the given direction, and sets the sort state; the header arrow
// stays as it is. Text type keeps the rows whose third column is blank (or that have
// no third column) after all others in both directions, among themselves in the chosen
// direction. Number type: cells that do not read as a number come first in ascending
// order, then the numbers by value. Date type: cells that do not read as a date come
// first in ascending order, then the dates in time order. Cell texts are never changed.
void SortListView(QTreeWidget *list, int column, int dataType, bool ascending);

// Puts the rows in the order of their first column read as a whole number (the slot or
// position), ascending and stable, and leaves the sort state as it is: a sort after it
// keeps rows of equal keys in that order.
void OrderRowsByPosition(QTreeWidget *list);

// Draws the sort arrow into the header of one list, through the header's own sort
// indicator.
class HeaderSortIcons
{
public:
    QTreeWidget *ListView() const;
    void setListView(QTreeWidget *lv);
    // Shows the arrow on the column (0-based) pointing by the order (0 ascending, other
    // values descending); every other column shows its text alone. False when there is
    // nothing to draw on: no list, a hidden header, or a column outside the list.
    bool SetHeaderIcons(int iActiveColumn, int iSortOrder);

private:
    QPointer<QTreeWidget> m_listView;
};

// The column click of a list (column: the clicked header section, 0-based): reverses
// the direction when the list is already sorted by that column, else sorts it in the
// direction the column had last; draws the arrow; with emptyLast the rows whose third
// column is blank stay at the end.
void ListColumnClick(QTreeWidget *list, int column, HeaderSortIcons &icons, bool emptyLast);

// To sort a list again in its current order: invert the tag of the sorted column with
// this, then run the list's column click on ListSortKey(list); the click inverts it back.
void InvertSortColumnTag(QTreeWidget *list);

// Exposed for tests: the comparison key used for text when no Czech collation is
// available. Letters compare by their base letter first and an accented letter right
// after its plain one; letter case and the rest decide only between equal keys.
QString FallbackCollationKey(const QString &text);
// True when the Czech collation of the system is in use (else the fallback above).
bool CzechCollationAvailable();
