#pragma once

class MainWindowHost;

// Registers the phone book's commands and menu items, its Delete and call-list read
// steps, its keys' steps (find next, closing its modeless windows) and the tab steps of
// the name references.
void InstallPhoneBook(MainWindowHost &host);
