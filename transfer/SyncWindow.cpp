/*
 * Shows the synchronisation table as a list and leads the user's steps: reading the phone, marking
 * directions, deleting, moving and running. The table is the truth and the list a filtered picture
 * of it; each shown row carries its table position, and after larger changes the sides are
 * compared again and the list is rebuilt. While the phone is being worked on, m_working blocks the
 * commands and turns closing into a request to interrupt. Each way of closing ends in done(),
 * which saves the settings and lets the main window catch up.
 */
#include "SyncWindow.h"

#include "ReadProgressWindow.h"
#include "SyncActions.h"
#include "SyncRunDialog.h"

#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "phonebook/PhoneBookMemory.h"
#include "platform/Dialogs.h"
#include "platform/StoredWindowFrame.h"
#include "platform/WaitCursor.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int LinkRole = Qt::UserRole + 20; // the table position a shown row copies
constexpr int MinWidthTwips = 6000;
constexpr int MinHeightTwips = 2500;

// Reads the whole number at the start of a stored text: "120,5" gives 120. An empty text, a lone
// minus or a number too large for int gives the fallback.
int storedNumber(Setting key, int fallback)
{
    bool ok = false;
    const QString text = ReadSetting(key).trimmed();
    // A width is read back as the number its text begins with.
    qsizetype end = 0;
    while (end < text.size() && (text.at(end).isDigit() || (end == 0 && text.at(end) == u'-')))
        ++end;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : fallback;
}

// Cuts at the last separator of either kind, so "C:\Data\List.TXT" becomes "list.txt"; a path
// without one is only put into lower case.
QString fileNameOf(const QString &path)
{
    QString name = path;
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    return name.toLower();
}

} // namespace

