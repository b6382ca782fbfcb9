#pragma once
// "Kopírovat položku" / "Přesunout položku": the selected phone-book entry's name, number
// and note to another position of the list. Only the list changes; nothing goes to the
// phone.

#include <QDialog>

class MainWindowHost;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class CopyMoveDialog : public QDialog
{
    Q_OBJECT
public:
    // The selected row of the phone book is the source; `move` empties or removes it.
    CopyMoveDialog(MainWindowHost &host, bool move, QWidget *parent);
    ~CopyMoveDialog() override;

    // OK: true when done (the dialog may close).
    bool apply();
    bool targetAccepted() const;

    QComboBox *positionBox() const { return m_position; }
    QCheckBox *freeOnlyBox() const { return m_freeOnly; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *sourcePositionBox() const { return m_source; }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void freeOnlyToggled();

    MainWindowHost &m_host;
    bool m_move;
    QTreeWidgetItem *m_sourceRow;
    QLineEdit *m_name;
    QLineEdit *m_source;
    QComboBox *m_position;
    QCheckBox *m_freeOnly;
    QPushButton *m_ok;
    QPushButton *m_back;
};

// "Kopírovat na pozici ..." and "Přesunout na pozici ...": the dialog over the main window.
void CopyOrMoveEntry(MainWindowHost &host, bool move);
