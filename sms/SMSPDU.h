#pragma once
// SMS in PDU mode: GSM 03.40 data units as hexadecimal text, two upper-case digits per octet,
// with the service-centre address in front. Pure functions; every decoder input comes from the
// phone or from a file and is taken as untrusted: a short, odd or garbled text gives shorter or
// empty fields, never more than the text holds.

#include <QString>

// User data of a message text: the text in the GSM alphabet (ToGsmAlphabet), seven bits per
// septet packed least significant bit first, as hexadecimal text. "" gives "".
QString Pack7Bit(const QString &text);

// One character per septet of packed hexadecimal user data, not yet mapped by FromGsmAlphabet.
// CR and LF at the end are ignored, decoding stops at the first character that is no hex digit, an
// odd last digit counts as an octet of its own. With no length to go by, a zero septet that fills
// the last octet of 8m - 1 septets is taken as filler and dropped.
QString Unpack7Bit(const QString &hex);

// Swaps the two characters of each pair, after an "F" filler for an odd count; a trailing "F" of
// the result is removed. Works both ways: "12345" <-> "2143F5".
QString SwapSemiOctets(const QString &digits);

// 12 hexadecimal characters of a time stamp (its first six octets) -> "YY/MM/DD,hh:mm:ss";
// any other length gives 12 blanks, which the reader takes as a missing time stamp.
QString FormatSCTS(const QString &stamp);

// TP-Status of a delivery report (two hexadecimal characters) -> its English text, or the input
// followed by " hex" when the value has none.
QString StatusReportText(const QString &status);

// SMS-SUBMIT for AT+CMGS: no service-centre address, relative validity of 4 days, 7-bit text;
// deliveryReport asks for a status report, flash sends it as class 0. The number keeps its digits,
// "*" and "#"; a leading "+" makes it international (type 91), a leading "0" national (81),
// anything else is type 85. Texts beyond 160 septets are cut there: the sender splits longer texts.
QString SMSSubmitPdu(const QString &number, const QString &text, bool deliveryReport, bool flash);

// SMS-SUBMIT for AT+CMGW (stored, not sent): no report, validity 14 days, type 91 for a "+"
// number and 85 for every other one.
QString StoredSubmitPdu(const QString &number, const QString &text);

// The length that follows AT+CMGS= / AT+CMGW=: the octets after the service-centre field.
int PduCommandLength(const QString &pdu);

enum class SMSPduLayout {
    None,         // nothing decoded: unknown type or too short
    Deliver,      // a received message
    StoredSubmit, // a message stored in the phone
    StatusReport, // a delivery report
};

struct DecodedSMS
{
    SMSPduLayout layout = SMSPduLayout::None;
    // Sender of a received message, recipient of a stored one or of the reported message;
    // "+" in front of an international number, an alphanumeric sender as its name.
    QString number;
    // The list's date column: the service-centre time stamp of a received message, the discharge
    // time of a report, "" for a stored message. 12 blanks when the PDU ends before the stamp.
    QString date;
    QString serviceCentreTime; // received message and report
    QString dischargeTime;     // report
    // Message text (CR shown as LF). For a report the three lines "SMS STATUS REPORT",
    // "  - " service-centre time and "  - " status text, joined by LF.
    QString text;
    QString statusText; // report: StatusReportText of TP-ST, "" when the PDU ends before it
    // Part of a concatenated message, from the user-data header; 0 when the message is whole.
    int partReference = 0;
    int partNumber = 0;
    int partCount = 0;
    // Every field was there and every length field agrees with the octets present: the
    // whole hexadecimal text, the address lengths, the time stamps, the user-data length
    // (and a header's length within it), an even octet count for UCS2. A message that is
    // not complete decodes as far as it goes, but it is not the message the phone holds.
    bool complete = false;
};

// Decodes the PDU that follows a "+CMGR:" line. messageStatus is the status of that line: the
// first octet's two low bits alone give the type (00 SMS-DELIVER, 01 SMS-SUBMIT, 10
// SMS-STATUS-REPORT), whatever the status says. User data follows the data coding scheme
// (7-bit, 8-bit in the system code page, UCS2) and TP-UDL; a user-data header is skipped.
DecodedSMS DecodeSMSPdu(const QString &pdu, int messageStatus = 0);
