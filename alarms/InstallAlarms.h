#pragma once

class MainWindowHost;

// The alarm list's commands and menu "Alarmy", its list events, its branch of Delete,
// its step of the read from the phone, and the alarm timer's tick.
void InstallAlarms(MainWindowHost &host);
