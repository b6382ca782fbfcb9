#include "host/SubsystemHooks.h"

namespace {
template <typename Id> std::size_t indexOf(Id id)
{
    return static_cast<std::size_t>(id);
}
} // namespace

void SubsystemHooks::registerReadStep(ReadStep step, ReadStepRunner runner)
{
    m_readSteps.at(indexOf(step)) = std::move(runner);
}

bool SubsystemHooks::hasReadStep(ReadStep step) const
{
    return static_cast<bool>(m_readSteps.at(indexOf(step)));
}

bool SubsystemHooks::runReadStep(ReadStep step, const ReadRun &run) const
{
    // Copied: a step may register itself again while it runs.
    const ReadStepRunner runner = m_readSteps.at(indexOf(step));
    return runner ? runner(run) : false;
}

void SubsystemHooks::registerWriteStep(WriteStep step, StepRunner runner)
{
    m_writeSteps.at(indexOf(step)) = std::move(runner);
}

SubsystemHooks::StepRunner SubsystemHooks::writeStep(WriteStep step) const
{
    return m_writeSteps.at(indexOf(step));
}

void SubsystemHooks::registerDeleteStep(ListKind kind, StepRunner runner)
{
    m_deleteSteps.at(indexOf(kind)) = std::move(runner);
}

bool SubsystemHooks::hasDeleteStep(ListKind kind) const
{
    return static_cast<bool>(m_deleteSteps.at(indexOf(kind)));
}

void SubsystemHooks::runDeleteStep(ListKind kind) const
{
    const StepRunner runner = m_deleteSteps.at(indexOf(kind));
    if (runner)
        runner();
}
