/*
 * Keeps the tree of list files: four fixed groups, one for each kind of list, with file nodes
 * under them. What a node stands for lives in data roles of its item, and the commands of the
 * panel read it back through the static node functions. LoadPanel builds the tree from the store
 * and has to run before files can be added; SavePanel writes it back. RefreshNodeIcons derives
 * picture and bold font from the settings, the disk and the host's current files, so it is to be
 * called after a change to any of these.
 */
#include "files/NavigationPanel.h"

#include "common/TextRoutines.h"
#include "files/ListFileIO.h"
#include "files/NavigationTreeStore.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Node fields kept in the item, column 0. The tag (the kind digit of a file node, "" for
// a group) is Qt::UserRole, which the main window's keys read as well.
constexpr int TagRole = Qt::UserRole;
// The path of a file node; for a group "N0" to "N3".
constexpr int KeyRole = Qt::UserRole + 1;
// The colour in its stored form; the item's foreground holds the form for display.
constexpr int ColorRole = Qt::UserRole + 2;
// The number of the picture now shown, which lets setNodePicture skip a change to the same one.
constexpr int PictureRole = Qt::UserRole + 3;
// Creation order of the file nodes: the order in which the store numbers them.
constexpr int SequenceRole = Qt::UserRole + 4;

// Pictures of the main picture set.
namespace Picture {
constexpr int PhoneBookFile = 7;
constexpr int SMSFile = 9;
// The enable rule for emptying a file compares with this value as a plain 10, so the two must
// change together.
constexpr int Missing = 10;
constexpr int AlarmFile = 20;
constexpr int ClosedFolder = 24;
constexpr int OpenFolder = 25;
constexpr int CallsFile = 27;
constexpr int SentSMSFile = 31;
constexpr int ReceiveFile = 32;
constexpr int BasketFile = 33;
} // namespace Picture

// The picture of a file node before special cases are looked at. A kind outside 0 to 3 gets the
// phone book's.
int basePicture(int kind)
{
    static constexpr int pictures[] = {Picture::PhoneBookFile, Picture::SMSFile, Picture::CallsFile,
                                       Picture::AlarmFile};
    return kind >= 0 && kind < 4 ? pictures[kind] : Picture::PhoneBookFile;
}

// There is no range check: the kind must be 0 to 3, which the loops calling it ensure.
const char16_t *groupCaption(int kind)
{
    static constexpr const char16_t *captions[] = {u"Telefonní seznamy", u"Seznamy SMS", u"Seznamy volání",
                                                   u"Seznamy alarmů"};
    return captions[kind];
}

// Takes the program's own picture if there is one, otherwise a standard icon of the style, so a
// node is not left without a picture for want of ours.
QIcon pictureIcon(int picture)
{
    const QIcon icon = MainIcon(picture);
    if (!icon.isNull())
        return icon;
    // The folder pictures come from the desktop's style.
    QStyle *style = QApplication::style();
    switch (picture) {
    case Picture::ClosedFolder:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    case Picture::OpenFolder:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

// The file name without folder and without its last extension.
QString aliasOf(const QString &path)
{
    // Only the last dot counts: "seznam.sms.txt" gives "seznam.sms". A name without a dot is kept
    // whole, and ".abc" gives an empty alias.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// Whether the key is the file a setting names. A setting that is off or blank matches nothing;
// otherwise the path goes through ListFilePath first, as the paths of opened and saved files do.
bool matchesSetting(const QString &key, bool on, const QString &settingPath)
{
    return on && !settingPath.trimmed().isEmpty() && SameListFile(key, ListFilePath(settingPath.trimmed()));
}

} // namespace

// The tree is the parent, so Qt deletes the panel together with it. The groups are not made here
// but in LoadPanel.
NavigationPanel::NavigationPanel(MainWindowHost &host)
    : QObject(host.navigationTree()), m_host(host), m_tree(host.navigationTree())
{
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The order of the nodes carries meaning: a group's index is its kind, and the user moves
    // files by hand. Sorting would break both.
    m_tree->setSortingEnabled(false);
    // Rows of our own lists are dropped on the nodes (NavigationPanelDrops.cpp).
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    m_tree->installEventFilter(this);
    // Kept for eventFilter, which tells viewport events from tree events by this pointer.
    m_viewport = m_tree->viewport();
    m_viewport->installEventFilter(this);
    // Without tracking Qt reports moves only while a button is held, and the path tips would not
    // follow the pointer.
    m_tree->viewport()->setMouseTracking(true);
    // The folder pictures of the groups follow these two signals; file nodes have no children and
    // so do not take part.
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { setNodePicture(node, Picture::OpenFolder); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *node) { setNodePicture(node, Picture::ClosedFolder); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { nodeClicked(node); });
}

// A group has an empty tag, which nodeKind turns into -1, so it is not a file node; neither is
// null.
bool NavigationPanel::isFileNode(const QTreeWidgetItem *node)
{
    return node && nodeKind(node) >= 0;
}

QString NavigationPanel::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

int NavigationPanel::nodeKind(const QTreeWidgetItem *node)
{
    if (!node)
        return -1;
    bool ok = false;
    // The tag is text: "2" gives 2, while "" fails to convert and "7" is out of range, both giving
    // -1.
    const int kind = node->data(0, TagRole).toString().toInt(&ok);
    return ok && kind >= 0 && kind < 4 ? kind : -1;
}

int NavigationPanel::nodePicture(const QTreeWidgetItem *node)
{
    return node ? node->data(0, PictureRole).toInt() : 0;
}

qint32 NavigationPanel::nodeColor(const QTreeWidgetItem *node)
{
    return node ? node->data(0, ColorRole).toInt() : 0;
}

// The value of the kind is the index of the group. Null before LoadPanel has made the groups.
QTreeWidgetItem *NavigationPanel::groupNode(ListKind kind) const
{
    const int index = static_cast<int>(kind);
    return index >= 0 && index < m_tree->topLevelItemCount() ? m_tree->topLevelItem(index) : nullptr;
}

// Collects the files group by group, then sorts them by creation number. Groups holding numbers 0,
// 3 and 1, 2 are gathered as 0, 3, 1, 2 and returned as 0, 1, 2, 3.
QList<QTreeWidgetItem *> NavigationPanel::fileNodesInNodeOrder() const
{
    QList<QTreeWidgetItem *> nodes;
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_tree->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            nodes.append(group->child(i));
    }
    std::stable_sort(nodes.begin(), nodes.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->data(0, SequenceRole).toInt() < b->data(0, SequenceRole).toInt();
    });
    return nodes;
}

