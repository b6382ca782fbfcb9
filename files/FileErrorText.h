#pragma once
// Czech texts for a failed file operation, shared by the list-file writers.

#include <QFileDevice>
#include <QString>

// "nelze zapsat (plný disk?)" and the like: what went wrong, in the user's words.
QString FileErrorDescription(QFileDevice::FileError error);

// "Soubor : <path>" CR LF CR LF "Chyba <n> : <description>", as the save error box shows it.
QString FileErrorMessage(const QString &path, QFileDevice::FileError error);
