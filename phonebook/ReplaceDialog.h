#pragma once
// "Nahradit text ": finds a text in the phone book and replaces it in the names, numbers
// and notes: in the entry found (then on to the next) or in all entries. Names and
// numbers are cut to their memory's lengths; a number the replacement would make
// invalid stays as it was. Modeless; created once and only hidden.

#include "PhoneBookStepWindow.h"

class QCheckBox;

class ReplaceDialog : public PhoneBookStepWindow
{
    Q_OBJECT
public:
    ReplaceDialog(MainWindowHost &host, QWidget *parent);

    QLineEdit *textBox() const { return m_text; }
    QLineEdit *replacementBox() const { return m_replacement; }
    // 0 name, 1 number, 2 note.
    QCheckBox *columnBox(int index) const { return m_columns.at(static_cast<size_t>(index)); }
    QCheckBox *caseBox() const { return m_case; }

protected:
    bool isHit(const QTreeWidgetItem *row) const override;
    bool changeAllTakes(const QTreeWidgetItem *) const override { return true; }
    void changeEntry(QTreeWidgetItem *row) override;
    QLineEdit *focusBox() const override { return m_text; }
    void refreshButtons() override;

private:
    QLineEdit *m_text;
    QLineEdit *m_replacement;
    std::array<QCheckBox *, 3> m_columns{};
    QCheckBox *m_case;
};
