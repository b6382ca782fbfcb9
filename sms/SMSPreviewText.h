#pragma once
// The texts of the SMS preview pane for a row of the SMS list: its header, the message as
// the box shows it and the character count.

#include "common/PhoneFamily.h"

#include <QString>

// The header line of the preview from the SMS list's date column ("yy/MM/dd,hh:mm:ss")
// and number column: "     dd.MM.20yy  hh:mm:ss", eight blanks, then the number, or
// the name alone when the number column holds a name reference ("Jan Novák (12)").
// A blank date gives 36 blanks in place of the date part.
QString SMSPreviewHeader(const QString &date, const QString &number);

// The message as the preview box shows it: every line break, however the phone ended it,
// as one break of the box.
QString SMSPreviewText(const QString &message);

// "n zn.": the length of the message; on a Siemens phone a CR LF pair is one
// character, as the phone counts it, on a Sagem phone two.
QString SMSCharacterCountText(const QString &message, PhoneFamily family);
