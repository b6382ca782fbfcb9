#pragma once
// "Pravidla pro SMS": the window in which the user keeps the SMS rules. It works on its own
// copy of the rules (the rows of its list); the settings store is written only by SaveRules,
// on "OK" and "E&xport".

#include "platform/Dialogs.h"

#include <QDialog>

class MainWindowHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class ReportList;

class SMSRulesEditor : public QDialog
{
    Q_OBJECT
public:
    explicit SMSRulesEditor(MainWindowHost &host, QWidget *parent = nullptr);

    // Enabling of the buttons and fields by the list and the frame.
    void UpdateRuleButtons();
    // Copies the frame's fields into the rule row (not its active mark).
    void StoreRuleFields(QTreeWidgetItem *row);
    // Asks whether the frame's changes to the shown rule are to be written; No without a
    // question when nothing changed or no rule is shown.
    platform::MsgButton ConfirmRuleChange(QTreeWidgetItem *row);
    // Writes the list and "při &načítání" to the settings section.
    void SaveRules();

    // The 1-based index of the rule the frame shows, 0 none.
    int shownRuleIndex() const { return m_shownRuleIndex; }

protected:
    void done(int result) override;
    void reject() override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void makeRoomForShellWarning();
    void restoreWindowKeys();
    void saveWindowKeys();
    void fillPicker();
    void loadRules();
    QTreeWidgetItem *selectedRule() const;
    int indexOfRule(const QTreeWidgetItem *row) const; // 1-based, 0 none
    void selectQuietly(QTreeWidgetItem *row);
    void currentRuleChanged(QTreeWidgetItem *current);
    void showRule(QTreeWidgetItem *row);
    void clearFrame();
    QString shownTarget() const;
    void writeRule();
    void addRule();
    void deleteRule();
    void moveRule(int step);
    void okClicked();
    void exportClicked();
    void showPicker();
    void hidePicker();
    void takePickerEntry();
    void chooseTarget();
    void numbersChanged();
    void normaliseNumbers();

    MainWindowHost &m_host;
    int m_shownRuleIndex = 0;
    bool m_quietSelection = false;

    ReportList *m_ruleList = nullptr;       // ListView1
    QLineEdit *m_descriptionEdit = nullptr; // Text4
    QCheckBox *m_stopCheck = nullptr;       // Check2
    QCheckBox *m_skipUnreadCheck = nullptr; // Check3
    QLabel *m_numbersLabel = nullptr;
    QLineEdit *m_numbersEdit = nullptr;    // Text1
    QToolButton *m_pickerButton = nullptr; // Toolbar2
    QLineEdit *m_textAEdit = nullptr;      // Text2(0)
    QLineEdit *m_textBEdit = nullptr;      // Text2(1)
    QCheckBox *m_markReadCheck = nullptr;  // Check4
    QComboBox *m_actionCombo = nullptr;    // Combo1
    QLabel *m_targetLabel = nullptr;
    QLineEdit *m_targetEdit = nullptr;       // Text3
    QToolButton *m_fileButton = nullptr;     // Toolbar1
    QLabel *m_shellWarning = nullptr;        // a shell gets the sender's number or text
    QPushButton *m_okButton = nullptr;       // Command2(1)
    QPushButton *m_cancelButton = nullptr;   // Command2(0)
    QCheckBox *m_applyOnReadCheck = nullptr; // Check1
    QPushButton *m_exportButton = nullptr;   // Command4
    QPushButton *m_writeButton = nullptr;    // Command1(0)
    QPushButton *m_addButton = nullptr;      // Command1(1)
    QPushButton *m_deleteButton = nullptr;   // Command1(2)
    QPushButton *m_upButton = nullptr;       // Command3(0)
    QPushButton *m_downButton = nullptr;     // Command3(1)
    QListWidget *m_picker = nullptr;         // List1
};
