#pragma once
// The openers of the entry editor: a new entry (by the active tab: blank, the number of
// the selected message, or the name and number of the selected call), and the selected
// phone-book row for editing.

#include <memory>

class EntryEditorDialog;
class MainWindowHost;

// The dialog filled for a new entry, not yet shown; nullptr after the box "Není volná
// pozice ..." (no free position) or when the tab's list has no selected row.
std::unique_ptr<EntryEditorDialog> PrepareNewPhoneBookEntry(MainWindowHost &host);
// The dialog filled with the selected phone-book row; nullptr when there is none.
std::unique_ptr<EntryEditorDialog> PrepareEditPhoneBookEntry(MainWindowHost &host);

// Prepare and show modal.
void NewPhoneBookEntry(MainWindowHost &host);
void EditPhoneBookEntry(MainWindowHost &host);
