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

    host.registerCommand(CommandKey::Open, [h] {
        const ListKind kind = h->currentList();
        h->services().OpenListFile(kind, QString(), true);
    });
    host.registerCommand(CommandKey::Save, [h] {
        const ListKind kind = h->currentList();
        h->services().SaveListFile(kind, h->filePath(kind), false);
    });

    host.registerCommand(CommandKey::Print, [h] { PrintCurrentList(*h, true); });
    for (const char16_t *item : {MenuItemName::mnuSeznamPrint, MenuItemName::mnuSMSPrint,
                                 MenuItemName::mnuVolaniPrint, MenuItemName::mnuAlarmPrint})
        host.registerMenuItem(item, [h] { PrintCurrentList(*h, false); });

    host.registerMenuItem(MenuItemName::mnuPanelOpen, [panel] { panel->OpenSelectedNode(true); });
    host.registerMenuItem(MenuItemName::mnuPanelClearFile, [panel] { panel->ClearSelectedFile(); });
    host.registerMenuItem(MenuItemName::mnuPanelColor, [panel] { panel->ChooseSelectedNodeColor(); });
    host.registerMenuItem(MenuItemName::mnuPanelRename, [panel] { panel->RenameSelectedAlias(); });
    host.registerMenuItem(MenuItemName::mnuPanelDelete, [panel] { panel->RemoveSelectedNode(); });
    host.registerMenuItem(MenuItemName::mnuPanelUp, [panel] { panel->MoveSelectedNode(-1); });
    host.registerMenuItem(MenuItemName::mnuPanelDown, [panel] { panel->MoveSelectedNode(+1); });
    // The section "Tree" alone, with no file name proposed.
    panel->exportTreeSection = [h] {
        ExportSettings(5, QString(), h->state().LastDialogFile, h->dialogParent());
    };
    host.registerMenuItem(MenuItemName::mnuPanelExport, [panel] { panel->ExportPanel(); });

    if (QMenu *menu = host.topMenu(u"mnuPanel"))
        QObject::connect(menu, &QMenu::aboutToShow, panel, [panel] { panel->PreparePanelMenu(); });
}
