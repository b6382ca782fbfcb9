#pragma once
// Czech texts for a failed file operation, shared by the list-file writers.

#include <QFileDevice>
#include <QString>

// "nelze zapsat (plný disk?)" and the like: what went wrong, in the user's words.
QString FileErrorDescription(QFileDevice::FileError error);

// "Soubor : <path>", two line breaks, "Chyba <n> : <description>", as the error boxes show it
// (LF: the message box breaks lines at LF only).
QString FileErrorMessage(const QString &path, QFileDevice::FileError error);
