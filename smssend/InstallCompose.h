#pragma once

class MainWindowHost;

// The compose window's openers (toolbar keys, the lists' "Poslat SMS" items) and the SMS
// list's merge, rules, reply, forward and store commands.
void InstallCompose(MainWindowHost &host);
