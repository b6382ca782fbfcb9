// Loading and saving the settings file: a large hand-grown file must not delay the start.

#include "config/SettingsRecord.h"
#include "platform/SettingsStore.h"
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
        benchmark::DoNotOptimize(platform::SettingsStore::instance().read(QStringLiteral("General"),
                                                                          QStringLiteral("Key1")));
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

} // namespace
