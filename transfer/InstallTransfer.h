#pragma once

class MainWindowHost;

// Registers the read from the phone ("Nacti", its unseen run) and the key "Delete", which
// runs the delete step the active tab's list registered on the host.
void InstallTransfer(MainWindowHost &host);
