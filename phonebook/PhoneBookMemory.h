#pragma once
// How list positions of the phone book map to the phone's memories. On a Siemens the
// list numbers the SIM (1..SimMax), the phone memory (SimMax+1..SimMax+TelMax) and the
// fixed-dialling list (the next SpecialMax) in one run; on a Sagem a list position is
// the memory's own. The settings are read at each call.

#include <QString>

// The small icon (memory tag) of a list position: 1 SIM up to SimMax, else 2; on a
// Siemens 13 for the fixed-dialling positions.
int MemoryIconForPosition(int position);

// A memory as the readers and writers select it.
struct PhoneBookMemory
{
    QString code;   // "SM", "ME", "FD", "MT"
    int offset = 0; // list position - offset = the memory's own position
    int label = 0;  // step label of the progress window: 0 SIM, 1 phone, 2 fixed dialling
    int icon = 0;   // MemoryIcon of its rows
    bool valid() const { return !code.isEmpty(); }
};

// The Siemens memory that holds the list position `to` (the end of a range).
PhoneBookMemory SiemensMemoryForRangeEnd(int to);
// The Sagem memory of a range: "SM" when it ends below TelMin, else "MT"; no offset.
PhoneBookMemory SagemMemoryForRangeEnd(int to);
// The memory a row's icon tags (Siemens); invalid for an icon that is none of 1, 2, 13.
PhoneBookMemory SiemensMemoryForIcon(int icon);

// "AT+CPBS=\"SM\"" ...
QString SelectMemoryCommand(const QString &code);

// Longest name and number the memory of an icon takes (SIM and fixed dialling: SimName,
// SimNumber; phone memory: TelName, TelNumber).
int NameLimitForIcon(int icon);
int NumberLimitForIcon(int icon);

// The last list position of the configured ranges (Siemens SimMax+TelMax+SpecialMax).
int LastListPosition();
