#pragma once
// The seam between the SMS readers and the SMS rules. A reader hands every message it has
// just made a row of to the rule the host holds (when the rules are switched on:
// "SMSRules"/"_Active"), and the rule says what became of it. None installed: no rules.

#include "host/MainWindowHost.h"
#include "host/SubsystemHooks.h"

using IncomingSMSRuleHook = SubsystemHooks::IncomingSMSRule;

// Installs the rules engine on the host; an empty function removes it.
inline void SetIncomingSMSRuleHook(MainWindowHost &host, IncomingSMSRuleHook hook)
{
    host.hooks().registerIncomingSMSRule(std::move(hook));
}
