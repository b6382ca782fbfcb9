/*
 * Helpers that keep a list's selection, current row and position display in step, and tidy the
 * text box of a search window.
 */
#include "SearchWindows.h"

#include "PhoneBookListRows.h"

#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "platform/Shell.h"

#include <QTreeWidgetItem>

// CustomizeWindowHint turns off Qt's default title-bar hints, so only the title asked for remains.
Qt::WindowFlags SearchWindowFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void ShowRowPosition(MainWindowHost &host, const ReportList *list, const QTreeWidgetItem *row)
{
    if (!row || list->rowCount() == 0)
        return;
    // The index is -1 for a row that is not at the top level of this list; the display then stays
    // as it was.
    const int index = list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row));
    if (index >= 0)
        host.setPositionText(QStringLiteral("%1 / %2").arg(index + 1).arg(list->rowCount()));
}

void MakeCurrentRow(MainWindowHost &host, ReportList *list, QTreeWidgetItem *row)
{
    list->clearSelection();
    row->setSelected(true);
    list->setCurrentItem(row);
    list->scrollToItem(row);
    ShowRowPosition(host, list, row);
}

bool DropLineEnds(QLineEdit *box)
{
    if (!HoldsLineEnd(box->text()))
        return false;
    QString text = box->text();
    // The pair goes first, so "a\r\nb" gets one blank, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    box->setText(text);
    platform::beep();
    return true;
}
