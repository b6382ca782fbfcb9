// Sorting and filling the SMS list with 10,000 rows: our keyed sort against the list
// widget's own text sort, and the row-by-row fill a reader does.

#include "lists/ListSort.h"

#include <QLocale>
#include <QStringList>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kRows = 10000;

// Rows as the SMS reader makes them: position, status, "yy/MM/dd,hh:mm:ss", number, text.
QList<QStringList> smsRows()
{
    // Built once and shared, with a fixed seed, so both sorts and the fill work on the same rows.
    static const QList<QStringList> rows = [] {
        QList<QStringList> out;
        out.reserve(kRows);
        std::mt19937 random(7);
        const QStringList statuses = {QStringLiteral("Nová"), QStringLiteral("Přečtena"),
                                      QStringLiteral("Odeslána"), QStringLiteral("Neodesl.")};
        const QStringList words = {
            QStringLiteral("Ahoj"),    QStringLiteral("zítra"), QStringLiteral("čau"),
            QStringLiteral("schůzka"), QStringLiteral("Řekni"), QStringLiteral("domů"),
            QStringLiteral("večer"),   QStringLiteral("Šárka"), QStringLiteral("kino")};
        for (int i = 0; i < kRows; ++i) {
            // Days stop at 28, so each date exists in its month. All parts have two digits, which
            // makes text order the same as time order.
            const QString date = QStringLiteral("%1/%2/%3,%4:%5:%6")
                                     .arg(int(random() % 20), 2, 10, QLatin1Char('0'))
                                     .arg(int(random() % 12 + 1), 2, 10, QLatin1Char('0'))
                                     .arg(int(random() % 28 + 1), 2, 10, QLatin1Char('0'))
                                     .arg(int(random() % 24), 2, 10, QLatin1Char('0'))
                                     .arg(int(random() % 60), 2, 10, QLatin1Char('0'))
                                     .arg(int(random() % 60), 2, 10, QLatin1Char('0'));
            QString text;
            for (int w = 0; w < 8; ++w)
                text += words[int(random() % words.size())] + QLatin1Char(' ');
            // Random numbers are drawn left to right in a braced list, so the rows do not depend
            // on the compiler. The position is padded to four characters; 10000 simply takes five.
            out.append({QStringLiteral("%1").arg(i + 1, 4), statuses[int(random() % statuses.size())], date,
                        QStringLiteral("+420%1").arg(600000000 + int(random() % 99999999)), text});
        }
        return out;
    }();
    return rows;
}

std::unique_ptr<QTreeWidget> smsList()
{
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(5);
    list->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Stav"), QStringLiteral("Datum a čas"),
                           QStringLiteral("Telefonní číslo"), QStringLiteral("Text zprávy")});
    list->resize(800, 600);
    list->show();
    return list;
}

// Adds one item per call, as a reader does, where a single addTopLevelItems would hide the cost of
// each insertion. The list owns the items and frees them with itself.
void fill(QTreeWidget *list)
{
    for (const QStringList &row : smsRows())
        list->addTopLevelItem(new QTreeWidgetItem(row));
}

void BM_SortSMS10k(benchmark::State &state)
{
    const int dataType = static_cast<int>(state.range(0));
    const int column = static_cast<int>(state.range(1));
    auto list = smsList();
    fill(list.get());
    // The direction turns after each pass. Otherwise every pass but the first would sort rows
    // already in order.
    bool ascending = true;
    for (auto _ : state) {
        SortListView(list.get(), column, dataType, ascending);
        ascending = !ascending;
    }
    state.SetLabel(dataType == SortAsDate ? "date" : "text");
}
// Column 3 is "Datum a čas", column 5 "Text zprávy".
BENCHMARK(BM_SortSMS10k)
    ->Args({SortAsDate, 3})
    ->Args({SortAsText, 5})
    ->Args({SortAsText, 3})
    ->Unit(benchmark::kMillisecond);

// The comparison for BM_SortSMS10k: the same rows and the same turning direction, but compared by
// the widget itself as text.
void BM_SortNative10k(benchmark::State &state)
{
    const int column = static_cast<int>(state.range(0));
    auto list = smsList();
    fill(list.get());
    bool ascending = true;
    for (auto _ : state) {
        list->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
// sortItems counts columns from 0, SortListView from 1, so 4 is "Text zprávy" and 2 is "Datum a
// čas", the same columns as 5 and 3 above.
BENCHMARK(BM_SortNative10k)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FillSMS10k(benchmark::State &state)
{
    // Builds the shared rows before the loop; otherwise the first pass would also time their
    // making.
    smsRows();
    for (auto _ : state) {
        auto list = smsList();
        fill(list.get());
        benchmark::DoNotOptimize(list->topLevelItemCount());
        // Freeing 10,000 items is kept out of the time. The list has to be reset here, since at
        // the end of the block it would be destroyed with the clock running.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillSMS10k)->Unit(benchmark::kMillisecond);

} // namespace
