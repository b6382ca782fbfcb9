#pragma once
// "Synchronizovat ": runs the shown rows that carry a direction in one go. It counts the
// rows to copy into the PC list (">") and to write into the phone ("<"), lets the user
// choose the directions, then runs them one by one with a progress bar and the done and
// failed counts. "Přerušit" or Esc asks whether to stop after the row that runs; a port
// error stops the run at once. The dialog cannot be closed while it runs.

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

struct SyncRunRow
{
    int position = 0;
    QString mark;
};

struct SyncRunActions
{
    std::function<bool(int position)> toPhone; // true when the phone took it
    std::function<void(int position)> toPC;
    std::function<void(const QString &text)> status; // panel 1 of the synchronisation window
};

class SyncRunDialog : public QDialog
{
    Q_OBJECT
public:
    SyncRunDialog(QList<SyncRunRow> rows, SyncRunActions actions, QWidget *parent);

    int countToPC() const { return m_inPC; }
    int countToPhone() const { return m_inPhone; }
    int done() const { return m_done; }
    int failed() const { return m_failed; }
    bool ran() const { return m_ran; }
    bool interrupted() const { return m_interrupted; }
    bool stoppedByPortError() const { return m_portError; }

    // "Přerušit" and Esc: before the run nothing happens, during it the question follows
    // the row that runs.
    void requestInterrupt() { m_esc = true; }
    void run();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void updateOkButton();
    void showProgress();

    QList<SyncRunRow> m_rows;
    SyncRunActions m_actions;
    int m_inPC = 0;
    int m_inPhone = 0;
    int m_done = 0;
    int m_failed = 0;
    bool m_esc = false;
    bool m_running = false;
    bool m_ran = false;
    bool m_interrupted = false;
    bool m_portError = false;
    std::array<QCheckBox *, 2> m_directions{}; // Check1(0) into the PC, Check1(1) into the phone
    std::array<QLabel *, 2> m_counts{};        // Label1(0), Label1(1)
    std::array<QLabel *, 2> m_arrows{};        // Picture1(0), Picture1(1)
    QPushButton *m_ok = nullptr;               // Command1
    QPushButton *m_back = nullptr;             // Command2
    QPushButton *m_interrupt = nullptr;        // Command3
    QWidget *m_progressPart = nullptr;
    QLabel *m_percent = nullptr;     // Label3(0)
    QLabel *m_doneLabel = nullptr;   // Label3(1)
    QLabel *m_failedLabel = nullptr; // Label3(2)
    QProgressBar *m_bar = nullptr;   // ProgressBar1
};
