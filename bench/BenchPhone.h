#pragma once
// The simulated phone for the benchmarks: where its program is, and a port made ready before
// the timing starts.

#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "settings/SettingsRecord.h"
#include "support/PhoneFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <optional>

// Under CTest the simulator is named in the environment; run by hand, it sits in the build
// tree beside the benchmark program.
inline void FindSimulator()
{
    if (qEnvironmentVariableIsEmpty("TELKAVO_PHONESIM"))
        qputenv("TELKAVO_PHONESIM",
                QFile::encodeName(QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../tools/phonesim/telkavo-phonesim"))));
}

// A fresh settings record: the port kept open between commands, no debug log, no abort
// pending, and no port left open by an earlier benchmark.
inline void UseFreshBenchConfiguration()
{
    Configuration = SettingsRecord();
    Configuration.KeepPortOpen = true;
    ProgramSession().setDebugLog(false);
    ClearAbortRequest();
    DestroyPorts();
}

// The settings pointed at the simulator, a fresh record that `configure` completes, the port
// opened by an "AT" that is answered, and the simulator paced at `baud` (0: unpaced). Returns
// why the phone is not ready, or nothing.
template <typename Configure>
std::optional<QString> PrepareBenchPhone(PhoneFixture &phone, int baud, Configure configure)
{
    if (!phone.isReady())
        return QStringLiteral("no simulator");
    phone.pointSettingsAtIt();
    UseFreshBenchConfiguration();
    configure();
    if (!SendATCommand(QStringLiteral("AT")).isOk())
        return QStringLiteral("the simulator does not answer");
    if (baud > 0 && !phone.control(QStringLiteral("baud %1").arg(baud)))
        return QStringLiteral("cannot pace the simulator");
    return std::nullopt;
}
