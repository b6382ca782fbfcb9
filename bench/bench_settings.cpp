// Loading and saving the settings file: a large hand-grown file must not delay the start,
// and the window code's habit of writing a key at a time (300 writes of 60 column widths
// and one flush; a unit test once held this as a time limit).

#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSettings.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

void writeLargeFile(const QString &path, int keys)
{
    QByteArray text = "[General]\n";
    for (int i = 0; i < keys; ++i)
        text += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + '\n';
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void BM_LoadSettingsFile(benchmark::State &state)
{
    FreshSettings fresh;
    writeLargeFile(fresh.filePath(), int(state.range(0)));
    for (auto _ : state) {
        fresh.reload();
        benchmark::DoNotOptimize(
            platform::SettingsStore::instance().read(QStringLiteral("General"), QStringLiteral("Key1")));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSettingsFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SaveSettings(benchmark::State &state)
{
    FreshSettings fresh;
    Configuration = SettingsRecord();
    for (auto _ : state) {
        Configuration.SimMax = Configuration.SimMax == 100 ? 250 : 100;
        benchmark::DoNotOptimize(SaveSettings());
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

// The window code writes a key at a time.
void BM_SettingsStoreWrites(benchmark::State &state)
{
    FreshSettings settings;
    platform::SettingsStore &store = platform::SettingsStore::instance();
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i)
            store.write(QStringLiteral("Window"), QStringLiteral("Col%1").arg(i % 60), QString::number(i));
        store.flush();
    }
    if (store.listSection(QStringLiteral("Window")).size() != 60)
        state.SkipWithError("the section lost keys");
}
BENCHMARK(BM_SettingsStoreWrites)->Unit(benchmark::kMillisecond);

} // namespace
