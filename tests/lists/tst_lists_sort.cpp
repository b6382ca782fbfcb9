// Sorting of the report lists: column clicks, the direction memory of the headers, the
// blank-rows-last rule, text / number / date keys and what a sort must leave alone.

#include "lists/IconTables.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A phone book as the program shows it: position, name, number, VIP, note.
std::unique_ptr<QTreeWidget> phoneBook(const QList<QStringList> &rows)
{
    // The caller owns the list and the list owns its rows, so row pointers are valid only as long
    // as the returned pointer is kept.
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(5);
    list->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Jméno "), QStringLiteral("Telefonní číslo"),
                           QStringLiteral("VIP"), QStringLiteral("Poznámka")});
    // A tree widget selects a single row by default; the selection test needs three at once.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows may have fewer cells than the five columns; a missing cell reads as empty text.
    for (const QStringList &row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(row));
    return list;
}

QStringList column(const QTreeWidget &list, int col)
{
    // The cells are read from top to bottom, so the result is the row order as it stands after a
    // sort.
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(col);
    return out;
}

std::unique_ptr<QTreeWidget> oneColumnList(int columns, const QStringList &cells, int col)
{
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(columns);
    for (const QString &cell : cells) {
        auto *item = new QTreeWidgetItem;
        item->setText(col, cell);
        // A blank third column marks a free row, which the blank-rows-last rule moves to the end.
        // The "x" keeps the rows out of that rule, so that only the cells under test decide. The
        // cell itself is left alone when it is in the third column, and narrower lists have
        // nothing to fill.
        if (columns > 2 && col != 2)
            item->setText(2, QStringLiteral("x"));
        list->addTopLevelItem(item);
    }
    return list;
}

// Two rows are free, 2 and 11. They have equal empty names but different third cells, "" and two
// blanks, so they show both the stable order and that a cell of blanks counts as empty. The
// positions are padded to four characters, which makes their text order the same as their numeric
// order.
const QList<QStringList> kBook = {
    {QStringLiteral("   1"), QStringLiteral("Zeman"), QStringLiteral("602111222")},
    {QStringLiteral("   2"), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("   3"), QStringLiteral("Adam"), QStringLiteral("777000111")},
    {QStringLiteral("  10"), QStringLiteral("Žák"), QStringLiteral("603000000")},
    {QStringLiteral("  11"), QStringLiteral(""), QStringLiteral("  ")},
    {QStringLiteral("  12"), QStringLiteral("Bára"), QStringLiteral("604000000")},
};

} // namespace

// Sorts small QTreeWidget lists and compares the resulting row order with a written or separately
// computed one. Column clicks go through ListColumnClick(), which picks the direction and updates
// the header, while SortListView() and SortListByText() sort directly. They count differently:
// SortListView() takes columns from 1 and a flag for ascending, the others take columns from 0,
// and an order is 0 for ascending and 1 for descending. The sort order and direction memory belong
// to the list, so a test that needs a clean start builds a new one.
class TestListSort : public QObject
{
    Q_OBJECT

private slots:
    // The settings object is made anew for each data row, as QtTest calls init() and cleanup()
    // around every one of them.
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    void cleanup()
    {
        m_settings.reset();
        // typedSort() changes the default locale for the whole process. It is put back here
        // because cleanup() also runs after a failed comparison, which leaves the test function
        // early.
        QLocale::setDefault(QLocale::c());
    }

    void columnClicks_data();
    void columnClicks();
    void emptyRowsLast_data();
    void emptyRowsLast();
    void czechTextOrder();
    void fallbackKeyOrder();
    void keyedSortKeepsTheCollatorsOrder_data();
    void keyedSortKeepsTheCollatorsOrder();
    void sortKeepsEachRowsPicture();
    void typedSort_data();
    void typedSort();
    void sortKeepsCellsSelectionAndCurrent();
    void sortKeepsScrollPosition();
    void reapplyCurrentOrderAfterChange();
    void emptyListOnlySetsState();
    void textSortWithFewerThanThreeColumns();
    void headerIconsRefuseWhatTheyCannotDraw();

private:
    std::unique_ptr<FreshSettings> m_settings;
};

