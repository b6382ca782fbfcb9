#pragma once
// "Moment, probíhá načítání ...": reads the phone book from a Siemens phone with the
// quick reader while it shows which step runs; Esc stops the read. All its work happens
// when it is shown; at the end it closes itself. This is its dialog mode, shown by the
// read run; the synchronisation window will show it in a mode of its own.

#include "phonebook/PhoneBookReader.h"

#include <QDialog>

#include <array>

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
    void readAll();

    MainWindowHost &m_host;
    PhoneBookReadPlan m_plan;
    std::array<QLabel *, 5> m_labels{};
    bool m_started = false;
    bool m_running = false;
};
