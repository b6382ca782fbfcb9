#pragma once
// The alarm list always holds the phone's 30 slots.

class QTreeWidget;

inline constexpr int AlarmSlotCount = 30;

// Empties the list and adds the 30 slot rows: slot number right-aligned in 4 characters,
// the five other columns empty, no icon (an empty slot).
void MakeAlarmSlots(QTreeWidget *list);
// Empties every slot in place: the columns after the slot number become "", the icon 0,
// and no real number stays behind a note.
void ClearAlarmSlots(QTreeWidget *list);
// The place (counted from 1, in the list's present order) of the first empty slot, the row
// with no type icon; 0 when all slots hold an alarm.
int FindFreeAlarmSlot(const QTreeWidget *list);
