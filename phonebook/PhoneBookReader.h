#pragma once
// Reading the phone book from the phone into rows. The range readers only add rows:
// their callers empty the list before and take care of free rows, VIP marks, sorting
// and the modified flag afterwards. They test AbortRequested() but never clear it, so an
// Esc anywhere in a read run stops all of it; the caller clears it when the run starts.

#include "common/ListRows.h"

#include <QString>

class MainWindowHost;
class QTreeWidgetItem;

// Where the range readers put their rows and progress texts. By default the main
// window's phone-book list and status panel 1; the synchronisation window's read hands
// its own table to the readers.
class PhoneBookReadTarget
{
public:
    virtual ~PhoneBookReadTarget() = default;
    virtual void addRow(const PhoneBookRow &row) = 0;
    virtual void showProgress(const QString &text) = 0;
    // "Přidat prázdné" while the target is shown: a free row for every position it lacks.
    virtual void insertFreeRows() = 0;
    // List positions from..to that the read could not take.
    virtual void markUnknown(int from, int to) = 0;
};
// The step labels of the reading progress window (0 SIM, 1 phone memory, 2 fixed
// dialling), handed to the readers it runs: a reader makes its memory's label bold and
// all three normal again when it ends.
class ReadStepLabels
{
public:
    virtual ~ReadStepLabels() = default;
    virtual void setLabelBold(int label, bool bold) = 0;
};

// The readers report the list positions from..to they could not take: to the
// synchronisation table when they read into one, else to the phone-book list's read
// record (ReadCoverage.h).
void ReportUnknownPositions(MainWindowHost &host, PhoneBookReadTarget *syncTarget, int from, int to);

// Reads the list positions from..to one command each (the memory chosen by `to`), free
// positions as rows with an empty name when ReadEmpty is on (a Sagem: always), unreadable
// ones as "???". Returns false when the memory could not be selected. The rows go to
// syncTarget (a Siemens only; not owned) or, when it is nullptr, into the main list.
bool ReadPhoneBookRange(MainWindowHost &host, int from, int to, ReadStepLabels *labels = nullptr,
                        PhoneBookReadTarget *syncTarget = nullptr);
// Siemens memories only: one command for the whole range; rows for occupied positions.
// Returns false when either reply failed (no row added then).
bool ReadPhoneBookRangeFast(MainWindowHost &host, int from, int to, ReadStepLabels *labels = nullptr,
                            PhoneBookReadTarget *syncTarget = nullptr);
// Reads the row's entry again: name and number change, position, icon, VIP and note
// stay, and the phone book is marked changed. A position the phone would not or could
// not read leaves the row as it was: the failure is shown in status panel 1 and returned
// ("" when the row was read).
QString RereadPhoneBookEntry(MainWindowHost &host, QTreeWidgetItem *row);
