// The four lists of the main window: column clicks, item clicks with the position
// display and the SMS preview, double clicks and Enter, the lists' key shortcuts, the
// type-ahead search of the phone book, context menus and the refusal of drops.

#include "Form1.h"
#include "CommandIds.h"
#include "IconTables.h"
#include "ListKeys.h"
#include "ListPreview.h"
#include "ListSort.h"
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
    explicit ListEvents(Form1 *form) : QObject(form), m_form(form) {}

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

    Form1 *m_form;
    ReportList *m_lists[4] = {};
    QObject *m_viewports[4] = {};
    bool m_selectingForSearch = false;
};

// Each list pops up the main menu of its tab.
QMenu *menuOfPage(Form1 *form, int page)
{
    switch (page) {
    case 0:
        return form->mnuPolozky;
    case 1:
        return form->mnuSMS;
    case 2:
        return form->mnuVolani;
    case 3:
        return form->mnuAlarm;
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
            m_form->ListDoubleClick(page);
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
    Form1 *form = m_form;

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
            TypeAheadKey(m_lists[0], form->Text1->text(), code, form->Text1->isVisible());
        if (step.takesPart)
            return typeAhead(step);
        if (code == KeyCode::Escape && form->Text1->isVisible()) {
            form->EndTypeAheadSearch();
            return false;
        }
    }
    if (code == KeyCode::Enter) {
        if (form->State.FindDialogOpen) {
            if (form->services().FindNext)
                form->services().FindNext();
        } else {
            form->ListDoubleClick(page);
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
    Form1 *form = m_form;
    ReportList *list = m_lists[page];

    if (key == KeyCode::ContextMenu && page != 1) {
        if (page != 0 || !form->State.FindDialogOpen)
            contextMenu(page, list->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (key == KeyCode::R && shift == ShiftState::CtrlShift && (page == 0 || page == 3)) {
        const bool findClosed = page != 0 || !form->State.FindDialogOpen;
        if (list->rowCount() > 0 && findClosed && !form->IsBusy() && !ExchangeInProgress())
            form->RunListMenuItem(page == 0 ? MenuItemName::mnuSeznamRead
                                            : MenuItemName::mnuAlarmRead);
        return false;
    }
    return false;
}

bool ListEvents::typeAhead(const TypeAheadStep &step)
{
    Form1 *form = m_form;
    ReportList *book = m_lists[0];
    form->Text1->setText(step.prefix);
    if (step.foundRow >= 0) {
        QTreeWidgetItem *row = book->row(step.foundRow);
        form->Text1->show();
        form->StatusBar1->setPanelText(1, QStringLiteral("  Hledat :"));
        // Moving the selection must not look like the user's click, which ends the search.
        m_selectingForSearch = true;
        book->clearSelection();
        book->scrollToItem(row);
        book->setCurrentItem(row);
        row->setSelected(true);
        m_selectingForSearch = false;
        form->StatusBar2->setPanelText(1, PositionDisplayText(step.foundRow + 1, book->rowCount()));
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
        const QAction *edit = m_form->MenuItem(MenuItemName::mnuAlarmEdit);
        const QTreeWidgetItem *slot = m_lists[3]->selectedRow();
        const bool editable = edit && edit->isEnabled() && slot && SmallIcon(slot) > 0;
        defaultItem = editable ? MenuItemName::mnuAlarmEdit : MenuItemName::mnuAlarmNew;
        break;
    }
    }
    menu->setDefaultAction(m_form->MenuItem(defaultItem));
    menu->popup(globalPosition);
}

// The position display for a row of a list with rows.
void showPosition(Form1 *form, ReportList *list, QTreeWidgetItem *row)
{
    if (!row || list->rowCount() == 0)
        return;
    const int index = list->indexOfTopLevelItem(row);
    if (index >= 0)
        form->StatusBar2->setPanelText(1, PositionDisplayText(index + 1, list->rowCount()));
}

// The phone book and the alarm list keep their empty rows last when so configured.
bool emptyRowsLast(int page)
{
    return (page == 0 && Configuration.EmptyAtTheEnd) || (page == 3 && Configuration.AlmEmptyAtTheEnd);
}

} // namespace

void Form1::setupListBehaviour()
{
    auto *events = new ListEvents(this);
    for (int page = 0; page < 4; ++page) {
        ReportList *list = ListOfPage(page);
        events->watch(page, list);
        ListSortIcons[static_cast<size_t>(page)].setListView(list);
        // Rows stay where a sort put them; only the column clicks sort.
        list->setSortingEnabled(false);
        list->header()->setSectionsClickable(true);
        list->setContextMenuPolicy(Qt::PreventContextMenu);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, page](int column) { ColumnClick(page, column); });
        // A click on a row, and a move of the current row by the keyboard.
        connect(list, &QTreeWidget::itemClicked, this,
                [this, page](QTreeWidgetItem *row) { listHooks.ItemClick(page, row); });
        connect(list, &QTreeWidget::currentItemChanged, this, [this, page, events](QTreeWidgetItem *row) {
            if (row && row->isSelected() && !events->selectingForSearch() && ListOfPage(page)->isEnabled())
                listHooks.ItemClick(page, row);
        });
        // Nothing is dropped on the lists; alarm rows cannot even be dragged.
        list->setAcceptDrops(false);
        list->viewport()->setAcceptDrops(false);
        list->setDragEnabled(page != 3);
        list->setDragDropMode(page != 3 ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    }

    listHooks.ItemClick = [this](int page, QTreeWidgetItem *row) {
        switch (page) {
        case 0:
            ListView1_ItemClick(row);
            break;
        case 1:
            ListView2_ItemClick(row);
            break;
        case 2:
            ListView3_ItemClick(row);
            break;
        case 3:
            ListView4_ItemClick(row);
            break;
        default:
            break;
        }
    };
    listHooks.ResortEmptyLast = [this](int page) {
        ReportList *list = ListOfPage(page);
        if (list && emptyRowsLast(page))
            SortListView(list, ListSortKey(list) + 1, SortAsText, ListSortOrder(list) == 0);
    };
    listHooks.ApplyStartSortOrder = [this] {
        SetListSortState(ListView1, Configuration.SortByName ? 1 : 0, ListSortOrder(ListView1));
        ListSortIcons[0].SetHeaderIcons(ListSortKey(ListView1), 0);

        const int smsOrder = Configuration.SMSSortByTime ? 1 : 0;
        SetListSortState(ListView2, Configuration.SMSSortByTime ? 2 : 0, smsOrder);
        ListSortIcons[1].SetHeaderIcons(ListSortKey(ListView2), smsOrder);
        SetHeaderSortTag(ListView2, 2, -smsOrder);

        ListSortIcons[2].SetHeaderIcons(0, 0);

        SetListSortState(ListView4, Configuration.AlmSortByTime ? 1 : 0, ListSortOrder(ListView4));
        ListSortIcons[3].SetHeaderIcons(ListSortKey(ListView4), 0);
    };
    listHooks.Form_Resize = [this] { Form_Resize(); };
    setupLayout();
}

void Form1::ListView1_ColumnClick(int column)
{
    ColumnClick(0, column);
}

void Form1::ListView2_ColumnClick(int column)
{
    ColumnClick(1, column);
}

void Form1::ListView3_ColumnClick(int column)
{
    ColumnClick(2, column);
}

void Form1::ListView4_ColumnClick(int column)
{
    ColumnClick(3, column);
}

void Form1::ColumnClick(int page, int column)
{
    ReportList *list = ListOfPage(page);
    if (!list)
        return;
    ListColumnClick(list, column, ListSortIcons[static_cast<size_t>(page)], emptyRowsLast(page));
}

void Form1::ReapplyListOrder(int page)
{
    ReportList *list = ListOfPage(page);
    if (!list)
        return;
    InvertSortColumnTag(list);
    ColumnClick(page, ListSortKey(list));
}

void Form1::ListView1_ItemClick(QTreeWidgetItem *row)
{
    showPosition(this, ListView1, row);
    EndTypeAheadSearch();
}

void Form1::ListView2_ItemClick(QTreeWidgetItem *row)
{
    if (ListView2->rowCount() == 0) {
        setKeyEnabled(CommandKey::SMSReplay, false);
        Picture3->clear();
        Text2->setPlainText(QString());
        Text3->setText(QString());
        Text4->setText(QStringLiteral(" zn."));
        return;
    }
    if (!row)
        return;
    setKeyEnabled(CommandKey::SMSReplay, !row->text(3).trimmed().isEmpty());
    showPosition(this, ListView2, row);
    const QAction *preview = MenuItem(MenuItemName::mnuSMSPreview);
    if (!preview || !preview->isChecked())
        return;

    const QString message = row->text(4);
    Text2->setPlainText(SMSPreviewText(message));
    QString header = SMSPreviewHeader(row->text(2), row->text(3));
    if (m_services.EmailSender) {
        const QString sender = m_services.EmailSender(row);
        if (!sender.isEmpty())
            header += QString(7, QLatin1Char(' ')) + sender;
    }
    Text3->setText(header);
    Text3->setCursorPosition(0);
    const int icon = SmallIcon(row);
    if (icon == 0)
        Picture3->clear();
    else
        Picture3->setPixmap(RowIcon(icon).pixmap(Picture3->size()));
    Text4->setText(SMSCharacterCountText(message, Configuration.PhoneType));
}

void Form1::ListView3_ItemClick(QTreeWidgetItem *row)
{
    showPosition(this, ListView3, row);
}

void Form1::ListView4_ItemClick(QTreeWidgetItem *row)
{
    showPosition(this, ListView4, row);
}

void Form1::ListDoubleClick(int page)
{
    // Double clicks open editors or talk to the phone: not while a long operation runs.
    if (IsBusy())
        return;
    switch (page) {
    case 0:
        RunCommand(CommandKey::Edit);
        break;
    case 1:
        RunListMenuItem(MenuItemName::mnuSMSEdit);
        break;
    case 2:
        if (ListView3->rowCount() > 0)
            RunListMenuItem(MenuItemName::mnuVolaniUlozit);
        break;
    case 3:
        if (ListView4->rowCount() > 0) {
            const QTreeWidgetItem *slot = ListView4->selectedRow();
            const bool empty = !slot || SmallIcon(slot) == 0;
            RunListMenuItem(empty ? MenuItemName::mnuAlarmNew : MenuItemName::mnuAlarmEdit);
        }
        break;
    default:
        break;
    }
}

bool Form1::RunListMenuItem(QStringView itemName, bool evenWhenBusy)
{
    QAction *item = MenuItem(itemName);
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
