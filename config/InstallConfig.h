#pragma once
// The settings subsystem's commands: "Nastav" (the settings dialog) and "QuickConfig"
// (the quick configuration), with their menu items.

class MainWindowHost;

void InstallConfig(MainWindowHost &host);
