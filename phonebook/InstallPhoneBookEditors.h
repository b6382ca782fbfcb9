#pragma once

class MainWindowHost;

// The entry editor, copy and move, the clipboard, find, replace and normalise, the call
// lists and the dialling and selection items of the menus "Seznam" and "Volání".
void InstallPhoneBookEditors(MainWindowHost &host);
