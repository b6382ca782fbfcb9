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
