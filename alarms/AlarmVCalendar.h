#pragma once
// The vCalendar 1.0 text of one alarm slot, as the phone keeps it in its object store
// (type "vcs"), and its hexadecimal form on the wire. Pure: neither talks to the phone.

#include "common/ListRows.h"

#include <QString>
#include <functional>

using NumberLookup = std::function<QString(const QString &)>;

// Whether a row's date and time text has the list's form "yyyy/MM/dd  hh:mm" (two blanks)
// and names a real date and time; only such a row can be written.
bool AlarmDateTextIsValid(const QString &text);

// The note as one line of the object: CR LF, CR and LF each become one blank, Ctrl-Z goes,
// so no part of a note can open a line of its own. *changed tells whether it had any.
QString OneLineAlarmNote(const QString &note, bool *changed = nullptr);

// The slot's text: lines ended by CR LF, from "BEGIN:VCALENDAR" to "END:VCALENDAR".
// A call alarm (type 3) writes its real number: the row's real note, else what
// nameToNumber makes of the shown note (a name reference), else the note as it stands.
// The note is written as one line (OneLineAlarmNote).
QString AlarmVCalendarText(const AlarmRow &row, const NumberLookup &nameToNumber = {});

struct AlarmVCalendarHex
{
    QString hex;                 // two upper-case digits per Windows-1250 byte
    bool lostCharacters = false; // some character of the note has no byte there: sent as "?"
    bool noteLineBreaks = false; // the note held CR, LF or Ctrl-Z, written as one line
    bool invalidDate = false;    // the date text is not valid: no text at all (hex empty)
};
AlarmVCalendarHex BuildAlarmVCalendarHex(const AlarmRow &row, const NumberLookup &nameToNumber = {});

// Reads a decoded slot text into record (type 0 and empty texts when handed in fresh).
// Keys count only at the start of a line ended by CR LF; the value is the rest of the
// line. A call alarm's number is shown as numberToName makes it (a name reference),
// the number itself kept as the real note.
void ParseAlarmVCalendar(const QString &text, AlarmRow &record, const NumberLookup &numberToName = {});

// The list names of the types 1 to 4 ("Alarm", "Setkání", "Volání", "Narozeniny"); "" else.
QString AlarmTypeName(int type);
