#pragma once

class MainWindowHost;

// List files, printing and the navigation panel: the commands "Open", "Save" and
// "Print", the items of the menu "Navigace" and the list menus' print items, and the
// window's services for saving, opening and the panel.
void InstallFiles(MainWindowHost &host);
