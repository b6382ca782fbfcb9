#pragma once
// Small steps on the SMS list that the SMS commands share: the number as the list shows it
// and back, the preview redraw, the rows marked to leave the list.

#include "common/ListRows.h"

#include <QList>
#include <QSet>
#include <QString>

class MainWindowHost;
class QTreeWidgetItem;
class ReportList;

ReportList *SMSList(MainWindowHost &host);

// What the number column shows for a number: the phone book's "name (i)" when names are
// shown and known, else the number. Fills row.number and row.realNumber.
void SetShownNumber(MainWindowHost &host, SMSRow &row, const QString &number);

// The number a row stands for: the real number kept behind a name reference, else the
// column turned back by the phone book, else the column itself.
QString RealNumberOfRow(MainWindowHost &host, const QTreeWidgetItem *item);

// Redraws the preview pane and the position display for the row (the list's click does
// exactly that); nullptr with an empty list empties the pane.
void RedrawSMSPreview(MainWindowHost &host, QTreeWidgetItem *row);
// The same for the list's current row, or the emptied pane when the list is empty.
void RedrawSMSPreviewForCurrent(MainWindowHost &host);

// The row the one-row commands work on: the list's current row, else the first selected
// one, else the first row; nullptr for an empty list.
QTreeWidgetItem *CurrentSMSRow(MainWindowHost &host);

// Selected rows in list order.
QList<QTreeWidgetItem *> SelectedSMSRows(const ReportList *list);

// Removes exactly these rows; returns how many went.
int RemoveSMSRows(ReportList *list, const QSet<QTreeWidgetItem *> &rows);

// After rows left the list: the current row selected again and the preview redrawn.
void ReselectCurrentSMSRow(MainWindowHost &host);

// The main window's view refresh (toolbar keys by the rows there are now, names shown
// for numbers), keeping the result the command wrote into status panel 1.
void RefreshViewKeepingStatus(MainWindowHost &host);

// Status panel 1 shows "... " progress texts; a text that begins with "..." is cleared.
void ClearProgressText(MainWindowHost &host);
