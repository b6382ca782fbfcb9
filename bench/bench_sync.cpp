// The phone-book synchronisation with the simulated phone holding 250 SIM entries: the
// read into the table, the comparison with a PC list on which 40 entries differ, and
// the run writing those 40 into the phone; unpaced, and paced at 19,200 baud beside the
// wire time of the bytes exchanged (bytes x 10 / 19,200 s). And the comparison alone.

#include "BenchPhone.h"
#include "bench/WireTime.h"
#include "common/TextRoutines.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "lists/ReportList.h"
#include "phonebook/PhoneBookReader.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"
#include "transfer/SyncActions.h"
#include "transfer/SyncTable.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 250;
constexpr int kDiffering = 40;
constexpr double kBaud = 19200;

// The readers' rows go into the table, as while the synchronisation window is shown.
class TableTarget : public PhoneBookReadTarget
{
public:
    explicit TableTarget(SyncTable &table) : m_table(table) {}
    void addRow(const PhoneBookRow &row) override { m_table.addPhoneRow(row); }
    void showProgress(const QString &) override {}
    void insertFreeRows() override { m_table.insertEmpty(); }
    void markUnknown(int from, int to) override { m_table.markUnknown(from, to); }

private:
    SyncTable &m_table;
};

// The positions whose PC entry differs from the phone's.
bool differs(int position)
{
    return position % (kEntries / kDiffering) == 1 && position <= kEntries / kDiffering * kDiffering;
}

// The PC list: the phone's entries, every differing one with a number of this round.
QList<PhoneBookRow> pcRows(const QList<PhoneBookRow> &phone, int round)
{
    QList<PhoneBookRow> rows = phone;
    for (PhoneBookRow &row : rows) {
        const int p = row.position.trimmed().toInt();
        if (differs(p))
            row.number =
                QStringLiteral("+420%1%2").arg(round % 2 ? 777 : 608).arg(p, 6, 10, QLatin1Char('0'));
    }
    return rows;
}

// Read, compare, give the differing rows the direction into the phone, run. Returns the
// rows written.
int synchronise(FakeHost &host, SyncTable &table, PhoneBookReadTarget &target, const QList<PhoneBookRow> &pc)
{
    table.reset(kEntries);
    ReadPhoneBookRangeFast(host, 1, kEntries, nullptr, &target);
    table.insertEmpty();
    table.duplicate(pc);
    table.compare();
    SyncContext context(host, table, [](const QString &) {});
    int written = 0;
    for (int p : FilterRows(table, AllMarksMask).positions) {
        if (table.row(p).mark == SyncMark::Differ && SyncToPhone(context, p))
            ++written;
    }
    return written;
}

void BM_SyncRun250(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone({QStringLiteral("--state"),
                        QStringLiteral(TELKAVO_SOURCE_DIR "/tools/phonesim/states/phonebook-250.txt")});
    // Paced only after the phone's entries were taken once for the PC list.
    if (const auto why = PrepareBenchPhone(phone, 0, [] {
            Configuration.PhoneType = PhoneFamily::Siemens;
            Configuration.SimMax = kEntries;
            Configuration.TelMax = 0;
            Configuration.SpecialMax = 0;
            Configuration.TimeOut = 1.0F;
        })) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    FakeHost host;
    SyncTable table;
    TableTarget target(table);
    // The phone's entries once, for the PC list.
    table.reset(kEntries);
    ReadPhoneBookRangeFast(host, 1, kEntries, nullptr, &target);
    QList<PhoneBookRow> phoneRows;
    for (int p : table.positions())
        phoneRows.append(
            {PadLeft(QString::number(p), 4), 1, table.row(p).phone.name, table.row(p).phone.number, {}, {}});
    const int baud = int(state.range(0));
    if (baud > 0 && !phone.control(QStringLiteral("baud %1").arg(baud))) {
        state.SkipWithError("cannot pace the simulator");
        return;
    }
    int round = 0;
    QStringList oneRun;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<PhoneBookRow> pc = pcRows(phoneRows, ++round);
        const int seen = int(phone.receivedCommands().size());
        state.ResumeTiming();
        const int written = synchronise(host, table, target, pc);
        state.PauseTiming();
        if (written != kDiffering) {
            state.SkipWithError("not every differing entry was written");
            break;
        }
        if (oneRun.isEmpty())
            oneRun = phone.receivedCommands().mid(seen);
        state.ResumeTiming();
    }
    if (baud > 0 && !oneRun.isEmpty())
        CountWireTime(state, oneRun, kBaud);
    DestroyPorts();
}
BENCHMARK(BM_SyncRun250)->Arg(0)->Arg(19200)->ArgName("baud")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SyncCompare250(benchmark::State &state)
{
    Configuration = SettingsRecord();
    Configuration.SimMax = kEntries;
    Configuration.TelMax = 0;
    Configuration.SpecialMax = 0;
    QList<PhoneBookRow> phone;
    for (int p = 1; p <= kEntries; ++p)
        phone.append({PadLeft(QString::number(p), 4),
                      1,
                      QStringLiteral("Jméno %1").arg(p),
                      QStringLiteral("+420603%1").arg(p, 6, 10, QLatin1Char('0')),
                      {},
                      {}});
    const QList<PhoneBookRow> pc = pcRows(phone, 1);
    for (auto _ : state) {
        SyncTable table;
        table.reset(kEntries);
        for (const PhoneBookRow &row : phone)
            table.addPhoneRow(row);
        table.insertEmpty();
        table.duplicate(pc);
        table.compare();
        benchmark::DoNotOptimize(FilterRows(table, AllMarksMask).named);
    }
}
BENCHMARK(BM_SyncCompare250)->Unit(benchmark::kMicrosecond);

} // namespace
