#pragma once
// A list view in report mode: column headers, small icons, multiple selection, per-row
// text colour (QTreeWidgetItem::setForeground), optional grid lines and per-column
// alignment. The four lists of the main window are of this kind.

#include "common/ListTypes.h"

#include <QHash>
#include <QTreeWidget>

// Appends the rows at the end of the list. A list finds an item's row by searching from its
// end unless the item's last known row still holds, so one insert of many rows (each icon
// the list redraws) and the first change of each row after a reorder would cost the square
// of their number; small batches, each row's place noted as it arrives, keep it linear.
void AddRowsInBatches(QTreeWidget &list, const QList<QTreeWidgetItem *> &rows);

class ReportList : public QTreeWidget
{
    Q_OBJECT
public:
    enum class IconTable { Rows, AlarmTypes };

    struct Column
    {
        QString title;
        double designTwips;
        Qt::Alignment alignment = Qt::AlignLeft;
        // The widest content the column usually shows ("0000/00/00  00:00"), for its
        // narrowest useful width; "" when the title decides.
        QString sample = {};
    };

    explicit ReportList(QWidget *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    // Width in twips the window was designed with (the default of the stored width).
    double designWidthTwips(int column) const;
    Qt::Alignment columnAlignment(int column) const;
    // The narrowest width in pixels that shows the column's content in this font: the
    // icon and a four-digit position for the first column, the title or the column's
    // sample for the others.
    int minimumUsefulWidth(int column) const;

    void setGridLines(bool on);
    bool gridLines() const { return m_gridLines; }

    void setIconTable(IconTable table) { m_iconTable = table; }
    IconTable iconTable() const { return m_iconTable; }

    int rowCount() const { return topLevelItemCount(); }
    QTreeWidgetItem *row(int index) const { return topLevelItem(index); }
    // The row the item handlers work on: the current row, else the first selected one.
    QTreeWidgetItem *selectedRow() const;

    // The list's rows can be dragged (copy or move) under our private type; the target
    // does what the drop means, the list itself never removes the dragged rows.
    void setRowDragSource(ListKind kind);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    QList<Column> m_columns;
    bool m_gridLines = false;
    IconTable m_iconTable = IconTable::Rows;
    int m_dragKind = -1;
};
