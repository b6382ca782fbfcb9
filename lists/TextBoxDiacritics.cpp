// The text-box adapters of RemoveDiacritics; the replacement itself stays pure.
#include "lists/TextBoxDiacritics.h"

#include "common/TextRoutines.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

void focusWhenUseful(QWidget *box, bool hasText)
{
    // A hidden box simply does not take the focus; nothing to report.
    if (hasText && box->isEnabled())
        box->setFocus();
}

template <typename Edit> void replaceInDocumentBox(Edit *box)
{
    const QTextCursor before = box->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    box->setPlainText(RemoveDiacritics(box->toPlainText()));
    // One character becomes one character, so the old positions still fit.
    QTextCursor after = box->textCursor();
    after.setPosition(anchor);
    after.setPosition(position, QTextCursor::KeepAnchor);
    box->setTextCursor(after);
    focusWhenUseful(box, !box->document()->isEmpty());
}

} // namespace

void RemoveDiacriticsInTextBox(QLineEdit *box)
{
    if (!box)
        return;
    const bool hadSelection = box->hasSelectedText();
    const int start = hadSelection ? box->selectionStart() : box->cursorPosition();
    const int length = hadSelection ? int(box->selectedText().size()) : 0;
    // A selection made backwards keeps its cursor at the start.
    const bool cursorAtStart = hadSelection && box->cursorPosition() == start;
    box->setText(RemoveDiacritics(box->text()));
    if (!hadSelection)
        box->setCursorPosition(start);
    else if (cursorAtStart)
        box->setSelection(start + length, -length);
    else
        box->setSelection(start, length);
    focusWhenUseful(box, !box->text().isEmpty());
}

void RemoveDiacriticsInTextBox(QPlainTextEdit *box)
{
    if (box)
        replaceInDocumentBox(box);
}

void RemoveDiacriticsInTextBox(QTextEdit *box)
{
    if (box)
        replaceInDocumentBox(box);
}
