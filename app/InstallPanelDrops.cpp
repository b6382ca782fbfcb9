/*
 * Hands the navigation panel three callbacks for drops of SMS and of selected rows, found through
 * the host's tree; the panel must already be a direct child of that tree, or the program aborts.
 */
#include "InstallPanelDrops.h"

#include "files/NavigationPanel.h"
#include "host/MainWindowHost.h"
#include "sms/SMSFiles.h"
#include "smssend/SMSListActions.h"

#include <QTreeWidget>

void InstallPanelDrops(MainWindowHost &host)
{
    QTreeWidget *tree = host.navigationTree();
    NavigationPanel *panel =
        tree ? tree->findChild<NavigationPanel *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!panel)
        qFatal("InstallPanelDrops: the navigation panel is not installed");
    // The callbacks keep this bare pointer, so the host must outlive their use.
    MainWindowHost *h = &host;
    panel->dropActions.appendSelectedSMS = [h](const QString &path, bool move) {
        return AppendSelectedSMSToFile(*h, path, move);
    };
    panel->dropActions.composeToSelectedEntries = [h] { ComposeToSelectedPhoneBookRows(*h); };
    panel->dropActions.composeToSelectedCalls = [h] { ComposeToSelectedCalls(*h); };
}
