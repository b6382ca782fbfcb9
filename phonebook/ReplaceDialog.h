#pragma once
// "Nahradit text ": finds a text in the phone book and replaces it in the names, numbers
// and notes: in the entry found (then on to the next) or in all entries. Names and
// numbers are cut to their memory's lengths; a number the replacement would make
// invalid stays as it was. Modeless; created once and only hidden.

#include <QDialog>
#include <array>

class MainWindowHost;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class ReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    ReplaceDialog(MainWindowHost &host, QWidget *parent);

    void showModeless();
    // Index 0 find, 1 replace in the current entry and find the next, 2 replace in all.
    void press(int index);
    // "Zpět".
    void closeDialog();

    QLineEdit *textBox() const { return m_text; }
    QLineEdit *replacementBox() const { return m_replacement; }
    // 0 name, 1 number, 2 note.
    QCheckBox *columnBox(int index) const { return m_columns.at(static_cast<size_t>(index)); }
    QCheckBox *caseBox() const { return m_case; }
    QPushButton *button(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    int lastCount() const { return m_count; }

protected:
    void reject() override { closeDialog(); }

private:
    void textChanged();
    bool find();
    void replaceInEntry(QTreeWidgetItem *row);

    MainWindowHost &m_host;
    QLineEdit *m_text;
    QLineEdit *m_replacement;
    std::array<QCheckBox *, 3> m_columns{};
    QCheckBox *m_case;
    std::array<QPushButton *, 3> m_buttons{};
    QPushButton *m_back;
    int m_count = 0;
    bool m_numberError = false;
    bool m_changed = false;
};
