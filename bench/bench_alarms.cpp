// The read of all 30 alarm slots from the simulated phone, 20 of them holding an alarm:
// unpaced, and paced at 19,200 baud beside the wire time of the bytes exchanged
// (bytes x 10 / 19,200 s).

#include "BenchPhone.h"
#include "alarms/AlarmSlots.h"
#include "alarms/AlarmTransfer.h"
#include "alarms/AlarmVCalendar.h"
#include "bench/WireTime.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUsedSlots = 20;
// Must equal the paced argument of the benchmark, since the wire time is worked out from it: 1,920
// bytes x 10 bits / 19,200 baud = 1,000 ms.
constexpr double kBaud = 19200;

// Slots 1, 2, 4, 5, 7, 8 ... hold alarms of every type and repetition.
QStringList phoneState()
{
    // Five repetitions against four types: as 4 and 5 share no factor, the 20 alarms cover each
    // pair of type and repetition exactly once.
    const QStringList repetitions{QStringLiteral("Datum"), QStringLiteral("Denně"), QStringLiteral("Týdně"),
                                  QStringLiteral("Měsíčně"), QStringLiteral("Ročně")};
    QStringList lines{QStringLiteral("family siemens")};
    int used = 0;
    for (int slot = 1; slot <= 30 && used < kUsedSlots; ++slot) {
        // Leaving out every third slot gives 20 used ones of 30, the last being slot 29, and puts
        // empty slots between the full ones.
        if (slot % 3 == 0)
            continue;
        AlarmRow row;
        // Runs 1 to 4 and is never 0, because the benchmark counts a row as used when its icon is
        // above 0.
        row.typeIcon = used % 4 + 1;
        row.type = QString::number(row.typeIcon);
        // The slot number serves as the day, so slot 2 gives "2024/05/02  07:30"; it stays a valid
        // day of May.
        row.dateTime = QStringLiteral("2024/05/%1  07:30").arg(slot, 2, 10, QLatin1Char('0'));
        row.active = used % 2 ? QStringLiteral("Ne") : QStringLiteral("Ano");
        row.repetition = repetitions[used % repetitions.size()];
        row.note = row.typeIcon == 3 ? QStringLiteral("+420603123456") : QStringLiteral("Porada v kanceláři");
        lines << QStringLiteral("object vcs %1 %2").arg(slot).arg(BuildAlarmVCalendarHex(row).hex);
        ++used;
    }
    return lines;
}

void BM_ReadAlarms30(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alarms.state"));
    QFile file(path);
    // The state file has to be complete and closed before the fixture starts with its path.
    if (!file.open(QIODevice::WriteOnly) || file.write(phoneState().join(u'\n').toUtf8() + '\n') < 0) {
        state.SkipWithError("cannot write the state file");
        return;
    }
    file.close();
    PhoneFixture phone({QStringLiteral("--state"), path});
    const int baud = int(state.range(0));
    // The settings are made in the callback because the preparation replaces the whole
    // Configuration first; values set earlier would be lost.
    if (const auto why = PrepareBenchPhone(phone, baud, [] {
            Configuration.PhoneType = PhoneFamily::Siemens;
            Configuration.TimeOut = 1.0F;
        })) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    FakeHost host;
    ReportList *list = host.list(ListKind::Alarms);
    QStringList oneRun;
    for (auto _ : state) {
        state.PauseTiming();
        MakeAlarmSlots(list);
        // Remembers how many commands came before this pass, so that the "AT" of the preparation
        // and earlier passes stay out of oneRun.
        const int seen = int(phone.receivedCommands().size());
        state.ResumeTiming();
        const bool complete = ReadAlarmsFromPhone(host, true);
        state.PauseTiming();
        int used = 0;
        for (int i = 0; i < list->rowCount(); ++i)
            used += alarmRowOf(list->row(i)).typeIcon > 0 ? 1 : 0;
        // An incomplete read would pass for a fast one, so it ends the benchmark with an error.
        if (!complete || used != kUsedSlots) {
            state.SkipWithError("not every slot was read");
            break;
        }
        if (oneRun.isEmpty())
            oneRun = phone.receivedCommands().mid(seen);
        state.ResumeTiming();
    }
    // Sends the commands of one pass again, which needs the port, so it comes before DestroyPorts.
    // The unpaced run has no wire time to compare.
    if (baud > 0 && !oneRun.isEmpty())
        CountWireTime(state, oneRun, kBaud);
    DestroyPorts();
}
BENCHMARK(BM_ReadAlarms30)->Arg(0)->Arg(19200)->ArgName("baud")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
