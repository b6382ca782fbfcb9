// Saving and opening an SMS file of 10,000 messages with Czech texts through the program's
// own code, against a bare read-and-split of the same file; loading the navigation panel.

#include "files/InstallFiles.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kMessages = 10000;

// One host with a filled SMS list and the path of its file, shared by the save, open and split
// benchmarks. Members are built in the order declared, so dir must stay above file, whose
// initializer uses it.
struct FilesBench
{
    FreshSettings settings;
    QTemporaryDir dir;
    FakeHost host;
    QString file;

    FilesBench() : file(dir.filePath(QStringLiteral("zprávy.sms")))
    {
        // InstallFiles comes first, before the load step and the hooks for saving and opening are
        // used.
        InstallFiles(host);
        host.hooks().runStep(MainStep::LoadPanel);
        host.showList(ListKind::SMS);
        // A fixed seed and a plain remainder give the same texts in every run, so timings can be
        // compared.
        std::mt19937 random(11);
        // Two words carry a semicolon and a line break, the characters that also part fields and
        // lines, so the texts are not just easy ones.
        const QStringList words = {
            QStringLiteral("Ahoj"),    QStringLiteral("zítra"), QStringLiteral("čau;"),
            QStringLiteral("schůzka"), QStringLiteral("Řekni"), QStringLiteral("domů\n"),
            QStringLiteral("večer"),   QStringLiteral("Šárka"), QStringLiteral("kůň")};
        ReportList *list = host.list(ListKind::SMS);
        QList<QTreeWidgetItem *> rows;
        for (int i = 0; i < kMessages; ++i) {
            QString text;
            for (int w = 0; w < 12; ++w)
                text += words[int(random() % words.size())] + QLatin1Char(' ');
            // Positions are padded to four characters and start again after 300; row 75 gets
            // position "  76", the time "26/12/27,10:15:00" and the number +420600000075.
            rows.append(
                makeItem(SMSRow{QStringLiteral("%1").arg(i % 300 + 1, 4),
                                SMSStatusIcon::Read,
                                QStringLiteral("Přečtena"),
                                QStringLiteral("26/12/27,10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                                QStringLiteral("+420%1").arg(600000000 + i),
                                {},
                                text}));
        }
        // Added in one call, not row by row; the list then owns the items.
        list->addTopLevelItems(rows);
    }
};

FilesBench &bench()
{
    // Built on the first call. The benchmarks call bench() before their loops, so filling the list
    // is not timed.
    static FilesBench instance;
    return instance;
}

void BM_SaveSMSFile10k(benchmark::State &state)
{
    FilesBench &b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.host.hooks().saveListFile(ListKind::SMS, b.file, false));
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_SaveSMSFile10k)->Unit(benchmark::kMillisecond);

void BM_OpenSMSFile10k(benchmark::State &state)
{
    FilesBench &b = bench();
    // Writes the file here, so that this benchmark also works when run alone.
    b.host.hooks().saveListFile(ListKind::SMS, b.file, false);
    for (auto _ : state) {
        b.host.hooks().openListFile(ListKind::SMS, b.file, false);
        benchmark::DoNotOptimize(b.host.list(ListKind::SMS)->rowCount());
    }
    // The list already held 10,000 rows before the first open, so an open that added to them
    // instead of replacing them would be caught here.
    if (b.host.list(ListKind::SMS)->rowCount() != kMessages)
        state.SkipWithError("the file did not read back whole");
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OpenSMSFile10k)->Unit(benchmark::kMillisecond);

// The floor for opening: the same file read and split into fields, nothing else.
void BM_ReadSplitSMSFile10k(benchmark::State &state)
{
    FilesBench &b = bench();
    b.host.hooks().saveListFile(ListKind::SMS, b.file, false);
    for (auto _ : state) {
        QFile file(b.file);
        file.open(QIODevice::ReadOnly);
        const QString text = platform::fromCodePage(file.readAll());
        qsizetype fields = 0;
        // The pieces are views into text, so no field is copied and text must outlive them. A line
        // "a;b;c" adds 3 to the sum, which keeps the work from being optimised away.
        for (const QStringView line : QStringView(text).split(u"\r\n"))
            fields += line.split(u';').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadSplitSMSFile10k)->Unit(benchmark::kMillisecond);

// Loading the navigation panel from a store whose "Count" claims far more nodes than it
// holds: the time must not grow with Count (a unit test once held this as a time limit).
void BM_LoadPanelLargeCount(benchmark::State &state)
{
    FreshSettings settings;
    platform::SettingsStore &store = platform::SettingsStore::instance();
    const QString tree = QStringLiteral("Tree");
    const int count = int(state.range(0));
    store.write(tree, QStringLiteral("Count"), QString::number(count));
    store.write(tree, QStringLiteral("Node 1"), QStringLiteral("1 Platná"));
    store.write(tree, QStringLiteral("File 1"), QStringLiteral("/tmp/platna.sms"));
    // The second node sits at the far end: with a Count of 1000 it is "Node 999", and numbers 2 to
    // 998 are absent.
    store.write(tree, QStringLiteral("Node %1").arg(count - 1), QStringLiteral("0 Daleko"));
    store.write(tree, QStringLiteral("File %1").arg(count - 1), QStringLiteral("/tmp/daleko.tlf"));
    for (auto _ : state) {
        // A new host for each pass, so no load meets the nodes of the one before. Building and
        // destroying it is part of the time.
        FakeHost host;
        InstallFiles(host);
        host.hooks().runStep(MainStep::LoadPanel);
        benchmark::DoNotOptimize(host.navigationTree()->topLevelItemCount());
    }
}
// The two counts are a factor of 100 apart while the store holds two nodes in both, so the times
// should be close.
BENCHMARK(BM_LoadPanelLargeCount)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