void TestListSort::columnClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("expectedColumn");
    QTest::addColumn<int>("expectedOrder");
    QTest::addColumn<QStringList>("expectedPositions");

    // Positions name the rows in these lists, since names alone could not tell the free rows 2 and
    // 11 apart.
    const QStringList byName = {QStringLiteral("   2"), QStringLiteral("  11"), QStringLiteral("   3"),
                                QStringLiteral("  12"), QStringLiteral("   1"), QStringLiteral("  10")};
    // Descending; rows with equal names keep the order they had (the sort is stable).
    const QStringList byNameDown = {QStringLiteral("  10"), QStringLiteral("   1"), QStringLiteral("  12"),
                                    QStringLiteral("   3"), QStringLiteral("   2"), QStringLiteral("  11")};
    // Numbers as text: blanks first ("", "  "), then the digits in text order.
    const QStringList byNumber = {QStringLiteral("   2"), QStringLiteral("  11"), QStringLiteral("   1"),
                                  QStringLiteral("  10"), QStringLiteral("  12"), QStringLiteral("   3")};

    QTest::newRow("first click ascending") << QList<int>{1} << 1 << 0 << byName;
    QTest::newRow("second click descending") << QList<int>{1, 1} << 1 << 1 << byNameDown;
    QTest::newRow("third click ascending again") << QList<int>{1, 1, 1} << 1 << 0 << byName;
    // A, reversed, then B, then A: A comes back descending, without another reversal.
    QTest::newRow("A, A, B, A keeps A descending") << QList<int>{1, 1, 2, 1} << 1 << 1 << byNameDown;
    // The reversal belongs to column 1 only: the first click on column 2 sorts it ascending.
    QTest::newRow("B after a reversed A is ascending") << QList<int>{1, 1, 2} << 2 << 0 << byNumber;
    // The right-aligned positions sort in their numeric order as text.
    QTest::newRow("position column") << QList<int>{1, 0} << 0 << 0
                                     << QStringList{QStringLiteral("   1"), QStringLiteral("   2"),
                                                    QStringLiteral("   3"), QStringLiteral("  10"),
                                                    QStringLiteral("  11"), QStringLiteral("  12")};
}

void TestListSort::columnClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, expectedColumn);
    QFETCH(int, expectedOrder);
    QFETCH(QStringList, expectedPositions);

    // A new list for each row of the table, because the click memory would otherwise carry over
    // from the case before.
    auto list = phoneBook(kBook);
    HeaderSortIcons icons;
    icons.setListView(list.get());
    // The last argument switches the blank-rows-last rule off, so the free rows sort by their
    // empty names and come first when ascending.
    for (int click : clicks)
        ListColumnClick(list.get(), click, icons, false);

    // The list reports its sort column counted from 0, the same number that was clicked.
    QCOMPARE(ListSortKey(list.get()), expectedColumn);
    QCOMPARE(ListSortOrder(list.get()), expectedOrder);
    QCOMPARE(column(*list, 0), expectedPositions);
    // The arrow in the header must agree with the stored order; it is set separately from moving
    // the rows.
    QVERIFY(list->header()->isSortIndicatorShown());
    QCOMPARE(list->header()->sortIndicatorSection(), expectedColumn);
    QCOMPARE(list->header()->sortIndicatorOrder(), expectedOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TestListSort::emptyRowsLast_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("emptyLast");
    QTest::addColumn<QStringList>("expectedNames");

    // A null QString compares equal to an empty one, so it can stand for the free rows' names.
    const QString none;
    const QStringList up = {QStringLiteral("Adam"), QStringLiteral("Bára"), QStringLiteral("Zeman"),
                            QStringLiteral("Žák")};
    const QStringList down = {QStringLiteral("Žák"), QStringLiteral("Zeman"), QStringLiteral("Bára"),
                              QStringLiteral("Adam")};
    // "Žák" would sort behind the free rows if they were merely prefixed with "ž".
    QTest::newRow("on, ascending") << 1 << true << up + QStringList{none, none};
    // Reversing the direction turns the names round but leaves the free rows at the end, so a
    // descending sort with the rule is not simply the ascending one read backwards.
    QTest::newRow("on, descending") << 2 << true << down + QStringList{none, none};
    QTest::newRow("off, ascending") << 1 << false << QStringList{none, none} + up;
    // Descending without the rule puts the empty names last anyway.
    QTest::newRow("off, descending") << 2 << false << down + QStringList{none, none};
}

