// The four lists of the main window: column clicks, item clicks with the position
// display and the SMS preview, double clicks and Enter, the lists' key shortcuts, the
// type-ahead search of the phone book, context menus and the refusal of drops.

#include "ListKeys.h"
#include "ListPreview.h"
#include "MainWindow.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListKindTraits.h"
#include "lists/ListRowItems.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"
#include "sms/EmailGateway.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <optional>

namespace {

// Each list pops up the main menu of its tab.
QMenu *menuOfPage(MainWindow *form, ListKind kind)
{
    return form->topMenu(traitsOf(kind).menuName);
}

// The phone book and the alarm list keep their empty rows last when so configured.
bool emptyRowsLast(ListKind kind)
{
    return (kind == ListKind::PhoneBook && Configuration.EmptyAtTheEnd) ||
           (kind == ListKind::Alarms && Configuration.AlmEmptyAtTheEnd);
}

// The alarm list's rows of equal keys (the empty slots above all) stand in slot order
// after every sort, whatever order the list had before.
void orderTiesBySlot(ListKind kind, QTreeWidget *list)
{
    if (kind == ListKind::Alarms)
        OrderRowsByPosition(list);
}

} // namespace

// Watches the lists and their viewports for the events the list handlers act on, and
// keeps the state of the type-ahead search while it moves the selection itself.
class MainWindow::ListEvents : public QObject
{
public:
    explicit ListEvents(MainWindow *form) : QObject(form), m_form(form) {}

