#pragma once
// Phone-book names travel in the phone's default GSM alphabet; the phone's character set
// is never selected. The few characters whose GSM codes differ from the PC's code page,
// and those an AT command line must escape, are mapped here. The two routines are not
// inverses: a name goes out with "\22", "\5C", "\3B" escapes and comes back with the raw
// GSM codes, which the phone then sends as bytes of its own.

#include <QString>

// The name as it goes between the double quotes of AT+CPBW.
QString EncodePhoneName(const QString &name);
// A name field of a +CPBR reply as the phone sent it.
QString DecodePhoneName(const QString &text);
