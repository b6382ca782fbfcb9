#pragma once
// The navigation panel: the tree "TreeView1" beside the lists with a group per list kind
// and a node per list file used, its store in the section "Tree", and its commands (the
// menu "Navigace", its pop-up, the keys and mouse actions of the tree).

#include "common/ListTypes.h"

#include <QBrush>
#include <QObject>
#include <QString>
#include <functional>

class MainWindowHost;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

class NavigationPanel : public QObject
{
    Q_OBJECT
public:
    // The panel fills and watches the host's navigation tree; it lives as long as the tree.
    explicit NavigationPanel(MainWindowHost &host);

    QTreeWidget *tree() const { return m_tree; }

    // ---- tree and store ----
    void LoadPanel();
    void SavePanel();
    // Enters the file under the group of the kind, or selects its node when the panel
    // has it already (in any group).
    void AddFileToPanel(const QString &path, ListKind kind);
    void UpdateGroupCounts();
    void RefreshNodeIcons();
    void SelectNodeOfCurrentTab();

    // ---- commands ----
    void OpenSelectedNode(bool force);
    void ClearSelectedFile();
    // Rewrites the file as the kind's header line alone; with clearList also empties the
    // list (the alarm list keeps its thirty slots, unknown). A failure is reported.
    bool WriteEmptyListFile(ListKind kind, const QString &path, bool clearList);
    void RenameSelectedAlias();
    void RemoveSelectedNode();
    void ChooseSelectedNodeColor();
    // -1 up, +1 down within the group.
    void MoveSelectedNode(int step);
    // Stores the tree, then writes the section "Tree" to a file through exportTreeSection.
    void ExportPanel();
    // The settings export of the section "Tree" (a save dialog, then the file); empty
    // while the program has no settings export.
    std::function<void()> exportTreeSection;
    // The menu "Navigace": the enable rules of its items and the caption its opening sets,
    // by the selected node.
    void InstallMenuRules();
    // The menu "Navigace" as the tree's pop-up, with its pop-up-only items.
    void ShowPopup(const QPoint &globalPosition);

    // ---- drops of list rows ----
    // What a drop of rows calls in the subsystems above the panel; an empty one refuses
    // the drop that would need it.
    struct DropActions
    {
        // The selected SMS rows appended to the file ("" asks for it), moved or copied.
        std::function<bool(const QString &path, bool move)> appendSelectedSMS;
        // The compose window addressed to the selected entries, or the selected calls.
        std::function<void()> composeToSelectedEntries;
        std::function<void()> composeToSelectedCalls;
    };
    DropActions dropActions;
    enum class DropStep { None, ComposeToEntries, ComposeToCalls, AppendSMS, NewEntry, NewCallAlarm };
    struct DropDecision
    {
        Qt::DropAction effect = Qt::IgnoreAction;
        DropStep step = DropStep::None;
        QString path;   // AppendSMS: the file, "" for the group
        QString number; // NewCallAlarm
    };
    // What rows of the active tab's list would do over the node: the effect shown (copy
    // while Ctrl alone is held where move is possible) and the step of the drop.
    DropDecision dropDecision(const QTreeWidgetItem *node, Qt::KeyboardModifiers modifiers) const;
    // Performs an accepted drop; SMS rows are moved unless Ctrl, Shift or Alt is held.
    void performDrop(const DropDecision &decision, Qt::KeyboardModifiers modifiers);
    // The node a drag now stands over, nullptr when none.
    QTreeWidgetItem *dropHighlight() const { return m_dropHighlight; }

    // ---- node fields ----
    static bool isFileNode(const QTreeWidgetItem *node);
    static QString nodeKey(const QTreeWidgetItem *node);
    // The kind digit of a file node; -1 for a group.
    static int nodeKind(const QTreeWidgetItem *node);
    static int nodePicture(const QTreeWidgetItem *node);
    static qint32 nodeColor(const QTreeWidgetItem *node);
    QTreeWidgetItem *groupNode(ListKind kind) const;
    // The first file node in node order whose file is the path; nullptr when none.
    QTreeWidgetItem *fileNodeOf(const QString &path) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CaptionPanelMenu();
    QTreeWidgetItem *selectedNode() const;
    QTreeWidgetItem *appendFileNode(int kind, const QString &alias, qint32 color, const QString &key);
    QList<QTreeWidgetItem *> fileNodesInNodeOrder() const;
    void setNodePicture(QTreeWidgetItem *node, int picture);
    void setNodeColor(QTreeWidgetItem *node, qint32 color);
    static void setNodeKey(QTreeWidgetItem *node, const QString &key);
    void openFromTree();
    bool kindIsAvailable(int kind) const;
    void nodeClicked(QTreeWidgetItem *node);
    void showToolTipAt(const QPoint &viewportPosition);
    // Drags over the tree; true when the event was one of them.
    bool handleDragEvent(QEvent *event);
    void setDropHighlight(QTreeWidgetItem *node);

    MainWindowHost &m_host;
    QTreeWidget *m_tree;
    // Kept apart: while the tree is being destroyed its viewport still sends events, and
    // the tree can no longer be asked for it.
    QObject *m_viewport = nullptr;
    int m_nextSequence = 0;
    QTreeWidgetItem *m_dropHighlight = nullptr;
    QBrush m_highlightBackground;
    QBrush m_highlightForeground;
};
