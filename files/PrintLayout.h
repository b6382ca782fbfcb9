#pragma once
// The text of the list printouts: titles, column headers, one line per row of the
// phone book, the call list and the alarm list (fixed-pitch columns padded with blanks)
// and the header lines and wrapping of a printed SMS. Pure: the printing code measures
// and places it.

#include "common/ListRows.h"

#include <QString>
#include <functional>

namespace PrintText {
inline constexpr char16_t PhoneBookTitle[] = u"Výpis telefonního seznamu   (Str. ";
inline constexpr char16_t PhoneBookHeader[] =
    u"Pozice       Jméno                     Telefonní číslo       VIP    Poznámka";
inline constexpr char16_t CallsTitle[] = u"Výpis volání";
inline constexpr char16_t CallsHeader[] =
    u"Pozice  Typ volání        Jméno                    Telefonní číslo";
inline constexpr char16_t AlarmsTitle[] = u"Výpis alarmů";
inline constexpr char16_t AlarmsHeader[] = u"Poz.  Datum       Čas     Akt.  Opakov.   Typ         Popis";
inline constexpr char16_t SMSTitle[] = u"Výpis SMS";
} // namespace PrintText

// "Výpis telefonního seznamu   (Str. 2)".
QString PhoneBookPageTitle(int page);

// One printed line of a row. The VIP mark "!" at the end of a name is dropped on Siemens
// phones; a note longer than 35 characters is cut to 35 and " ...".
QString PhoneBookPrintLine(const PhoneBookRow &row, bool siemens);
QString CallPrintLine(const CallRow &row);
QString AlarmPrintLine(const AlarmRow &row);

// "yyyy/MM/dd  hh:mm" as "dd.MM.yyyy  hh:mm"; any other text as it stands.
QString AlarmPrintDate(const QString &dateTime);
// "YY/MM/DD,hh:mm:ss" as "dd.MM.yyyy  hh:mm:ss", years above 80 in the 1900s; any other
// text (a stored message has no date) as it stands.
QString SMSPrintDate(const QString &dateTime);
// The number of the first header line: the plain number, followed by "  { name }" when
// the list showed a name reference in its place.
QString SMSPrintNumber(const QString &shown, const QString &plain);
// The three header lines of a message, joined by CR LF.
QString SMSPrintHeader(const QString &number, const QString &date, const QString &status,
                       qsizetype textLength);

// Breaks the text into lines no wider than limit, as measured by width: at the last blank
// that fits, inside a word that does not fit on a line by itself; the text's own LF stay.
QString WrapPrintText(const QString &text, double limit, const std::function<double(const QString &)> &width);
