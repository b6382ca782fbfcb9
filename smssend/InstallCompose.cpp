/*
 * Connects the commands and menu items of the main window with the functions that open the compose
 * window or work on the selected messages. InstallCompose only registers handlers; the work
 * happens later, when the host calls one. The reply command also gets a guard and an enable rule,
 * which look at the SMS list each time they are asked.
 */
#include "InstallCompose.h"

#include "SMSListActions.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"

void InstallCompose(MainWindowHost &host)
{
    // The handlers copy this pointer, not the host, so the host must outlive everything registered
    // here.
    MainWindowHost *h = &host;
    host.registerCommand(Command::SendSMS, [h] { ComposeEmpty(*h, false); });
    host.registerCommand(Command::NewSMS, [h] { ComposeEmpty(*h, true); });
    host.registerCommand(Command::ReplyToSMS, [h] { ComposeFromSelectedSMS(*h, 0); });
    // The reply needs a message to answer, and the key a number to answer to in the row shown.
    host.hooks().registerCommandGuard(Command::ReplyToSMS,
                                      [h] { return h->list(ListKind::SMS)->rowCount() > 0; });
    host.hooks().registerEnableRule(Command::ReplyToSMS, [h]() -> std::optional<bool> {
        if (h->list(ListKind::SMS)->rowCount() == 0)
            return false;
        // With no row shown the command stays enabled; a shown row whose number is empty or only
        // blanks disables it.
        const QTreeWidgetItem *shown = h->shownRow(ListKind::SMS);
        return !shown || !cellText(shown, SMSColumn::Number).trimmed().isEmpty();
    });
    host.registerMenuItem(MenuItem::SMSReplyToSender, [h] { ComposeFromSelectedSMS(*h, 0); });
    host.registerMenuItem(MenuItem::SMSForwardText, [h] { ComposeFromSelectedSMS(*h, 1); });
    host.registerMenuItem(MenuItem::SMSSendAgain, [h] { ComposeFromSelectedSMS(*h, 2); });
    host.registerMenuItem(MenuItem::SMSNewFromSelected, [h] { NewFromSelectedSMS(*h); });
    host.registerMenuItem(MenuItem::SMSStoreInPhone, [h] { StoreSelectedSMSInPhone(*h); });
    host.registerMenuItem(MenuItem::SMSJoinSelected, [h] { MergeSelectedSMS(*h); });
    host.registerMenuItem(MenuItem::SMSReplyToMail, [h] { ReplyToSelectedEmailSMS(*h); });
    host.registerMenuItem(MenuItem::PhoneBookSendToSelected, [h] { ComposeToSelectedPhoneBookRows(*h); });
    host.registerMenuItem(MenuItem::CallsSendToSelected, [h] { ComposeToSelectedCalls(*h); });
    host.registerMenuItem(MenuItem::AlarmSendSMS, [h] { ComposeToSelectedAlarm(*h); });
}
