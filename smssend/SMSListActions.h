#pragma once
// The SMS list's commands that compose, merge or store messages, and
// the other lists' "Poslat SMS na vybrané ..." openers of the compose window.

#include <QString>

class MainWindowHost;

// Pure: the texts of the merged rows joined by two LF (outer blanks removed; empty texts
// before the first non-empty one add nothing).
QString MergedSMSText(const QStringList &texts);
// Pure: what "Uložit vybranou do telefonu" stores: LF -> CR LF first, then at most 160.
QString StoredTextOfListSMS(const QString &text);

// index 0 reply, 1 forward, 2 send again.
void ComposeFromSelectedSMS(MainWindowHost &host, int index);
void NewFromSelectedSMS(MainWindowHost &host);
void StoreSelectedSMSInPhone(MainWindowHost &host);
void MergeSelectedSMS(MainWindowHost &host);
void ReplyToSelectedEmailSMS(MainWindowHost &host);

void ComposeToSelectedPhoneBookRows(MainWindowHost &host);
void ComposeToSelectedCalls(MainWindowHost &host);
void ComposeToSelectedAlarm(MainWindowHost &host);
void ComposeEmpty(MainWindowHost &host, bool newInPhone);
