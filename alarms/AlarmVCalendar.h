#pragma once
// The vCalendar 1.0 text of one alarm slot, as the phone keeps it in its object store
// (type "vcs"), and its hexadecimal form on the wire. Pure: neither talks to the phone.

#include "common/ListRows.h"

#include <QString>
#include <functional>

using NumberLookup = std::function<QString(const QString &)>;

// The slot's text: lines ended by CR LF, from "BEGIN:VCALENDAR" to "END:VCALENDAR".
// A call alarm (type 3) writes its real number: the row's real note, else what
// nameToNumber makes of the shown note (a name reference), else the note as it stands.
QString AlarmVCalendarText(const AlarmRow &row, const NumberLookup &nameToNumber = {});

struct AlarmVCalendarHex
{
    QString hex;                 // two upper-case digits per Windows-1250 byte
    bool lostCharacters = false; // some character of the note has no byte there: sent as "?"
};
AlarmVCalendarHex BuildAlarmVCalendarHex(const AlarmRow &row, const NumberLookup &nameToNumber = {});

// Reads a decoded slot text into record (type 0 and empty texts when handed in fresh).
// Keys count only at the start of a line ended by CR LF; the value is the rest of the
// line. A call alarm's number is shown as numberToName makes it (a name reference),
// the number itself kept as the real note.
void ParseAlarmVCalendar(const QString &text, AlarmRow &record, const NumberLookup &numberToName = {});

// The list names of the types 1 to 4 ("Alarm", "Setkání", "Volání", "Narozeniny"); "" else.
QString AlarmTypeName(int type);