void TestListSort::emptyRowsLast()
{
    QFETCH(int, clicks);
    QFETCH(bool, emptyLast);
    QFETCH(QStringList, expectedNames);

    auto list = phoneBook(kBook);
    HeaderSortIcons icons;
    // The icons were not given a list beforehand; the click itself has to attach them, which the
    // check of ListView() below confirms.
    for (int i = 0; i < clicks; ++i)
        ListColumnClick(list.get(), 1, icons, emptyLast);
    QCOMPARE(column(*list, 1), expectedNames);
    QCOMPARE(icons.ListView(), list.get());

    if (emptyLast) {
        // The free rows among themselves follow the direction too: sort by position.
        ListColumnClick(list.get(), 0, icons, true);
        // Four of the six rows are filled, so mid(4) yields the two free ones. The first click on
        // column 0 sorts ascending and gives 2, 11.
        QCOMPARE(column(*list, 0).mid(4), (QStringList{QStringLiteral("   2"), QStringLiteral("  11")}));
        ListColumnClick(list.get(), 0, icons, true);
        // The second click on the same column reverses it: the free rows stay last but now stand
        // as 11, 2.
        QCOMPARE(column(*list, 0).mid(4), (QStringList{QStringLiteral("  11"), QStringLiteral("   2")}));
    }
}

void TestListSort::czechTextOrder()
{
    // Whether Czech collation exists depends on the system, so its absence skips the test instead
    // of failing it.
    if (!CzechCollationAvailable())
        QSKIP("no Czech collation on this system; the fallback is tested on its own");
    const QStringList shuffled = {
        QStringLiteral("Žák"),   QStringLiteral("chata"),  QStringLiteral("Cibulka"), QStringLiteral("Řehoř"),
        QStringLiteral("Hora"),  QStringLiteral("čáp"),    QStringLiteral("Rada"),    QStringLiteral("zeman"),
        QStringLiteral("Šimek"), QStringLiteral("Sýkora"), QStringLiteral("Ábel"),    QStringLiteral("Adam")};
    auto list = oneColumnList(5, shuffled, 1);
    // Column 2 counted from 1 is the column that oneColumnList() filled as number 1.
    SortListView(list.get(), 2, SortAsText, true);
    // In Czech "ch" is a letter after h, so chata follows Hora. Č, ř, š and ž are letters of their
    // own after the plain ones, while á differs from a only when the rest is equal: Ábel precedes
    // Adam because b comes before d. Case does not separate the words.
    QCOMPARE(column(*list, 1),
             (QStringList{QStringLiteral("Ábel"), QStringLiteral("Adam"), QStringLiteral("Cibulka"),
                          QStringLiteral("čáp"), QStringLiteral("Hora"), QStringLiteral("chata"),
                          QStringLiteral("Rada"), QStringLiteral("Řehoř"), QStringLiteral("Sýkora"),
                          QStringLiteral("Šimek"), QStringLiteral("zeman"), QStringLiteral("Žák")}));
}

void TestListSort::fallbackKeyOrder()
{
    // Each text must sort before the next one.
    const QStringList ordered = {QStringLiteral(""),        QStringLiteral("   3"),  QStringLiteral("  12"),
                                 QStringLiteral("Adam"),    QStringLiteral("adam"),  QStringLiteral("ábel"),
                                 QStringLiteral("Bedřich"), QStringLiteral("cesta"), QStringLiteral("čas"),
                                 QStringLiteral("dům"),     QStringLiteral("zebra"), QStringLiteral("žába")};
    // Comparing neighbours is enough, as the order of the keys is transitive. Unlike the collator,
    // the fallback places á after a as a separate letter, so ábel follows adam here.
    for (int i = 0; i + 1 < ordered.size(); ++i) {
        QVERIFY2(FallbackCollationKey(ordered[i]) < FallbackCollationKey(ordered[i + 1]),
                 qPrintable(ordered[i] + QStringLiteral(" < ") + ordered[i + 1]));
    }
}

