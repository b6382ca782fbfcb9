// A phone book of 200,000 rows in the main window's list: filling it from file records and
// sorting it by a column click, with and without the free positions kept last.

#include "common/ListTypes.h"
#include "files/ListFileRows.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"

#include <QStringList>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kRows = 200000;

// Records as a list file gives them: "#", name, number, VIP, note. Every tenth position is
// free; names repeat (equal keys), carry diacritics and letter case, some notes are empty.
const QList<QStringList> &phoneBookRecords()
{
    static const QList<QStringList> records = [] {
        QList<QStringList> out;
        out.reserve(kRows);
        std::mt19937 random(11);
        const QStringList first = {
            QStringLiteral("Jan"),     QStringLiteral("Šárka"),  QStringLiteral("Čeněk"),
            QStringLiteral("Chrudoš"), QStringLiteral("adam"),   QStringLiteral("Žaneta"),
            QStringLiteral("Řehoř"),   QStringLiteral("Hana"),   QStringLiteral("Ondřej"),
            QStringLiteral("Ivana"),   QStringLiteral("Zdeněk"), QStringLiteral("Eliška")};
        const QStringList last = {
            QStringLiteral("Novák"),     QStringLiteral("Dvořák"),   QStringLiteral("Černý"),
            QStringLiteral("Procházka"), QStringLiteral("Kučera"),   QStringLiteral("Veselý"),
            QStringLiteral("Horák"),     QStringLiteral("Němec"),    QStringLiteral("Pokorný"),
            QStringLiteral("Marek"),     QStringLiteral("Pospíšil"), QStringLiteral("Hájek"),
            QStringLiteral("Chalupa"),   QStringLiteral("Šťastný"),  QStringLiteral("Růžička")};
        for (int i = 0; i < kRows; ++i) {
            const QString position = QStringLiteral("%1").arg(i + 1, 4);
            if (i % 10 == 9) {
                out.append({position, QString(), QString(), QString(), QString()});
                continue;
            }
            const QString name =
                last[int(random() % last.size())] + u' ' + first[int(random() % first.size())] +
                (random() % 4 == 0 ? QStringLiteral(" %1").arg(int(random() % 100)) : QString());
            const QString number = QStringLiteral("+420%1").arg(600000000 + int(random() % 99999999));
            const QString note =
                random() % 3 == 0 ? QString() : QStringLiteral("práce %1").arg(int(random() % 500));
            out.append({position, name, number, QString(), note});
        }
        return out;
    }();
    return records;
}

std::unique_ptr<ReportList> phoneBookList()
{
    using C = ReportList::Column;
    auto list = std::make_unique<ReportList>();
    list->setColumns({C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno "), 2000},
                      C{QStringLiteral("Telefonní číslo"), 2000},
                      C{QStringLiteral("VIP"), 751, Qt::AlignHCenter}, C{QStringLiteral("Poznámka"), 3000}});
    list->resize(800, 600);
    list->show();
    return list;
}

void BM_LoadPhoneBook200k(benchmark::State &state)
{
    phoneBookRecords();
    for (auto _ : state) {
        auto list = phoneBookList();
        FillListFromRecords(ListKind::PhoneBook, *list, phoneBookRecords());
        benchmark::DoNotOptimize(list->topLevelItemCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPhoneBook200k)->Unit(benchmark::kMillisecond)->Iterations(2);

// Arguments: the column clicked (0-based), and whether the free positions stay last.
void BM_SortPhoneBook200k(benchmark::State &state)
{
    const int column = static_cast<int>(state.range(0));
    const bool emptyLast = state.range(1) != 0;
    auto list = phoneBookList();
    FillListFromRecords(ListKind::PhoneBook, *list, phoneBookRecords());
    HeaderSortIcons icons;
    const int other = column == 4 ? 2 : 4;
    for (auto _ : state) {
        // Each pass sorts from the order of another column, as a user's click does: a click
        // that only turns a sorted list round would compare far less.
        state.PauseTiming();
        ListColumnClick(list.get(), other, icons, false);
        state.ResumeTiming();
        ListColumnClick(list.get(), column, icons, emptyLast);
        benchmark::DoNotOptimize(list->topLevelItem(0));
    }
    state.SetLabel(emptyLast ? "free positions last" : "plain");
}
BENCHMARK(BM_SortPhoneBook200k)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
