#pragma once
// The commands of the menu "SMS" (also the SMS list's context menu) that live here.

class MainWindowHost;
class SMSRulesEngine;

// The menu's opening: every item enabled and captioned by the list, its selection, its
// current row and the busy state (an item without a handler stays greyed).
void UpdateSMSMenu(MainWindowHost &host);

// Selected "Nová" rows become "Přečtena"; selected "Přečtena…" rows become "Nová".
void MarkSelectedSMSRead(MainWindowHost &host);
void MarkSelectedSMSUnread(MainWindowHost &host);
// Copy (move false) or move the selected rows into a file the user picks.
void ArchiveSelectedSMS(MainWindowHost &host, bool move);
// Dials the current row's number on the phone as a voice call.
void DialSMSSender(MainWindowHost &host);
// "Načíst nové (prázdné)": Siemens only, busy for the read, preview redrawn.
void ReadNewSMSCommand(MainWindowHost &host, SMSRulesEngine &rules);
// 1 select all, 2 invert, 3 clear; the list gets the focus.
void SelectSMSRows(MainWindowHost &host, int how);
// "Poslat mail na adresu ...": the sender of the current gateway message in the mail program.
void MailToEmailSMSSender(MainWindowHost &host);
