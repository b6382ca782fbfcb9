#pragma once
// "Normalizace tel. čísel": puts a prefix (by default "+42") in front of the phone-book
// numbers longer than a threshold that do not begin with it yet, entry by entry or all
// at once, cut to the memory's number length. Modeless; created once and only hidden,
// its two boxes kept in the settings ("NormalLen", "NormalText") from load to unload.

#include "PhoneBookStepWindow.h"

class NormalizeDialog : public PhoneBookStepWindow
{
    Q_OBJECT
public:
    NormalizeDialog(MainWindowHost &host, QWidget *parent);
    ~NormalizeDialog() override;

    QLineEdit *thresholdBox() const { return m_threshold; }
    QLineEdit *prefixBox() const { return m_prefix; }
    // "NormalLen" and "NormalText" as the boxes hold them: when the window is unloaded,
    // which for this window, only hidden while the program runs, is when the program ends.
    void saveBoxes();

protected:
    bool isHit(const QTreeWidgetItem *row) const override;
    bool changeAllTakes(const QTreeWidgetItem *row) const override { return isHit(row); }
    void changeEntry(QTreeWidgetItem *row) override;
    QLineEdit *focusBox() const override { return m_prefix; }
    void refreshButtons() override;

private:
    QLineEdit *m_threshold;
    QLineEdit *m_prefix;
};
