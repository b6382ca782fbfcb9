#pragma once
// Plugs every subsystem into the main window: called once between building the main
// window and loading it, by the program and by the tests that want the whole program.

class MainWindowHost;

void InstallSubsystems(MainWindowHost &host);
