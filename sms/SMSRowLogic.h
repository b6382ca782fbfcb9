#pragma once
// Pure rules of the SMS list rows: positions, the status vocabulary of the phone, of text
// mode and of the SMS files, line breaks and the characters a text may carry to the phone.

#include "common/ListRows.h"

#include <QString>

// The list position of a message in the phone: right-aligned in four characters.
QString SMSListPositionText(int position);
// The numeric value of a position text as the list holds it ("  13" -> 13); 0 for a blank
// or a text that does not begin with digits after its blanks.
int SMSListPositionValue(const QString &text);

// Status text and icon of a PDU-mode "+CMGR:" status (0..3; any other value "???", 0).
struct SMSStatus
{
    QString text;
    int icon = 0;
};
SMSStatus StatusOfPduStatus(int status);
// Text mode: "REC READ" -> "Přečtena" ... (quotes and letter case do not matter); "???".
QString StatusTextOfTextMode(const QString &status);
// The status of a record appended from a file or a rule: compared in lower case without
// diacritics ("prectena+", "prectena", "nova", "neodesl." or "neodesl", "odeslana").
SMSStatus StatusOfRecordKey(const QString &status);

// CR LF and a lone CR become LF, so a message text is one field of one record.
QString WithLfLineBreaks(const QString &text);
// LF -> CR LF, as the text boxes show it.
QString WithCrLfLineBreaks(const QString &text);

// True when the text carries a character below 32 other than CR and LF (Ctrl-Z would end
// the data part early, ESC would cancel it).
bool HasForbiddenControlCharacter(const QString &text);
// The Czech message shown when such a text is refused.
QString ForbiddenControlCharacterMessage();

// Two paths name the same file: compared as canonical paths (absolute and cleaned when
// the file does not exist), letter case kept. An empty path names no file.
bool SameFilePath(const QString &a, const QString &b);