// Searches the files of all groups, so a path is found whatever its kind. With two nodes for one
// file the one created first is returned.
QTreeWidgetItem *NavigationPanel::fileNodeOf(const QString &path) const
{
    if (path.isEmpty())
        return nullptr;
    for (QTreeWidgetItem *node : fileNodesInNodeOrder()) {
        if (SameListFile(nodeKey(node), path))
            return node;
    }
    return nullptr;
}

// Qt can keep a current item that is not selected; commands must not act on a node the user does
// not see highlighted.
QTreeWidgetItem *NavigationPanel::selectedNode() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

// A new item reads as picture 0, so its first real picture always differs and is set.
void NavigationPanel::setNodePicture(QTreeWidgetItem *node, int picture)
{
    if (!node || nodePicture(node) == picture)
        return;
    node->setData(0, PictureRole, picture);
    node->setIcon(0, pictureIcon(picture));
}

void NavigationPanel::setNodeKey(QTreeWidgetItem *node, const QString &key)
{
    node->setData(0, KeyRole, key);
}

// Stored and shown colour are set together, so that SavePanel writes what the user sees.
void NavigationPanel::setNodeColor(QTreeWidgetItem *node, qint32 color)
{
    node->setData(0, ColorRole, color);
    node->setForeground(0, DisplayColor(color));
}

// Needs a kind of 0 to 3 and the group already in the tree. The counts in the captions are left to
// the caller, so loading many entries updates them once.
QTreeWidgetItem *NavigationPanel::appendFileNode(int kind, const QString &alias, qint32 color,
                                                 const QString &key)
{
    auto *node = new QTreeWidgetItem(QStringList{alias});
    node->setData(0, TagRole, QString::number(kind));
    node->setData(0, KeyRole, key);
    node->setData(0, SequenceRole, m_nextSequence++);
    setNodeColor(node, color);
    setNodePicture(node, basePicture(kind));
    groupNode(static_cast<ListKind>(kind))->addChild(node);
    return node;
}

// Rebuilds the tree from the store and throws away what it held, so changes not yet saved are
// lost. Numbering restarts at 0, which makes the creation order equal to the stored order.
void NavigationPanel::LoadPanel()
{
    m_tree->clear();
    m_nextSequence = 0;
    const StoredTree stored = ReadStoredTree(HasCallAndAlarmTabs(Configuration.PhoneType));
    for (int kind = 0; kind < 4; ++kind) {
        auto *group = new QTreeWidgetItem(QStringList{QString::fromUtf16(groupCaption(kind))});
        // The empty tag is what marks the item as a group.
        group->setData(0, TagRole, QString());
        group->setData(0, KeyRole, QStringLiteral("N%1").arg(kind));
        setNodeColor(group, stored.groupColors[size_t(kind)]);
        setNodePicture(group, Picture::ClosedFolder);
        m_tree->addTopLevelItem(group);
        group->setExpanded(false);
    }
    for (const StoredTreeEntry &entry : stored.entries)
        appendFileNode(entry.kind, entry.alias, entry.color, entry.file);
    UpdateGroupCounts();

    // Shown or hidden with every effect of the panel's switch.
    if (QAction *item = m_host.menuItem(MenuItem::FileNavigationPanel);
        item && item->isChecked() != stored.visible)
        m_host.runCommand(Command::NavigationPanel);
    // Comes last, when the nodes exist: until now they have the basic picture of their kind and no
    // bold font.
    RefreshNodeIcons();
}

