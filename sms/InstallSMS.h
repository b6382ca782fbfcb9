#pragma once

class MainWindowHost;

// Registers the SMS menu's commands, the menu's opening pass, the e-mail sender of the
// preview, the SMS step of the read dialog and the SMS branch of the Delete command.
void InstallSMS(MainWindowHost &host);
