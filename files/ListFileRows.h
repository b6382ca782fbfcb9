#pragma once
// The rows of a main list as list-file records, and rows rebuilt from records: icons and
// row state are not stored, so they come back from the fields.

#include "common/ListTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The number a field starts with, blanks before it allowed ("  12" 12, "S3" 0, "" 0).
int FieldNumber(const QString &text);

// The status text of a stored SMS, recognised in any letter case and without diacritics,
// as the canonical text and its icon ("prectena" "Přečtena" 8; anything else "???" 0).
struct SMSStatusOfFile
{
    QString text;
    int icon = 0;
};
SMSStatusOfFile SMSStatusFromFileText(const QString &text);

// One record per row, in display order, every field written by the format's rules. The
// SMS number and the note of a call alarm are written as plain numbers: the real number
// kept behind a name reference, else what nameToNumber makes of the shown text.
QStringList ListRecordsOfRows(ListKind kind, const QTreeWidget &list,
                              const std::function<QString(const QString &)> &nameToNumber = {});

// Whether some field of the list other than an SMS text holds ";", which the file keeps
// as "," (the format has no escape).
bool ListRowsHoldSeparator(ListKind kind, const QTreeWidget &list);

// A new list row from the fields of one record (as SplitListFileRecord gives them).
QTreeWidgetItem *ListRowFromFields(ListKind kind, const QStringList &fields);

// Fills the list with the records: every row of the list is replaced. The alarm list keeps
// its thirty slots whatever the file holds: a record takes the slot its "#" names, a
// record without a free slot of its own the first free one; the rest are unknown.
void FillListFromRecords(ListKind kind, QTreeWidget &list, const QList<QStringList> &records);
