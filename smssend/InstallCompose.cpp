#include "InstallCompose.h"

#include "SMSListActions.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"

void InstallCompose(MainWindowHost &host)
{
    namespace M = MenuItemName;
    MainWindowHost *h = &host;
    host.registerCommand(CommandKey::SMSSend, [h] { ComposeEmpty(*h, false); });
    host.registerCommand(CommandKey::SMSNew, [h] { ComposeEmpty(*h, true); });
    host.registerCommand(CommandKey::SMSReplay, [h] { ComposeFromSelectedSMS(*h, 0); });
    host.registerMenuItem(M::mnuSMSSend_0, [h] { ComposeFromSelectedSMS(*h, 0); });
    host.registerMenuItem(M::mnuSMSSend_1, [h] { ComposeFromSelectedSMS(*h, 1); });
    host.registerMenuItem(M::mnuSMSSend_2, [h] { ComposeFromSelectedSMS(*h, 2); });
    host.registerMenuItem(M::mnuSMSUprav, [h] { NewFromSelectedSMS(*h); });
    host.registerMenuItem(M::mnuSMSSave, [h] { StoreSelectedSMSInPhone(*h); });
    host.registerMenuItem(M::mnuSMSConcat, [h] { MergeSelectedSMS(*h); });
    host.registerMenuItem(M::mnuSMSSendToMail_0, [h] { ReplyToSelectedEmailSMS(*h); });
    host.registerMenuItem(M::mnuSeznamSms, [h] { ComposeToSelectedPhoneBookRows(*h); });
    host.registerMenuItem(M::mnuVolaniSMS, [h] { ComposeToSelectedCalls(*h); });
    host.registerMenuItem(M::mnuAlarmSMS, [h] { ComposeToSelectedAlarm(*h); });
    // The SMS view window's answers go the way of the list's items.
    host.services().ComposeFromSelectedSMS = [h](int index) { ComposeFromSelectedSMS(*h, index); };
}
