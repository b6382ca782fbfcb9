/*
 * Connects list files, printing and the navigation panel to the main window by registering
 * handlers; no list is opened, saved or printed during the call itself. One panel is created, and
 * the handlers that need it share its pointer, so they all act on the same tree state. Window
 * steps and notifications go to the subsystem hooks, commands and menu items to the host.
 */
#include "files/InstallFiles.h"

#include "config/ExportSettings.h"
#include "files/ListFiles.h"
#include "files/NavigationPanel.h"
#include "files/PrintList.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"

#include <QTreeWidget>

void InstallFiles(MainWindowHost &host)
{
    QTreeWidget *tree = host.navigationTree();
    // The panel has nothing to fill without the tree, so qFatal ends the program here, before any
    // handler is registered.
    if (!tree)
        qFatal("InstallFiles: the main window has no navigation tree");
    // Owned by the tree, so it lives exactly as long as the tree it fills.
    auto *panel = new NavigationPanel(host);
    // The handlers run after this function has returned; they copy this pointer, so the host has
    // to outlive them.
    MainWindowHost *h = &host;

    SubsystemHooks &hooks = host.hooks();
    hooks.registerListFileSaver(
        [h, panel](ListKind kind, const QString &path, bool askName, ListSaveMode mode) {
            return SaveListFile(*h, *panel, kind, path, askName, mode);
        });
    hooks.registerListFileOpener([h, panel](ListKind kind, const QString &name, bool showDialog) {
        OpenListFile(*h, *panel, kind, name, showDialog);
    });
    hooks.registerStep(MainStep::LoadPanel, [panel] { panel->LoadPanel(); });
    hooks.registerStep(MainStep::SavePanel, [panel] { panel->SavePanel(); });
    hooks.registerStep(MainStep::RefreshNodeIcons, [panel] { panel->RefreshNodeIcons(); });
    // The icons mark the lists' own files and the files the settings name (sent, read,
    // basket): both may have changed.
    for (const HostNotification n : {HostNotification::SettingsApplied, HostNotification::ListLeftItsFile})
        hooks.addNotificationReaction(n, [panel] { panel->RefreshNodeIcons(); });
    hooks.registerStep(MainStep::SelectNodeOfCurrentTab, [panel] { panel->SelectNodeOfCurrentTab(); });
    hooks.registerStep(MainStep::RemoveSelectedNode, [panel] { panel->RemoveSelectedNode(); });

    // The current list is asked for when the command runs, not at registration, so the command
    // follows the user from list to list.
    host.registerCommand(Command::OpenFile,
                         [h, panel] { OpenListFile(*h, *panel, h->currentList(), QString(), true); });
    host.registerCommand(Command::SaveFile, [h, panel] {
        // Read once, so that the list saved and the file name it is saved under belong to the same
        // kind.
        const ListKind kind = h->currentList();
        SaveListFile(*h, *panel, kind, h->listFile(kind), false);
    });

    host.registerCommand(Command::Print, [h] { PrintCurrentList(*h, true); });
    for (const MenuItem item : {MenuItem::PhoneBookPrintSelected, MenuItem::SMSPrintSelected,
                                MenuItem::CallsPrintSelected, MenuItem::AlarmPrintSelected})
        host.registerMenuItem(item, [h] { PrintCurrentList(*h, false); });

    host.registerMenuItem(MenuItem::PanelOpenFile, [panel] { panel->OpenSelectedNode(true); });
    host.registerMenuItem(MenuItem::PanelClearFile, [panel] { panel->ClearSelectedFile(); });
    host.registerMenuItem(MenuItem::PanelColor, [panel] { panel->ChooseSelectedNodeColor(); });
    host.registerMenuItem(MenuItem::PanelRename, [panel] { panel->RenameSelectedAlias(); });
    // The same method serves the step RemoveSelectedNode above, so a change to it affects both
    // ways of removing a node.
    host.registerMenuItem(MenuItem::PanelRemove, [panel] { panel->RemoveSelectedNode(); });
    host.registerMenuItem(MenuItem::PanelMoveUp, [panel] { panel->MoveSelectedNode(-1); });
    host.registerMenuItem(MenuItem::PanelMoveDown, [panel] { panel->MoveSelectedNode(+1); });
    // The section "Tree" alone, with no file name proposed.
    panel->exportTreeSection = [h] {
        // LastDialogFile and the dialog parent are looked up when the export runs, not while the
        // handler is being installed.
        ExportSettings(5, QString(), h->state().LastDialogFile, h->dialogParent());
    };
    host.registerMenuItem(MenuItem::PanelExport, [panel] { panel->ExportPanel(); });

    panel->InstallMenuRules();
}
