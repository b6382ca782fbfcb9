#pragma once
// "Najít text": searches the list of the active tab, modeless beside the main window.
// Each press (or Enter in a list while it is open) moves to the next row holding the
// text, or selects every such row. Created once and only hidden, so its text and ticks
// stay for the run.

#include <QDialog>

class MainWindowHost;
class QCheckBox;
class QLineEdit;
class QPushButton;

class FindDialog : public QDialog
{
    Q_OBJECT
public:
    FindDialog(MainWindowHost &host, QWidget *parent);

    // Shown modeless; FindDialogOpen set.
    void showModeless();
    // "&Najít" / "&Najít další".
    void findNext();
    // "Zpět": hidden, FindDialogOpen cleared.
    void closeDialog();

    QLineEdit *textBox() const { return m_text; }
    QCheckBox *caseBox() const { return m_case; }
    QCheckBox *allBox() const { return m_all; }
    QPushButton *findButton() const { return m_find; }

protected:
    void reject() override { closeDialog(); }

private:
    void textChanged();

    MainWindowHost &m_host;
    QLineEdit *m_text;
    QCheckBox *m_case;
    QCheckBox *m_all;
    QPushButton *m_find;
    QPushButton *m_back;
};

// The "Find" caption states of the search windows.
inline constexpr char16_t FindFirstCaption[] = u"&Najít";
inline constexpr char16_t FindNextCaption[] = u"&Najít další";