void TestListSort::keyedSortKeepsTheCollatorsOrder_data()
{
    QTest::addColumn<QStringList>("texts");
    // Equal texts and texts equal but for case or accents, "ch", digits read as text,
    // empty cells and cells of blanks, characters the collation ignores, punctuation and
    // a character outside the basic plane.
    const QStringList tricky = {
        u"Adam"_s,      u"adam"_s,    u"Ádam"_s,    u"Adam"_s,    u"chata"_s,  u"Cibulka"_s, u"hrad"_s,
        u"Hrad"_s,      u"čáp"_s,     u"cap"_s,     u"Čáp"_s,     u"10"_s,     u"9"_s,       u"09"_s,
        u"1 0"_s,       u""_s,        u" "_s,       u"  "_s,      u"\u200B"_s, u"\u00AD"_s,  u"O'Neil"_s,
        u"Oneil"_s,     u"O-Neil"_s,  u"Řehoř"_s,   u"Rehor"_s,   u"Žák"_s,    u"Zak"_s,     u"zák"_s,
        u"😀 Smajlík"_s, u"Smajlík"_s, u"Ďáblice"_s, u"Dablice"_s, u"ß"_s,      u"ss"_s};
    QStringList names;
    // Three rounds in different orders: equal texts meet in every combination.
    for (int round = 0; round < 3; ++round) {
        // The strides 1, 3 and 5 share no factor with the 34 texts, so each round takes each text
        // exactly once. Round 1 starts with the indexes 1, 4, 7. A list whose length is a multiple
        // of 3 or 5 would make a round repeat some texts and leave out others.
        for (int i = 0; i < tricky.size(); ++i)
            names << tricky.at((i * (2 * round + 1) + round) % tricky.size());
    }
    QTest::newRow("names (sorted by their keys)") << names;
    // Messages are long: compared directly, the same order follows.
    QStringList messages;
    // The 40 equal letters in front put the difference at the far end of each text. Empty names
    // stay empty, so the empty cells are still part of the case.
    for (const QString &name : std::as_const(names))
        messages << (name.isEmpty() ? name : QString(40, u'x') + name);
    QTest::newRow("messages (compared directly)") << messages;
    // A long list is sorted in runs side by side and merged: still one stable order.
    QStringList many;
    // Every fifth row keeps the plain name and the others get i % 97 behind it. That yields many
    // different texts, yet 60000 rows still contain plenty of equal ones, whose order shows
    // whether the merging of runs is stable.
    for (int i = 0; many.size() < 60000; ++i)
        many << names.at((i * 7) % names.size()) + (i % 5 == 0 ? QString() : QString::number(i % 97));
    QTest::newRow("a long list (in runs)") << many;
}

