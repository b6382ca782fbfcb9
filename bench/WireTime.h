#pragma once
// The wire time beside a paced transfer: the exchanges of one run are sent once more, outside
// the timing, and their bytes (command, CR and reply) counted at 10 bits a byte.

#include "link/ATEngine.h"

#include <QStringList>
#include <benchmark/benchmark.h>

inline void CountWireTime(benchmark::State &state, const QStringList &commands, double baud)
{
    qint64 bytes = 0;
    for (const QString &command : commands)
        bytes += command.size() + 1 + SendATCommand(command).text().size();
    state.counters["bytes"] = double(bytes);
    state.counters["wire_ms"] = 1000.0 * double(bytes) * 10.0 / baud;
}
