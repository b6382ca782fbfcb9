#pragma once
// The phone book's own clipboard (the hidden list of the main window): copy and cut of
// the selected rows, and "Vložit záznamy (n)", which puts the held rows back at free
// positions, at the positions they came from, or at consecutive positions from a start.

#include <QDialog>

class MainWindowHost;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Kopírovat": the clipboard holds copies of the selected rows, in list order.
void CopySelectedEntries(MainWindowHost &host);
// "Vyříznout": the copy, then the selected rows emptied (position and icon stay).
void CutSelectedEntries(MainWindowHost &host);
// "Vložit ...": the paste dialog over the main window.
void PasteEntries(MainWindowHost &host);

class PasteDialog : public QDialog
{
    Q_OBJECT
public:
    PasteDialog(MainWindowHost &host, QWidget *parent);

    // The option check: the start box and OK by the chosen option.
    void checkOptions();
    // OK: true when pasted (the dialog may close).
    bool paste();

    QRadioButton *freeOption() const { return m_toFree; }
    QRadioButton *originalOption() const { return m_toOriginal; }
    QRadioButton *fromOption() const { return m_fromStart; }
    QLineEdit *startBox() const { return m_start; }
    QPushButton *okButton() const { return m_ok; }
    QComboBox *freePositions() const { return m_free; }

private:
    MainWindowHost &m_host;
    QRadioButton *m_toFree;
    QRadioButton *m_toOriginal;
    QRadioButton *m_fromStart;
    QLineEdit *m_start;
    QComboBox *m_free;
    QPushButton *m_ok;
    QPushButton *m_back;
    int m_count = 0;
};
