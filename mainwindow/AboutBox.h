#pragma once
// The About box: the program's version and three links whose addresses are settings of
// the user ("About"/"WebPage", "About"/"Email", "About"/"Upgrade"; empty unless set).

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QWidget;

// Shows the About box as a modal window over parent and returns when it closes.
void ShowAboutBox(QWidget *parent);

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    // The link operation of the buttons and of the help menu's items: 0 the web page,
    // 1 an e-mail to the author, 2 the upgrade download; any other index does nothing.
    // Works without the box being shown.
    static void OpenLink(int index);

    // The address that index opens, "" when it is not set or not usable.
    static QString LinkAddress(int index);

    // The version text, and its light copy one pixel below and to the right.
    QLabel *versionLabel() const { return m_versionLabel; }
    QLabel *versionShadow() const { return m_versionShadow; }
    // The three link buttons, in the order of OpenLink's index.
    const std::array<QPushButton *, 3> &linkButtons() const { return m_linkButtons; }

private:
    void fillTexts();

    QLabel *m_versionLabel = nullptr;
    QLabel *m_versionShadow = nullptr;
    std::array<QPushButton *, 3> m_linkButtons{};
};

// "verze programu   :        3.08     "release"" (or "ßeta" for revision 0).
QString AboutVersionText(int major, int minor, int revision);
