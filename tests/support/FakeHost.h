#pragma once
// A stand-in for the main window in subsystem tests: four report lists and the hidden
// clipboard list, the shared state, seven status panels, the busy state and a command
// registry of the program's typed key and item ids.
// Each event the host sees is appended to `events` ("listChanged 1", "busy on" ...), so
// a test can assert the order of the steps.

#include "host/CommandRegistry.h"
#include "host/MainWindowHost.h"
#include "settings/SettingsRecord.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class FakeHost : public MainWindowHost
{
public:
    FakeHost();
    ~FakeHost() override;

    ReportList *list(ListKind kind) const override;
    ReportList *clipboardList() const override;
    MainState &state() override { return m_state; }
    QString listFile(ListKind kind) const override { return m_state.filePath(kind); }
    bool isListModified(ListKind kind) const override { return m_state.isModified(kind); }
    ListKind currentList() const override { return m_current; }
    void showList(ListKind kind) override;
    // "listChanged 1", or "listChanged 1 caption" for ListRefresh::CaptionOnly.
    void listChanged(ListKind kind, ListRefresh refresh = ListRefresh::View) override;
    void listSavedAs(ListKind kind, const QString &file) override;
    void updateTabCaption(ListKind kind) override;
    // For a test to set the list state up and look at it, as the program never does.
    QString &filePath(ListKind kind) { return m_state.filePath(kind); }
    bool *modifiedFlag(ListKind kind) { return m_state.modifiedFlag(kind); }
    void setModified(ListKind kind, bool modified);
    void refreshView() override;
    void selectFirstListItem() override;
    void focusActiveList() override {}
    void reapplyListOrder(ListKind kind) override;
    void setStatusPanelText(MainPanel panel, const QString &text) override;
    QString statusPanelText(MainPanel panel) const override;
    void setPositionText(const QString &text) override { m_positionText = text; }
    // Status panel 2 keeps its text; only whether it is shown changes.
    void setAbortHintShown(bool shown) override { m_abortHintShown = shown; }
    bool abortHintShown() const override { return m_abortHintShown; }
    bool isBusy() const override { return m_busy; }
    void setBusy(bool busy) override;
    // Busy as well: the toolbar is disabled.
    void setTabsAndToolbarEnabled(bool enabled) override;
    QWidget *dialogParent() override { return m_window.get(); }
    void registerCommand(Command command, std::function<void()> handler) override;
    void registerMenuItem(MenuItem item, std::function<void()> handler) override;
    bool hasCommand(Command command) const override;
    bool hasMenuItem(MenuItem item) const override;
    void runCommand(Command command) override;
    bool runMenuItem(MenuItem item) override;
    QAction *menuItem(MenuItem item) const override;
    // Only what setTopMenu gave; nullptr else.
    QMenu *topMenu(TopMenu menu) const override { return m_topMenus.at(static_cast<std::size_t>(menu)); }
    // Its own handler or that of the key it forwards to.
    bool isMenuItemWired(MenuItem item) const override;
    void setCommandKeyVisible(Command, bool) override {}
    QAction *subMenuOf(MenuItem) const override { return nullptr; }
    QTreeWidget *navigationTree() const override { return m_tree; }
    void applyPhoneType() override { events << QStringLiteral("applyPhoneType"); }
    void setupTimers() override { events << QStringLiteral("setupTimers"); }
    void updatePortPanel() override { events << QStringLiteral("updatePortPanel"); }
    MainWindowKeys windowKeys() const override { return keys; }
    void showNormalWindow() override;
    QTreeWidgetItem *shownRow(ListKind) const override { return nullptr; }
    // The pane lives in the host's window, unseen.
    void installSMSPreviewPane(QWidget *pane, QWidget *resizedPart) override;
    QTimer *timer(MainTimer timer) const override;
    void setStatusPanelEnabledLook(int panel, bool enabled) override;

    QString positionText() const { return m_positionText; }
    // The greyed look of panel 1..7 (true: not greyed).
    bool panelEnabledLook(int panel) const;
    // The menu topMenu(menu) gives (a test's stand-in for the menu bar's).
    void setTopMenu(TopMenu menu, QMenu *shown) { m_topMenus.at(static_cast<std::size_t>(menu)) = shown; }

    QStringList events;
    // What windowKeys() gives; showNormalWindow() sets its State to 0 (normal).
    MainWindowKeys keys;

private:
    std::unique_ptr<QWidget> m_window;
    std::array<ReportList *, 4> m_lists{};
    ReportList *m_clipboard = nullptr;
    QTreeWidget *m_tree = nullptr;
    MainState m_state;
    ListKind m_current = ListKind::PhoneBook;
    std::array<QString, 8> m_panels;
    std::array<bool, 8> m_panelLooks{};
    std::array<QMenu *, TopMenuCount> m_topMenus{};
    std::unique_ptr<QTimer> m_detectionTimer;
    std::unique_ptr<QTimer> m_alarmTimer;
    QString m_positionText;
    bool m_busy = false;
    bool m_abortHintShown = false;
    CommandRegistry m_registry;
    mutable QHash<int, QAction *> m_actions;
};
