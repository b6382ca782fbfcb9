#pragma once
// The items of the menu "Seznam" that work on the phone or on free positions, and the
// phone book's branch of the toolbar key "Delete".

class MainWindowHost;

// "Zapsat vybrané do tel. ...": the question, then the selected rows.
void WriteSelectedEntries(MainWindowHost &host);
// "Přenačíst vybrané": every selected row read again from the phone.
void RereadSelectedEntries(MainWindowHost &host);
// "Přidat prázdné": a row with an empty name for every free position that has none,
// limited to the positions a read covered when the list came from a read.
void InsertFreePositions(MainWindowHost &host);
// "Odebrat prázdné": the rows with an empty name leave the list; nothing is sent.
void RemoveEmptyRows(MainWindowHost &host);
// "Delete" on the phone-book tab: blanks the selected rows, after the question, and with
// OnlinePhoneBook and Yes deletes them in the phone too.
void DeleteSelectedEntries(MainWindowHost &host);
