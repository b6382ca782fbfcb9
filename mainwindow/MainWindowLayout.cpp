// Layout and keys of the main window: the navigation panel and the SMS preview sit on
// splitters (the panel between 800 twips and the window width less 6500, the preview at
// least 300 twips high), the window keeps its minimum size, a minimised window goes to
// the tray when there is one, Esc is the program-wide abort key, and the function keys
// and global shortcuts act on key release.

#include "ListKeys.h"
#include "MainWindow.h"
#include "TabControl.h"
#include "common/TextRoutines.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr double MinimumWindowWidth = 9000;
constexpr double MinimumWindowHeight = 3300;
constexpr double MinimumPanelWidth = 800;
constexpr double TabAreaReserve = 6500; // the panel leaves the tabs at least this much
constexpr double MinimumPreviewHeight = 300;
constexpr double MinimumSMSListHeight = 640;

// Takes a fixed size someone set on the panel (its width) or the preview (its height) as
// the size wanted and gives the splitter back its freedom down to the given minimum.
// Returns the fixed size in twips, or -1 when the size was free.
double takeFixedSize(QWidget *widget, Qt::Orientation along, double minimumTwips)
{
    const bool width = along == Qt::Horizontal;
    const int low = width ? widget->minimumWidth() : widget->minimumHeight();
    const int high = width ? widget->maximumWidth() : widget->maximumHeight();
    if (low != high)
        return -1;
    if (width) {
        widget->setMinimumWidth(TwipsToPixels(minimumTwips));
        widget->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        widget->setMinimumHeight(TwipsToPixels(minimumTwips));
        widget->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    return PixelsToTwips(low);
}

bool isNumberText(const QString &text)
{
    return text.toInt() != 0 || text.trimmed() == u"0";
}

// Puts two neighbours of a box layout on a splitter in their place; the widget of index
// `growing` takes what the window gains. The splitter shows a bar while dragging and lays
// out once on release, and neither side can be squeezed away.
QSplitter *putOnSplitter(Qt::Orientation orientation, const QString &name, QWidget *first, QWidget *second,
                         int growing)
{
    QWidget *parent = first->parentWidget();
    auto *splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(false);
    splitter->addWidget(first);
    splitter->addWidget(second);
    splitter->setStretchFactor(growing, 1);
    splitter->setStretchFactor(1 - growing, 0);
    if (auto *box = qobject_cast<QBoxLayout *>(parent->layout()))
        box->addWidget(splitter, 1);
    return splitter;
}

} // namespace

// The main window sees every key before its controls do: Esc on the way down, the
// shortcut table on the way up. It also follows the window's size and state.
class MainWindow::KeyFilter : public QObject
{
public:
    explicit KeyFilter(MainWindow *form) : QObject(form), m_form(form)
    {
        qApp->installEventFilter(this);
        form->installEventFilter(this);
    }
    ~KeyFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_form && (type == QEvent::WindowStateChange || type == QEvent::Resize)) {
            m_form->LayOutPanels();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_form)
            return false;
        // A key the first receiver ignores travels on to its parents, and the filter sees
        // it again each time: act on its first appearance only.
        if (event == m_lastEvent && m_lastReceiver && widget != m_lastReceiver &&
            widget->isAncestorOf(m_lastReceiver))
            return false;
        m_lastEvent = event;
        m_lastReceiver = widget;

        auto *key = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyPress) {
            if (key->key() == Qt::Key_Escape)
                m_form->HandleKeyPress(KeyCode::Escape);
            return false;
        }
        if (!key->isAutoRepeat())
            m_form->HandleKeyUp(KeyCodeOf(key), ShiftStateOf(key));
        return false;
    }

private:
    MainWindow *m_form;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

void MainWindow::setupLayout()
{
    setMinimumSize(TwipsToPixels(MinimumWindowWidth), TwipsToPixels(MinimumWindowHeight));

    m_panelSplitter = putOnSplitter(Qt::Horizontal, QStringLiteral("PanelSplitter"), m_naviPanel, m_tabs, 1);
    const double fixedPanel = takeFixedSize(m_naviPanel, Qt::Horizontal, MinimumPanelWidth);
    m_naviPanel->setMinimumWidth(TwipsToPixels(MinimumPanelWidth));
    // The margins and the splitter's handle come out of the 6500 twips the tabs keep.
    m_tabs->setMinimumWidth(TwipsToPixels(TabAreaReserve - 300));

    m_previewSplitter =
        putOnSplitter(Qt::Vertical, QStringLiteral("PreviewSplitter"), m_smsList, m_previewPane, 0);
    m_smsList->setMinimumHeight(TwipsToPixels(MinimumSMSListHeight));

    SetNaviPanelWidth(fixedPanel > 0 ? fixedPanel : PixelsToTwips(m_naviPanel->sizeHint().width()));

    new KeyFilter(this);
    m_state.RestoreWindowState = isMaximized() ? 2 : 0;
}

