#pragma once
// The alarm list's 30 rows to and from the phone's 30 calendar slots ("vcs" objects).
// Rows are named by their index in the list's present order; the slot number always
// comes from the row's own "#" text.

#include "host/SubsystemHooks.h"

class MainWindowHost;
class QTreeWidgetItem;
struct AlarmRow;

// Writes one row (0-based index) into its slot at once, an empty row deleting it; no
// probe, no question, no busy state (the activation toggle, the notice and the editor
// use it). An unknown slot (AlarmSlots.h) is never written nor deleted, and a row whose
// date is not valid is not written. A note goes out as one line, a character that
// Windows-1250 lacks as "?"; the user is told of both, and of an invalid date, in one
// message. False when nothing was written (status panel 1 then says why).
bool WriteAlarmToPhone(MainWindowHost &host, int row);

// The write batch: all != 0 every row without a question; row > 0 that row alone (counted
// from 1, in the list's order) without a question; otherwise the selected rows, after the
// question "Opravdu aktualizovat v telefonu vybrané položky alarmů ?" when row is 0 and
// without it when row is negative. Busy for its run, probes the phone first, stops on Esc.
// Unknown slots are passed over and counted in panel 1 ("!!! Nenačtené alarmy nezapsány : n",
// or " Alarmy nebyly načteny - nezapsány" while the list knows no slot at all). The report
// carries whether the phone answered the probe and that summary.
WriteStepReport WriteAlarmsToPhone(MainWindowHost &host, int all, int row);

// The read batch: every slot (all) or the selected rows, each taken into its row as the
// collision answers say ("Načítání alarmů - kolize položek" while AlmReadConfirm is on).
// A slot the phone refuses, or answers without its whole object, becomes unknown (a list
// alarm stays while AlmReadConfirm asks before overwriting) and asks nothing.
// False when the probe failed, a slot could not be read, or the reading was ended early.
bool ReadAlarmsFromPhone(MainWindowHost &host, bool all);

// Whether the phone's record would overwrite a used row with something else.
bool AlarmCollides(const AlarmRow &row, const AlarmRow &record);

// The slot number of a row ("  12" -> 12); 0 when unreadable.
int AlarmSlotNumber(const QTreeWidgetItem *row);