void TestListSort::keyedSortKeepsTheCollatorsOrder()
{
    QFETCH(QStringList, texts);
    // The order the sort has always given: a stable sort by the collator's comparison of
    // the cells (the fallback key without a Czech collation), blank third cells last.
    const QCollator collator(QLocale(QLocale::Czech, QLocale::Czechia));
    // The collator gives the full order by direct comparison, without sort keys, so it is an
    // independent yardstick for a sort that uses keys.
    const auto compare = [&](const QString &a, const QString &b) {
        return CzechCollationAvailable() ? collator.compare(a, b)
                                         : FallbackCollationKey(a).compare(FallbackCollationKey(b));
    };
    QList<QStringList> rows;
    // Column 0 holds the row's original index, which tells equal texts apart. The third cell is
    // empty at the indexes 3, 10, 17 and so on, spreading the free rows through the list.
    for (int i = 0; i < texts.size(); ++i)
        rows.append({QString::number(i), texts.at(i), i % 7 == 3 ? QString() : u"x"_s});
    for (const bool emptyLast : {false, true}) {
        for (const bool ascending : {true, false}) {
            std::vector<int> expected(size_t(texts.size()));
            std::iota(expected.begin(), expected.end(), 0);
            // The indexes are sorted, not the texts, so equal texts stay in the order of their
            // original rows.
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                // This test comes before the direction is looked at, so free rows go last both
                // ways. When just one of the two is blank, a comes first exactly if b is the blank
                // one; two blank rows fall through and are compared by text.
                if (emptyLast && rows.at(a).at(2).isEmpty() != rows.at(b).at(2).isEmpty())
                    return rows.at(b).at(2).isEmpty();
                // Descending swaps the arguments instead of negating the result. A negated
                // comparison would report equal texts as less in both directions, which
                // std::stable_sort does not allow, and ties would lose their order.
                return ascending ? compare(texts.at(a), texts.at(b)) < 0
                                 : compare(texts.at(b), texts.at(a)) < 0;
            });
            QStringList expectedIds;
            for (const int i : expected)
                expectedIds << QString::number(i);

            // Each of the four combinations starts from a fresh list: the sort is stable, so an
            // order left by the one before would decide the ties.
            auto list = phoneBook(rows);
            if (emptyLast)
                SortListView(list.get(), 2, SortAsText, ascending);
            else
                SortListByText(list.get(), 1, ascending ? 0 : 1);
            // The indexes must match one by one, which also catches two equal texts that changed
            // places.
            QCOMPARE(column(*list, 0), expectedIds);
        }
    }
}

void TestListSort::sortKeepsEachRowsPicture()
{
    // The pictures follow the rows' numbers through a sort of a list that draws them, and
    // a row given its number before it joined the alarm list gets that list's picture.
    ReportList list;
    list.setColumns({{u"#"_s, 660}, {u"Jméno"_s, 2000}});
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < 300; ++i) {
        // 7919 and 300 have no common factor, so the 300 products modulo 300 are all different and
        // the sort has no ties. Row 0 gets "0", the lowest text.
        auto *row = new QTreeWidgetItem({QString::number(i), QString::number(i * 7919 % 300)});
        // The numbers repeat 1, 2, 3 by original index, so after the sort neighbouring rows no
        // longer follow that pattern and a picture left at its old place would show.
        SetSmallIcon(row, 1 + i % 3);
        rows.append(row);
    }
    AddRowsInBatches(list, rows);
    SortListByText(&list, 1, 1);
    // Makes sure that the sort really moved rows; otherwise the picture check below would prove
    // nothing.
    QVERIFY(list.topLevelItem(0) != rows.front());
    for (int i = 0; i < list.rowCount(); ++i) {
        const QTreeWidgetItem *row = list.row(i);
        // QIcon has no comparison operator, so the cache keys are compared. They are equal only
        // for copies of one icon, which means that RowIcon() has to hand out a shared icon for a
        // number and not build a new one per call.
        QCOMPARE(row->icon(0).cacheKey(), RowIcon(SmallIcon(row)).cacheKey());
    }

    ReportList alarms;
    alarms.setIconTable(ReportList::IconTable::AlarmTypes);
    alarms.setColumns({{u"#"_s, 700}});
    auto *alarm = new QTreeWidgetItem({u"   1"_s});
    // The number is set while the row belongs to no list, so the picture can be chosen only when
    // the row is added. The alarm list's table has to be in place by then.
    SetSmallIcon(alarm, 2);
    alarms.addTopLevelItem(alarm);
    QCOMPARE(alarm->icon(0).cacheKey(), AlarmTypeIcon(2).cacheKey());
    // Moved within the list it keeps it.
    alarms.addTopLevelItem(new QTreeWidgetItem({u"   0"_s}));
    SortListByText(&alarms, 0, 0);
    // Ascending order puts "   0" first and pushes the alarm row down to place 1, so it has really
    // moved before its picture is checked again.
    QCOMPARE(alarms.row(1), alarm);
    QCOMPARE(alarm->icon(0).cacheKey(), AlarmTypeIcon(2).cacheKey());
}

