#pragma once
// Copies whole sections of the settings store into a "REGEDIT4" text file that the user
// names. The settings dialog exports every section it knows (-1), the SMS rules editor
// "SMSRules" (4), the navigation panel "Tree" (5).

#include <QByteArray>
#include <QString>

class QWidget;

// The sections by index: 0 "CommPort", 1 "EMail", 2 "General", 3 "Modem", 4 "SMSRules",
// 5 "Tree". "Window" is never exported.
inline constexpr int kExportAllSections = -1;

// The file's bytes (system code page, CR LF) for a section index: negative for all,
// 0..5 for one, any other for none (the header alone). Secrets never go out: no PIN2,
// no password, nothing that protects them.
QByteArray ExportSettingsText(int sectionIndex);

// Asks for the file name (proposedName first), writes the file in one step and sets
// lastDialogFile to the chosen name. False when cancelled or the file could not be
// written (a Czech message says so; an existing file is left as it was).
bool ExportSettings(int sectionIndex, const QString &proposedName, QString &lastDialogFile,
                    QWidget *parent = nullptr);