SyncWindow::SyncWindow(MainWindowHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_host(host)
{
    setObjectName(QStringLiteral("frmSync"));
    setWindowTitle(QStringLiteral("Synchronizace telefonního seznamu"));
    setModal(true);
    // Gives the table its positions before anything is read, so the list and the menus can ask it
    // at once. It counts as incomplete until a read has finished.
    m_table.reset(LastListPosition());
    // Smaller than this the window springs back.
    setMinimumSize(TwipsToPixels(MinWidthTwips), TwipsToPixels(MinHeightTwips));
    buildWindow();
    buildMenus();
    // Last, because it sets the check marks, buttons and column widths that the two calls before
    // it create.
    loadSettings();
}

SyncWindow::~SyncWindow() = default;

platform::StoredWindowFrame SyncWindow::frame() const
{
    // The main window's place is the default of the window's own.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    using Edge = platform::StoredWindowFrame::Edge;
    // Built anew at each call, so the defaults follow the main window's present place. All values
    // are in twips; without a parent the corner is 0, 0.
    return StoredFrameOf(FramedWindow::Sync, {{Edge::Height, 5000},
                                              {Edge::Width, 9600},
                                              {Edge::Top, owner ? PixelsToTwips(owner->y()) : 0},
                                              {Edge::Left, owner ? PixelsToTwips(owner->x()) : 0}});
}

void SyncWindow::loadSettings()
{
    frame().restore(*this);

    const int mask = storedNumber(Setting::SyncShownMarks, AllMarksMask);
    for (int k = 0; k < 5; ++k) {
        // Bit k belongs to filter k, in the order of MarkBit(): a stored 5 switches on "=" and "<"
        // (1 + 4). Menu item and toolbar button are kept alike.
        const bool on = (mask & (1 << k)) != 0;
        m_filters[size_t(k)]->setChecked(on);
        m_filterButtons[size_t(k)]->setChecked(on);
    }
    m_readOnOpen->setChecked(ReadSetting(Setting::SyncReadsOnOpen) == u"True");
    for (int k = 0; k < 6; ++k) {
        const SettingKey key = ColumnWidthKey(ColumnWidths::Sync, k);
        const std::optional<double> stored = platform::ReadStoredTwips(key.section, key.name);
        const int twips = int(stored.value_or(ColumnTwips[k]));
        // Kept in twips beside the pixel width, so that saveSettings() can tell whether the column
        // was changed.
        m_columnTwips[size_t(k)] = twips;
        int width = std::clamp(TwipsToPixels(twips), 0, 4000);
        // As in the main lists: a width never stored is widened where this screen's font would
        // not show the position beside its memory icon; a stored width is the user's own.
        if (!stored)
            width = std::max(width, m_view->minimumUsefulWidth(k));
        // A default width that was widened just above no longer matches its twips, so it is saved
        // as a changed width and read back as a stored one next time.
        m_view->setColumnWidth(k, width);
    }
    updateRunEnabled();
}

void SyncWindow::saveSettings()
{
    // Size and place only from the normal state; the state (0 normal, 2 maximised) always.
    frame().save(*this);
    frame().saveState(*this);
    WriteSetting(Setting::SyncShownMarks, QString::number(filterMask()));
    for (int k = 0; k < 6; ++k) {
        // A width the user left alone keeps its stored twips (pixels would round them).
        const int pixels = m_view->columnWidth(k);
        // The same rounding and limits as in loadSettings() are applied before comparing. Other
        // limits here would make untouched columns look changed, and their widths would drift with
        // each opening.
        const int twips = pixels == std::clamp(TwipsToPixels(m_columnTwips[size_t(k)]), 0, 4000)
                              ? m_columnTwips[size_t(k)]
                              : qRound(PixelsToTwips(pixels));
        WriteSetting(ColumnWidthKey(ColumnWidths::Sync, k), QString::number(twips));
    }
}

QString SyncWindow::pcListName() const
{
    // The tree is asked only while it is visible; the entry in bold is taken as the open file.
    // Without such an entry the name comes from the path of the list, and an empty path gives "bez
    // názvu".
    if (const QTreeWidget *tree = m_host.navigationTree();
        tree && tree->isVisible() && tree->topLevelItemCount() > 0) {
        // The phone-book file open in its tab, as the navigation panel names it.
        const QTreeWidgetItem *group = tree->topLevelItem(0);
        for (int i = 0; i < group->childCount(); ++i) {
            if (group->child(i)->font(0).bold())
                return group->child(i)->text(0).trimmed();
        }
    }
    const QString path = m_host.listFile(ListKind::PhoneBook);
    return path.isEmpty() ? QStringLiteral("bez názvu") : fileNameOf(path);
}

QString SyncWindow::statusText(int panel) const
{
    // Panels are numbered from 1 but stored from 0; a number outside 1 and 2 gives an empty text.
    return panel >= 1 && panel <= 2 ? m_panels[size_t(panel - 1)]->text() : QString();
}

void SyncWindow::setStatusText(int panel, const QString &text)
{
    // A number outside 1 and 2 is ignored, and no signal is sent for it.
    if (panel < 1 || panel > 2)
        return;
    m_panels[size_t(panel - 1)]->setText(text);
    emit statusChanged(panel, text);
}

int SyncWindow::filterMask() const
{
    // The reverse of loadSettings(): filters 1 and 2 checked give 2 + 4 = 6, the rows with a
    // direction. With no filter checked the mask is 0 and the list is empty.
    int mask = 0;
    for (int k = 0; k < 5; ++k) {
        if (m_filters[size_t(k)]->isChecked())
            mask |= 1 << k;
    }
    return mask;
}

// ---- the reader's target -----------------------------------------------------------------

void SyncWindow::addRow(const PhoneBookRow &row)
{
    m_table.addPhoneRow(row);
}

void SyncWindow::insertFreeRows()
{
    m_table.insertEmpty();
}

void SyncWindow::markUnknown(int from, int to)
{
    m_table.markUnknown(from, to);
}

// ---- the read ---------------------------------------------------------------------------------

void SyncWindow::mergePCList()
{
    ReportList *pc = m_host.list(ListKind::PhoneBook);
    QList<PhoneBookRow> rows;
    rows.reserve(pc->rowCount());
    // Rows without a usable position are passed on too. The table links to PC rows by their index,
    // so leaving one out would shift the links of those after it.
    for (int i = 0; i < pc->rowCount(); ++i)
        rows.append(phoneBookRowOf(pc->row(i)));
    // The number of PC rows that found no position is kept for the note at the end of readPhone().
    m_outsideRows = m_table.duplicate(rows);
    m_table.compare();
}

void SyncWindow::readPhone()
{
    if (m_working)
        return;
    setStatusText(1, QString());
    setStatusText(2, QString());
    // A new read throws away all rows, links and directions the user has set; nothing is carried
    // over from the previous table.
    m_table.reset(LastListPosition());
    m_view->clear();
    m_outsideRows = 0;
    // Our readers leave the flag to their caller: a read aborted before must not stop this one.
    ClearAbortRequest();
    {
        // The window receives this object as the target of its rows and the merge as a function to
        // call. exec() returns when it is finished, and the inner block destroys it before the
        // rows are shown.
        ReadProgressWindow progress(
            m_host, *this, [this] { mergePCList(); }, this);
        progress.exec();
    }
    // Comparing again does no harm after a merge that compared already: the marks follow from the
    // two sides, and an unknown or nameless row keeps its own.
    m_table.compare();
    showRows();
    // The note gives way to a text the read has left in panel 1.
    if (m_outsideRows > 0 && statusText(1).isEmpty())
        setStatusText(1, QStringLiteral("Položky seznamu mimo pozice 1 - %1 se nesynchronizují : %2")
                             .arg(m_table.lastPosition())
                             .arg(m_outsideRows));
}

// ---- the visible list -------------------------------------------------------------------------

void SyncWindow::colour(QTreeWidgetItem *item, const QString &mark)
{
    // Marks without a direction get the normal text colour, which also takes the red or blue off a
    // row whose direction was cleared.
    QBrush brush = palette().brush(QPalette::Text);
    if (mark == SyncMark::ToPhone)
        brush = QBrush(QColor(255, 0, 0));
    else if (mark == SyncMark::ToPC)
        brush = QBrush(QColor(0, 0, 255));
    for (int c = 0; c < 6; ++c)
        item->setForeground(c, brush);
}

// Rebuilds the list from the table, so the selection and the current row are lost. Callers that
// still need the selected positions must collect them before.
void SyncWindow::showRows()
{
    const ShownRows shown = FilterRows(m_table, filterMask());
    m_view->setUpdatesEnabled(false);
    m_view->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(shown.positions.size());
    for (int p : shown.positions) {
        const SyncRow &r = m_table.row(p);
        auto *item = new QTreeWidgetItem(
            QStringList{r.positionText(), r.phone.name, r.phone.number, r.mark, r.pc.name, r.pc.number});
        // The list can be sorted by any column, so a row's index says nothing about its position;
        // the later lookups go through this number.
        item->setData(0, LinkRole, p);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignCenter);
        SetSmallIcon(item, r.icon);
        colour(item, r.mark);
        items.append(item);
    }
    m_view->addTopLevelItems(items);
    // The list keeps the order last chosen for it.
    if (ListSortKey(m_view) != 0 || ListSortOrder(m_view) != 0)
        SortListByText(m_view, ListSortKey(m_view), ListSortOrder(m_view));
    m_view->setUpdatesEnabled(true);
    setStatusText(2, QStringLiteral("  Zobrazeno : %1 / %2 ").arg(shown.positions.size()).arg(shown.named));
    updateRunEnabled();
}