void TestListSort::typedSort_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("ascending");

    // Text that is no number sorts before all numbers, even negative ones. The comma counts as the
    // decimal sign under the Czech locale: 0,5 lies between -3 and 12.
    QTest::newRow("decimal comma") << int(SortAsNumber) << QStringLiteral("cs_CZ")
                                   << QStringList{QStringLiteral("12"), QStringLiteral("-3"),
                                                  QStringLiteral("abc"), QStringLiteral("0,5")}
                                   << QStringList{QStringLiteral("abc"), QStringLiteral("-3"),
                                                  QStringLiteral("0,5"), QStringLiteral("12")};
    // The leading blanks of right-aligned numbers do not stop them from being read. The empty cell
    // has no value and goes before -10.
    QTest::newRow("blanks and padded numbers")
        << int(SortAsNumber) << QStringLiteral("cs_CZ")
        << QStringList{QStringLiteral("  100"), QStringLiteral(""), QStringLiteral("   9"),
                       QStringLiteral("-10"), QStringLiteral("-2,5")}
        << QStringList{QStringLiteral(""), QStringLiteral("-10"), QStringLiteral("-2,5"),
                       QStringLiteral("   9"), QStringLiteral("  100")};
    // The same rule with a point under another locale; "x1" is not read as 1.
    QTest::newRow("decimal point") << int(SortAsNumber) << QStringLiteral("en_US")
                                   << QStringList{QStringLiteral("2.5"), QStringLiteral("10"),
                                                  QStringLiteral("x1"), QStringLiteral("-0.25")}
                                   << QStringList{QStringLiteral("x1"), QStringLiteral("-0.25"),
                                                  QStringLiteral("2.5"), QStringLiteral("10")};

    QTest::newRow("across years, day first")
        << int(SortAsDate) << QStringLiteral("cs_CZ")
        << QStringList{QStringLiteral("1.1.2003 0:00"),    QStringLiteral("31.12.2002 23:59:59"),
                       QStringLiteral("12.05.2003 10:11"), QStringLiteral("???"),
                       QStringLiteral("15.6.1999"),        QStringLiteral("12.05.2003 10:11:01")}
        << QStringList{QStringLiteral("???"),
                       QStringLiteral("15.6.1999"),
                       QStringLiteral("31.12.2002 23:59:59"),
                       QStringLiteral("1.1.2003 0:00"),
                       QStringLiteral("12.05.2003 10:11"),
                       QStringLiteral("12.05.2003 10:11:01")};
    // The SMS list's own form: two-digit year first.
    QTest::newRow("SMS form across years")
        << int(SortAsDate) << QStringLiteral("cs_CZ")
        << QStringList{QStringLiteral("03/01/02,10:00:00"), QStringLiteral("10/02/03,00:00:00"),
                       QStringLiteral("02/12/31,23:59:59"), QStringLiteral("2003-01-01 08:00:00")}
        << QStringList{QStringLiteral("02/12/31,23:59:59"), QStringLiteral("2003-01-01 08:00:00"),
                       QStringLiteral("03/01/02,10:00:00"), QStringLiteral("10/02/03,00:00:00")};
    // 5/12/2003 is the twelfth of May here and comes before 12/5/2003, the fifth of December. Read
    // day first, the two would change places. 13/13/2003 fits neither reading and sorts first.
    QTest::newRow("month first locale")
        << int(SortAsDate) << QStringLiteral("en_US")
        << QStringList{QStringLiteral("5/12/2003"), QStringLiteral("12/5/2003"), QStringLiteral("13/13/2003")}
        << QStringList{QStringLiteral("13/13/2003"), QStringLiteral("5/12/2003"),
                       QStringLiteral("12/5/2003")};
}

