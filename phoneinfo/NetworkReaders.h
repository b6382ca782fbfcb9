#pragma once
// The readers of the network lists: the operator table the phone knows (AT+COPN), the
// networks it sees (AT+COPS=?) and its preferred networks (AT^SPLR). Each switches the
// main controls off while it runs and shows a failed exchange as the communication error.
// The operator table needs no open information window (the operator list uses it).

class MainWindowHost;
class QTreeWidget;

// Columns "Název sítě", "Číslo sítě". Clears the list first; on a Sagem phone it asks
// before the slow read and leaves the list alone on Cancel.
void ReadOperatorTable(MainWindowHost &host, QTreeWidget *list);
// Appends the networks around: an empty first column whose picture (item data
// Qt::UserRole) tells the status, the name and the code.
void ReadAvailableNetworks(MainWindowHost &host, QTreeWidget *list);
// Refills the preferred list: index, an empty name and the code, row n for slot n (an
// empty row for a slot the phone did not list). True when the whole read came in and every
// slot found its row, the only list that may be written back by row position.
bool ReadPreferredNetworks(MainWindowHost &host, QTreeWidget *list);
