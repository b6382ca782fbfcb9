#pragma once
// The single-message exchanges that change what the phone holds: sending, storing,
// deleting, and the routing of delivery reports.

#include <QString>

class MainWindowHost;
class QTreeWidgetItem;

// Sends one message (at most 160 characters, sent as given) to one number. PDU mode:
// normalClass false sends it as a flash message, deliveryReport asks for a report. Text
// mode: the caller has switched the phone to AT+CMGF=1. A number that is no phone number
// or a text-mode text with a control character is refused before anything is sent (the
// latter with a message). True when the phone confirmed the sending.
bool SendSMS(MainWindowHost &host, const QString &number, const QString &message, bool normalClass,
             bool deliveryReport);

// Writes one message into the phone's current write memory as an unsent message
// (the compose window's store and the list's "Uložit vybranou do telefonu"). The failure
// boxes and, in text mode, the success box are shown here; status panel 1 tells the result
// in PDU mode. Returns the message's list position ("  12"; a phone-memory position is
// counted after SMSSim), or "" when it was not stored. When the phone got less than was
// written (the end beyond one message cut off, characters it cannot take sent as "?"), a
// box after the success says what. asWritten: the whole text when the caller stores only
// its beginning `text`, so that the box names what the caller cut as well.
QString StoreSMSInPhone(MainWindowHost &host, const QString &number, const QString &text,
                        const QString &asWritten = QString());

// Deletes the row's message in the phone; true when the phone confirmed it (or the row has
// no position). On a Sagem the caller has selected AT+CPMS="MT" and the row's position is
// the listed index. Only a whole number within the memories is a position; a row that did
// not come from this session's read (a file's row) is compared with the message at its
// position first, and on a difference nothing is deleted and *otherMessage is set.
bool DeleteSMSInPhone(MainWindowHost &host, QTreeWidgetItem *row, bool *otherMessage = nullptr);

// Rows that this session read from the phone or stored in it: their position is the
// phone's own.
void MarkSMSRowFromPhone(QTreeWidgetItem *row);
bool IsSMSRowFromPhone(const QTreeWidgetItem *row);

// set: AT+CNMI to store reports on the SIM (store) or only show them; returns 0.
// Query (set false): 2 when reports are stored, 1 any other setting, 0 no valid reply.
int SetStatusReportRouting(MainWindowHost &host, bool set, bool store);

// The row the compose window adds for a message it stored (position as StoreSMSInPhone
// returned it; blank in PDU mode while read messages go to the receive file).
void AddStoredSMSRow(MainWindowHost &host, const QString &position, const QString &number,
                     const QString &text);
