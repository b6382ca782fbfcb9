#pragma once
// Small text routines shared by many windows: field alignment, number checks,
// diacritics, opening files with their associated program. They keep no state.

#include <QChar>
#include <QString>

// Blanks in front of / after the text, width characters in all. A text longer than
// the width comes back whole; a negative width counts as 0.
QString PadLeft(const QString &text, int width);
QString PadRight(const QString &text, int width);

// Whole-text checks, used before a number goes into an AT command or is dialled:
// non-empty and made only of the accepted characters. Backspace and every other
// control character are refused here, so CR, Ctrl-Z, ESC or a quote never reach the wire.
//   IsValidNumber:     + * ? , # 0-9
//   IsValidNumberList: + blank ; * , # 0-9   (";" separates recipients)
bool IsValidNumber(const QString &text);
bool IsValidNumberList(const QString &text);

// Key-press filters for number boxes: the same sets plus backspace (character 8),
// which must pass so the user can correct the text. A refused key is dropped.
bool IsValidNumberKey(QChar key);
bool IsValidNumberListKey(QChar key);

// The 42 accented Czech and central-European letters replaced by plain ones
// (ž→z, Ů→U, ő→o ...); every other character stays, so the length never changes.
QString RemoveDiacritics(const QString &text);

// The value of one hexadecimal digit (0-9, A-F, a-f); -1 for every other character.
int HexDigitValue(QChar ch);

// The English failure text of opening a file for a shell result code of 32 or less
// ("File not found" for 2, "No association for file extension" for 31, else "Unknown error").
QString OpenFailureText(int code);

// Opens a file, web address or "mailto:" address with its associated program.
// Returns the shell's result code: above 32 on success, else the failure code
// (0 for a failure the table does not know).
qint32 ShellOpenFile(const QString &file);

// ShellOpenFile, and on failure a box with the English failure text (OK only, no icon,
// the program's title). Reports nothing to the caller.
void OpenFileWithAssociation(const QString &file);

// True when the path names an existing file whose length can be read.
bool FileExists(const QString &path);
