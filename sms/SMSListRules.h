#pragma once
// The SMS rules over rows of the SMS list: the engine with the program's services, and one
// row handed to it. The readers hand over each new message with its place in the phone;
// the list command "Aplikovat pravidla pro SMS ..." the selected rows.

#include "sms/SMSRulesEngine.h"

#include <memory>

class MainWindowHost;
class QTreeWidgetItem;

// The engine with the program's services: names back to numbers, the SMS file appender,
// started programs. One per session, so a message the readers handed over once is not
// handled again.
std::shared_ptr<SMSRulesEngine> MakeSMSRulesEngine(MainWindowHost &host);

// Applies the rules to one row of a list: the basket setting as it is now, the row's
// status and icon written back when a rule marked it read (the SMS list then modified).
SMSRulesResult ApplySMSRulesToItem(MainWindowHost &host, SMSRulesEngine &engine, QTreeWidgetItem *item,
                                   const SMSMessagePlace &place = {});
