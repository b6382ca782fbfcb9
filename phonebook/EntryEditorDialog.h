#pragma once
// "Nová položka" / "Upravit položku" / "Uložit číslo" / "Uložit volání": one phone-book
// entry's position, VIP mark, name, number and note, stored in the list on OK and, with
// "online" ticked, written to the phone at once.

#include <QDialog>

class MainWindowHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class EntryEditorDialog : public QDialog
{
    Q_OBJECT
public:
    EntryEditorDialog(MainWindowHost &host, QWidget *parent);

    // A new entry at one of `positions` (the first one chosen).
    void prepareNew(const QList<int> &positions, const QString &name, const QString &number);
    // The row of the phone-book list to edit; its position cannot change.
    void prepareEdit(QTreeWidgetItem *row);
    // The call row whose name shows the stored entry's name once it is added.
    void setCallRow(QTreeWidgetItem *callRow) { m_callRow = callRow; }

    // VIP box, online box and limits, as when the dialog is shown.
    void activate();
    // OK: true when the dialog may close (the entry stored).
    bool store();

    QComboBox *positionBox() const { return m_position; }
    QCheckBox *vipBox() const { return m_vip; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *noteBox() const { return m_note; }
    QCheckBox *onlineBox() const { return m_online; }
    QPushButton *okButton() const { return m_ok; }
    QString nameCounter() const;
    QString numberCounter() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void positionChanged();
    void vipToggled();
    void nameChanged();
    void numberChanged();
    void guardTyping(QLineEdit *box, const QString &text, int limit, QString &previous);
    void refuseLineEnds(QLineEdit *box);
    QString storedName() const;
    bool storeNew();
    bool storeExisting();
    // The online write of one row; a failure keeps the edit and says so.
    void writeOnline(QTreeWidgetItem *row);
    // The list re-sorted, its marks, caption and the view brought up to date.
    void finish();

    MainWindowHost &m_host;
    QComboBox *m_position;
    QCheckBox *m_vip;
    QLineEdit *m_name;
    QLineEdit *m_nameCount;
    QLineEdit *m_number;
    QLineEdit *m_numberCount;
    QCheckBox *m_online;
    QLineEdit *m_note;
    QLabel *m_hint;
    QPushButton *m_ok;
    QPushButton *m_back;
    QTreeWidgetItem *m_editedRow = nullptr;
    QTreeWidgetItem *m_callRow = nullptr;
    int m_nameLimit = 0;
    int m_numberLimit = 0;
    QString m_previousName;
    QString m_previousNumber;
    bool m_activated = false;
    QString m_writeFailure;
};
