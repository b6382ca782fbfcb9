#include "lists/ReportList.h"

#include "lists/IconTables.h"
#include "lists/ListRowDrag.h"
#include "lists/Twips.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Applies the column's alignment to every cell, whoever filled the row.
class AlignedColumnsDelegate : public QStyledItemDelegate
{
public:
    explicit AlignedColumnsDelegate(ReportList *list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = m_list->columnAlignment(index.column()) | Qt::AlignVCenter;
        if (index.column() == 0) {
            // The position is kept padded to four characters for the files and the sort;
            // shown, it stands right-aligned beside the row's icon without the blanks.
            qsizetype blanks = 0;
            while (blanks < option->text.size() && option->text.at(blanks) == u' ')
                ++blanks;
            option->text.remove(0, blanks);
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }

private:
    ReportList *m_list;
};

// Qt draws the arrow of an ascending sort pointing down; a user of report lists reads an
// arrow pointing up as ascending. The header keeps the order itself, only the arrow turns.
class HeaderArrowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
        const auto *view = qobject_cast<const QHeaderView *>(widget);
        if (element == PE_IndicatorHeaderArrow && header && view &&
            header->sortIndicator != QStyleOptionHeader::None) {
            QStyleOptionHeader turned(*header);
            turned.sortIndicator = view->sortIndicatorOrder() == Qt::AscendingOrder
                                       ? QStyleOptionHeader::SortUp
                                       : QStyleOptionHeader::SortDown;
            QProxyStyle::drawPrimitive(element, &turned, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

void AddRowsInBatches(QTreeWidget &list, const QList<QTreeWidgetItem *> &rows)
{
    constexpr qsizetype Batch = 64;
    for (qsizetype i = 0; i < rows.size(); i += Batch) {
        const QList<QTreeWidgetItem *> batch = rows.mid(i, Batch);
        list.addTopLevelItems(batch);
        for (const QTreeWidgetItem *row : batch)
            list.indexFromItem(row);
    }
}

ReportList::ReportList(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setIconSize(QSize(16, 16));
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setItemDelegate(new AlignedColumnsDelegate(this));
    auto *arrowStyle = new HeaderArrowStyle;
    arrowStyle->setParent(header());
    header()->setStyle(arrowStyle);

    // A row's picture follows its icon number, also when the number was set before the
    // row went into this list.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parentIndex, int first, int last) {
                if (parentIndex.isValid())
                    return;
                for (int i = first; i <= last; ++i)
                    RefreshSmallIcon(topLevelItem(i));
            });
}

void ReportList::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    QStringList titles;
    for (const Column &c : columns)
        titles << c.title;
    setColumnCount(int(columns.size()));
    setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        headerItem()->setTextAlignment(i, columns[i].alignment | Qt::AlignVCenter);
        setColumnWidth(i, TwipsToPixels(columns[i].designTwips));
    }
}

int ReportList::minimumUsefulWidth(int column) const
{
    const QFontMetrics metrics(font());
    const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    if (column == 0)
        return iconSize().width() + 4 + metrics.horizontalAdvance(QStringLiteral("0000")) + margins;
    const QString sample = column < m_columns.size() ? m_columns[column].sample : QString();
    return std::max(metrics.horizontalAdvance(headerItem()->text(column)),
                    metrics.horizontalAdvance(sample)) +
           margins;
}

double ReportList::designWidthTwips(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].designTwips : 0.0;
}

Qt::Alignment ReportList::columnAlignment(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].alignment : Qt::AlignLeft;
}

void ReportList::setGridLines(bool on)
{
    if (m_gridLines == on)
        return;
    m_gridLines = on;
    viewport()->update();
}

QTreeWidgetItem *ReportList::selectedRow() const
{
    if (QTreeWidgetItem *current = currentItem(); current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (!selected.isEmpty())
        return selected.first();
    return currentItem();
}

void ReportList::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QTreeWidget::drawRow(painter, option, index);
    if (!m_gridLines)
        return;
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Mid), 0));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    const QHeaderView *h = header();
    for (int c = 0; c < h->count(); ++c) {
        const int x = h->sectionViewportPosition(c) + h->sectionSize(c) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
}

void ReportList::setRowDragSource(ListKind kind)
{
    m_dragKind = static_cast<int>(kind);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList ReportList::mimeTypes() const
{
    return {QString::fromLatin1(ListRowsMimeType)};
}

QMimeData *ReportList::mimeData(const QList<QTreeWidgetItem *> &) const
{
    return m_dragKind < 0 ? nullptr : MakeListRowsMimeData(static_cast<ListKind>(m_dragKind));
}

void ReportList::startDrag(Qt::DropActions)
{
    if (m_dragKind < 0 || selectedItems().isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(MakeListRowsMimeData(static_cast<ListKind>(m_dragKind)));
    // A move drop moves the rows itself (SMS to a file); the view's own step after a move,
    // removing the dragged rows, would lose phone-book entries and calls.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}
