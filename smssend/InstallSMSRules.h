#pragma once
// The SMS rules in the program: the editor "Pravidla pro SMS ..." (Ctrl+M), the list
// command "Aplikovat pravidla pro SMS ..." (Ctrl+Shift+M) and the engine the SMS readers
// hand each new message to.

#include "smssend/SMSRulesEngine.h"

#include <memory>

class MainWindowHost;
class QTreeWidgetItem;

void InstallSMSRules(MainWindowHost &host);

// The engine with the program's services: names back to numbers, the SMS file appender,
// started programs. One per session, so a message the readers handed over once is not
// handled again.
std::shared_ptr<SMSRulesEngine> MakeSMSRulesEngine(MainWindowHost &host);

// Applies the rules to one row of a list: the basket setting as it is now, the row's
// status and icon written back when a rule marked it read (the SMS list then modified).
SMSRulesResult ApplySMSRulesToItem(MainWindowHost &host, SMSRulesEngine &engine, QTreeWidgetItem *item,
                                   const SMSMessagePlace &place = {});

// "Aplikovat pravidla pro SMS ...": asks whether the selection is first marked read, then
// applies the rules to every selected row and removes the rows they consumed.
void ApplySMSRulesToSelection(MainWindowHost &host, SMSRulesEngine &engine);

// Opens the editor modal over the main window.
void OpenSMSRulesEditor(MainWindowHost &host);