void SyncWindow::updateRunEnabled()
{
    // An incomplete table does not disable the command; runSync() tells the user then why nothing
    // can be run.
    const bool any = m_view->rowCount() > 0 && !m_working;
    m_syncAction->setEnabled(any);
    m_syncButton->setEnabled(any);
}

void SyncWindow::toggleFilter(int k)
{
    setStatusText(1, QString());
    // The new state is taken from the menu item and copied to the toolbar button, so the two
    // cannot drift apart through this method.
    const bool on = !m_filters[size_t(k)]->isChecked();
    m_filters[size_t(k)]->setChecked(on);
    m_filterButtons[size_t(k)]->setChecked(on);
    showRows();
}

void SyncWindow::setMark(QTreeWidgetItem *item, const QString &mark)
{
    const int p = item->data(0, LinkRole).toInt();
    if (!m_table.has(p))
        return;
    // Table, text and colour change together, without a rebuild. A row whose new mark the filter
    // hides therefore stays visible, and selected, until the list is next rebuilt.
    m_table.row(p).mark = mark;
    item->setText(3, mark);
    colour(item, mark);
}

void SyncWindow::doubleClicked(QTreeWidgetItem *item)
{
    if (!item || m_working)
        return;
    const int p = item->data(0, LinkRole).toInt();
    // Equal rows and unknown ones keep their mark; a direction on an unknown row could overwrite
    // an entry nobody has seen.
    if (!m_table.has(p) || !MarkMayChange(m_table.row(p)))
        return;
    setMark(item, MarkAfterDoubleClick(m_table.row(p).mark));
}

