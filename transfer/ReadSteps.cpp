/*
 * Holds the program-wide callbacks for the read steps and the alarm write, plus the call lists
 * wanted by the current run. Each lives in a function-local static, so it exists from its first
 * use, whatever the order of registration.
 */
#include "ReadSteps.h"

#include <array>

namespace {
// Indexed by the ReadStep value, so a new enumerator needs a larger array.
std::array<ReadStepRunner, 4> &runners()
{
    static std::array<ReadStepRunner, 4> table;
    return table;
}
std::array<bool, 3> &wantedCallLists()
{
    static std::array<bool, 3> wanted{};
    return wanted;
}
AlarmWriteStepRunner &alarmWriter()
{
    static AlarmWriteStepRunner writer;
    return writer;
}
} // namespace

void RegisterAlarmWriteStep(AlarmWriteStepRunner runner)
{
    alarmWriter() = std::move(runner);
}

AlarmWriteStepRunner AlarmWriteStep()
{
    return alarmWriter();
}

void RegisterReadStep(ReadStep step, ReadStepRunner runner)
{
    runners()[static_cast<size_t>(step)] = std::move(runner);
}

bool HasReadStep(ReadStep step)
{
    return static_cast<bool>(runners()[static_cast<size_t>(step)]);
}

bool RunReadStep(ReadStep step, MainWindowHost &host)
{
    // Copied: a reader may register itself again while it runs.
    const ReadStepRunner run = runners()[static_cast<size_t>(step)];
    return run ? run(host) : false;
}

bool ReadRunWantsCallList(CallListMemory memory)
{
    return wantedCallLists()[static_cast<size_t>(memory)];
}

void SetReadRunCallLists(bool missed, bool received, bool dialled)
{
    // The order must follow the CallListMemory enumerators, which index this array.
    wantedCallLists() = {missed, received, dialled};
}
