#pragma once
// Phone-book names shown for numbers in the other lists. A number in the SMS list (and
// in the note of a call alarm) is shown as "name (i)", i being the phone-book row's
// 1-based place in the list's present order; the real number stays in RealNumberRole of
// the same cell (mainwindow/ListRowItems.h: SMSRow.realNumber, AlarmRow.realNote), so a
// re-sort or a changed phone book never makes a row carry another person's number.
//
// A subsystem that makes an SMS row or a call alarm stores the reference as the shown
// text and the number as the real one:
//   row.number = NumberToName(host, number);
//   row.realNumber = row.number == number ? QString() : number;
// and reads the number back with realNumberOf(item) / realNoteOf(item). For a text that
// is all it has (a box, a recipients list), NameToNumber(host, text) gives the number a
// reference stands for.

#include <QString>
#include <functional>

class MainWindowHost;
class ReportList;

// The reference of the first phone-book row whose number is longer than 3 characters and
// ends the given number; the number unchanged when none matches; "" stays "".
QString NumberToName(const ReportList *phoneBook, const QString &number);
// The number of the phone-book row a reference names; a text without "(" or whose part
// behind its last "(" does not begin with a positive number comes back unchanged; a
// reference to a row that does not exist gives "".
QString NameToNumber(const ReportList *phoneBook, const QString &text);
// The same, against the host's phone-book list.
QString NumberToName(MainWindowHost &host, const QString &number);
QString NameToNumber(MainWindowHost &host, const QString &text);
// The two as functions, for the routines that take a lookup.
std::function<QString(const QString &)> NumberToNameOf(MainWindowHost &host);
std::function<QString(const QString &)> NameToNumberOf(MainWindowHost &host);

// The number column of every SMS row: references shown / the real numbers back.
void ShowSMSNames(MainWindowHost &host);
void RestoreSMSNumbers(MainWindowHost &host);
// The note of every call alarm (small icon 3), the same way.
void ShowAlarmNames(MainWindowHost &host);
void RestoreAlarmNumbers(MainWindowHost &host);
// The name column of every call row without a name: the name part of the number's
// reference (the call list keeps no reference, only the name).
void ShowCallNames(MainWindowHost &host);

// The VIP column of every phone-book row: "*" for a Siemens name ending in "!".
void RefreshVipMarks(ReportList *phoneBook);

// The tab steps: the phone book's tab restores the numbers and its VIP marks, the SMS,
// call and alarm tabs show the names.
void InstallNameReferences(MainWindowHost &host);
