/*
 * Gives the SMS commands their common access to the list: choosing rows, removing them, and
 * translating between a number and the name shown for it. SetShownNumber and RealNumberOfRow are a
 * pair, joined by the row's realNumber field. The preview is redrawn by sending the list's own
 * click signal, so a command that removed rows calls ReselectCurrentSMSRow afterwards.
 */
#include "SMSListAccess.h"

#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"

#include <QTreeWidgetItem>

ReportList *SMSList(MainWindowHost &host)
{
    return host.list(ListKind::SMS);
}

void SetShownNumber(MainWindowHost &host, SMSRow &row, const QString &number)
{
    QString shown = NumberToName(host, number);
    if (shown.isEmpty())
        shown = number;
    row.number = shown;
    // An empty realNumber means that the column holds the number itself. With "name (1)" shown for
    // "1234", realNumber is "1234"; with no name known, number is "1234" and realNumber is empty.
    row.realNumber = shown == number ? QString() : number;
}

QString RealNumberOfRow(MainWindowHost &host, const QTreeWidgetItem *item)
{
    const SMSRow row = smsRowOf(item);
    if (!row.realNumber.isEmpty())
        return row.realNumber;
    // Reached when no real number was kept: the column is looked up only if it has the "(" of a
    // name reference.
    if (row.number.contains(u'(')) {
        const QString number = NameToNumber(host, row.number);
        if (!number.isEmpty())
            return number;
    }
    return row.number;
}

void RedrawSMSPreview(MainWindowHost &host, QTreeWidgetItem *row)
{
    ReportList *list = SMSList(host);
    // The list's click runs the main window's item handler: preview pane, position
    // display and the reply key, for the clicked row or, on an empty list, the empty pane.
    if (row || list->rowCount() == 0)
        emit list->itemClicked(row, 0);
}

void RedrawSMSPreviewForCurrent(MainWindowHost &host)
{
    RedrawSMSPreview(host, CurrentSMSRow(host));
}

QTreeWidgetItem *CurrentSMSRow(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    if (list->rowCount() == 0)
        return nullptr;
    if (list->currentItem())
        return list->currentItem();
    return list->selectedRow() ? list->selectedRow() : list->row(0);
}

QList<QTreeWidgetItem *> SelectedSMSRows(const ReportList *list)
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->row(i)->isSelected())
            rows.append(list->row(i));
    }
    return rows;
}

int RemoveSMSRows(ReportList *list, const QSet<QTreeWidgetItem *> &rows)
{
    int removed = 0;
    // Runs from the bottom, because taking a row moves the ones below it up by one and a forward
    // loop would skip the next row.
    for (int i = list->rowCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = list->row(i);
        if (rows.contains(item)) {
            // takeTopLevelItem only detaches the item, so it has to be deleted here. The caller's
            // set then holds dangling pointers: it may be counted, but its items must not be used.
            delete list->takeTopLevelItem(i);
            ++removed;
        }
    }
    return removed;
}

void ReselectCurrentSMSRow(MainWindowHost &host)
{
    ReportList *list = SMSList(host);
    if (list->rowCount() == 0) {
        RedrawSMSPreview(host, nullptr);
        return;
    }
    // With rows left but no current one, neither the selection nor the preview is touched.
    QTreeWidgetItem *current = list->currentItem();
    if (!current)
        return;
    current->setSelected(true);
    RedrawSMSPreview(host, current);
}

void ClearProgressText(MainWindowHost &host)
{
    if (host.statusPanelText(MainPanel::Message).startsWith(QStringLiteral("...")))
        host.setStatusPanelText(MainPanel::Message, QString());
}

void RefreshViewKeepingStatus(MainWindowHost &host)
{
    const QString status = host.statusPanelText(MainPanel::Message);
    host.refreshView();
    host.setStatusPanelText(MainPanel::Message, status);
}