// The argument is the item number of MarkAfterDirectionItem(): 0 clears, 1 is ">", 2 is "<", 3
// swaps. Rows in the selection whose mark may not change are passed over.
void SyncWindow::setDirection(int k)
{
    setStatusText(1, QString());
    for (QTreeWidgetItem *item : m_view->selectedItems()) {
        const int p = item->data(0, LinkRole).toInt();
        if (m_table.has(p) && MarkMayChange(m_table.row(p)))
            setMark(item, MarkAfterDirectionItem(k, m_table.row(p).mark));
    }
}

QList<int> SyncWindow::selectedPositions() const
{
    // The positions come in the order of the list on screen, which after sorting need not be
    // ascending.
    QList<int> out;
    for (int i = 0; i < m_view->rowCount(); ++i) {
        if (m_view->row(i)->isSelected())
            out.append(m_view->row(i)->data(0, LinkRole).toInt());
    }
    return out;
}

int SyncWindow::currentPosition() const
{
    const QTreeWidgetItem *item = m_view->selectedRow();
    // The -1 for no current row fails SyncTable::has(), so callers need no separate test.
    return item ? item->data(0, LinkRole).toInt() : -1;
}

void SyncWindow::prepareEditMenu()
{
    // The selection decides the direction and delete items, the current row the two move items.
    const EditMenuState s = EditMenuEnabling(m_table, selectedPositions(), currentPosition());
    const bool idle = !m_working;
    m_editSync->setEnabled(idle && s.run);
    m_select[0]->setEnabled(idle && s.clear);
    m_select[1]->setEnabled(idle && s.toRight);
    m_select[2]->setEnabled(idle && s.toLeft);
    m_select[3]->setEnabled(idle && s.swap);
    m_delete[0]->setEnabled(idle && s.deleteInPhone);
    m_delete[1]->setEnabled(idle && s.deleteInPC);
    m_move[0]->setEnabled(idle && m_view->rowCount() > 0 && s.movePhone);
    m_move[1]->setEnabled(idle && m_view->rowCount() > 0 && s.movePC);
}

void SyncWindow::showEditPopup(const QPoint &globalPosition, bool withRun)
{
    m_editSync->setVisible(withRun);
    m_editSyncSep->setVisible(withRun);
    // exec() returns when the menu has closed; the run item and its separator are then hidden
    // again, so they appear only in a popup that asked for them.
    m_editMenu->exec(globalPosition);
    m_editSync->setVisible(false);
    m_editSyncSep->setVisible(false);
}

// ---- the actions of the menu "Editace" ------------------------------------------------------

void SyncWindow::setWorking(bool working)
{
    m_working = working;
    // Cleared at the start and at the end alike, so an Esc from one operation cannot interrupt the
    // next.
    m_escRequested = false;
    layout()->menuBar()->setEnabled(!working);
    m_toolbar->setEnabled(!working);
    updateRunEnabled();
}

