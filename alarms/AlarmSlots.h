#pragma once
// The alarm list always holds the phone's 30 slots.
//
// A slot the program knows nothing of (never read, the phone refused its read, or the
// file the list came from held no record for it) is unknown: its row shows "???" as its
// date and time, no type and nothing else, and it is never written or deleted in the
// phone. It becomes known when a read answers for it, the user edits or deletes its row,
// or an opened file holds its record. A list file keeps the "???" as it stands.

#include "common/ListRows.h"

class QTreeWidget;

inline constexpr int AlarmSlotCount = 30;

// The row of an unknown slot.
AlarmRow UnknownAlarmSlot(const QString &position);
bool IsUnknownAlarmSlot(const AlarmRow &row);

// Empties the list and adds the 30 slot rows, each unknown: slot number right-aligned in
// 4 characters, "???" as its date, no icon.
void MakeAlarmSlots(QTreeWidget *list);
// Makes every slot unknown in place (a new list): the slot numbers stay, no real number
// stays behind a note.
void ClearAlarmSlots(QTreeWidget *list);
// The place (counted from 1, in the list's present order) of a slot a new alarm may take:
// the first empty one, else the first unknown one; 0 when all slots hold an alarm.
int FindFreeAlarmSlot(const QTreeWidget *list);
