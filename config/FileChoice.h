#pragma once
// The file choice of the settings dialog, which the SMS rules editor uses as well.

#include <QString>

class QLineEdit;

// The open-file dialog titled "Zadej jméno souboru", starting from the box's text, with
// the filter written "description|pattern|…|". addFlag 4096 asks for a file that exists;
// without it a new name can be given. OK writes the chosen full path into the box;
// Cancel keeps the box as it was.
inline constexpr int kFileMustExist = 4096;
void ChooseFileIntoBox(QLineEdit *box, const QString &mask, int addFlag);
