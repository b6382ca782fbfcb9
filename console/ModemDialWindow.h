#pragma once
// The modem dialler: dials a number on the modem of the second serial port and hangs
// up again. The number comes pre-filled from the selected row of the main window's
// active list, adapted by the modem settings, and can be edited before dialling.

#include "console/ModemCall.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

class ModemDialWindow : public QDialog
{
    Q_OBJECT
public:
    // `number`: the number of the list row, before the modem settings adapt it.
    explicit ModemDialWindow(const QString &number, QWidget *parent = nullptr);
    ~ModemDialWindow() override;

    bool callUp() const;
    QString statusText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void toggleClicked(bool pressed);
    void dial();
    void hangUp();
    void updateToggle();
    // Sets the toggle without running its steps.
    void setPressed(bool pressed);
    bool handleKey(int key);
    // False while a wait runs (the window stays); else hangs up a call that is up.
    bool hangUpBeforeClosing();

    QLabel *m_numberLabel;
    QLineEdit *m_numberBox;
    QToolButton *m_dialButton;
    QStatusBar *m_statusBar;
    QLabel *m_statusPanel;
    ModemCall m_call;
};