// Stores the group colours, the files in creation order and whether the panel is shown. Without
// the menu item the panel counts as shown.
void NavigationPanel::SavePanel()
{
    StoredTree stored;
    for (int kind = 0; kind < 4 && kind < m_tree->topLevelItemCount(); ++kind)
        stored.groupColors[size_t(kind)] = nodeColor(m_tree->topLevelItem(kind));
    for (const QTreeWidgetItem *node : fileNodesInNodeOrder())
        stored.entries.append({nodeKind(node), node->text(0), nodeColor(node), nodeKey(node)});
    const QAction *item = m_host.menuItem(MenuItem::FileNavigationPanel);
    stored.visible = !item || item->isChecked();
    WriteStoredTree(stored);
}

// Selects the node of the file and creates it first if there is none. A file already in the panel
// keeps its node, alias and group, even if kind names another one. Does nothing before the four
// groups exist. Picture and bold font are left to RefreshNodeIcons.
void NavigationPanel::AddFileToPanel(const QString &path, ListKind kind)
{
    if (m_tree->topLevelItemCount() < 4 || path.isEmpty())
        return;
    QTreeWidgetItem *node = fileNodeOf(path);
    if (!node) {
        node = appendFileNode(static_cast<int>(kind), aliasOf(path), TreeTextColor, path);
        UpdateGroupCounts();
    }
    m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
    m_tree->viewport()->update();
}

// Builds each caption anew from its base text, so old counts do not pile up: three files give
// "Seznamy SMS (3)", none gives "Seznamy SMS".
void NavigationPanel::UpdateGroupCounts()
{
    for (int kind = 0; kind < 4 && kind < m_tree->topLevelItemCount(); ++kind) {
        QTreeWidgetItem *group = m_tree->topLevelItem(kind);
        QString caption = QString::fromUtf16(groupCaption(kind));
        if (const int count = group->childCount(); count > 0)
            caption += QStringLiteral(" (%1)").arg(count);
        group->setText(0, caption);
    }
}

// Works out the look of each file node again. For SMS files the later match wins: the basket over
// the read messages, these over the sent ones.
void NavigationPanel::RefreshNodeIcons()
{
    const MainState &state = m_host.state();
    const QString current[] = {state.PhoneBookFilePath, state.SMSFilePath, state.CallsFilePath,
                               state.AlarmFilePath};
    for (QTreeWidgetItem *node : fileNodesInNodeOrder()) {
        const QString key = nodeKey(node);
        const int kind = nodeKind(node);
        int picture = basePicture(kind);
        if (kind == static_cast<int>(ListKind::SMS)) {
            if (matchesSetting(key, Configuration.SaveSMS, Configuration.PathSaveSMS))
                picture = Picture::SentSMSFile;
            if (matchesSetting(key, Configuration.DelReadSMS && Configuration.AppendReadSMS,
                               Configuration.PathReadSMS))
                picture = Picture::ReceiveFile;
            if (matchesSetting(key, Configuration.SMSBasket, Configuration.PathSMSBasket))
                picture = Picture::BasketFile;
        }
        // Checked last, so a missing file shows as missing whatever its role in the settings.
        if (!FileExists(key))
            picture = Picture::Missing;
        setNodePicture(node, picture);
        // Bold means the file is the current file of one of the four lists. The commands read this
        // font as the sign of a loaded file, so it is more than decoration.
        const bool bold = std::any_of(std::begin(current), std::end(current),
                                      [&key](const QString &file) { return SameListFile(key, file); });
        QFont font = node->font(0);
        if (font.bold() != bold) {
            font.setBold(bold);
            node->setFont(0, font);
        }
    }
}

// Selects the node of the current list's file. The group itself is taken if it has no files, the
// list has no file name, or the file is not in the panel.
void NavigationPanel::SelectNodeOfCurrentTab()
{
    const ListKind kind = m_host.currentList();
    QTreeWidgetItem *group = groupNode(kind);
    if (!group)
        return;
    QTreeWidgetItem *node = group;
    if (group->childCount() > 0) {
        if (QTreeWidgetItem *file = fileNodeOf(m_host.listFile(kind)))
            node = file;
    }
    m_tree->setCurrentItem(node);
    m_tree->viewport()->update();
}
