#pragma once
// The record the compose window appends to an SMS file for one recipient: after sending
// (the sent-SMS file) and on the user's save command.

#include <QDateTime>
#include <QString>

class MainWindowHost;
class QWidget;

// "yy/MM/dd,HH:mm:ss" of the local clock.
QString ComposedSMSTimeStamp(const QDateTime &when);

// The record line ";status;date;number;text" (text with LF line breaks), without CR LF.
QString ComposedSMSRecordLine(const QString &status, const QString &date, const QString &number,
                              const QString &signedText);

// Appends ";status;date;number;text" (text with LF line breaks) to the file, the header
// line first when the file is new; when the SMS list shows that very file the message is
// added as its last row as well (the list stays unmodified: the file holds it). A failure
// shows the retry box "Uložit SMS" (silently given up with IgnoreFatalError) and refreshes
// the list view. True when the record is in the file; lostCharacters (when given) is set
// when that record holds "?" for characters the file's code page lacks.
bool SaveComposedSMS(MainWindowHost &host, const QString &number, const QString &path, const QString &status,
                     const QString &signedText, bool *lostCharacters = nullptr);

// Tells, once the send is over, that the sent-SMS file keeps the message with "?" in place
// of characters its code page lacks (the send itself asks nothing).
void TellSentFileLostCharacters(const QString &path, QWidget *parent);