bool SyncWindow::interruptConfirmed()
{
    if (!m_escRequested)
        return false;
    // Taken back before the question: after No the loop goes on, and a fresh Esc brings the
    // question up again.
    m_escRequested = false;
    const platform::MsgButton answer = platform::messageBox(
        QStringLiteral("Opravdu přerušit synchronizaci položek ?   "), QStringLiteral("Synchronizace"),
        platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Warning,
        platform::MsgButton::Yes, this);
    return answer == platform::MsgButton::Yes;
}

// Side 0 is the phone, any other value the PC. Both need a whole read, and the question has No as
// its default.
void SyncWindow::deleteSelected(int side)
{
    if (m_working || !m_table.isComplete())
        return;
    setStatusText(1, QString());
    const platform::MsgButton answer = platform::messageBox(
        QStringLiteral("Opravdu smazat vybrané položky v ") +
            (side == 0 ? QStringLiteral("telefonu") : QStringLiteral("počítači")) + QStringLiteral(" ?    "),
        QStringLiteral("Pozor !"), platform::MsgButton::Yes | platform::MsgButton::No,
        platform::MsgIcon::Warning, platform::MsgButton::No, this);
    if (answer != platform::MsgButton::Yes)
        return;
    // Collected once before the loop. The shown rows all have a row in the table, which is why
    // row() can be used below without has().
    const QList<int> positions = selectedPositions();
    // The actions write their messages into panel 1, from where the loop picks up the text of a
    // failed delete.
    SyncContext context(m_host, m_table, [this](const QString &text) { setStatusText(1, text); });
    if (side == 0) {
        setWorking(true);
        ClearAbortRequest();
        // The text of the last delete the phone refused, or of the interruption: the
        // progress text of the rows after a failure must not hide it.
        QString endText;
        QStringList unread;
        for (int p : positions) {
            // A position the read could not take may hold an entry: it is passed over.
            if (m_table.row(p).unknown) {
                unread << QString::number(p);
                continue;
            }
            // A refused delete does not end the loop; its text is remembered and the next position
            // is tried.
            if (!DeleteInPhone(context, p))
                endText = statusText(1);
            // A port error the user gave up on stops the loop; Esc asks first.
            if (AbortRequested() || interruptConfirmed()) {
                // Replaces the text of an earlier failure. Both reasons for stopping get this same
                // message.
                endText = QStringLiteral("Přerušeno uživatelem !");
                break;
            }
        }
        // Passed-over positions are named only when nothing failed and nothing was interrupted,
        // for example "5, 12" after the plural text.
        if (endText.isEmpty() && !unread.isEmpty())
            endText = (unread.size() == 1 ? QStringLiteral("!!! Nenačtená položka nesmazána : ")
                                          : QStringLiteral("!!! Nenačtené položky nesmazány : ")) +
                      unread.join(QStringLiteral(", "));
        if (!endText.isEmpty())
            setStatusText(1, endText);
        setWorking(false);
    } else {
        // The PC side needs no phone, so it runs without the working state and cannot be
        // interrupted.
        for (int p : positions)
            DeleteInPC(context, p);
    }
    m_table.compare();
    // Rows that are now empty on both sides disappear here, as the filter takes named rows only,
    // although the comparison leaves their old mark.
    showRows();
}

void SyncWindow::moveCurrent(int side)
{
    if (m_working || !m_table.isComplete())
        return;
    setStatusText(1, QString());
    const int target = FirstFreePosition(m_table);
    const int source = currentPosition();
    // With no free position, or without a current row, nothing happens and no text is shown.
    if (target < 0 || !m_table.has(source))
        return;
    SyncContext context(m_host, m_table, [this](const QString &text) { setStatusText(1, text); });
    if (side == 0) {
        // The phone's entry there is not known, so there is nothing certain to write to the
        // target.
        if (m_table.row(source).unknown)
            return;
        setWorking(true);
        ClearAbortRequest();
        MoveInPhone(context, source, target);
        setWorking(false);
    } else {
        MoveInPC(context, source, target);
    }
    // The conflict becomes two one-sided rows. If 7 holds different entries and the phone's one
    // moves to 12, then 7 keeps the PC entry and gets "<", while 12 gets ">".
    m_table.compare();
    showRows();
}

