#pragma once
// The SMS list's own part of the main window's handling of it: the preview pane in the
// window's slot, filled by the list's item step, a double click that opens the message and
// the pop-up menu's default item.

class MainWindowHost;

void InstallSMSListBehaviour(MainWindowHost &host);
