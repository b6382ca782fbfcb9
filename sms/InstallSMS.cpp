#include "InstallSMS.h"

#include "EmailGateway.h"
#include "SMSDeleteCommand.h"
#include "SMSListRules.h"
#include "SMSMenu.h"
#include "SMSReader.h"
#include "SMSViewWindow.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "settings/SettingsRecord.h"

#include <QMenu>
#include <QTreeWidgetItem>

void InstallSMS(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    // One rules engine for the session: a message the rules handled once is not handled
    // again when a later read finds it still in the phone.
    const std::shared_ptr<SMSRulesEngine> rules = MakeSMSRulesEngine(host);
    // The first activation reads every message (in text mode on the families that need it)
    // when read messages are deleted, else the new ones; so does the detection tick.
    host.hooks().registerStep(MainStep::FirstActivationSMSRead, [h, rules] {
        if (ReadsSMSInTextMode(Configuration.PhoneType))
            ReadAllSMSText(*h, *rules);
        else
            ReadSMSAsConfigured(*h, *rules);
    });
    host.hooks().registerStep(MainStep::DetectionSMSRead, [h, rules] { ReadSMSAsConfigured(*h, *rules); });
    host.registerMenuItem(MenuItem::SMSView, [h] { OpenSMSViewWindow(*h); });
    host.registerMenuItem(MenuItem::SMSMarkRead, [h] { MarkSelectedSMSRead(*h); });
    host.registerMenuItem(MenuItem::SMSMarkUnread, [h] { MarkSelectedSMSUnread(*h); });
    host.registerMenuItem(MenuItem::SMSCopyToFile, [h] { ArchiveSelectedSMS(*h, false); });
    host.registerMenuItem(MenuItem::SMSMoveToFile, [h] { ArchiveSelectedSMS(*h, true); });
    host.registerMenuItem(MenuItem::SMSDialOnPhone, [h] { DialSMSSender(*h); });
    host.registerMenuItem(MenuItem::SMSReadNew, [h, rules] { ReadNewSMSCommand(*h, *rules); });
    host.hooks().addPhoneFamilyReaction([h] {
        for (const MenuItem item : {MenuItem::SMSDialOnPhone, MenuItem::SMSReadNew})
            h->setMenuItemVisible(item, IsSiemens(Configuration.PhoneType));
    });
    host.registerMenuItem(MenuItem::SMSMailToAddress, [h] { MailToEmailSMSSender(*h); });
    host.registerMenuItem(MenuItem::SMSSelectAll, [h] { SelectSMSRows(*h, 1); });
    host.registerMenuItem(MenuItem::SMSInvertSelection, [h] { SelectSMSRows(*h, 2); });
    host.registerMenuItem(MenuItem::SMSClearSelection, [h] { SelectSMSRows(*h, 3); });

    if (QMenu *menu = host.topMenu(u"mnuSMS"))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [h] { UpdateSMSMenu(*h); });

    // False after Esc: the batch stops there.
    host.hooks().registerReadStep(ReadStep::SMS, [h, rules](const ReadRun &) {
        ReadAllSMSOfFamily(*h, *rules);
        return !AbortRequested();
    });
    host.hooks().registerDeleteStep(ListKind::SMS, [h] { DeleteSelectedSMS(*h); });
}
