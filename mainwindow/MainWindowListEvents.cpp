// The four lists of the main window: column clicks, item clicks with the position
// display and the SMS preview, double clicks and Enter, the lists' key shortcuts, the
// type-ahead search of the phone book, context menus and the refusal of drops.

#include "CommandIds.h"
#include "IconTables.h"
#include "ListKeys.h"
#include "ListPreview.h"
#include "ListSort.h"
#include "MainWindow.h"
#include "ReportList.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "config/SettingsRecord.h"
#include "link/ATEngine.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {

// Watches the lists and their viewports for the events the list handlers act on, and
// keeps the state of the type-ahead search while it moves the selection itself.
class ListEvents : public QObject
{
public:
    explicit ListEvents(MainWindow *form) : QObject(form), m_form(form) {}

    void watch(int page, ReportList *list)
    {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        m_lists[page] = list;
        m_viewports[page] = list->viewport();
    }
    bool selectingForSearch() const { return m_selectingForSearch; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int pageOf(QObject *watched) const
    {
        for (int page = 0; page < 4; ++page) {
            // Pointers only: the filter also sees the events a list sends while it is being
            // destroyed, when it is no longer a list to call into.
            if (m_lists[page] && (watched == m_lists[page] || watched == m_viewports[page]))
                return page;
        }
        return -1;
    }
    bool keyPress(int page, QKeyEvent *event);
    bool keyRelease(int page, QKeyEvent *event);
    bool typeAhead(const TypeAheadStep &step);
    void contextMenu(int page, const QPoint &globalPosition);

    MainWindow *m_form;
    ReportList *m_lists[4] = {};
    QObject *m_viewports[4] = {};
    bool m_selectingForSearch = false;
};

// Each list pops up the main menu of its tab.
QMenu *menuOfPage(MainWindow *form, int page)
{
    switch (page) {
    case 0:
        return form->phoneBookMenu();
    case 1:
        return form->smsMenu();
    case 2:
        return form->callsMenu();
    case 3:
        return form->alarmMenu();
    default:
        return nullptr;
    }
}

bool ListEvents::eventFilter(QObject *watched, QEvent *event)
{
    const int page = pageOf(watched);
    if (page < 0)
        return false;
    const bool onViewport = watched == m_viewports[page];
    switch (event->type()) {
    case QEvent::KeyPress:
        return !onViewport && keyPress(page, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return !onViewport && keyRelease(page, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonDblClick:
        if (onViewport && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_form->ListDoubleClicked(page);
        return false;
    case QEvent::MouseButtonRelease:
        if (onViewport) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (page == 1 && m_form->services().HideNewSMSTrayIcon)
                m_form->services().HideNewSMSTrayIcon();
            if (mouse->button() == Qt::RightButton) {
                contextMenu(page, mouse->globalPosition().toPoint());
            } else if (QMenu *menu = menuOfPage(m_form, page)) {
                // Every release refreshes the tab's menu by its opening handler.
                emit menu->aboutToShow();
            }
        }
        return false;
    case QEvent::ContextMenu:
        // Context menus come from the button release and the menu key, as the lists say.
        return true;
    default:
        return false;
    }
}

bool ListEvents::keyPress(int page, QKeyEvent *event)
{
    const int code = CharacterCodeOf(event);
    const int key = KeyCodeOf(event);
    const int shift = ShiftStateOf(event);
    MainWindow *form = m_form;

    if (page == 1) {
        // The SMS list acts on the key going down; none of these talks to the phone.
        if (key == KeyCode::M && shift == ShiftState::CtrlShift)
            return form->RunListMenuItem(MenuItemName::mnuSMSRules, true);
        if (key == KeyCode::KeypadPlus && shift == ShiftState::Alt)
            return form->RunListMenuItem(MenuItemName::mnuSMS_asUnRead, true);
        if (key == KeyCode::KeypadMinus && shift == ShiftState::Alt)
            return form->RunListMenuItem(MenuItemName::mnuSMS_asRead, true);
        if (key == KeyCode::ContextMenu && !event->isAutoRepeat()) {
            contextMenu(page, m_lists[page]->mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    if (key == KeyCode::ContextMenu)
        return true;

    if (page == 0) {
        const TypeAheadStep step =
            TypeAheadKey(m_lists[0], form->searchBox()->text(), code, form->searchBox()->isVisible());
        if (step.takesPart)
            return typeAhead(step);
        if (code == KeyCode::Escape && form->searchBox()->isVisible()) {
            form->EndTypeAheadSearch();
            return false;
        }
    }
    if (code == KeyCode::Enter) {
        if (form->state().FindDialogOpen) {
            if (form->services().FindNext)
                form->services().FindNext();
        } else {
            form->ListDoubleClicked(page);
        }
        return true;
    }
    return false;
}

bool ListEvents::keyRelease(int page, QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return false;
    const int key = KeyCodeOf(event);
    const int shift = ShiftStateOf(event);
    MainWindow *form = m_form;
    ReportList *list = m_lists[page];

    if (key == KeyCode::ContextMenu && page != 1) {
        if (page != 0 || !form->state().FindDialogOpen)
            contextMenu(page, list->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (key == KeyCode::R && shift == ShiftState::CtrlShift && (page == 0 || page == 3)) {
        const bool findClosed = page != 0 || !form->state().FindDialogOpen;
        if (list->rowCount() > 0 && findClosed && !form->isBusy() && !ExchangeInProgress())
            form->RunListMenuItem(page == 0 ? MenuItemName::mnuSeznamRead : MenuItemName::mnuAlarmRead);
        return false;
    }
    return false;
}

bool ListEvents::typeAhead(const TypeAheadStep &step)
{
    MainWindow *form = m_form;
    ReportList *book = m_lists[0];
    form->searchBox()->setText(step.prefix);
    if (step.foundRow >= 0) {
        QTreeWidgetItem *row = book->row(step.foundRow);
        form->searchBox()->show();
        form->mainStatusBar()->setPanelText(1, QStringLiteral("  Hledat :"));
        // Moving the selection must not look like the user's click, which ends the search.
        m_selectingForSearch = true;
        book->clearSelection();
        book->scrollToItem(row);
        book->setCurrentItem(row);
        row->setSelected(true);
        m_selectingForSearch = false;
        form->positionBar()->setPanelText(1, PositionDisplayText(step.foundRow + 1, book->rowCount()));
    }
    book->setFocus(Qt::OtherFocusReason);
    return step.consumed;
}

void ListEvents::contextMenu(int page, const QPoint &globalPosition)
{
    QMenu *menu = menuOfPage(m_form, page);
    if (!menu)
        return;
    // The opening handler first: it sets the items by the rows, the selection and the
    // busy state, and the default item depends on it.
    emit menu->aboutToShow();
    QStringView defaultItem;
    switch (page) {
    case 0:
        defaultItem = MenuItemName::mnuSeznamEdit;
        break;
    case 1:
        defaultItem = MenuItemName::mnuSMSEdit;
        break;
    case 2:
        defaultItem = MenuItemName::mnuVolaniUlozit;
        break;
    default: {
        // "Upravit ..." when it can edit the selected slot, that is when the slot holds an alarm.
        const QAction *edit = m_form->menuItem(MenuItemName::mnuAlarmEdit);
        const QTreeWidgetItem *slot = m_lists[3]->selectedRow();
        const bool editable = edit && edit->isEnabled() && slot && SmallIcon(slot) > 0;
        defaultItem = editable ? MenuItemName::mnuAlarmEdit : MenuItemName::mnuAlarmNew;
        break;
    }
    }
    menu->setDefaultAction(m_form->menuItem(defaultItem));
    menu->popup(globalPosition);
}

// The position display for a row of a list with rows.
void showPosition(MainWindow *form, ReportList *list, QTreeWidgetItem *row)
{
    if (!row || list->rowCount() == 0)
        return;
    const int index = list->indexOfTopLevelItem(row);
    if (index >= 0)
        form->positionBar()->setPanelText(1, PositionDisplayText(index + 1, list->rowCount()));
}

// The phone book and the alarm list keep their empty rows last when so configured.
bool emptyRowsLast(int page)
{
    return (page == 0 && Configuration.EmptyAtTheEnd) || (page == 3 && Configuration.AlmEmptyAtTheEnd);
}

} // namespace

void MainWindow::setupListBehaviour()
{
    auto *events = new ListEvents(this);
    for (int page = 0; page < 4; ++page) {
        ReportList *list = ListOfPage(page);
        events->watch(page, list);
        m_sortIcons[static_cast<size_t>(page)].setListView(list);
        // Rows stay where a sort put them; only the column clicks sort.
        list->setSortingEnabled(false);
        list->header()->setSectionsClickable(true);
        list->setContextMenuPolicy(Qt::PreventContextMenu);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, page](int column) { SortByColumnClick(page, column); });
        // A click on a row, and a move of the current row by the keyboard.
        connect(list, &QTreeWidget::itemClicked, this,
                [this, page](QTreeWidgetItem *row) { m_listHooks.ItemClick(page, row); });
        connect(list, &QTreeWidget::currentItemChanged, this, [this, page, events](QTreeWidgetItem *row) {
            if (row && row->isSelected() && !events->selectingForSearch() && ListOfPage(page)->isEnabled())
                m_listHooks.ItemClick(page, row);
        });
        // Nothing is dropped on the lists; alarm rows cannot even be dragged.
        list->setAcceptDrops(false);
        list->viewport()->setAcceptDrops(false);
        list->setDragEnabled(page != 3);
        list->setDragDropMode(page != 3 ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    }

    m_listHooks.ItemClick = [this](int page, QTreeWidgetItem *row) {
        emit rowClicked(static_cast<ListKind>(page), row);
        switch (page) {
        case 0:
            PhoneBookRowClicked(row);
            break;
        case 1:
            SMSRowClicked(row);
            break;
        case 2:
            CallRowClicked(row);
            break;
        case 3:
            AlarmRowClicked(row);
            break;
        default:
            break;
        }
    };
    m_listHooks.ResortEmptyLast = [this](int page) {
        ReportList *list = ListOfPage(page);
        if (list && emptyRowsLast(page))
            SortListView(list, ListSortKey(list) + 1, SortAsText, ListSortOrder(list) == 0);
    };
    m_listHooks.ApplyStartSortOrder = [this] {
        SetListSortState(m_phoneBookList, Configuration.SortByName ? 1 : 0, ListSortOrder(m_phoneBookList));
        m_sortIcons[0].SetHeaderIcons(ListSortKey(m_phoneBookList), 0);

        const int smsOrder = Configuration.SMSSortByTime ? 1 : 0;
        SetListSortState(m_smsList, Configuration.SMSSortByTime ? 2 : 0, smsOrder);
        m_sortIcons[1].SetHeaderIcons(ListSortKey(m_smsList), smsOrder);
        SetHeaderSortTag(m_smsList, 2, -smsOrder);

        m_sortIcons[2].SetHeaderIcons(0, 0);

        SetListSortState(m_alarmList, Configuration.AlmSortByTime ? 1 : 0, ListSortOrder(m_alarmList));
        m_sortIcons[3].SetHeaderIcons(ListSortKey(m_alarmList), 0);
    };
    m_listHooks.LayOutPanels = [this] { LayOutPanels(); };
    setupLayout();
}

void MainWindow::SortByColumnClick(int page, int column)
{
    ReportList *list = ListOfPage(page);
    if (!list)
        return;
    ListColumnClick(list, column, m_sortIcons[static_cast<size_t>(page)], emptyRowsLast(page));
}

void MainWindow::ReapplyListOrder(int page)
{
    ReportList *list = ListOfPage(page);
    if (!list)
        return;
    InvertSortColumnTag(list);
    SortByColumnClick(page, ListSortKey(list));
}

void MainWindow::PhoneBookRowClicked(QTreeWidgetItem *row)
{
    showPosition(this, m_phoneBookList, row);
    EndTypeAheadSearch();
}

void MainWindow::SMSRowClicked(QTreeWidgetItem *row)
{
    if (m_smsList->rowCount() == 0) {
        setKeyEnabled(CommandKey::SMSReplay, false);
        m_previewPicture->clear();
        m_previewText->setPlainText(QString());
        m_previewHeader->setText(QString());
        m_previewLength->setText(QStringLiteral(" zn."));
        return;
    }
    if (!row)
        return;
    setKeyEnabled(CommandKey::SMSReplay, !row->text(3).trimmed().isEmpty());
    showPosition(this, m_smsList, row);
    const QAction *preview = menuItem(MenuItemName::mnuSMSPreview);
    if (!preview || !preview->isChecked())
        return;

    const QString message = row->text(4);
    m_previewText->setPlainText(SMSPreviewText(message));
    QString header = SMSPreviewHeader(row->text(2), row->text(3));
    if (m_services.EmailSender) {
        const QString sender = m_services.EmailSender(row);
        if (!sender.isEmpty())
            header += QString(7, QLatin1Char(' ')) + sender;
    }
    m_previewHeader->setText(header);
    m_previewHeader->setCursorPosition(0);
    const int icon = SmallIcon(row);
    if (icon == 0)
        m_previewPicture->clear();
    else
        m_previewPicture->setPixmap(RowIcon(icon).pixmap(m_previewPicture->size()));
    m_previewLength->setText(SMSCharacterCountText(message, Configuration.PhoneType));
}

void MainWindow::CallRowClicked(QTreeWidgetItem *row)
{
    showPosition(this, m_callList, row);
}

void MainWindow::AlarmRowClicked(QTreeWidgetItem *row)
{
    showPosition(this, m_alarmList, row);
}

void MainWindow::ListDoubleClicked(int page)
{
    // Double clicks open editors or talk to the phone: not while a long operation runs.
    if (isBusy())
        return;
    switch (page) {
    case 0:
        runCommand(CommandKey::Edit);
        break;
    case 1:
        RunListMenuItem(MenuItemName::mnuSMSEdit);
        break;
    case 2:
        if (m_callList->rowCount() > 0)
            RunListMenuItem(MenuItemName::mnuVolaniUlozit);
        break;
    case 3:
        if (m_alarmList->rowCount() > 0) {
            const QTreeWidgetItem *slot = m_alarmList->selectedRow();
            const bool empty = !slot || SmallIcon(slot) == 0;
            RunListMenuItem(empty ? MenuItemName::mnuAlarmNew : MenuItemName::mnuAlarmEdit);
        }
        break;
    default:
        break;
    }
}

bool MainWindow::RunListMenuItem(QStringView itemName, bool evenWhenBusy)
{
    QAction *item = menuItem(itemName);
    if (!item)
        return false;
    if (evenWhenBusy) {
        const CommandHandler run = m_registry.menuItem(itemName);
        if (!run)
            return false;
        run();
        return true;
    }
    if (!itemIsWired(item))
        return false;
    runMenuItem(item);
    return true;
}
