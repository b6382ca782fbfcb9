#pragma once
// The console subsystem's commands in the main window: the AT console (toolbar key "AT",
// "AT konzole ...", Ctrl+K) and the modem dialler (key "Modem", F8 and each list's
// "Vytočit přes modem ...", which run the key through the dispatcher).

class MainWindowHost;
class QString;

void InstallConsole(MainWindowHost &host);

// The number the dialler starts with, from the selected row of the active tab: the
// phone book's and the call list's number; an SMS row's real number, a name reference
// turned back with NameToNumber where the phone book provides it; an alarm's note turned
// back the same way when it then is a number. "" when the list is empty or nothing fits.
QString ModemNumberOfSelectedRow(MainWindowHost &host);
