// The commands of the navigation panel: the menu "Navigace" and its pop-up, the keys and
// the mouse actions of the tree.

#include "alarms/AlarmSlots.h"
#include "files/FileErrorText.h"
#include "files/ListFileIO.h"
#include "files/NavigationPanel.h"
#include "files/NavigationTreeStore.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

namespace {

// Open, empty and synchronise are items of the pop-up only.
const MenuItem PopupOnlyItems[] = {MenuItem::PanelOpenFile, MenuItem::PanelClearFile,
                                   MenuItem::PanelSynchronize};
// The separator under them.
constexpr char16_t PopupOnlySeparator[] = u"sepPanel1";

// Position of a node among its siblings, -1 for null or a group. The const_cast is there because
// indexOfChild takes a non-const pointer; the node is not changed.
int indexInGroup(const QTreeWidgetItem *node)
{
    return node && node->parent() ? node->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(node)) : -1;
}

// Whether a file node can move by step within its group. With three files the last has index 2:
// step +1 gives 3, which is not below 3, so false; the first with step -1 gives -1, also false.
// Both the menu rules and MoveSelectedNode use it, since the keys reach the move without passing
// the menu.
bool hasNeighbour(const QTreeWidgetItem *node, int step)
{
    if (!NavigationPanel::isFileNode(node) || !node->parent())
        return false;
    const int index = indexInGroup(node) + step;
    return index >= 0 && index < node->parent()->childCount();
}

} // namespace

bool NavigationPanel::kindIsAvailable(int kind) const
{
    // The call and alarm tabs serve Siemens phones only.
    return kind == static_cast<int>(ListKind::PhoneBook) || kind == static_cast<int>(ListKind::SMS) ||
           HasCallAndAlarmTabs(Configuration.PhoneType);
}

// Opens what is selected. A file node is loaded by its key; a group has no path, and the empty
// path makes the opener show its dialog. With force the group's dialog comes up even when the
// group already has files.
void NavigationPanel::OpenSelectedNode(bool force)
{
    // Opening replaces the rows of a list, which must not happen while the host is at work on
    // something.
    if (m_host.isBusy())
        return;
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const bool file = isFileNode(node);
    // A double click on a group with files only opens or closes it.
    if (!file && !force && node->childCount() > 0)
        return;
    // Taken before the tab switch, which moves the selection.
    const int kind = file ? nodeKind(node) : m_tree->indexOfTopLevelItem(node);
    // Like the kind, the path is copied out now; after showList the selected node may be another
    // one.
    const QString path = file ? nodeKey(node) : QString();
    if (kind < 0 || !kindIsAvailable(kind) || !m_host.hooks().hasListFileOpener())
        return;
    // The tab comes first, so the opener finds its list as the current one and selects its first
    // row at the end.
    m_host.showList(static_cast<ListKind>(kind));
    m_host.hooks().openListFile(static_cast<ListKind>(kind), path, path.isEmpty());
}

// Shared by Enter and the double click. Without force a group that has files does not open a
// dialog.
void NavigationPanel::openFromTree()
{
    const platform::WaitCursor hourglass;
    OpenSelectedNode(false);
}

// Empties the file behind the selected node after two warnings, both with No as the default
// button. The node stays in the panel; only the content of the file goes, and the rows too if that
// list is in front.
void NavigationPanel::ClearSelectedFile()
{
    if (m_host.isBusy())
        return;
    QTreeWidgetItem *node = selectedNode();
    if (!isFileNode(node))
        return;
    const int kind = nodeKind(node);
    if (!kindIsAvailable(kind))
        return;
    const QString path = nodeKey(node);
    const QString alias = QStringLiteral("Alias   :   ") + node->text(0) + QStringLiteral("\n\n");
    // Long paths are cut from the left, as the end tells files apart: 75 characters become "..."
    // and the last 60.
    QString shownPath = path;
    if (shownPath.size() > 60)
        shownPath = QStringLiteral("...") + shownPath.right(60);
    shownPath = QStringLiteral("   (") + shownPath + QStringLiteral(")     \n\n");

    // The SMS basket is meant to be emptied: it skips the first warning.
    const bool basket =
        Configuration.SMSBasket && SameListFile(path, ListFilePath(Configuration.PathSMSBasket.trimmed()));
    if (!basket) {
        const platform::MsgButton first = platform::messageBox(
            alias + QStringLiteral(
                        "Data mohou být následně trvale ztracena !!!  \n\nPokračovat v odstraňování ?"),
            QStringLiteral("Odstranit položky - první varování !"),
            platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Warning,
            platform::MsgButton::No, m_host.dialogParent());
        if (first != platform::MsgButton::Yes)
            return;
    }
    // The last warning is shown for the basket as well, so no file is emptied without at least one
    // question.
    const platform::MsgButton last =
        platform::messageBox(alias + shownPath + QStringLiteral("Opravdu nenávratně vyprázdnit ?"),
                             QStringLiteral("Odstranit položky - poslední varování !"),
                             platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Warning,
                             platform::MsgButton::No, m_host.dialogParent());
    if (last != platform::MsgButton::Yes)
        return;
    // Bold marks a file that is loaded as a current file. The rows are cleared as well only if the
    // node's kind is also the tab in front.
    const bool shown = node->font(0).bold() && kind == static_cast<int>(m_host.currentList());
    WriteEmptyListFile(static_cast<ListKind>(kind), path, shown);
}

