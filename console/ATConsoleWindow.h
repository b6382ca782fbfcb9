#pragma once
// The AT console: the user types any AT command, sends it to the phone through
// SendATCommand and reads the answer without its echo line. The commands typed while
// the window is open form a sorted history; on a Sagem phone "AT ?" fills it with the
// commands the phone lists for AT+CLAC. Shown modally over the main window.

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class ATConsoleWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ATConsoleWindow(QWidget *parent = nullptr);
    ~ATConsoleWindow() override;

    // The two buttons' steps, as a click runs them.
    void sendCommand();
    void listPhoneCommands();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setWaiting(bool waiting);
    void addToHistory(const QString &text);

    QLabel *m_atLabel;
    QComboBox *m_commandBox;
    QPushButton *m_listCommandsButton;
    QPushButton *m_sendButton;
    QPlainTextEdit *m_replyBox;
};
