#pragma once
// The toolbar command "Delete" on the SMS tab: the selected messages leave the list, in
// the phone as well when the user says so, and go to the basket file when it is on.

class MainWindowHost;

void DeleteSelectedSMS(MainWindowHost &host);