// Writes a file of the kind without records and, if asked, empties the list to match. The write
// comes first: when it fails the rows are kept and false is returned.
bool NavigationPanel::WriteEmptyListFile(ListKind kind, const QString &path, bool clearList)
{
    QString error;
    if (!WriteListFile(path, kind, {}, &error)) {
        platform::messageBox(error, QStringLiteral("Vyprázdnit soubor"), platform::MsgButton::Ok,
                             platform::MsgIcon::Critical, platform::MsgButton::Ok, m_host.dialogParent());
        return false;
    }
    if (clearList) {
        ReportList *list = m_host.list(kind);
        // Other lists simply lose their rows, but the alarm list must keep its fixed number of
        // slots. A list with another row count gets its slots made anew; one with the right count
        // has them cleared in place.
        if (kind != ListKind::Alarms) {
            list->clear();
        } else if (list->rowCount() != AlarmSlotCount) {
            MakeAlarmSlots(list);
        } else {
            // The thirty slots stay; an empty file tells nothing of them: unknown.
            ClearAlarmSlots(list);
            // The hidden data of the rows has to go too. A real number left behind the note would
            // be written to the file by the next save, although the slot shows nothing.
            for (int i = 0; i < list->rowCount(); ++i) {
                QTreeWidgetItem *row = list->row(i);
                row->setData(columnIndex(AlarmColumn::Note), RealNumberRole, QVariant());
                row->setData(0, AlarmNoticePendingRole, false);
            }
        }
        m_host.refreshView();
    }
    // A file that was missing is there now.
    RefreshNodeIcons();
    return true;
}

// Changes the shown text alone. The key, and so the file on disk and its name, stay as they are.
void NavigationPanel::RenameSelectedAlias()
{
    QTreeWidgetItem *node = selectedNode();
    if (!isFileNode(node))
        return;
    platform::InputRequest request;
    request.prompt = QStringLiteral("Zadejte nový alias pro soubor : \n\n") + nodeKey(node);
    request.title = QStringLiteral("Panel navigace");
    request.defaultText = node->text(0);
    request.parent = m_host.dialogParent();
    const std::optional<QString> answer = platform::dialogs().input(request);
    // Blanks are an alias too; only an empty answer keeps the old one.
    if (answer && !answer->isEmpty())
        node->setText(0, *answer);
}

// Takes the entry out of the panel; the file on disk is not deleted.
void NavigationPanel::RemoveSelectedNode()
{
    QTreeWidgetItem *node = selectedNode();
    if (!isFileNode(node))
        return;
    const platform::MsgButton answer = platform::messageBox(
        QStringLiteral("Odstranit položku \"") + node->text(0) + QStringLiteral("\" z navigačního panelu ?"),
        QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
        platform::MsgIcon::Warning, platform::MsgButton::No, m_host.dialogParent());
    if (answer != platform::MsgButton::Yes)
        return;
    // Deleting the item also detaches it from its group, so the count has to be taken afterwards.
    // The pointer must not be used from here on; the selection is set anew from the current tab.
    delete node;
    UpdateGroupCounts();
    SelectNodeOfCurrentTab();
}

// Works for groups as well as files. A cancelled dialog gives no colour and leaves the node
// unchanged.
void NavigationPanel::ChooseSelectedNodeColor()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const std::optional<QColor> color =
        platform::dialogs().color(node->foreground(0).color(), m_host.dialogParent());
    if (!color || !color->isValid())
        return;
    setNodeColor(node, StoredColor(*color));
}

