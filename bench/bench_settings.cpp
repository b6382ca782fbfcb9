// The settings store under the window code's habit of writing a key at a time: 300
// writes of 60 column widths and one flush (a unit test once held this as a time limit).

#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"

#include <benchmark/benchmark.h>

namespace {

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
