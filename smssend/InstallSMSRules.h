#pragma once
// The SMS rules in the menus: the editor "Pravidla pro SMS ..." (Ctrl+M) and the list
// command "Aplikovat pravidla pro SMS ..." (Ctrl+Shift+M). The SMS readers call the
// engine themselves (sms/SMSListRules.h).

class MainWindowHost;
class SMSRulesEngine;

void InstallSMSRules(MainWindowHost &host);

// "Aplikovat pravidla pro SMS ...": asks whether the selection is first marked read, then
// applies the rules to every selected row and removes the rows they consumed.
void ApplySMSRulesToSelection(MainWindowHost &host, SMSRulesEngine &engine);

// Opens the editor modal over the main window.
void OpenSMSRulesEditor(MainWindowHost &host);
