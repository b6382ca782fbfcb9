#pragma once
// Saving and opening the four lists as list files, with the bookkeeping of each list:
// its current file, its modified flag, its node in the navigation panel, the view refresh.

#include "common/ListTypes.h"
#include "host/SubsystemHooks.h"

#include <QString>
#include <QStringList>

class MainWindowHost;
class NavigationPanel;
class QWidget;

// Before a save that would write records (or lines) holding characters the file's code
// page lacks, each as "?": asks whether to save anyway ("Uložit soubor", Yes and No, No the
// default). True when no record needs the question or the user answered Yes.
bool AgreesToLostCharacters(QWidget *parent, const QStringList &records);

// The Qt filter of the save and open dialogs of the kind.
QString ListFileDialogFilter(ListKind kind);

// Writes the list of the kind to path; with askName or an empty path the save dialog
// asks first. Only a file that was written whole becomes the list's current file and
// clears its modified flag; a cancelled dialog or a failed write (reported, Retry offered)
// changes nothing and returns false. Rows holding characters the file's code page lacks
// are saved only after the user agreed to their "?"; an unattended save does not ask and
// does not save them, and says so in status panel 1.
bool SaveListFile(MainWindowHost &host, NavigationPanel &panel, ListKind kind, const QString &path,
                  bool askName, ListSaveMode mode = ListSaveMode::Attended);

// Replaces the rows of the list of the kind by the records of a file chosen in the open
// dialog (showDialog) or named (the kind's extension added to a name without a ".").
// A modified list is saved or dropped first as the settings say; a save that is cancelled
// or fails stops the opening. A file that does not exist gives an empty list under its
// name; one that cannot be read is reported and does not become the current file.
void OpenListFile(MainWindowHost &host, NavigationPanel &panel, ListKind kind, const QString &name,
                  bool showDialog);
