#pragma once
// The About box: the program's version and three links whose addresses are settings of
// the user ("About"/"WebPage", "About"/"Email", "About"/"Upgrade"; empty unless set).

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Shows the About box as a modal window over parent and returns when it closes.
void ShowAboutBox(QWidget *parent);

class Form9 : public QDialog
{
    Q_OBJECT
public:
    explicit Form9(QWidget *parent = nullptr);

    // The link operation of the buttons and of the help menu's items: 0 the web page,
    // 1 an e-mail to the author, 2 the upgrade download; any other index does nothing.
    // Works without the box being shown.
    static void Command1_Click(int index);

    // The address that index opens, "" when it is not set or not usable.
    static QString LinkAddress(int index);

    QLabel *Label6 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Command1[3] = {};

private:
    void Form_Load();
};

// "verze programu   :        3.08     "release"" (or "ßeta" for revision 0).
QString AboutVersionText(int major, int minor, int revision);
