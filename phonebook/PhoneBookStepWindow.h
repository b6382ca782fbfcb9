#pragma once
// The frame of the replace and normalise windows: modeless over the phone book, a find
// button whose caption is the search state ("&Najít" starts at row 1, "&Najít další"
// after the current row), a button that changes the current entry and finds the next,
// one that changes every entry, and "Zpět". A window says what a hit is and how an entry
// changes; the press, the count and the one report of an invalid number per press are
// kept here.

#include <QDialog>
#include <array>

class MainWindowHost;
class QLayout;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

class PhoneBookStepWindow : public QDialog
{
    Q_OBJECT
public:
    void showModeless();
    // Index 0 find, 1 change the current entry and find the next, 2 change every entry.
    void press(int index);
    // "Zpět": hidden, its flag cleared, the view refreshed.
    void closeDialog();

    QPushButton *button(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    int lastCount() const { return m_count; }

protected:
    struct Texts
    {
        QString objectName;
        QString title;
        QString changeCaption;    // "Na&hradit"
        QString changeAllCaption; // "Nahradit &vše"
        QString messageTitle;     // "Nahradit"
        QString notFound;         // after "&Najít"
        QString notFoundFurther;  // after "&Najít další"
    };
    PhoneBookStepWindow(MainWindowHost &host, const Texts &texts, bool *openFlag, QWidget *parent);
    // Esc in the window is its "Zpět".
    void reject() override { closeDialog(); }

    // The fields beside the button column.
    void layOut(QLayout *fields);
    // The button states after an edit of the search fields; the find caption goes back.
    void searchChanged(bool findEnabled, bool changeAllEnabled);

    virtual bool isHit(const QTreeWidgetItem *row) const = 0;
    // "Change all" takes every row (replace) or only the hits (normalise).
    virtual bool changeAllTakes(const QTreeWidgetItem *row) const = 0;
    virtual void changeEntry(QTreeWidgetItem *row) = 0;
    // The box that takes the focus after a press and at "Zpět".
    virtual QLineEdit *focusBox() const = 0;
    // Re-runs the window's own button-state step.
    virtual void refreshButtons() = 0;

    // For changeEntry: a cell that took the change (counted), an entry that changed
    // without counting, an invalid number (reported once per press).
    void countChange() { ++m_count; }
    void markChanged() { m_changed = true; }
    void reportInvalidNumber();
    bool invalidNumberMet() const { return m_numberError; }

    MainWindowHost &m_host;

private:
    void find();

    Texts m_texts;
    bool *m_openFlag;
    std::array<QPushButton *, 3> m_buttons{};
    QPushButton *m_back;
    int m_count = 0;
    bool m_numberError = false;
    bool m_changed = false;
};
