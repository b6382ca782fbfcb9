#include "files/InstallFiles.h"

#include "config/ExportSettings.h"
#include "files/ListFiles.h"
#include "files/NavigationPanel.h"
#include "files/PrintList.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"

#include <QMenu>
#include <QTreeWidget>

void InstallFiles(MainWindowHost &host)
{
    QTreeWidget *tree = host.navigationTree();
    if (!tree)
        qFatal("InstallFiles: the main window has no navigation tree");
    // Owned by the tree, so it lives exactly as long as the tree it fills.
    auto *panel = new NavigationPanel(host);
    MainWindowHost *h = &host;

    MainWindowServices &services = host.services();
    services.SaveListFile = [h, panel](ListKind kind, const QString &path, bool askName) {
        return SaveListFile(*h, *panel, kind, path, askName);
    };
    services.OpenListFile = [h, panel](ListKind kind, const QString &name, bool showDialog) {
        OpenListFile(*h, *panel, kind, name, showDialog);
    };
    services.LoadPanel = [panel] { panel->LoadPanel(); };
    services.SavePanel = [panel] { panel->SavePanel(); };
    services.RefreshNodeIcons = [panel] { panel->RefreshNodeIcons(); };
    services.SelectNodeOfCurrentTab = [panel] { panel->SelectNodeOfCurrentTab(); };
    services.RemoveSelectedNode = [panel] { panel->RemoveSelectedNode(); };

    host.registerCommand(Command::OpenFile, [h] {
        const ListKind kind = h->currentList();
        h->services().OpenListFile(kind, QString(), true);
    });
    host.registerCommand(Command::SaveFile, [h] {
        const ListKind kind = h->currentList();
        h->services().SaveListFile(kind, h->filePath(kind), false);
    });

    host.registerCommand(Command::Print, [h] { PrintCurrentList(*h, true); });
    for (const MenuItem item : {MenuItem::PhoneBookPrintSelected, MenuItem::SMSPrintSelected,
                                MenuItem::CallsPrintSelected, MenuItem::AlarmPrintSelected})
        host.registerMenuItem(item, [h] { PrintCurrentList(*h, false); });

    host.registerMenuItem(MenuItem::PanelOpenFile, [panel] { panel->OpenSelectedNode(true); });
    host.registerMenuItem(MenuItem::PanelClearFile, [panel] { panel->ClearSelectedFile(); });
    host.registerMenuItem(MenuItem::PanelColor, [panel] { panel->ChooseSelectedNodeColor(); });
    host.registerMenuItem(MenuItem::PanelRename, [panel] { panel->RenameSelectedAlias(); });
    host.registerMenuItem(MenuItem::PanelRemove, [panel] { panel->RemoveSelectedNode(); });
    host.registerMenuItem(MenuItem::PanelMoveUp, [panel] { panel->MoveSelectedNode(-1); });
    host.registerMenuItem(MenuItem::PanelMoveDown, [panel] { panel->MoveSelectedNode(+1); });
    // The section "Tree" alone, with no file name proposed.
    panel->exportTreeSection = [h] {
        ExportSettings(5, QString(), h->state().LastDialogFile, h->dialogParent());
    };
    host.registerMenuItem(MenuItem::PanelExport, [panel] { panel->ExportPanel(); });

    if (QMenu *menu = host.topMenu(u"mnuPanel"))
        QObject::connect(menu, &QMenu::aboutToShow, panel, [panel] { panel->PreparePanelMenu(); });
}
