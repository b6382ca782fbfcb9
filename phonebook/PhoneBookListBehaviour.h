#pragma once
// The phone book's and the call list's own part of the main window's handling of them:
// what their double click runs, the default item of their pop-up menus, the rows the
// editing and finding keys need, the question before a new call list and the families
// that have the call list's tab.

class MainWindowHost;

void InstallPhoneBookListBehaviour(MainWindowHost &host);
