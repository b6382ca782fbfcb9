#pragma once
// Messages of a text-mode AT+CMGL listing (phones driven in text mode).

#include <QList>
#include <QString>

struct TextModeSMSEntry
{
    QString index;  // as listed, trimmed
    QString status; // upper case with its double quotes, e.g. "\"REC UNREAD\""
    QString number; // without its double quotes
    bool hasTimeStamp = false;
    QString timeStamp; // "yy/MM/dd  hh:mm:ss" (two blanks), without the time zone
    int length = 0;    // characters announced by the phone
    QString text;      // the first length characters after the header line, as sent
};

// Every entry of the reply, in order. Each runs from one "+CMGL:" to the next (or to the end);
// whatever precedes the first one (the echo) is ignored. A missing field is empty, a text shorter
// than announced is taken as far as it goes.
QList<TextModeSMSEntry> ParseTextModeSMSList(const QString &reply);

// The listing with each entry checked against its header and against the end of the
// listing, so that a message whose text holds an "OK" line or a "+CMGL:" line is never
// taken for whole when it is not.
struct CheckedTextModeSMSList
{
    QList<TextModeSMSEntry> entries; // as ParseTextModeSMSList gives them
    // Per entry: its text is as long as its header says (where the header gives a length)
    // and is followed by the next entry or by the final "OK" ending the reply; the last
    // entry of a listing without that final "OK" is never whole.
    QList<bool> whole;
};
CheckedTextModeSMSList ParseCheckedTextModeSMSList(const QString &reply);

// A text-mode AT+CMGS confirmed: "+CMGS:" after the echo of the text, so a text that itself
// holds "+CMGS:" or an "OK" line never passes for the phone's confirmation.
bool TextModeSendConfirmed(const QString &reply, const QString &text);
