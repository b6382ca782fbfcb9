#pragma once
// What the find, replace and normalise windows share: their frame, text boxes that
// select their whole text on taking the focus, and moving a list's current row.

#include <QLineEdit>
#include <QTimer>

class MainWindowHost;
class QTreeWidgetItem;
class ReportList;

// A fixed dialog frame with a title and no window buttons.
Qt::WindowFlags SearchWindowFlags();

class SelectAllLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // After the click that brought the focus has placed its cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

// The position display "i / n" for the row.
void ShowRowPosition(MainWindowHost &host, const ReportList *list, const QTreeWidgetItem *row);
// The row alone selected, made current and scrolled into view.
void MakeCurrentRow(MainWindowHost &host, ReportList *list, QTreeWidgetItem *row);
// The replacement text of a name or note never holds a line end: they are turned into
// blanks, with a beep. True when the text had one.
bool DropLineEnds(QLineEdit *box);
