#pragma once
// The alarm editor's and the calendar's commands and items.

class MainWindowHost;

void InstallAlarmWindows(MainWindowHost &host);
