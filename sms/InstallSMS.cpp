#include "InstallSMS.h"

#include "EmailGateway.h"
#include "SMSDeleteCommand.h"
#include "SMSMenu.h"
#include "SMSReader.h"
#include "SMSViewWindow.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "transfer/DeleteCommand.h"
#include "transfer/ReadSteps.h"

#include <QMenu>
#include <QTreeWidgetItem>

void InstallSMS(MainWindowHost &host)
{
    namespace M = MenuItemName;
    MainWindowHost *h = &host;
    // The first activation and the detection tick read through these.
    host.services().ReadAllSMS = [h] { ReadAllSMS(*h); };
    host.services().ReadNewSMS = [h] { ReadNewSMS(*h); };
    host.services().ReadAllSMSText = [h] { ReadAllSMSText(*h); };
    host.registerMenuItem(M::mnuSMSEdit, [h] { OpenSMSViewWindow(*h); });
    host.registerMenuItem(M::mnuSMS_asRead, [h] { MarkSelectedSMSRead(*h); });
    host.registerMenuItem(M::mnuSMS_asUnRead, [h] { MarkSelectedSMSUnread(*h); });
    host.registerMenuItem(M::mnuSMSArchiv_0, [h] { ArchiveSelectedSMS(*h, false); });
    host.registerMenuItem(M::mnuSMSArchiv_1, [h] { ArchiveSelectedSMS(*h, true); });
    host.registerMenuItem(M::mnuSMSCall, [h] { DialSMSSender(*h); });
    host.registerMenuItem(M::mnuSMSReadNew, [h] { ReadNewSMSCommand(*h); });
    host.registerMenuItem(M::mnuSMSSendToMail_1, [h] { MailToEmailSMSSender(*h); });
    host.registerMenuItem(M::mnuSMSSelection_1, [h] { SelectSMSRows(*h, 1); });
    host.registerMenuItem(M::mnuSMSSelection_2, [h] { SelectSMSRows(*h, 2); });
    host.registerMenuItem(M::mnuSMSSelection_3, [h] { SelectSMSRows(*h, 3); });

    if (QMenu *menu = host.topMenu(u"mnuSMS"))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [h] { UpdateSMSMenu(*h); });

    host.services().EmailSender = [](QTreeWidgetItem *row) {
        const QString text = cellText(row, SMSColumn::Text);
        return IsEmailSMS(text) ? EmailSMSReplyOf(text).address : QString();
    };

    // False after Esc: the batch stops there.
    RegisterReadStep(ReadStep::SMS, [](MainWindowHost &target) {
        ReadAllSMSOfFamily(target);
        return !AbortRequested();
    });
    RegisterDeleteBranch(ListKind::SMS, [](MainWindowHost &target) { DeleteSelectedSMS(target); });
}
