#pragma once
// What the synchronisation does to one row of its table: writes the PC entry into the
// phone, copies the phone entry into the PC list, deletes an entry on either side, and
// moves an entry on either side to a free position. The phone is written through the
// phone-book writer with PIN2 never sent; the PC list through the rows the table links
// to (new rows only appended). None of them compares again or shows anything but its
// status text: the caller does both.

#include "phonebook/PhoneBookWriter.h"

#include <QString>
#include <functional>

class MainWindowHost;
class SyncTable;

struct SyncContext
{
    SyncContext(MainWindowHost &host, SyncTable &table, std::function<void(const QString &)> status);

    MainWindowHost &host;
    SyncTable &table;
    // Panel 1 of the synchronisation window.
    std::function<void(const QString &)> status;
    PhoneBookWriteSession session;
};

// The PC entry into the phone ("<"); an empty PC side deletes the position. True when
// the phone took it.
bool SyncToPhone(SyncContext &context, int position);
// Deletes the position in the phone, whatever the table shows there.
bool DeleteInPhone(SyncContext &context, int position);
// The phone entry into the PC list (">"); an empty phone side empties the PC row.
void SyncToPC(SyncContext &context, int position);
// Empties the PC side; the linked PC row stays as an empty position.
void DeleteInPC(SyncContext &context, int position);
// The phone entry to the free position `target` (written there, then deleted here).
void MoveInPhone(SyncContext &context, int position, int target);
// The PC entry, its note included, to the free position `target`.
void MoveInPC(SyncContext &context, int position, int target);
