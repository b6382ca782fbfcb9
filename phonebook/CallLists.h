#pragma once
// The call lists of a Siemens phone ("LD" dialled, "MC" missed, "RC" received calls) read
// into the call list, and the commands of the menu "Volání" that talk to the phone.

#include "common/ListRows.h"

#include <QString>
#include <optional>

class MainWindowHost;
struct ReadRun;

// Icon, type text and progress text of a call list; icon 0 for another code.
struct CallListKind
{
    int icon = 0;
    QString type;
    QString progress;
};
CallListKind CallListKindOf(const QString &memory);

// The row an AT+CPBR=<index> reply gives: index right-aligned in 4 characters, the
// number (a "+" put in front for type 145 unless it begins with "+", "*" or "#"), the
// name as sent (commas kept). Nothing for a reply without "CPBR:" or whose entry line
// lacks the number and type.
std::optional<CallRow> ParseCallListReply(const QString &reply, int index, const QString &memory);

// Appends the entries of one list ("MC", "RC", "LD"); the caller empties the list first.
// Stops at the capacity, on Esc, or at a reply without "OK" (ERROR ends it silently).
void ReadCallList(MainWindowHost &host, const QString &memory);
// The read run's step: "MC", "RC" and "LD" as the read dialog's boxes say.
bool ReadWantedCallLists(MainWindowHost &host, const ReadRun &run);

// "Smazat volaná čísla ...": after the question, AT^SDLD; on OK the dialled-number rows
// leave the list.
void DeleteDialledNumbers(MainWindowHost &host);

// The voice call command for a whole number ("ATD=<number>;"); "" when the number is not
// one IsValidNumber accepts.
QString VoiceDialCommand(const QString &number);
// The Sagem keypad command for a list position ("AT+CKPD=\"12#\""); "" unless the
// position is digits only.
QString KeypadPositionCommand(const QString &position);

// "Vytočit na telefonu" of the call list and of the phone book.
void DialSelectedCall(MainWindowHost &host);
void DialSelectedEntry(MainWindowHost &host);

// "Vybrat vše" (1), "Obrátit výběr" (2), "Zrušit výběr" (3) on the list of the active
// tab, which then takes the focus; another index changes nothing.
void SelectRowsOfActiveList(MainWindowHost &host, int index);
