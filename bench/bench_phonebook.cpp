// Reading 250 SIM entries from the simulated phone through the program's readers: the
// quick read (one command) and the read one position at a time; unpaced, and paced at
// 19,200 baud beside the wire time of the bytes exchanged (bytes x 10 / 19,200 s).

#include "BenchPhone.h"
#include "bench/WireTime.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "lists/ReportList.h"
#include "phonebook/PhoneBookReader.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 250;
constexpr double kBaud = 19200;

QString stateFile()
{
    return QStringLiteral(TELKAVO_SOURCE_DIR "/tools/phonesim/states/phonebook-250.txt");
}

// Sends the commands the phone logged again, outside the timing, and counts the bytes
// both ways: each command with its CR, each reply with its echo.
template <typename Read> void readPhoneBook(benchmark::State &state, int baud, Read read)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone({QStringLiteral("--state"), stateFile()});
    if (const auto why = PrepareBenchPhone(phone, baud, [] {
            Configuration.SimMax = kEntries;
            Configuration.ReadEmpty = true;
            Configuration.TimeOut = 1.0F;
        })) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    FakeHost host;
    const int seen = int(phone.receivedCommands().size());
    QStringList oneRead;
    for (auto _ : state) {
        state.PauseTiming();
        host.list(ListKind::PhoneBook)->clear();
        state.ResumeTiming();
        read(host);
        state.PauseTiming();
        if (host.list(ListKind::PhoneBook)->rowCount() != kEntries) {
            state.SkipWithError("not every entry was read");
            break;
        }
        if (oneRead.isEmpty())
            oneRead = phone.receivedCommands().mid(seen);
        state.ResumeTiming();
    }
    if (baud > 0 && !oneRead.isEmpty())
        CountWireTime(state, oneRead, kBaud);
    DestroyPorts();
}

void BM_ReadPhoneBookFast250(benchmark::State &state)
{
    readPhoneBook(state, int(state.range(0)),
                  [](FakeHost &host) { ReadPhoneBookRangeFast(host, 1, kEntries); });
}
BENCHMARK(BM_ReadPhoneBookFast250)
    ->Arg(0)
    ->Arg(19200)
    ->ArgName("baud")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadPhoneBook250(benchmark::State &state)
{
    readPhoneBook(state, int(state.range(0)), [](FakeHost &host) { ReadPhoneBookRange(host, 1, kEntries); });
}
BENCHMARK(BM_ReadPhoneBook250)
    ->Arg(0)
    ->Arg(19200)
    ->ArgName("baud")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
