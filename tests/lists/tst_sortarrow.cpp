// The sort arrow of a report list's header points up for an ascending sort and down for
// a descending one, while the header keeps the order as Qt names it.

#include "lists/ReportList.h"
#include "support/TestMain.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSortArrow : public QObject
{
    Q_OBJECT
private slots:
    void arrowFollowsTheOrder_data();
    void arrowFollowsTheOrder();
};

namespace {
QImage arrow(const QStyle *style, QStyleOptionHeader::SortIndicator indicator, const QWidget *widget)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionHeader option;
    option.rect = QRect(0, 0, 16, 16);
    option.sortIndicator = indicator;
    option.palette = widget->palette();
    option.state = QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &painter, widget);
    return image;
}
} // namespace

void TestSortArrow::arrowFollowsTheOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("shown");
    QTest::newRow("ascending: up") << int(Qt::AscendingOrder) << int(QStyleOptionHeader::SortUp);
    QTest::newRow("descending: down") << int(Qt::DescendingOrder) << int(QStyleOptionHeader::SortDown);
}

void TestSortArrow::arrowFollowsTheOrder()
{
    QFETCH(int, order);
    QFETCH(int, shown);
    ReportList list;
    list.setColumns({{u"#"_s, 660}, {u"Jméno "_s, 2000}});
    list.header()->setSortIndicatorShown(true);
    list.header()->setSortIndicator(1, Qt::SortOrder(order));
    const auto *style = qobject_cast<const QProxyStyle *>(list.header()->style());
    QVERIFY(style);
    const QStyle *plain = style->baseStyle();
    const auto up = QStyleOptionHeader::SortUp;
    const auto down = QStyleOptionHeader::SortDown;
    QVERIFY2(arrow(plain, up, list.header()) != arrow(plain, down, list.header()),
             "the style draws no arrows");
    // Whatever Qt asks for, the arrow drawn is the one of the header's order.
    const QImage expected = arrow(plain, QStyleOptionHeader::SortIndicator(shown), list.header());
    QCOMPARE(arrow(style, up, list.header()), expected);
    QCOMPARE(arrow(style, down, list.header()), expected);
    // The order itself is unchanged for everything that reads it.
    QCOMPARE(int(list.header()->sortIndicatorOrder()), order);
}

TELKAVO_TEST_MAIN(TestSortArrow)
#include "tst_sortarrow.moc"
