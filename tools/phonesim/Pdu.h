#pragma once
// Enough of GSM 03.40 for the phone: checking the PDUs the PC sends, and turning stored
// PDUs into the fields of text mode and back.

#include <QByteArray>
#include <QString>

#include <optional>

namespace phonesim {

struct SmsPdu
{
    enum Type { Deliver, Submit, StatusReport };
    Type type = Deliver;
    int firstOctet = 0;
    int messageReference = 0;
    QString number; // originator, destination or recipient; "+" for international numbers
    int numberType = 129;
    QString timeStamp;  // yy/MM/dd,hh:mm:ss+zz (SMS-DELIVER, and the SC time of a report)
    QString text;       // user data as text (7-bit, 8-bit as Latin-1, or UCS2)
    int dataCoding = 0; // TP-DCS of a deliver or submit (0x10: 7-bit, class 0 "flash")
    int tpduLength = 0; // octets after the service-centre address
    bool statusReportRequested() const { return firstOctet & 0x20; }
};

// Decodes a whole PDU (service-centre address first); nothing when it is malformed.
std::optional<SmsPdu> parsePdu(const QByteArray &pdu);
// An SMS-SUBMIT without service-centre address, 7-bit text, relative validity of 4 days.
QByteArray buildSubmit(const QString &number, int numberType, const QString &text, int messageReference);
// An SMS-STATUS-REPORT saying that the message went through.
QByteArray buildStatusReport(int messageReference, const QString &number, int numberType,
                             const QString &timeStamp);

} // namespace phonesim
