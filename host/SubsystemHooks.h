#pragma once
// The one contract through which a subsystem plugs into the main window, besides its
// commands and menu items (MainWindowHost::registerCommand / registerMenuItem): its steps
// of the bulk read, the bulk write and Delete. Each subsystem registers them from its
// Install…(host); the host owns the table, so two main windows (or two tests) never share
// a step.

#include "common/ListTypes.h"

#include <array>
#include <functional>

// The read dialog's lists besides the phone book, which the dialog reads itself.
enum class ReadStep { SMS, CallLists, Alarms };
inline constexpr int ReadStepCount = 3;

// What the running read asks of a step: the call lists ticked in the dialog ("MC", "RC"
// and "LD" are read in this order, each only when ticked).
struct ReadRun
{
    bool missedCalls = false;
    bool receivedCalls = false;
    bool dialledCalls = false;
};

// The bulk write's parts besides the phone book ("Odesli").
enum class WriteStep { Alarms };
inline constexpr int WriteStepCount = 1;

class SubsystemHooks
{
public:
    // Runs one step of the read; false when it was aborted or failed.
    using ReadStepRunner = std::function<bool(const ReadRun &run)>;
    using StepRunner = std::function<void()>;

    // Registering a step again replaces it; a null one removes it. The read dialog offers
    // a list's box only while its step is registered (a list whose reader is not part of
    // the program is never offered, and never silently skipped); the write dialog does the
    // same with its boxes.
    void registerReadStep(ReadStep step, ReadStepRunner runner);
    bool hasReadStep(ReadStep step) const;
    // False when no step is registered.
    bool runReadStep(ReadStep step, const ReadRun &run) const;

    void registerWriteStep(WriteStep step, StepRunner runner);
    // Empty when none is registered.
    StepRunner writeStep(WriteStep step) const;

    // The toolbar key "Delete" runs the step of the active tab's list; a list without one
    // does nothing.
    void registerDeleteStep(ListKind kind, StepRunner runner);
    bool hasDeleteStep(ListKind kind) const;
    void runDeleteStep(ListKind kind) const;

private:
    std::array<ReadStepRunner, ReadStepCount> m_readSteps;
    std::array<StepRunner, WriteStepCount> m_writeSteps;
    std::array<StepRunner, ListKindCount> m_deleteSteps;
};
