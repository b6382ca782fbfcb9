#pragma once
// The SMS preview below the SMS list: the status picture ("Picture3"), the header line with
// date, number and an e-mail sender ("Text3"), the character count ("Text4") and the
// message ("Text2"). The main window holds it in its slot, shows or hides it and keeps the
// message box's height; the SMS list's item step fills it.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidgetItem;

class SMSPreviewPane : public QWidget
{
    Q_OBJECT
public:
    explicit SMSPreviewPane(QWidget *parent = nullptr);

    // The message box, whose height the window stores.
    QPlainTextEdit *messageBox() const { return m_text; }

    // The row's picture, header, count and text.
    void showRow(const QTreeWidgetItem *row);
    // Nothing shown, the count reading " zn." (the list was emptied) or "" (a tab shown
    // with an empty list).
    void clear(const QString &count);

private:
    QLabel *m_picture = nullptr;
    QLineEdit *m_header = nullptr;
    QLineEdit *m_length = nullptr;
    QPlainTextEdit *m_text = nullptr;
};
