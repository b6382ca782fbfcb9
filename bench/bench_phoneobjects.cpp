// The operator logo moved to and from the simulated phone's object store, as the
// phone-information window moves it: an upload (the delete, then every part) and a read.
// Unpaced, and paced at 19,200 baud beside the wire time of the bytes exchanged.

#include "BenchPhone.h"
#include "bench/WireTime.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "objectstore/ObjectTransfer.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr double kBaud = 19200;
// Nine parts of 200 digits at most go into one object of the simulated phone: 800 bytes are
// eight full parts and a last one of Ctrl-Z alone.
constexpr int kLogoBytes = 800;

QByteArray logo()
{
    QByteArray bytes;
    for (int i = 0; i < kLogoBytes; ++i)
        bytes.append(char(i * 13 % 256));
    return bytes;
}

// The simulator started and the port open outside the timing; nothing when it cannot be.
std::optional<QString> preparePhone(benchmark::State &state, PhoneFixture &phone)
{
    return PrepareBenchPhone(phone, int(state.range(0)), [] {
        Configuration.PhoneType = PhoneFamily::Siemens;
        Configuration.TimeOut = 1.0F;
    });
}

void BM_UploadLogo(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone;
    if (const auto why = preparePhone(state, phone)) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    const QByteArray bytes = logo();
    for (auto _ : state) {
        if (!objectstore::UploadBinaryObject(QStringLiteral("bmp"), bytes)) {
            state.SkipWithError("the upload failed");
            break;
        }
    }
    if (state.range(0) > 0) {
        // The same exchanges once more, outside the timing, each counted with its reply.
        QStringList exchanges{objectstore::BinaryDeleteCommand(QStringLiteral("bmp"))};
        for (const objectstore::ObjectPart &part :
             objectstore::BinaryWriteParts(QStringLiteral("bmp"), objectstore::HexOfBytes(bytes)))
            exchanges << part.startCommand << part.data;
        CountWireTime(state, exchanges, kBaud);
    }
    DestroyPorts();
}
BENCHMARK(BM_UploadLogo)->Arg(0)->Arg(19200)->ArgName("baud")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLogo(benchmark::State &state)
{
    FindSimulator();
    FreshSettings settings;
    PhoneFixture phone;
    if (const auto why = preparePhone(state, phone)) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    const QByteArray bytes = logo();
    if (!objectstore::UploadBinaryObject(QStringLiteral("bmp"), bytes)) {
        state.SkipWithError("the logo could not be stored");
        return;
    }
    for (auto _ : state) {
        const objectstore::ObjectRead read = objectstore::ReadBinaryObject(QStringLiteral("bmp"));
        if (!read.complete || read.bytes != bytes) {
            state.SkipWithError("the logo did not come back whole");
            break;
        }
    }
    if (state.range(0) > 0)
        CountWireTime(state, {objectstore::BinaryReadCommand(QStringLiteral("bmp"))}, kBaud);
    DestroyPorts();
}
BENCHMARK(BM_ReadLogo)->Arg(0)->Arg(19200)->ArgName("baud")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
