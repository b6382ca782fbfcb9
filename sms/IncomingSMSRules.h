#pragma once
// The seam between the SMS readers and the SMS rules. A reader hands every message it has
// just made a row of to the hook (when the rules are switched on: "SMSRules"/"_Active"),
// and the hook says what became of it. No hook installed: no rules.

#include <functional>

class MainWindowHost;
class QTreeWidgetItem;

struct IncomingSMSRuleOutcome
{
    // The message must leave the list (a rule moved or deleted it).
    bool consumed = false;
    // A rule wanted the message somewhere (a file, the basket) and could not put it there:
    // the reader then leaves the message in the phone, whatever the settings say.
    bool targetFailed = false;
};

// row: the new row, status, date, number (as the list shows it, RealNumberRole behind a
// name) and text; a rule may change its status and icon (mark it read). The row may stand
// in no list when it is read only for the receive file.
using IncomingSMSRuleHook = std::function<IncomingSMSRuleOutcome(MainWindowHost &host, QTreeWidgetItem *row)>;

inline IncomingSMSRuleHook &IncomingSMSRuleHookSlot()
{
    static IncomingSMSRuleHook hook;
    return hook;
}

// Installs the rules engine; an empty function removes it.
inline void SetIncomingSMSRuleHook(IncomingSMSRuleHook hook)
{
    IncomingSMSRuleHookSlot() = std::move(hook);
}