// Moves an entry up (-1) or down (+1) by exchanging alias, colour and key with the neighbour. The
// kind need not be exchanged, as both nodes are in one group. Each node keeps its creation number,
// so the exchange also changes the order in which SavePanel stores the entries.
void NavigationPanel::MoveSelectedNode(int step)
{
    QTreeWidgetItem *node = selectedNode();
    if (!hasNeighbour(node, step))
        return;
    QTreeWidgetItem *neighbour = node->parent()->child(indexInGroup(node) + step);
    // The nodes keep their places; the entries change places.
    const QString text = node->text(0);
    // The entry of the first node is copied before it is overwritten by the neighbour's.
    const qint32 color = nodeColor(node);
    const QString key = nodeKey(node);
    node->setText(0, neighbour->text(0));
    setNodeColor(node, nodeColor(neighbour));
    setNodeKey(node, nodeKey(neighbour));
    neighbour->setText(0, text);
    setNodeColor(neighbour, color);
    setNodeKey(neighbour, key);
    // The selection follows the entry, so pressing the key again moves the same file further.
    m_tree->setCurrentItem(neighbour);
    // Picture and bold font were not exchanged and still describe the previous files; they are
    // worked out again from the new keys.
    RefreshNodeIcons();
}

// The panel is stored first, so an export that reads the stored tree finds its present state.
// Without an export function set, storing is the only effect.
void NavigationPanel::ExportPanel()
{
    SavePanel();
    if (exportTreeSection)
        exportTreeSection();
}

// Fits the text of the open command to the selection: a group or no selection offers to choose a
// file, a loaded file (bold) to read it again, another file to load it.
void NavigationPanel::CaptionPanelMenu()
{
    const QTreeWidgetItem *node = selectedNode();
    QAction *open = m_host.menuItem(MenuItem::PanelOpenFile);
    if (!open)
        return;
    if (!isFileNode(node))
        open->setText(QStringLiteral("Otevřít soubor ...   "));
    else
        open->setText((node->font(0).bold() ? QStringLiteral("Přenačíst") : QStringLiteral("Načíst")) +
                      QStringLiteral(" soubor   "));
}

// Gives the host the conditions under which each panel command is enabled, and the hook that sets
// the caption as the menu opens. The conditions are asked later, so they look at the selection of
// that moment.
void NavigationPanel::InstallMenuRules()
{
    // The registered functions may be called after the panel has gone. The guarded pointer is null
    // by then, and the rule gives no answer instead of using a deleted object.
    const QPointer<NavigationPanel> panel = this;
    const auto rule = [this, panel](MenuItem item, bool (*allowed)(const NavigationPanel &panel)) {
        m_host.hooks().registerEnableRule(item, [panel, allowed]() -> std::optional<bool> {
            if (!panel)
                return std::nullopt;
            return allowed(*panel);
        });
    };
    using P = const NavigationPanel &;
    rule(MenuItem::PanelOpenFile, [](P p) { return p.selectedNode() != nullptr; });
    // Picture 10 is the one RefreshNodeIcons sets for a missing file, which has nothing to empty.
    rule(MenuItem::PanelClearFile, [](P p) {
        const QTreeWidgetItem *node = p.selectedNode();
        return isFileNode(node) && nodePicture(node) != 10;
    });
    rule(MenuItem::PanelColor, [](P p) { return p.selectedNode() != nullptr; });
    rule(MenuItem::PanelRename, [](P p) { return isFileNode(p.selectedNode()); });
    rule(MenuItem::PanelRemove, [](P p) { return isFileNode(p.selectedNode()); });
    rule(MenuItem::PanelMoveUp, [](P p) { return hasNeighbour(p.selectedNode(), -1); });
    rule(MenuItem::PanelMoveDown, [](P p) { return hasNeighbour(p.selectedNode(), +1); });
    rule(MenuItem::PanelExport, [](P) { return true; });
    m_host.hooks().addMenuOpening(TopMenu::Navigation, [panel] {
        if (panel)
            panel->CaptionPanelMenu();
    });
}

