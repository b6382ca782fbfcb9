#pragma once
// Puts the running parts into the main window: first activation, detection tick, panel
// switches, tray icons and shut-down (RunningWindow.h). Called once after the subsystems
// are installed, before the window loads.

class MainWindowHost;
class RunningWindow;

RunningWindow *InstallRunningWindow(MainWindowHost &host);
