// Reading a full phone: 30 SIM and 50 phone-memory messages (7-bit, UCS2, 8-bit,
// concatenated, stored, reports) through ReadAllSMS into the SMS list, unpaced and at the
// 19,200 baud of a real cable, against the wire time of the bytes the phone sends.

#include "BenchPhone.h"
#include "link/ATEngine.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSListRules.h"
#include "sms/SMSReader.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

QString sampleState()
{
    return QStringLiteral(TELKAVO_SOURCE_DIR "/tools/phonesim/samples/sms80.state");
}

// The bytes the phone sends for one read (echoes included): what the wire has to carry.
qint64 replyBytesOfOneRead()
{
    qint64 bytes = 0;
    const auto run = [&bytes](const QString &command) {
        bytes += SendATCommand(command).text().toLatin1().size();
    };
    run(QStringLiteral("AT"));
    run(QStringLiteral("AT+CPMS=\"SM\""));
    for (int i = 1; i <= 30; ++i)
        run(QStringLiteral("AT+CMGR=") + QString::number(i));
    run(QStringLiteral("AT+CPMS=\"ME\""));
    for (int i = 1; i <= 50; ++i)
        run(QStringLiteral("AT+CMGR=") + QString::number(i));
    return bytes;
}

void BM_ReadAllSMS80(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone({QStringLiteral("--state"), sampleState()});
    const int baud = int(state.range(0));
    if (const auto why = PrepareBenchPhone(phone, baud, [] {
            Configuration.SMSSim = 30;
            Configuration.SMSTel = 50;
            Configuration.TrayOnNewSMS = false;
        })) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    const qint64 wireBytes = replyBytesOfOneRead();
    FakeHost host;
    const auto rules = MakeSMSRulesEngine(host);
    ReportList *list = host.list(ListKind::SMS);
    QElapsedTimer clock;
    qint64 elapsedNs = 0;
    for (auto _ : state) {
        list->clear();
        clock.start();
        ReadAllSMS(host, *rules);
        elapsedNs += clock.nsecsElapsed();
        if (list->rowCount() != 80) {
            state.SkipWithError("not every message became a row");
            break;
        }
    }
    if (baud > 0) {
        const double wireSeconds = double(wireBytes) * 10.0 / baud;
        state.counters["wire_ms"] = wireSeconds * 1000.0;
        // Goal: within 1.2 times the wire time.
        if (state.iterations() > 0)
            state.counters["x_wire"] = double(elapsedNs) / 1e9 / double(state.iterations()) / wireSeconds;
    }
    state.counters["reply_bytes"] = double(wireBytes);
    DestroyPorts();
}
BENCHMARK(BM_ReadAllSMS80)->Arg(0)->Arg(19200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
