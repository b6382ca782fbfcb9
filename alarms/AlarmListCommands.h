#pragma once
// What the user does with the alarm list: the menu "Alarmy" and its items, and the alarm
// tab's branch of Delete.

#include <QString>

class MainWindowHost;
class QTreeWidgetItem;

// The menu "Alarmy" (also before its pop-up and after each mouse release in the list): the
// enable rules of its items by the selected row, the rows and the busy state, and the
// caption "Aktivovat"/"Deaktivovat" its opening sets.
void InstallAlarmMenuRules(MainWindowHost &host);

// The number of an alarm row: the real number behind a shown name reference, else what the
// note names or holds.
QString AlarmNumberOf(MainWindowHost &host, const QTreeWidgetItem *row);

// "Aktivovat" / "Deaktivovat" on the selected row; with OnlineAlarm written at once.
void ToggleSelectedAlarm(MainWindowHost &host);
// "Vytočit na telefonu": ATDT= the alarm's number.
void DialSelectedAlarm(MainWindowHost &host);
// "Přenačíst vybrané" and "Zapsat vybrané do tel. ...".
void RereadSelectedAlarms(MainWindowHost &host);
void WriteSelectedAlarms(MainWindowHost &host);
// The selection items: 1 all, 2 inverted, 3 none.
void SelectAlarmRows(MainWindowHost &host, int how);
// Delete on the alarm tab: the selected rows emptied, with OnlineAlarm also in the phone.
void DeleteSelectedAlarms(MainWindowHost &host);
