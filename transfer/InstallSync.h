#pragma once

class MainWindowHost;

// The write dialog ("Odesli", Ctrl+W) and the synchronisation window ("Sync", Ctrl+Y and
// the navigation panel's "Synchronizovat ...").
void InstallSync(MainWindowHost &host);
