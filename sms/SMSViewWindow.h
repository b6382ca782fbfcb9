#pragma once
// "SMS zpráva" (Form7): one message of the SMS list at a time, stepped through with
// previous and next, its text editable and stored back on request.

#include <QDialog>

class MainWindowHost;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class QMenu;
class QTreeWidgetItem;

class SMSViewWindow : public QDialog
{
    Q_OBJECT
public:
    SMSViewWindow(MainWindowHost &host, QWidget *parent);

    // NaplnForm7: fills the window from the list's current row.
    void fillFromCurrentRow();

    // Save question: 7 for an empty list, 0 when nothing changed or the window is hidden,
    // else 6 (Yes, stored), 7 (No), 2 (Cancel).
    int confirmTextChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidgetItem *currentRow() const;
    QString rowTextWithCrLf() const;
    void textChanged();
    void step(int delta);
    void deleteShown();
    void printShown();
    void mailToSender();
    // Reply (0), forward (1), send again (2) or an SMS through the gateway (3): the window
    // closes first, then the compose window opens.
    void composeAction(int action);
    void toggleMailFields();
    void applyMailFields(bool shown);
    void loadGeometry();
    void saveSettings();

    MainWindowHost &m_host;
    QLineEdit *m_status = nullptr;    // Text2
    QLineEdit *m_position = nullptr;  // Text1
    QLineEdit *m_date = nullptr;      // Text3
    QLineEdit *m_number = nullptr;    // Text4
    QLabel *m_mailLabel = nullptr;    // Label5
    QLineEdit *m_mail = nullptr;      // Text6
    QPlainTextEdit *m_text = nullptr; // Text5
    QLabel *m_count = nullptr;        // StatusBar1 panel 1
    QLabel *m_index = nullptr;        // StatusBar1 panel 3
    QToolBar *m_toolbar = nullptr;    // Toolbar1
    QMenu *m_mailMenu = nullptr;      // mnuMail
    QAction *m_reply = nullptr, *m_forward = nullptr, *m_sendAgain = nullptr;
    QAction *m_delete = nullptr, *m_print = nullptr, *m_back = nullptr;
    QAction *m_prev = nullptr, *m_next = nullptr, *m_mailShow = nullptr;
    QAction *m_mailSMS = nullptr, *m_mailEmail = nullptr;
    QAction *m_keyRE = nullptr, *m_keyFW = nullptr, *m_keyPrint = nullptr, *m_keyDelete = nullptr;
    QAction *m_keyPrev = nullptr, *m_keyNext = nullptr, *m_keyMail = nullptr, *m_keyEMail = nullptr;
    bool m_filling = false;
};

// mnuSMSEdit: nothing on an empty list; else the window, filled and modal.
void OpenSMSViewWindow(MainWindowHost &host);