void TestListSort::typedSort()
{
    QFETCH(int, type);
    QFETCH(QString, locale);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, ascending);
    // The locale is set before the sort, because numbers and dates are read by the default locale.
    QLocale::setDefault(QLocale(locale));

    auto list = oneColumnList(6, cells, 1);
    SortListView(list.get(), 2, type, true);
    QCOMPARE(column(*list, 1), ascending);
    // Plain reversal gives the right expectation only because no two cells of a table have equal
    // keys and the third column is filled: ties would keep their order, and free rows would stay
    // last both ways.
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // The same list is sorted again, now starting from the ascending order.
    SortListView(list.get(), 2, type, false);
    QCOMPARE(column(*list, 1), descending);
    QCOMPARE(ListSortKey(list.get()), 1);
    QCOMPARE(ListSortOrder(list.get()), 1);
}

void TestListSort::sortKeepsCellsSelectionAndCurrent()
{
    auto list = phoneBook(kBook);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Each row carries ten times its original index, so Adam, third in the book, must still
        // hold 20 after the move.
        list->topLevelItem(i)->setData(1, Qt::UserRole, i * 10);
        list->topLevelItem(i)->setIcon(0, QIcon());
    }
    // The pointers are taken before the sort and used after it: the sort has to move the row
    // objects, not replace them by copies.
    QTreeWidgetItem *adam = list->topLevelItem(2);
    QTreeWidgetItem *zeman = list->topLevelItem(0);
    QTreeWidgetItem *bara = list->topLevelItem(5);
    // Making a row current also selects it and drops an earlier selection, so this comes before
    // the two setSelected() calls. It is why three rows are expected below although only two are
    // selected by name.
    list->setCurrentItem(adam);
    zeman->setSelected(true);
    bara->setSelected(true);
    int selectionSignals = 0;
    // Connected only after the selection is made, so the counter sees nothing but the sort.
    connect(list.get(), &QTreeWidget::itemSelectionChanged, this, [&] { ++selectionSignals; });

    SortListView(list.get(), 2, SortAsText, false);

    QCOMPARE(column(*list, 1),
             (QStringList{QStringLiteral("Žák"), QStringLiteral("Zeman"), QStringLiteral("Bára"),
                          QStringLiteral("Adam"), QString(), QString()}));
    QCOMPARE(adam->text(2), QStringLiteral("777000111"));
    QCOMPARE(adam->data(1, Qt::UserRole).toInt(), 20);
    QCOMPARE(list->currentItem(), adam);
    QList<QTreeWidgetItem *> selected = list->selectedItems();
    QCOMPARE(selected.size(), 3);
    QVERIFY(selected.contains(adam) && selected.contains(zeman) && selected.contains(bara));
    // Taking rows out of a tree widget and putting them back normally changes the selection.
    // Listeners must not hear of that, or they would react to a choice the user never made.
    QCOMPARE(selectionSignals, 0);
    // With Qt's own sorting on, the widget would reorder rows at each edit and when rows are
    // added. It has to be off after the sort as well.
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->viewport()->cursor().shape(), Qt::ArrowCursor);

    // A later edit does not move the row.
    adam->setText(1, QStringLiteral("Zzz"));
    // "Zzz" would belong elsewhere in a descending list, but the row stays at index 3 until
    // somebody sorts again.
    QCOMPARE(list->indexOfTopLevelItem(adam), 3);
}

void TestListSort::sortKeepsScrollPosition()
{
    // The helper only sets up three empty columns here; the rows are added below with a filled
    // third cell, so none counts as free.
    auto list = oneColumnList(3, {}, 1);
    for (int i = 0; i < 300; ++i)
        list->addTopLevelItem(new QTreeWidgetItem({QString(), QString::number(i), QStringLiteral("x")}));
    // The small height makes 300 rows overflow the window, which gives the scroll bar its range.
    list->resize(300, 200);
    list->show();
    // The range is worked out when the list is laid out, so the window has to be on screen before
    // the bar is used.
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QScrollBar *bar = list->verticalScrollBar();
    // Without enough range setValue(100) would be cut to the maximum, and the comparison at the
    // end would test another position.
    QVERIFY(bar->maximum() > 100);
    bar->setValue(100);
    SortListView(list.get(), 2, SortAsNumber, false);
    // The descending numeric order brings 299 to the top. This shows that the rows moved while the
    // scroll value stayed at 100.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("299"));
    QCOMPARE(bar->value(), 100);
}

