#pragma once
// "Synchronizace telefonního seznamu": the phone book in the phone (left) beside the PC
// list (right), position by position, filtered by mark and sortable; the user sets the
// direction of each entry, deletes or moves entries on either side and runs the marked
// rows. While it is shown the phone-book readers fill its table, and the PC list only
// gets rows appended, so the table's links stay valid.

#include "SyncTable.h"

#include "phonebook/PhoneBookReader.h"

#include "lists/ListSort.h"

#include <QDialog>

#include <array>

class MainWindowHost;
namespace platform {
class StoredWindowFrame;
}
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QTreeWidgetItem;
class ReportList;
struct SyncContext;

class SyncWindow : public QDialog, public PhoneBookReadTarget
{
    Q_OBJECT
public:
    SyncWindow(MainWindowHost &host, QWidget *parent);
    ~SyncWindow() override;

    // The read action: the phone into the table, the PC list beside it, compared.
    void readPhone();
    // The run dialog over the shown rows.
    void runSync();
    // Rebuilds the visible list from the table by the filter mask.
    void showRows();
    int filterMask() const;

    const SyncTable &table() const { return m_table; }
    ReportList *visibleList() const { return m_view; }
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString &text);

    // PhoneBookReadTarget, while the window is shown.
    void addRow(const PhoneBookRow &row) override;
    void showProgress(const QString &text) override { setStatusText(1, text); }
    void insertFreeRows() override;
    void markUnknown(int from, int to) override;

    // The items of the menu "Editace" (0 phone, 1 PC).
    void deleteSelected(int side);
    void moveCurrent(int side);
    void setDirection(int item);
    void toggleFilter(int k);
    void prepareEditMenu();

signals:
    // Panel 1 changed (tests follow the progress of a loop by it).
    void statusChanged(int panel, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void done(int result) override;

private:
    // The table's columns: position, the phone's name and number, the mark, the PC's.
    static constexpr double ColumnTwips[6] = {660, 2000, 2000, 350, 2000, 2000};

    // SyncWindowLayout.cpp
    void buildWindow();
    void buildMenus();
    platform::StoredWindowFrame frame() const;
    void loadSettings();
    void saveSettings();
    void mergePCList();
    void setMark(QTreeWidgetItem *item, const QString &mark);
    void colour(QTreeWidgetItem *item, const QString &mark);
    void doubleClicked(QTreeWidgetItem *item);
    void showEditPopup(const QPoint &globalPosition, bool withRun);
    QList<int> selectedPositions() const;
    int currentPosition() const;
    void setWorking(bool working);
    // Esc while a loop works: the run's question; true when the loop is to stop.
    bool interruptConfirmed();
    void updateRunEnabled();
    QString pcListName() const;

    MainWindowHost &m_host;
    SyncTable m_table;
    ReportList *m_view = nullptr; // ListView2
    QToolBar *m_toolbar = nullptr;
    QStatusBar *m_statusBar = nullptr;
    std::array<QLabel *, 2> m_panels{};
    QLabel *m_leftCaption = nullptr;
    QLabel *m_rightCaption = nullptr;
    QAction *m_readAction = nullptr;  // mnuActionRead
    QAction *m_syncAction = nullptr;  // mnuActionSync
    QAction *m_readOnOpen = nullptr;  // mnuAkceVolba
    QAction *m_editSync = nullptr;    // mnuEditSync
    QAction *m_editSyncSep = nullptr; // its separator
    std::array<QAction *, 4> m_select{};
    std::array<QAction *, 2> m_delete{};
    std::array<QAction *, 2> m_move{};
    std::array<QAction *, 5> m_filters{};       // mnuZobraz(0..4)
    std::array<QAction *, 5> m_filterButtons{}; // the toolbar's "=" ... "'  '"
    QAction *m_readButton = nullptr;
    QAction *m_syncButton = nullptr;
    QMenu *m_editMenu = nullptr;
    HeaderSortIcons m_sortIcons;
    std::array<int, 6> m_columnTwips{}; // the widths as stored
    bool m_openedOnce = false;
    bool m_working = false;      // a delete or move loop is talking to the phone
    bool m_escRequested = false; // Esc while it did
    int m_outsideRows = 0;       // PC rows with no position 1..N at the last read
};
