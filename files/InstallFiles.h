#pragma once

class MainWindowHost;

// List files, printing and the navigation panel: the commands "Open", "Save" and
// "Print", the items of the menu "Navigace" and the list menus' print items, the list
// files' opener and saver, and the panel's parts of the window's own steps.
void InstallFiles(MainWindowHost &host);
