// Rows of the phone-book, SMS and call lists dropped on the navigation panel: SMS rows are
// appended to an SMS file, numbers start an SMS, a phone-book entry or a call alarm. The
// node under the pointer decides; only drags of our own lists are taken.

#include "files/NavigationPanel.h"

#include "alarms/AlarmEditorDialog.h"
#include "alarms/AlarmSlots.h"
#include "files/ListFileIO.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowDrag.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/EntryEditorOpeners.h"
#include "platform/Clock.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace {

using Step = NavigationPanel::DropStep;

// The row the alarm and entry targets read: the list's current row.
const QTreeWidgetItem *currentRow(const ReportList *list)
{
    if (!list)
        return nullptr;
    // The current item wins even when it is not part of the selection; selectedRow() is asked only
    // when there is no current item.
    if (const QTreeWidgetItem *current = list->currentItem())
        return current;
    return list->selectedRow();
}

bool isGroup(const QTreeWidgetItem *node, ListKind kind)
{
    // Only a top-level node can be a group. Its index is compared with the kind's value, so the
    // groups must stay in the order of ListKind. The const_cast is there because
    // indexOfTopLevelItem takes a non-const pointer; the node is not changed.
    return node && !node->parent() && node->treeWidget() &&
           node->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) ==
               static_cast<int>(kind);
}

} // namespace