void TestListSort::reapplyCurrentOrderAfterChange()
{
    auto list = phoneBook(kBook);
    HeaderSortIcons icons;
    ListColumnClick(list.get(), 1, icons, true);
    ListColumnClick(list.get(), 1, icons, true);                // descending
    // The top row of the descending list becomes the lowest name, so the repeated sort has to
    // carry it down past the other three names.
    list->topLevelItem(0)->setText(1, QStringLiteral("Aaron")); // was "Žák"

    // A click on the column that is already sorted reverses it. Turning the column's tag round
    // beforehand cancels that reversal, so the click sorts in the same direction again. Without
    // this step the list would come back ascending.
    InvertSortColumnTag(list.get());
    ListColumnClick(list.get(), ListSortKey(list.get()), icons, true);

    QCOMPARE(ListSortOrder(list.get()), 1);
    // The tag holds the column's remembered direction, -1 for descending. It is back at its value
    // from before the inversion.
    QCOMPARE(HeaderSortTag(list.get(), 1), -1);
    QCOMPARE(column(*list, 1),
             (QStringList{QStringLiteral("Zeman"), QStringLiteral("Bára"), QStringLiteral("Adam"),
                          QStringLiteral("Aaron"), QString(), QString()}));
    QCOMPARE(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestListSort::emptyListOnlySetsState()
{
    auto list = phoneBook({});
    // The arrow is hidden first, so that the last check can tell whether SortListView() touched
    // the header.
    list->header()->setSortIndicatorShown(false);
    SortListView(list.get(), 3, SortAsText, false);
    // The state is stored even with nothing to sort, so rows added later can be sorted by it.
    // Column 3 counted from 1 is reported as 2.
    QCOMPARE(ListSortKey(list.get()), 2);
    QCOMPARE(ListSortOrder(list.get()), 1);
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!list->header()->isSortIndicatorShown());
}

void TestListSort::textSortWithFewerThanThreeColumns()
{
    auto list = std::make_unique<QTreeWidget>();
    // There is no third column to mark free rows, and looking for one must not push every row to
    // the end or fail.
    list->setColumnCount(2);
    for (const char *name : {"b", "", "a", "c"})
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString::fromLatin1(name)}));
    SortListView(list.get(), 2, SortAsText, true);
    // The blank-rows-last rule does not apply, so the empty name sorts as ordinary text and comes
    // first.
    QCOMPARE(column(*list, 1),
             (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Descending, the empty name comes last by its text alone.
    SortListView(list.get(), 2, SortAsText, false);
    QCOMPARE(column(*list, 1),
             (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"), QString()}));
}

void TestListSort::headerIconsRefuseWhatTheyCannotDraw()
{
    HeaderSortIcons icons;
    // No list is attached yet, so there is no header to draw in and the call answers false.
    QVERIFY(!icons.SetHeaderIcons(0, 0));

    auto list = phoneBook(kBook);
    icons.setListView(list.get());
    // The phone book has five columns, 0 to 4, so 7 is out of range.
    QVERIFY(!icons.SetHeaderIcons(7, 0));
    list->setHeaderHidden(true);
    QVERIFY(!icons.SetHeaderIcons(1, 0));
    // The refused calls must leave the header as it was; a refusal that had already switched the
    // arrow on would show here.
    QVERIFY(!list->header()->isSortIndicatorShown());
    list->setHeaderHidden(false);
    // The header is visible again and column 3 exists, so the call succeeds; 1 stands for
    // descending.
    QVERIFY(icons.SetHeaderIcons(3, 1));
    QCOMPARE(list->header()->sortIndicatorSection(), 3);
    QCOMPARE(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // The list is destroyed while the icons are still attached to it. They have to notice that and
    // refuse, not reach for the deleted widget.
    list.reset();
    QVERIFY(!icons.SetHeaderIcons(0, 0));
}

TELKAVO_TEST_MAIN(TestListSort)
#include "tst_lists_sort.moc"