// Shows the "Navigace" menu itself as the pop-up. Its extra items are made visible for that time
// and hidden again, so the menu in the menu bar does not show them.
void NavigationPanel::ShowPopup(const QPoint &globalPosition)
{
    QMenu *menu = m_host.topMenu(TopMenu::Navigation);
    if (!menu)
        return;
    for (const MenuItem name : PopupOnlyItems) {
        if (QAction *item = m_host.menuItem(name))
            item->setVisible(true);
    }
    if (QAction *separator = menu->findChild<QAction *>(QString::fromUtf16(PopupOnlySeparator)))
        separator->setVisible(true);
    // Synchronising belongs to the phone book of a Siemens phone.
    const QTreeWidgetItem *node = selectedNode();
    // A file node tells its kind, a group only its place: the phone book is 0 in both.
    const bool phoneBookNode =
        node && (isFileNode(node) ? nodeKind(node) == 0
                                  : m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) == 0);
    // Comes after the loop that showed the pop-up items, as it may hide this one again.
    if (QAction *sync = m_host.menuItem(MenuItem::PanelSynchronize)) {
        sync->setVisible(phoneBookNode && IsSiemens(Configuration.PhoneType));
        // For a file node the phone book must be the loaded one; on the group the command is
        // offered without that condition.
        const bool rule = phoneBookNode && (!isFileNode(node) || node->font(0).bold());
        sync->setEnabled(rule && m_host.hasMenuItem(MenuItem::PanelSynchronize));
    }
    // The default item is set for the pop-up only and taken back below, since the menu bar uses
    // the same menu.
    menu->setDefaultAction(m_host.menuItem(MenuItem::PanelOpenFile));
    // Returns when the menu has been closed; the clean-up below relies on that.
    menu->exec(globalPosition);
    menu->setDefaultAction(nullptr);
    if (QAction *separator = menu->findChild<QAction *>(QString::fromUtf16(PopupOnlySeparator)))
        separator->setVisible(false);
    for (const MenuItem name : PopupOnlyItems) {
        if (QAction *item = m_host.menuItem(name))
            item->setVisible(false);
    }
}

// A click on a loaded file brings its tab to the front; a file that is not loaded is merely
// selected. The focus is set last because showing a tab may take it from the tree.
void NavigationPanel::nodeClicked(QTreeWidgetItem *node)
{
    if (isFileNode(node) && node->font(0).bold() && kindIsAvailable(nodeKind(node)))
        m_host.showList(static_cast<ListKind>(nodeKind(node)));
    m_tree->setFocus();
}

// Called for each mouse move. Over a file the tip is its full path, over a group an empty text
// removes the tip of the node before; over free space the message panel is cleared instead.
void NavigationPanel::showToolTipAt(const QPoint &viewportPosition)
{
    if (!Configuration.NaviPanelToolTip)
        return;
    const QTreeWidgetItem *node = m_tree->itemAt(viewportPosition);
    if (!node)
        m_host.setStatusPanelText(MainPanel::Message, QString());
    else
        m_tree->setToolTip(isFileNode(node) ? nodeKey(node) : QString());
}

// Receives the events of the tree (keys) and of its viewport (mouse and drag). True keeps an event
// from the tree; false lets the tree handle it as usual.
bool NavigationPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrows and Enter of the numeric keypad carry their own modifier; without removing it
        // Ctrl with such an arrow would not count as Ctrl alone.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool ctrlAlone = modifiers == Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_F2:
            RenameSelectedAlias();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Plain arrows go on to the tree, which moves its selection.
            if (!ctrlAlone)
                break;
            MoveSelectedNode(key->key() == Qt::Key_Up ? -1 : +1);
            return true;
        case Qt::Key_B:
            if (!ctrlAlone)
                break;
            ChooseSelectedNodeColor();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openFromTree();
            return true;
        default:
            break;
        }
        return false;
    }
    // The menu key acts on release, and repeats of a held key are ignored. There is no pointer
    // position to use, so the pop-up opens at the tree's top left corner.
    if (watched == m_tree && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Menu && !key->isAutoRepeat()) {
            ShowPopup(m_tree->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        return false;
    }
    if (watched != m_viewport)
        return false;
    // Drag events are offered first; what is not handled there goes on to the mouse actions.
    if (handleDragEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A right click does not select the node under the pointer.
        return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    // The press was kept from the tree, so the pop-up works on the node selected before, not on
    // the one under the pointer.
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        ShowPopup(mouse->globalPosition().toPoint());
        return true;
    }
    // False lets the tree open or close a group by itself, the part OpenSelectedNode leaves to it.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            openFromTree();
        return false;
    case QEvent::MouseMove:
        showToolTipAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    default:
        return false;
    }
}
