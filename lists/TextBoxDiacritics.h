#pragma once
// The text-box side of RemoveDiacritics: the box's text replaced by its plain form.

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Replaces the box's text by RemoveDiacritics of it, keeps the selection (start and
// length) and focuses the box when it holds text and is enabled.
void RemoveDiacriticsInTextBox(QLineEdit *box);
void RemoveDiacriticsInTextBox(QPlainTextEdit *box);
void RemoveDiacriticsInTextBox(QTextEdit *box);