double MainWindow::NaviPanelWidth() const
{
    return PixelsToTwips(m_naviPanel->width());
}

void MainWindow::SetNaviPanelWidth(double twips)
{
    int width = TwipsToPixels(twips);
    if (m_panelSplitter->width() > 0 && isVisible())
        width = std::min(width, this->width() - TwipsToPixels(TabAreaReserve));
    width = std::max(width, TwipsToPixels(MinimumPanelWidth));
    m_naviPanel->resize(width, m_naviPanel->height());
    const int rest = std::max(1, m_panelSplitter->width() - width - m_panelSplitter->handleWidth());
    m_panelSplitter->setSizes({width, rest});
}

void MainWindow::installSMSPreviewPane(QWidget *pane, QWidget *resizedPart)
{
    // A pane installed again takes the place of the one before.
    for (QWidget *before : m_previewPane->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete before;
    m_previewPane->layout()->addWidget(pane);
    m_previewResized = resizedPart;
    // The height the pane was built with is the one wanted; the splitter may take it down
    // to the least height.
    const double fixedPreview = takeFixedSize(resizedPart, Qt::Vertical, MinimumPreviewHeight);
    resizedPart->setMinimumHeight(TwipsToPixels(MinimumPreviewHeight));
    if (fixedPreview > 0)
        SetPreviewHeight(fixedPreview);
}

double MainWindow::PreviewHeight() const
{
    // Without a pane the stored height stays the default one.
    return m_previewResized ? PixelsToTwips(m_previewResized->height()) : MainWindowKeys().ResPos2;
}

void MainWindow::SetPreviewHeight(double twips)
{
    if (!m_previewResized)
        return;
    const int height = std::max(TwipsToPixels(twips), TwipsToPixels(MinimumPreviewHeight));
    const int header =
        std::max(0, m_previewPane->sizeHint().height() - m_previewResized->sizeHint().height());
    m_previewResized->resize(m_previewResized->width(), height);
    const int pane = height + header;
    const int total = m_previewSplitter->height();
    m_previewSplitter->setSizes({std::max(1, total - pane - m_previewSplitter->handleWidth()), pane});
}

void MainWindow::LayOutPanels()
{
    if (isMinimized()) {
        // Into the notification area only when an icon there can bring it back; without
        // one the window stays in the task bar.
        if (hooks().ask(MainQuery::TrayIconShown)) {
            QTimer::singleShot(0, this, [this] {
                if (isMinimized())
                    hide();
            });
        }
        return;
    }
    // Sizes set as fixed (the stored panel width and preview height) become the
    // splitters' sizes.
    if (const double panel = takeFixedSize(m_naviPanel, Qt::Horizontal, MinimumPanelWidth); panel > 0)
        SetNaviPanelWidth(panel);
    if (m_previewResized) {
        if (const double preview = takeFixedSize(m_previewResized, Qt::Vertical, MinimumPreviewHeight);
            preview > 0)
            SetPreviewHeight(preview);
    }
    if (isVisible() && m_naviPanel->isVisible() &&
        m_naviPanel->width() > width() - TwipsToPixels(TabAreaReserve) + m_panelSplitter->handleWidth())
        SetNaviPanelWidth(PixelsToTwips(width()) - TabAreaReserve);
    m_state.RestoreWindowState = isMaximized() ? 2 : 0;
}

void MainWindow::HandleKeyPress(int keyAscii)
{
    if (keyAscii != KeyCode::Escape)
        return;
    RequestAbort();
    if (m_state.FindDialogOpen)
        hooks().runStep(MainStep::CloseFindDialog);
    if (m_state.ReplaceDialogOpen)
        hooks().runStep(MainStep::CloseReplaceDialog);
    if (m_state.NormalizeDialogOpen)
        hooks().runStep(MainStep::CloseNormalizeDialog);
}

void MainWindow::HandleKeyUp(int keyCode, int shift)
{
    MainKeyContext c;
    c.busy = isBusy();
    c.exchangeInProgress = ExchangeInProgress();
    if (c.busy || c.exchangeInProgress)
        return;
    const QWidget *focus = focusWidget();
    for (const ListKind kind : AllListKinds) {
        const ReportList *list = this->list(kind);
        c.focusInList = c.focusInList || (focus && (focus == list || list->isAncestorOf(focus)));
    }
    c.focusInTree = focus && (focus == m_naviTree || m_naviTree->isAncestorOf(focus));
    if (const QTreeWidgetItem *node = m_naviTree->currentItem()) {
        c.treeNodeSelected = node->isSelected();
        // File nodes carry their number in the tag; group nodes do not.
        c.treeNodeIsFile = c.treeNodeSelected && isNumberText(node->data(0, Qt::UserRole).toString());
    }
    c.dialogOpen = m_state.FindDialogOpen || m_state.ReplaceDialogOpen || m_state.NormalizeDialogOpen;
    c.tab = static_cast<int>(currentList());
    if (const ReportList *list = this->list(currentList()))
        c.currentListColumns = list->columnCount();
    c.phoneBookRows = m_phoneBookList->rowCount();
    c.smsRows = m_smsList->rowCount();
    c.callRows = m_callList->rowCount();
    c.alarmNoteIsNumber = hooks().selectedRowHasNumber(ListKind::Alarms);

    const MainKeyDecision decision = DecideMainKey(keyCode, shift, c);
    using A = MainKeyAction;
    // Keys that run a toolbar command or a menu item of the tab's menu.
    static const struct
    {
        A action;
        std::optional<Command> command;
        std::optional<MenuItem> menuItem;
    } runs[] = {
        {A::Delete, Command::Delete, std::nullopt},
        {A::Find, Command::Find, std::nullopt},
        {A::Calendar, Command::Calendar, std::nullopt},
        {A::SendSMS, Command::SendSMS, std::nullopt},
        {A::Modem, Command::ModemDial, std::nullopt},
        {A::ClearSelectedFile, std::nullopt, MenuItem::PanelClearFile},
        {A::SelectAll, std::nullopt, MenuItem::PhoneBookSelectAll},
        {A::Replace, std::nullopt, MenuItem::PhoneBookReplace},
        {A::Normalize, std::nullopt, MenuItem::PhoneBookNormalize},
        {A::ReadNewSMS, std::nullopt, MenuItem::SMSReadNew},
        {A::PhoneBookSMS, std::nullopt, MenuItem::PhoneBookSendToSelected},
        {A::CallsSMS, std::nullopt, MenuItem::CallsSendToSelected},
        {A::AlarmSMS, std::nullopt, MenuItem::AlarmSendSMS},
        {A::PhoneBookCall, std::nullopt, MenuItem::PhoneBookDialOnPhone},
        {A::SMSCall, std::nullopt, MenuItem::SMSDialOnPhone},
        {A::CallsCall, std::nullopt, MenuItem::CallsDialOnPhone},
        {A::AlarmCall, std::nullopt, MenuItem::AlarmDialOnPhone},
    };
    for (const auto &run : runs) {
        if (run.action != decision.action)
            continue;
        if (run.command)
            runCommand(*run.command);
        else
            RunListMenuItem(*run.menuItem);
        return;
    }

    switch (decision.action) {
    case A::RemoveSelectedNode:
        hooks().runStep(MainStep::RemoveSelectedNode);
        break;
    case A::ColumnClick:
        SortByColumnClick(currentList(), decision.column - 1);
        break;
    case A::ShowSMSAndReadNew:
        // Only when there is a reader to run: the tab alone would be no answer to the key.
        if (hasMenuItem(MenuItem::SMSReadNew)) {
            m_tabs->setCurrentIndex(1);
            RunListMenuItem(MenuItem::SMSReadNew);
        }
        break;
    case A::WhoIsCallingToggle:
        m_whoIsCallingToggle = !m_whoIsCallingToggle;
        if (m_whoIsCallingToggle)
            RunListMenuItem(MenuItem::PhoneWhoIsCalling);
        break;
    default:
        break;
    }
}
