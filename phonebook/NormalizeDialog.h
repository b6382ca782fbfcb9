#pragma once
// "Normalizace tel. čísel": puts a prefix (by default "+42") in front of the phone-book
// numbers longer than a threshold that do not begin with it yet, entry by entry or all
// at once, cut to the memory's number length. Modeless; created once and only hidden,
// its two boxes kept in the settings ("NormalLen", "NormalText").

#include <QDialog>
#include <array>

class MainWindowHost;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class NormalizeDialog : public QDialog
{
    Q_OBJECT
public:
    NormalizeDialog(MainWindowHost &host, QWidget *parent);
    ~NormalizeDialog() override;

    void showModeless();
    // Index 0 find, 1 normalise the current entry and find the next, 2 normalise all.
    void press(int index);
    void closeDialog();

    QLineEdit *thresholdBox() const { return m_threshold; }
    QLineEdit *prefixBox() const { return m_prefix; }
    QPushButton *button(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    int lastCount() const { return m_count; }

protected:
    void reject() override { closeDialog(); }

private:
    void textChanged();
    bool qualifies(const QTreeWidgetItem *row) const;
    void find();
    void normalizeEntry(QTreeWidgetItem *row);

    MainWindowHost &m_host;
    QLineEdit *m_threshold;
    QLineEdit *m_prefix;
    std::array<QPushButton *, 3> m_buttons{};
    QPushButton *m_back;
    int m_count = 0;
    bool m_numberError = false;
};
