#pragma once
// The descriptions of radio cells, one text file per operator named by its five-digit code
// ("23001.dat"): one cell a line, the Cell ID in decimal, a blank and the description. The
// program only reads them; the user puts them into the program's data folder
// (~/.local/share/Telkavo), a system-wide copy may lie in /usr/share/Telkavo.

#include <QString>
#include <QStringList>

// The folders looked in, the user's first: QStandardPaths' data locations of the program.
QStringList CellDescriptionFolders();

// The description of the cell, or cellId followed by "     ???" when the operator has no
// file, the file does not know the cell, the operator code is not exactly five digits or the
// cell id is no number. The first folder that holds the operator's file is the one read.
QString LookUpCellDescription(const QString &operatorCode, const QString &cellId);
// The same over the given folders.
QString LookUpCellDescription(const QString &operatorCode, const QString &cellId, const QStringList &folders);

// What the pages show for a cell: the lookup with every occurrence of the cell id removed
// and blanks trimmed, so a cell not found shows as "???".
QString CellDescriptionText(const QString &operatorCode, const QString &cellId);
