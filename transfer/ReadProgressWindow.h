#pragma once
// "Moment, probíhá načítání ...": reads the phone book from a Siemens phone with the
// quick reader while it shows which step runs; Esc stops the read. All its work happens
// when it is shown; at the end it closes itself. In its dialog mode (the read run) it reads
// the ranges of the read dialog with the quick reader into the phone-book list; in its
// synchronisation mode (while the synchronisation window is shown) it reads the whole
// phone book into the synchronisation table and, unless aborted, merges the PC list in.

#include "phonebook/PhoneBookReader.h"

#include <QDialog>

#include <array>
#include <functional>

class MainWindowHost;
class QLabel;

// The ranges the read dialog chose, in list positions.
struct PhoneBookReadPlan
{
    bool sim = false;
    int simFrom = 0;
    int simTo = 0;
    bool phone = false;
    int phoneFrom = 0; // list positions (SimMax added)
    int phoneTo = 0;
    bool special = false;
};

class ReadProgressWindow : public QDialog, public ReadStepLabels
{
    Q_OBJECT
public:
    ReadProgressWindow(MainWindowHost &host, const PhoneBookReadPlan &plan, QWidget *parent);
    // The synchronisation mode: the rows go to the synchronisation table `syncTarget`;
    // `merge` copies the PC list into the table and compares.
    ReadProgressWindow(MainWindowHost &host, PhoneBookReadTarget &syncTarget, std::function<void()> merge,
                       QWidget *parent);
    ~ReadProgressWindow() override;

    void setLabelBold(int label, bool bold) override;
    // The step label (0..4) as the window shows it, for tests.
    QLabel *stepLabel(int index) const { return m_labels.at(size_t(index)); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void build();
    void readAll();
    void readForSynchronisation();
    void readForDialog();
    // "Přerušeno uživatelem !" or "" into panel 1 of the window the read is for.
    void showEndText();
    void setPanel1(const QString &text);

    MainWindowHost &m_host;
    PhoneBookReadPlan m_plan;
    std::function<void()> m_merge;
    // The synchronisation table in the synchronisation mode, else nullptr.
    PhoneBookReadTarget *m_syncTarget = nullptr;
    std::array<QLabel *, 5> m_labels{};
    bool m_started = false;
    bool m_running = false;
};
