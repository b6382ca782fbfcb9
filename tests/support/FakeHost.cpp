#include "FakeHost.h"

#include "host/CommandRegistry.h"
#include "lists/ReportList.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {
QString kindText(ListKind kind)
{
    return QString::number(static_cast<int>(kind));
}
} // namespace

FakeHost::FakeHost()
    : m_window(std::make_unique<QWidget>()), m_detectionTimer(std::make_unique<QTimer>()),
      m_alarmTimer(std::make_unique<QTimer>())
{
    m_panelLooks.fill(true);
    m_window->setObjectName(QStringLiteral("FakeHostWindow"));
    const QList<QList<ReportList::Column>> columns = {
        {{QStringLiteral("#"), 660},
         {QStringLiteral("Jméno "), 2000},
         {QStringLiteral("Telefonní číslo"), 2000},
         {QStringLiteral("VIP"), 751},
         {QStringLiteral("Poznámka"), 3000}},
        {{QStringLiteral("#"), 660},
         {QStringLiteral("Stav"), 900},
         {QStringLiteral("Datum a čas"), 1600},
         {QStringLiteral("Telefonní číslo"), 1700},
         {QStringLiteral("Text zprávy"), 6000}},
        {{QStringLiteral("#"), 660},
         {QStringLiteral("Jméno"), 2000},
         {QStringLiteral("Telefonní číslo"), 2000},
         {QStringLiteral("Typ"), 1440}},
        {{QStringLiteral("#"), 700},
         {QStringLiteral("Datum a čas"), 1600},
         {QStringLiteral("Aktivní"), 1000},
         {QStringLiteral("Opakování"), 1400},
         {QStringLiteral("Poznámka / Tel. číslo"), 2500},
         {QStringLiteral("Typ"), 500}},
    };
    const char *names[] = {"ListView1", "ListView2", "ListView3", "ListView4"};
    for (int i = 0; i < 4; ++i) {
        m_lists[i] = new ReportList(m_window.get());
        m_lists[i]->setObjectName(QLatin1String(names[i]));
        if (i == 3)
            m_lists[i]->setIconTable(ReportList::IconTable::AlarmTypes);
        m_lists[i]->setColumns(columns[i]);
    }
    m_clipboard = new ReportList(m_window.get());
    m_clipboard->setObjectName(QStringLiteral("ListView5"));
    m_clipboard->setColumns(columns[0]);
    m_tree = new QTreeWidget(m_window.get());
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
}

FakeHost::~FakeHost()
{
    qDeleteAll(m_actions);
}

ReportList *FakeHost::list(ListKind kind) const
{
    return m_lists[static_cast<size_t>(kind)];
}

ReportList *FakeHost::clipboardList() const
{
    return m_clipboard;
}

void FakeHost::showList(ListKind kind)
{
    m_current = kind;
    events << QStringLiteral("showList ") + kindText(kind);
}

void FakeHost::listChanged(ListKind kind, ListRefresh refresh)
{
    setModified(kind, true);
    if (refresh == ListRefresh::CaptionOnly) {
        events << QStringLiteral("listChanged ") + kindText(kind) + QStringLiteral(" caption");
        return;
    }
    m_panels[1].clear();
    events << QStringLiteral("listChanged ") + kindText(kind);
}

void FakeHost::listSavedAs(ListKind kind, const QString &file)
{
    filePath(kind) = file;
    setModified(kind, false);
    events << QStringLiteral("listSavedAs ") + kindText(kind);
}

void FakeHost::setModified(ListKind kind, bool modified)
{
    if (bool *flag = modifiedFlag(kind))
        *flag = modified;
}

void FakeHost::updateTabCaption(ListKind kind)
{
    events << QStringLiteral("updateTabCaption ") + kindText(kind);
}

void FakeHost::refreshView()
{
    m_panels[1].clear();
    events << QStringLiteral("refreshView");
}

void FakeHost::selectFirstListItem()
{
    ReportList *l = list(m_current);
    if (l->rowCount() > 0) {
        l->clearSelection();
        l->setCurrentItem(l->row(0));
    }
}

void FakeHost::reapplyListOrder(ListKind kind)
{
    events << QStringLiteral("reapplyListOrder ") + kindText(kind);
}

void FakeHost::setStatusPanelText(MainPanel panel, const QString &text)
{
    m_panels[static_cast<size_t>(panel)] = text;
}

QString FakeHost::statusPanelText(MainPanel panel) const
{
    return m_panels[static_cast<size_t>(panel)];
}

void FakeHost::setBusy(bool busy)
{
    m_busy = busy;
    events << (busy ? QStringLiteral("busy on") : QStringLiteral("busy off"));
}

void FakeHost::setTabsAndToolbarEnabled(bool enabled)
{
    m_busy = !enabled;
    events << (enabled ? QStringLiteral("tabs and toolbar on") : QStringLiteral("tabs and toolbar off"));
}

void FakeHost::registerCommand(Command command, std::function<void()> handler)
{
    try {
        m_registry.setCommand(command, std::move(handler));
    } catch (const UnknownCommandName &error) {
        qFatal("FakeHost: %s", error.what());
    }
}

void FakeHost::registerMenuItem(MenuItem item, std::function<void()> handler)
{
    try {
        m_registry.setMenuItem(item, std::move(handler));
    } catch (const UnknownCommandName &error) {
        qFatal("FakeHost: %s", error.what());
    }
}

bool FakeHost::hasCommand(Command command) const
{
    return m_registry.hasCommand(command);
}

bool FakeHost::hasMenuItem(MenuItem item) const
{
    return m_registry.hasMenuItem(item);
}

void FakeHost::runCommand(Command command)
{
    const auto handler = m_registry.command(command);
    if (handler)
        handler();
}

bool FakeHost::runMenuItem(MenuItem item)
{
    const auto handler = m_registry.menuItem(item);
    if (!handler)
        return false;
    handler();
    return true;
}

QAction *FakeHost::menuItem(MenuItem item) const
{
    const QStringView name = objectNameOf(item);
    if (name.isEmpty())
        return nullptr;
    QAction *&action = m_actions[static_cast<int>(item)];
    if (!action) {
        action = new QAction;
        action->setObjectName(name.toString());
    }
    return action;
}

bool FakeHost::isMenuItemWired(MenuItem item) const
{
    const std::optional<Command> command = forwardedCommandOf(item);
    return hasMenuItem(item) || (command && hasCommand(*command));
}

void FakeHost::installSMSPreviewPane(QWidget *pane, QWidget *)
{
    pane->setParent(m_window.get());
}

QTimer *FakeHost::timer(MainTimer timer) const
{
    return timer == MainTimer::Detection ? m_detectionTimer.get() : m_alarmTimer.get();
}

void FakeHost::setStatusPanelEnabledLook(int panel, bool enabled)
{
    if (panel < 1 || panel > 7)
        QTest::qFail("status panel out of range", __FILE__, __LINE__);
    else
        m_panelLooks[static_cast<size_t>(panel)] = enabled;
}

bool FakeHost::panelEnabledLook(int panel) const
{
    return panel >= 1 && panel <= 7 && m_panelLooks[static_cast<size_t>(panel)];
}

void FakeHost::showNormalWindow()
{
    keys.State = 0;
    events << QStringLiteral("showNormalWindow");
}
