#pragma once
// One part of a composed message sent in text mode (AT+CMGF=1 already set): the phone's
// answer is judged after the echo of the text, so a text that itself holds "+CMGS:" or
// an "OK" line never passes for the phone's confirmation.

#include <QString>

class MainWindowHost;

// Pure: the phone confirmed the text: "+CMGS:" after the echoed text.
bool TextModeSendConfirmed(const QString &reply, const QString &text);

// The number must be a whole phone number and the text free of control characters other
// than CR and LF (refused with a message); true when the phone confirmed the sending.
bool SendTextModeSMS(MainWindowHost &host, const QString &number, const QString &text);