// ---- the run -------------------------------------------------------------------------------------

void SyncWindow::runSync()
{
    if (m_working)
        return;
    setStatusText(1, QString());
    if (!m_table.isComplete()) {
        // Only a whole read tells what the phone holds; a partial one would overwrite it.
        setStatusText(1, QStringLiteral("Nejprve načtěte celý seznam z telefonu (Načíst data)"));
        return;
    }
    QList<SyncRunRow> rows;
    // Built from the list on screen: rows hidden by the filter do not take part, and the run
    // follows the shown order. The marks are copied as they stand now.
    for (int i = 0; i < m_view->rowCount(); ++i) {
        const int p = m_view->row(i)->data(0, LinkRole).toInt();
        if (m_table.has(p) && !m_table.row(p).unknown)
            rows.append({p, m_table.row(p).mark});
    }
    // The functions below refer to this context, so it is declared before the dialog and lives
    // until after it.
    SyncContext context(m_host, m_table, [this](const QString &text) { setStatusText(1, text); });
    SyncRunActions actions;
    actions.toPhone = [&context](int p) { return SyncToPhone(context, p); };
    actions.toPC = [&context](int p) { SyncToPC(context, p); };
    actions.status = [this](const QString &text) { setStatusText(1, text); };
    ReportList *pc = m_host.list(ListKind::PhoneBook);
    SyncRunDialog dialog(rows, actions, this);
    // The main list is not repainted for each row copied into it; it must be switched on again
    // before the early return below.
    pc->setUpdatesEnabled(false);
    // Set for the whole time the dialog is open, even before OK is pressed, so this window cannot
    // be closed underneath it.
    setWorking(true);
    dialog.exec();
    setWorking(false);
    pc->setUpdatesEnabled(true);
    // Leaving by "Zpět" has changed neither side, so the list keeps its selection.
    if (!dialog.ran())
        return;
    {
        const platform::WaitCursor hourglass;
        m_table.compare();
        showRows();
    }
    m_host.updateTabCaption(ListKind::PhoneBook);
}

// ---- opening and closing ------------------------------------------------------------------------

void SyncWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_openedOnce)
        return;
    // The read at opening runs once per opening: an aborted read leaves the table empty
    // and must not start again at the next activation.
    m_openedOnce = true;
    updateRunEnabled();
    // Queued, so the showing is finished before the read opens its own modal window.
    if (m_readOnOpen->isChecked())
        QMetaObject::invokeMethod(this, &SyncWindow::readPhone, Qt::QueuedConnection);
}

void SyncWindow::reject()
{
    // Esc while a delete loop talks to the phone interrupts it instead of closing.
    if (m_working) {
        m_escRequested = true;
        return;
    }
    // Leads to done(), so leaving by Esc saves the settings too.
    QDialog::reject();
}

void SyncWindow::closeEvent(QCloseEvent *event)
{
    if (m_working) {
        m_escRequested = true;
        // Refused in the same way as Esc: the running loop sees the request after its current row
        // and asks.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void SyncWindow::done(int result)
{
    // Checked here as well, because done() can be called without passing through reject() or
    // closeEvent(). Closing now would destroy the ground under a running loop.
    if (m_working) {
        m_escRequested = true;
        return;
    }
    // Saved before QDialog::done() hides the window, while its frame, columns and filters are
    // still as the user sees them.
    saveSettings();
    m_host.setStatusPanelText(MainPanel::Message, QString());
    // The rows appended meanwhile go to their places now.
    m_host.reapplyListOrder(ListKind::PhoneBook);
    m_host.updateTabCaption(m_host.currentList());
    m_host.refreshView();
    QDialog::done(result);
}
