#pragma once
// What rows dropped on the navigation panel call in the subsystems above it.

class MainWindowHost;

void InstallPanelDrops(MainWindowHost &host);
