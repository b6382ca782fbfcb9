// The AT engine's cost over a bare serial round trip, and the CPU a silent wait burns.

#include "BenchPhone.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "link/ReplyEnd.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"

#include <QSerialPort>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// User plus system time of this process over all its threads, in seconds; child processes are not
// counted. 1 s and 500,000 µs give 1.5.
double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_SendATCommand(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone;
    if (!phone.isReady()) {
        state.SkipWithError("no simulator");
        return;
    }
    phone.pointSettingsAtIt();
    UseFreshBenchConfiguration();
    // The echoed command "AT" with its CR, then the answer "OK" between line ends.
    const QString expected = QStringLiteral("AT\r\r\nOK\r\n");
    if (SendATCommand(QStringLiteral("AT")).text() != expected) { // opens the port outside the timing
        state.SkipWithError("unexpected reply");
        return;
    }
    for (auto _ : state) {
        const QString reply = SendATCommand(QStringLiteral("AT")).text();
        if (reply != expected) {
            state.SkipWithError("unexpected reply");
            break;
        }
    }
    DestroyPorts();
}
BENCHMARK(BM_SendATCommand)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same exchange straight through QSerialPort. The difference from BM_SendATCommand is what the
// engine adds.
void BM_RawRoundTrip(benchmark::State &state)
{
    FindSimulator();
    PhoneFixture phone;
    if (!phone.isReady()) {
        state.SkipWithError("no simulator");
        return;
    }
    QSerialPort port(phone.devicePath());
    if (!port.open(QIODevice::ReadWrite)) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    port.setBaudRate(19200);
    for (auto _ : state) {
        port.write("AT\r");
        QByteArray reply;
        // The reply may come in pieces, so they are gathered until the final "OK".
        // waitForReadyRead also sends the written bytes, as no event loop runs here. A second
        // without data leaves the loop, and the comparison below then reports the error.
        while (!reply.contains("OK\r\n")) {
            if (!port.waitForReadyRead(1000))
                break;
            reply += port.readAll();
        }
        if (reply != "AT\r\r\nOK\r\n") {
            state.SkipWithError("unexpected reply");
            break;
        }
    }
}
BENCHMARK(BM_RawRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A switched-off phone: the whole 10 s time-out, and the share of one core it costs.
void BM_SilentWait10s(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone;
    if (!phone.isReady() || !phone.control(QStringLiteral("fault silence"))) {
        state.SkipWithError("no simulator");
        return;
    }
    phone.pointSettingsAtIt();
    UseFreshBenchConfiguration();
    // Set after UseFreshBenchConfiguration, which would put the defaults back.
    Configuration.TimeOut = 10.0F;
    Configuration.MaxTime = 45;
    double cpu = 0;
    for (auto _ : state) {
        const double before = cpuSeconds();
        benchmark::DoNotOptimize(SendATCommand(QStringLiteral("AT")));
        cpu += cpuSeconds() - before;
    }
    // The 10.0 is the time-out set above and must change with it. One pass that used 0.2 s of CPU
    // gives 2 percent.
    state.counters["cpu_percent_of_core"] =
        benchmark::Counter(100.0 * cpu / (10.0 * double(state.iterations())));
    DestroyPorts();
}
BENCHMARK(BM_SilentWait10s)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The end-of-reply test on a phone-book listing of some kilobytes arriving in 64-byte pieces.
void BM_ReplyEndScan(benchmark::State &state)
{
    // Entry 7 reads +CPBR: 7,"+420603000007",145,"Jméno 7". The first arg fills both %1 places,
    // the second the padded number.
    QString listing = QStringLiteral("AT+CPBR=1,250\r\r\n");
    for (int i = 1; i <= 250; ++i)
        listing += QStringLiteral("+CPBR: %1,\"+420603%2\",145,\"Jméno %1\"\r\n")
                       .arg(i)
                       .arg(i, 6, 10, QLatin1Char('0'));
    listing += QStringLiteral("\r\nOK\r\n");
    for (auto _ : state) {
        // Scanner and reply start anew in each pass. The scanner is handed the whole reply so far
        // after every piece, as when reading from a port, so searching it from the start each time
        // would cost time growing with the square of the length.
        ReplyEndScanner scanner;
        QString reply;
        for (qsizetype pos = 0; pos < listing.size(); pos += 64) {
            reply += QStringView(listing).mid(pos, 64);
            scanner.update(reply);
            benchmark::DoNotOptimize(scanner.finished(reply));
        }
    }
    state.SetBytesProcessed(state.iterations() * listing.size());
}
BENCHMARK(BM_ReplyEndScan)->Unit(benchmark::kMicrosecond);

} // namespace
