#pragma once
// The AT command engine: every exchange with the phone goes through SendATCommand. These
// act on the program's session (link/PhoneSession.h).

#include "link/PhoneReply.h"

#include <QString>

#include <cstdint>

// Writes the command and CR to the phone port (opening it when closed) and returns the
// reply, the phone's echo included, once it holds its final answer, or "" when
// nothing came within Configuration.TimeOut seconds, or what came within
// Configuration.MaxTime seconds. A port error asks Retry/Cancel ("Chyba COM portu");
// not retried, it sets AbortRequested and gives "" (or the reply, when only the debug
// log failed). Called while an exchange runs, it returns "" at once and writes nothing.
PhoneReply SendATCommand(const QString &command);

// The same for a listing whose text may itself hold an "OK" line: once the reply looks
// complete, it is read on until quietMs pass without a byte (MaxTime still ends it).
PhoneReply SendATCommandUntilQuiet(const QString &command, std::uint32_t quietMs);

// Status panel 7 to the error picture, CommErrorText() in status panel 1, a beep.
void ShowCommError();

// What panel 1 says when the phone did not answer: " Chyba komunikace !!!".
QString CommErrorText();

// True from the start of SendATCommand until it returns, the port-error box included.
bool ExchangeInProgress();

// The abort request of the program's session: set by Esc and by port errors; long
// operations clear it when they start and test it between commands.
bool AbortRequested();
void RequestAbort();
void ClearAbortRequest();
