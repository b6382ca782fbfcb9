#pragma once

class MainWindowHost;

// The phone-information window ("Info", Ctrl+I, the tray menu's item) and the operator
// list ("Seznam operátorů ...").
void InstallPhoneInfo(MainWindowHost &host);
