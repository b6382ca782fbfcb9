#pragma once
// The modem dialler's text rules: the number taken from a list row adapted by the modem
// settings, and the judgement of the modem's answers.

#include <QString>

struct SettingsRecord;

// The filter steps in their order: with ModemFilter on, ModemFilter1 is removed from the
// front as often as the number begins with it, then one leading ModemFilter2; with ModemAddPre on,
// ModemPre goes in front. An empty filter text removes nothing; comparisons are exact.
QString ModemDialNumber(const QString &number, const SettingsRecord &settings);

// Whether the dialler's wait is over: the upper-cased reply holds a line ending in "OK",
// "ERROR" or "CARRIER" (ended by CR LF); while dialling also "BUSY", "NO DIALTONE",
// "NO ANSWER" or "CONNECT".
bool ModemAnswerEnded(const QString &reply, bool dialling);

enum class DialOutcome { Placed, Failed };
// The modem's answer to the dial command alone: "BUSY", "NO DIALTONE", "NO ANSWER",
// "NO CARRIER" or "ERROR" fail; "OK", "CONNECT" or nothing but the echo count as placed.
DialOutcome JudgeDialAnswer(const QString &reply);
