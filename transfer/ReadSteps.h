#pragma once
// The steps of the read run besides the phone book. Each list's subsystem registers its
// reader here from its Install…(host); the read dialog enables a step's box only while a
// reader is registered, so a list whose reader is not part of the program is never
// offered (and never silently skipped).

#include <functional>

class MainWindowHost;

enum class ReadStep { PhoneBook, SMS, CallLists, Alarms };

// Runs one step of the read; false when it was aborted or failed.
using ReadStepRunner = std::function<bool(MainWindowHost &)>;

// Registering a step again replaces its reader; a null runner removes it.
void RegisterReadStep(ReadStep step, ReadStepRunner runner);
bool HasReadStep(ReadStep step);
// False when no reader is registered.
bool RunReadStep(ReadStep step, MainWindowHost &host);

// The call lists the running read asks for (the dialog's three boxes), for the CallLists
// reader: "MC", "RC" and "LD" are read in this order, each only when ticked.
enum class CallListMemory { Missed, Received, Dialled };
bool ReadRunWantsCallList(CallListMemory memory);
void SetReadRunCallLists(bool missed, bool received, bool dialled);

// The alarm slots' part of the write to the phone ("Odesli"): every slot written. The alarm
// subsystem registers it; empty while it is not part of the program (the write dialog then
// keeps its alarm box disabled).
using AlarmWriteStepRunner = std::function<void(MainWindowHost &)>;
void RegisterAlarmWriteStep(AlarmWriteStepRunner runner);
AlarmWriteStepRunner AlarmWriteStep();
