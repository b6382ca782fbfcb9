#pragma once
// The read dialog "Parametry pro načtení dat z telefonu": which lists are read from the
// phone, and for the phone book which positions. Its run is the read driver of the whole
// program: it asks before each chosen list is replaced, probes the phone, and only then
// empties the lists and runs the readers in their fixed order, each later one only while
// the user has not pressed Esc. Created at its first use and from then on only hidden.

#include <QDialog>

#include <array>

class MainWindowHost;
class QCheckBox;
class QLineEdit;
class QPushButton;

class ReadFromPhoneDialog : public QDialog
{
    Q_OBJECT
public:
    ReadFromPhoneDialog(MainWindowHost &host, QWidget *parent);

    // The range boxes from SimMin, SimMax, TelMin, TelMax (the dialog's loading).
    void loadRanges();
    // Ticks the lists of the main window's active tab and loads the other options.
    void prepareForActiveTab();
    // The read run.
    void runRead();
    // "Načíst &vše": every list the phone offers, then the run.
    void tickEverything();

    // The positions the run reads (the boxes' values after their limits).
    bool simTicked() const;
    bool phoneTicked() const;
    bool specialTicked() const;
    int simFrom() const;
    int simTo() const;
    int phoneFrom() const;
    int phoneTo() const;

    // "Zpět" and Esc: the tick of the new-list box is kept, nothing is read.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void updateCaptionsAndEnabling();
    void applyEnablingRules();
    void applyRangeLimits(QLineEdit *box);
    void storeEmptySMS();
    bool askAll() const;
    void clearChosenLists();
    void readPhoneBook();
    void showPositionOfActiveList();
    bool phoneBookTicked() const;
    bool smsTicked() const;
    bool callsTicked() const;

    MainWindowHost &m_host;
    QCheckBox *m_sim = nullptr;              // Check1
    QCheckBox *m_phone = nullptr;            // Check2
    QCheckBox *m_special = nullptr;          // Check6
    QCheckBox *m_quickRead = nullptr;        // Check9
    QCheckBox *m_sms = nullptr;              // Check3
    QCheckBox *m_newSmsList = nullptr;       // Check7
    std::array<QCheckBox *, 3> m_calls{};    // Check4(0..2): missed, received, dialled
    QCheckBox *m_alarms = nullptr;           // Check5
    QCheckBox *m_compareAlarms = nullptr;    // Check10
    QCheckBox *m_noDialogNextTime = nullptr; // Check8
    QLineEdit *m_simFromBox = nullptr;       // Text3
    QLineEdit *m_simToBox = nullptr;         // Text4
    QLineEdit *m_phoneFromBox = nullptr;     // Text1
    QLineEdit *m_phoneToBox = nullptr;       // Text2
    QPushButton *m_read = nullptr;           // Command1
    QPushButton *m_readAll = nullptr;        // Command3
    QPushButton *m_back = nullptr;           // Command2
};
