#pragma once

class MainWindowHost;

// Registers the read from the phone ("Nacti", its unseen run) and the key "Delete", which
// runs the branch of the active tab's list (transfer/DeleteCommand.h).
void InstallTransfer(MainWindowHost &host);
