#pragma once
// The alarm list's own part of the main window's handling of it: a new list of thirty
// unknown slots, the double click and the pop-up's default item by the slot (a new alarm on
// an empty one, the editor on a used one), the selected slot's number for the dialling and
// SMS keys, the slot the editor needs and the families that have the alarm tab.

class MainWindowHost;

void InstallAlarmListBehaviour(MainWindowHost &host);