    void watch(ListKind kind, ReportList *list)
    {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        m_lists[indexOf(kind)] = list;
        m_viewports[indexOf(kind)] = list->viewport();
    }
    bool selectingForSearch() const { return m_selectingForSearch; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<ListKind> listOf(QObject *watched) const
    {
        for (const ListKind kind : AllListKinds) {
            // Pointers only: the filter also sees the events a list sends while it is being
            // destroyed, when it is no longer a list to call into.
            const std::size_t i = indexOf(kind);
            if (m_lists[i] && (watched == m_lists[i] || watched == m_viewports[i]))
                return kind;
        }
        return std::nullopt;
    }
    ReportList *listView(ListKind kind) const { return m_lists[indexOf(kind)]; }
    bool keyPress(ListKind kind, QKeyEvent *event);
    bool keyRelease(ListKind kind, QKeyEvent *event);
    bool typeAhead(const TypeAheadStep &step);
    void contextMenu(ListKind kind, const QPoint &globalPosition);

    MainWindow *m_form;
    std::array<ReportList *, ListKindCount> m_lists{};
    std::array<QObject *, ListKindCount> m_viewports{};
    bool m_selectingForSearch = false;
};

bool MainWindow::ListEvents::eventFilter(QObject *watched, QEvent *event)
{
    const std::optional<ListKind> watchedList = listOf(watched);
    if (!watchedList)
        return false;
    const ListKind kind = *watchedList;
    const bool onViewport = watched == m_viewports[indexOf(kind)];
    switch (event->type()) {
    case QEvent::KeyPress:
        return !onViewport && keyPress(kind, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return !onViewport && keyRelease(kind, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonDblClick:
        if (onViewport && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_form->ListDoubleClicked(kind);
        return false;
    case QEvent::MouseButtonRelease:
        if (onViewport) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (kind == ListKind::SMS)
                m_form->hooks().useService(HostService::HideNewSMSTrayIcon);
            if (mouse->button() == Qt::RightButton) {
                contextMenu(kind, mouse->globalPosition().toPoint());
            } else if (QMenu *menu = menuOfPage(m_form, kind)) {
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

bool MainWindow::ListEvents::keyPress(ListKind kind, QKeyEvent *event)
{
    const int code = CharacterCodeOf(event);
    const int key = KeyCodeOf(event);
    const int shift = ShiftStateOf(event);
    MainWindow *form = m_form;

    if (kind == ListKind::SMS) {
        // The SMS list acts on the key going down; none of these talks to the phone.
        if (key == KeyCode::M && shift == ShiftState::CtrlShift)
            return form->RunListMenuItem(MenuItem::SMSRules, true);
        if (key == KeyCode::KeypadPlus && shift == ShiftState::Alt)
            return form->RunListMenuItem(MenuItem::SMSMarkUnread, true);
        if (key == KeyCode::KeypadMinus && shift == ShiftState::Alt)
            return form->RunListMenuItem(MenuItem::SMSMarkRead, true);
        if (key == KeyCode::ContextMenu && !event->isAutoRepeat()) {
            contextMenu(kind, listView(kind)->mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    if (key == KeyCode::ContextMenu)
        return true;

    if (kind == ListKind::PhoneBook) {
        const TypeAheadStep step =
            TypeAheadKey(m_lists[0], form->m_searchBox->text(), code, form->m_searchBox->isVisible());
        if (step.takesPart)
            return typeAhead(step);
        if (code == KeyCode::Escape && form->m_searchBox->isVisible()) {
            form->EndTypeAheadSearch();
            return false;
        }
    }
    if (code == KeyCode::Enter) {
        if (form->state().FindDialogOpen) {
            form->hooks().runStep(MainStep::FindNext);
        } else {
            form->ListDoubleClicked(kind);
        }
        return true;
    }
    return false;
}

bool MainWindow::ListEvents::keyRelease(ListKind kind, QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return false;
    const int key = KeyCodeOf(event);
    const int shift = ShiftStateOf(event);
    MainWindow *form = m_form;
    ReportList *list = listView(kind);

    if (key == KeyCode::ContextMenu && kind != ListKind::SMS) {
        if (kind != ListKind::PhoneBook || !form->state().FindDialogOpen)
            contextMenu(kind, list->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (key == KeyCode::R && shift == ShiftState::CtrlShift &&
        (kind == ListKind::PhoneBook || kind == ListKind::Alarms)) {
        const bool findClosed = kind != ListKind::PhoneBook || !form->state().FindDialogOpen;
        if (list->rowCount() > 0 && findClosed && !form->isBusy() && !ExchangeInProgress())
            form->RunListMenuItem(kind == ListKind::PhoneBook ? MenuItem::PhoneBookRereadSelected
                                                              : MenuItem::AlarmRereadSelected);
        return false;
    }
    return false;
}

bool MainWindow::ListEvents::typeAhead(const TypeAheadStep &step)
{
    MainWindow *form = m_form;
    ReportList *book = m_lists[0];
    form->m_searchBox->setText(step.prefix);
    if (step.foundRow >= 0) {
        QTreeWidgetItem *row = book->row(step.foundRow);
        form->m_searchBox->show();
        form->m_mainStatusBar->setPanelText(1, QStringLiteral("  Hledat :"));
        // Moving the selection must not look like the user's click, which ends the search.
        m_selectingForSearch = true;
        book->clearSelection();
        book->scrollToItem(row);
        book->setCurrentItem(row);
        row->setSelected(true);
        m_selectingForSearch = false;
        form->m_positionBar->setPanelText(1, PositionDisplayText(step.foundRow + 1, book->rowCount()));
    }
    book->setFocus(Qt::OtherFocusReason);
    return step.consumed;
}

void MainWindow::ListEvents::contextMenu(ListKind kind, const QPoint &globalPosition)
{
    QMenu *menu = menuOfPage(m_form, kind);
    if (!menu)
        return;
    // The opening handler first: it sets the items by the rows, the selection and the
    // busy state, and the default item depends on it.
    emit menu->aboutToShow();
    MenuItem defaultItem = MenuItem::AlarmNew;
    switch (kind) {
    case ListKind::PhoneBook:
        defaultItem = MenuItem::PhoneBookEdit;
        break;
    case ListKind::SMS:
        defaultItem = MenuItem::SMSView;
        break;
    case ListKind::Calls:
        defaultItem = MenuItem::CallsSaveToPhoneBook;
        break;
    default: {
        // "Upravit ..." when it can edit the selected slot, that is when the slot holds an alarm.
        const QAction *edit = m_form->menuItem(MenuItem::AlarmEdit);
        const QTreeWidgetItem *slot = m_lists[3]->selectedRow();
        const bool editable = edit && edit->isEnabled() && slot && SmallIcon(slot) > 0;
        defaultItem = editable ? MenuItem::AlarmEdit : MenuItem::AlarmNew;
        break;
    }
    }
    menu->setDefaultAction(m_form->menuItem(defaultItem));
    menu->popup(globalPosition);
}

void MainWindow::ShowPosition(ReportList *list, QTreeWidgetItem *row)
{
    if (!row || list->rowCount() == 0)
        return;
    const int index = list->indexOfTopLevelItem(row);
    if (index >= 0)
        setPositionText(PositionDisplayText(index + 1, list->rowCount()));
}

void MainWindow::setupListBehaviour()
{
    auto *events = new ListEvents(this);
    for (const ListKind kind : AllListKinds) {
        ReportList *list = this->list(kind);
        events->watch(kind, list);
        m_sortIcons[indexOf(kind)].setListView(list);
        // Rows stay where a sort put them; only the column clicks sort.
        list->setSortingEnabled(false);
        list->header()->setSectionsClickable(true);
        list->setContextMenuPolicy(Qt::PreventContextMenu);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, kind](int column) { SortByColumnClick(kind, column); });
        // A click on a row, and a move of the current row by the keyboard.
        connect(list, &QTreeWidget::itemClicked, this,
                [this, kind](QTreeWidgetItem *row) { m_listHooks.ItemClick(kind, row); });
        connect(list, &QTreeWidget::currentItemChanged, this, [this, kind, events](QTreeWidgetItem *row) {
            if (row && row->isSelected() && !events->selectingForSearch() && this->list(kind)->isEnabled())
                m_listHooks.ItemClick(kind, row);
        });
        // Nothing is dropped on the lists; alarm rows cannot even be dragged.
        list->setAcceptDrops(false);
        list->viewport()->setAcceptDrops(false);
        if (kind != ListKind::Alarms) {
            list->setRowDragSource(kind);
        } else {
            list->setDragEnabled(false);
            list->setDragDropMode(QAbstractItemView::NoDragDrop);
        }
    }

    m_listHooks.ItemClick = [this](ListKind kind, QTreeWidgetItem *row) {
        emit rowClicked(static_cast<ListKind>(kind), row);
        switch (kind) {
        case ListKind::PhoneBook:
            PhoneBookRowClicked(row);
            break;
        case ListKind::SMS:
            SMSRowClicked(row);
            break;
        case ListKind::Calls:
            CallRowClicked(row);
            break;
        case ListKind::Alarms:
            AlarmRowClicked(row);
            break;
        default:
            break;
        }
    };
    m_listHooks.ResortEmptyLast = [this](ListKind kind) {
        ReportList *list = this->list(kind);
        if (list && emptyRowsLast(kind)) {
            orderTiesBySlot(kind, list);
            SortListView(list, ListSortKey(list) + 1, SortAsText, ListSortOrder(list) == 0);
        }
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

void MainWindow::SortByColumnClick(ListKind kind, int column)
{
    ReportList *list = this->list(kind);
    if (!list)
        return;
    orderTiesBySlot(kind, list);
    ListColumnClick(list, column, m_sortIcons[indexOf(kind)], emptyRowsLast(kind));
}

void MainWindow::reapplyListOrder(ListKind kind)
{
    ReportList *list = this->list(kind);
    if (!list)
        return;
    InvertSortColumnTag(list);
    SortByColumnClick(kind, ListSortKey(list));
}

void MainWindow::PhoneBookRowClicked(QTreeWidgetItem *row)
{
    ShowPosition(m_phoneBookList, row);
    EndTypeAheadSearch();
}

void MainWindow::SMSRowClicked(QTreeWidgetItem *row)
{
    if (m_smsList->rowCount() == 0) {
        setKeyEnabled(Command::ReplyToSMS, false);
        m_previewPicture->clear();
        m_previewText->setPlainText(QString());
        m_previewHeader->setText(QString());
        m_previewLength->setText(QStringLiteral(" zn."));
        return;
    }
    if (!row)
        return;
    setKeyEnabled(Command::ReplyToSMS, !cellText(row, SMSColumn::Number).trimmed().isEmpty());
    ShowPosition(m_smsList, row);
    const QAction *preview = menuItem(MenuItem::SMSPreview);
    if (!preview || !preview->isChecked())
        return;

    const QString message = cellText(row, SMSColumn::Text);
    m_previewText->setPlainText(SMSPreviewText(message));
    QString header = SMSPreviewHeader(cellText(row, SMSColumn::DateTime), cellText(row, SMSColumn::Number));
    if (const QString sender = EmailSMSSender(message); !sender.isEmpty())
        header += QString(7, QLatin1Char(' ')) + sender;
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
    ShowPosition(m_callList, row);
}

void MainWindow::AlarmRowClicked(QTreeWidgetItem *row)
{
    ShowPosition(m_alarmList, row);
    // "Upravit alarm ..." follows the slot the user went to: only a used one can be edited.
    if (const std::optional<bool> rule = hooks().enableRuleOf(Command::EditAlarm))
        setKeyEnabled(Command::EditAlarm, *rule);
}

void MainWindow::ListDoubleClicked(ListKind kind)
{
    // Double clicks open editors or talk to the phone: not while a long operation runs.
    if (isBusy())
        return;
    switch (kind) {
    case ListKind::PhoneBook:
        runCommand(Command::EditEntry);
        break;
    case ListKind::SMS:
        RunListMenuItem(MenuItem::SMSView);
        break;
    case ListKind::Calls:
        if (m_callList->rowCount() > 0)
            RunListMenuItem(MenuItem::CallsSaveToPhoneBook);
        break;
    case ListKind::Alarms:
        if (m_alarmList->rowCount() > 0) {
            const QTreeWidgetItem *slot = m_alarmList->selectedRow();
            const bool empty = !slot || SmallIcon(slot) == 0;
            RunListMenuItem(empty ? MenuItem::AlarmNew : MenuItem::AlarmEdit);
        }
        break;
    default:
        break;
    }
}

bool MainWindow::RunListMenuItem(MenuItem itemName, bool evenWhenBusy)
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
