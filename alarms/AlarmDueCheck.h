#pragma once
// The alarm timer's tick that announces due alarms and warns
// ahead of them (every 10 s while a Siemens phone is set and a check is on).

class MainWindowHost;

// One tick of the alarm timer: at most one row announced (ShowAlarmNotice), rows visited
// in the list's order, times compared to the minute on the program's clock.
void RunAlarmCheck(MainWindowHost &host);
