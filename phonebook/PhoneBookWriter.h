#pragma once
// Writing and deleting phone-book entries in the phone. An entry counts as written only
// on the phone's "OK". A fixed-dialling entry is written first; when the phone refuses it
// (+CME ERROR: 17, or a plain ERROR from a phone whose extended errors are off) and
// AT+CPIN? says it waits for PIN2, PIN2 is sent — the stored one, else the one the user
// gives for this session — and the entry written once more. A refused PIN2 stops the
// fixed-dialling writes of the batch: every try uses up one of the SIM's.

#include <QString>

class MainWindowHost;
class PhoneSession;
class QTreeWidgetItem;

enum class EntryWriteResult { Written, Failed, Refused, Pin2Refused };

struct EntryWrite
{
    EntryWriteResult result = EntryWriteResult::Failed;
    QString refusal; // why a value could not be sent (Refused)
};

// What one batch has learnt about PIN2.
struct PhoneBookWriteSession
{
    explicit PhoneBookWriteSession(PhoneSession &phoneSession) : phone(phoneSession) {}
    // Keeps the PIN2 the user gave for the rest of the session.
    PhoneSession &phone;
    bool pin2Refused = false; // refused by the phone, or not given: no further FD tries
    // False: PIN2 is never sent; a fixed-dialling write the phone refuses for want of it
    // simply fails (the synchronisation writes so).
    bool mayAskPin2 = true;
};

// Writes one entry at the memory's own position; an empty name deletes it on a Siemens.
// A Siemens selects the memory of the icon first (1 SIM, 2 phone, 13 fixed dialling);
// a Sagem writes into the memory its batch selected.
EntryWrite WritePhoneBookEntry(int localPosition, const QString &name, const QString &number, int icon,
                               PhoneBookWriteSession &session);

// Writes one row of the list and reports in status panel 1 (progress, or a text with
// "!!!", which is also put in *failure). True when the phone took it.
bool WriteListEntryToPhone(MainWindowHost &host, QTreeWidgetItem *row, PhoneBookWriteSession &session,
                           QString *failure = nullptr);

// How a batch went.
struct PhoneBookBatchWrite
{
    bool allWritten = true;     // false when the memory was not selected or a row was not written
    bool memorySelected = true; // false: the phone did not answer (communication error shown)
    QString failure;            // the last row's failure text; empty when no row failed
};

// index >= 1: that row alone (1-based, the list's order); else every row when all is
// non-zero, else the selected rows. Only (0, 0) asks first; a question answered No fails
// nothing. The batch's last failure stays in panel 1 even when later rows were written.
PhoneBookBatchWrite WriteEntriesToPhone(MainWindowHost &host, int all, int index);