// Changes nothing, so both the drag moves and the drop itself can ask. The decision starts as
// IgnoreAction with no step; a combination of source list and node that no branch takes leaves it
// so, and handleDragEvent then refuses the drag.
NavigationPanel::DropDecision NavigationPanel::dropDecision(const QTreeWidgetItem *node,
                                                            Qt::KeyboardModifiers modifiers) const
{
    DropDecision decision;
    if (!node)
        return decision;
    const bool fileNode = isFileNode(node);
    // This is -1 for a group, so the comparisons with a file kind below fail for groups, which
    // isGroup has to match instead.
    const int fileKind = nodeKind(node);
    const QString key = nodeKey(node);
    MainWindowHost &host = m_host;
    // A file node stands for its list only while that list shows it (bold).
    const auto bold = [&](ListKind kind) {
        return fileNode && fileKind == static_cast<int>(kind) && !host.listFile(kind).isEmpty() &&
               SameListFile(key, host.listFile(kind));
    };
    const auto freeAlarmSlot = [&] { return FindFreeAlarmSlot(host.list(ListKind::Alarms)) > 0; };
    const auto moveOrCopy = [&] {
        // The mask drops other modifier bits, such as the keypad one, before the comparison, so
        // they do not stop Ctrl from meaning a copy.
        return (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                       Qt::ControlModifier
                   ? Qt::CopyAction
                   : Qt::MoveAction;
    };
    const auto take = [&](Qt::DropAction effect, Step step) {
        decision.effect = effect;
        decision.step = step;
    };
    const ListKind source = host.currentList();
    const QTreeWidgetItem *row = currentRow(host.list(source));
    const bool alarmTarget = isGroup(node, ListKind::Alarms) || bold(ListKind::Alarms);
    const bool phoneBookTarget = isGroup(node, ListKind::PhoneBook) || bold(ListKind::PhoneBook);
    switch (source) {
    case ListKind::PhoneBook:
        if (isGroup(node, ListKind::SMS) && dropActions.composeToSelectedEntries) {
            take(Qt::CopyAction, Step::ComposeToEntries);
        } else if (alarmTarget && row && freeAlarmSlot()) {
            take(Qt::CopyAction, Step::NewCallAlarm);
            decision.number = cellText(row, PhoneBookColumn::Number);
        }
        break;
    case ListKind::SMS: {
        const QString number = row ? cellText(row, SMSColumn::Number) : QString();
        if (!dropActions.appendSelectedSMS && (isGroup(node, ListKind::SMS) || fileKind == 1))
            break;
        if (isGroup(node, ListKind::SMS)) {
            take(moveOrCopy(), Step::AppendSMS);
        } else if (fileKind == static_cast<int>(ListKind::SMS)) {
            // The SMS file now shown in the list is no target for its own rows; the test sits
            // inside this branch, so such a node stays ignored.
            if (!bold(ListKind::SMS)) {
                take(moveOrCopy(), Step::AppendSMS);
                decision.path = key;
            }
        } else if (phoneBookTarget && !number.isEmpty()) {
            take(Qt::CopyAction, Step::NewEntry);
        } else if (alarmTarget && !number.isEmpty() && freeAlarmSlot()) {
            take(Qt::CopyAction, Step::NewCallAlarm);
            // The row cannot be null here, because a null row gives an empty number above. The
            // alarm gets realNumberOf(row), not the text of the number cell.
            decision.number = realNumberOf(row);
        }
        break;
    }
    case ListKind::Calls:
        if (phoneBookTarget && row) {
            take(Qt::CopyAction, Step::NewEntry);
        } else if ((isGroup(node, ListKind::SMS) || fileKind == static_cast<int>(ListKind::SMS)) &&
                   dropActions.composeToSelectedCalls) {
            take(Qt::CopyAction, Step::ComposeToCalls);
        }
        break;
    case ListKind::Alarms:
        break;
    }
    return decision;
}

// Runs from the timer that handleDragEvent starts, so the actions are tested once more: calling an
// empty std::function would throw.
void NavigationPanel::performDrop(const DropDecision &decision, Qt::KeyboardModifiers modifiers)
{
    const bool move = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == 0;
    switch (decision.step) {
    case Step::None:
        break;
    case Step::ComposeToEntries:
        if (dropActions.composeToSelectedEntries)
            dropActions.composeToSelectedEntries();
        break;
    case Step::ComposeToCalls:
        if (dropActions.composeToSelectedCalls)
            dropActions.composeToSelectedCalls();
        break;
    case Step::AppendSMS:
        if (dropActions.appendSelectedSMS)
            dropActions.appendSelectedSMS(decision.path, move);
        break;
    case Step::NewEntry:
        NewPhoneBookEntry(m_host);
        break;
    case Step::NewCallAlarm:
        NewAlarmDialog(m_host, 2, decision.number, platform::clock().now().date());
        break;
    }
}

void NavigationPanel::setDropHighlight(QTreeWidgetItem *node)
{
    if (node == m_dropHighlight)
        return;
    // The old node gets its brushes back before those of the new node are saved, since one pair of
    // fields serves both. In the other order the old node would be given the new node's colours.
    if (m_dropHighlight) {
        m_dropHighlight->setBackground(0, m_highlightBackground);
        m_dropHighlight->setForeground(0, m_highlightForeground);
    }
    m_dropHighlight = node;
    if (!node)
        return;
    m_highlightBackground = node->background(0);
    m_highlightForeground = node->foreground(0);
    node->setBackground(0, m_tree->palette().brush(QPalette::Highlight));
    node->setForeground(0, m_tree->palette().brush(QPalette::HighlightedText));
}

bool NavigationPanel::handleDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Anything but rows of our own lists is refused at once.
        if (ListOfRowDrag(drag->mimeData()) != m_host.currentList()) {
            setDropHighlight(nullptr);
            drag->ignore();
            return true;
        }
        if (event->type() == QEvent::DragEnter) {
            // Taken, so the moves keep coming; each move says whether its node accepts.
            drag->acceptProposedAction();
            return true;
        }
        // Over empty space itemAt gives nullptr, which clears the highlight and makes dropDecision
        // refuse.
        QTreeWidgetItem *node = m_tree->itemAt(drag->position().toPoint());
        setDropHighlight(node);
        // The group opens during the drag so that its file nodes can be reached without letting go
        // of the rows.
        if (node && ((m_host.currentList() == ListKind::SMS && node == groupNode(ListKind::SMS)) ||
                     (m_host.currentList() == ListKind::Calls && node == groupNode(ListKind::PhoneBook))))
            node->setExpanded(true);
        const DropDecision decision = dropDecision(node, drag->modifiers());
        if (decision.effect == Qt::IgnoreAction) {
            drag->setDropAction(Qt::IgnoreAction);
            drag->ignore();
            return true;
        }
        // The decided effect is set before a plain accept(); acceptProposedAction() would put the
        // proposed action back in its place.
        drag->setDropAction(decision.effect);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        setDropHighlight(nullptr);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The target is the node highlighted by the last move. It is read first, because clearing
        // the highlight sets the field to nullptr.
        QTreeWidgetItem *node = m_dropHighlight;
        setDropHighlight(nullptr);
        // The source must offer exactly copy and move together; a drag offering just one of them
        // is refused.
        if (ListOfRowDrag(drop->mimeData()) != m_host.currentList() ||
            drop->possibleActions() != (Qt::CopyAction | Qt::MoveAction)) {
            drop->ignore();
            return true;
        }
        // Decided anew, since the modifier keys may have changed after the last move.
        const DropDecision decision = dropDecision(node, drop->modifiers());
        if (decision.effect == Qt::IgnoreAction) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(decision.effect);
        drop->accept();
        // The drag ends first; the windows the drop opens come after it.
        const Qt::KeyboardModifiers modifiers = drop->modifiers();
        // Decision and modifiers are captured by value because the event no longer exists when the
        // timer fires. With the panel as context object, its destruction in the meantime cancels
        // the call.
        QTimer::singleShot(0, this, [this, decision, modifiers] { performDrop(decision, modifiers); });
        return true;
    }
    default:
        return false;
    }
}
