/*
 * Turns message texts into PDU hex text and back. On the way out submitPdu maps the text to
 * septets, packs them and joins the fields; the two public encoders differ only in the first
 * octet, number type, coding and validity they hand to it. On the way in DecodeSMSPdu draws the
 * fields in order from one OctetReader, whose position is the only parsing state, so a field must
 * be consumed even when its value is not wanted. Damage seldom stops the decoding: it is gathered
 * in the reader's flag and in "whole", which together decide whether the result is complete.
 */
#include "sms/SMSPDU.h"

#include "common/TextRoutines.h"
#include "platform/CodePage.h"
#include "sms/GsmAlphabet.h"

#include <QByteArray>

#include <algorithm>

namespace {

// One user-data field holds at most 140 octets.
constexpr qsizetype MaxSeptets = 160;
// This septet announces a second one that picks the character from the extension table, so such a
// character takes two of the 160 places.
constexpr char16_t Escape = 27;

// The octets of a hexadecimal text, up to its first character that is no hex digit.
// A lone digit at the end is an octet only when oddDigitCounts says so.
QByteArray hexToOctets(const QString &hex, bool oddDigitCounts)
{
    // "high" holds the first digit of a pair, or -1 when none is waiting. "1A2" gives the octet
    // 1A, and a second octet 02 only with oddDigitCounts.
    QByteArray octets;
    octets.reserve(hex.size() / 2 + 1);
    int high = -1;
    for (const QChar c : hex) {
        const int v = HexDigitValue(c);
        if (v < 0)
            break;
        if (high < 0) {
            high = v;
        } else {
            octets.append(char((high << 4) | v));
            high = -1;
        }
    }
    if (high >= 0 && oddDigitCounts)
        octets.append(char(high));
    return octets;
}

QString octetsToHex(const QByteArray &octets)
{
    return QString::fromLatin1(octets.toHex().toUpper());
}

// The width 2 is a minimum, not a cut: 5 gives "05" and 160 gives "A0", but 256 would give three
// characters and shift every field after it. Values must stay within 0 to 255.
QString hexOctet(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Septet text -> packed octets, septet i at bits 7i .. 7i + 6, least significant bit first.
QByteArray packSeptets(const QString &septets)
{
    QByteArray octets;
    octets.reserve(septets.size() * 7 / 8 + 1);
    // The accumulator holds the bits not yet written, lowest first, and "bits" counts them. At
    // most 7 wait when a septet comes in, so there are never more than 14. For "hi" the septets 68
    // and 69 combine to 34E8 hex: E8 is written at once, 34 at the end.
    unsigned accumulator = 0;
    int bits = 0;
    for (const QChar c : septets) {
        // The mask keeps a character above 127 from spilling into the bits of its neighbours.
        accumulator |= unsigned(c.unicode() & 0x7F) << bits;
        bits += 7;
        while (bits >= 8) {
            octets.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    // A partly filled last octet keeps zeros in its upper bits. Eight septets fill seven octets
    // exactly and leave nothing over.
    if (bits > 0)
        octets.append(char(accumulator & 0xFF));
    return octets;
}

// Up to count septets from the packed octets, the first at bit startBit; never past the end.
QString septetsAt(const QByteArray &octets, qsizetype startBit, qsizetype count)
{
    const qsizetype totalBits = octets.size() * 8;
    if (startBit < 0 || count <= 0 || startBit >= totalBits)
        return {};
    // Limits the count to whole septets that are really there: three octets from bit 0 hold 24 / 7
    // = 3. This also guarantees that the second octet read below exists.
    count = std::min(count, (totalBits - startBit) / 7);
    QString septets;
    septets.reserve(count);
    for (qsizetype j = 0; j < count; ++j) {
        const qsizetype bit = startBit + 7 * j;
        const qsizetype byte = bit / 8;
        const int shift = int(bit % 8);
        unsigned value = quint8(octets.at(byte)) >> shift;
        // A septet reaches into the next octet only when it starts at bit 2 or later. At shift 0
        // or 1 its seven bits fit into this octet, which may be the last one.
        if (shift > 1)
            value |= unsigned(quint8(octets.at(byte + 1))) << (8 - shift);
        septets += QChar(char16_t(value & 0x7F));
    }
    return septets;
}

// Reads octets from the front of a data unit; past the end it gives -1 or fewer octets.
class OctetReader
{
public:
    explicit OctetReader(QByteArray octets) : m_octets(std::move(octets)) {}

    // The flag is never reset, so one short read anywhere marks the whole data unit. Callers that
    // do not test for -1 are still covered by ranShort().
    int take()
    {
        if (m_pos >= m_octets.size()) {
            m_ranShort = true;
            return -1;
        }
        return quint8(m_octets.at(m_pos++));
    }
    QByteArray take(qsizetype count)
    {
        // A negative count takes nothing and does not count as running short. Too large a count
        // gives what is left and sets the flag.
        const qsizetype n = std::clamp<qsizetype>(count, 0, m_octets.size() - m_pos);
        m_ranShort = m_ranShort || n < count;
        const QByteArray part = m_octets.mid(m_pos, n);
        m_pos += n;
        return part;
    }
    void skip(qsizetype count) { take(count); }
    // Asks for exactly what remains, so it cannot set the flag. The user-data length is checked in
    // userDataText instead.
    QByteArray rest() { return take(m_octets.size() - m_pos); }
    // A field was asked for beyond the end.
    bool ranShort() const { return m_ranShort; }

private:
    QByteArray m_octets;
    qsizetype m_pos = 0;
    bool m_ranShort = false;
};

// Values 12 to 14 give "C" to "E". The filler 15 is sorted out by readAddress before it gets here.
QChar semiOctetCharacter(int nibble)
{
    if (nibble < 10)
        return QChar(char16_t(u'0' + nibble));
    if (nibble == 10)
        return u'*';
    if (nibble == 11)
        return u'#';
    return QChar(char16_t(u'A' + nibble - 10));
}

// Address field: digit count, type, semi-octets. Type of number 101 carries a 7-bit name.
QString readAddress(OctetReader &in)
{
    // The length counts semi-octets, not octets: 11 digits occupy (11 + 1) / 2 = 6 octets, the
    // last one half filled.
    const int length = in.take();
    const int type = in.take();
    if (length < 0 || type < 0)
        return {};
    const QByteArray octets = in.take((length + 1) / 2);
    // For a name the length still counts semi-octets of four bits: 11 of them are 44 bits and hold
    // 44 / 7 = 6 septets.
    if ((type & 0x70) == 0x50)
        return FromGsmAlphabet(septetsAt(octets, 0, length * 4 / 7));
    QString number;
    // The second bound serves a field cut off by the end of the data: the digits that are there
    // are kept.
    for (int i = 0; i < length && i / 2 < octets.size(); ++i) {
        const int octet = quint8(octets.at(i / 2));
        // The first digit sits in the low half: octet 21 hex gives "1", then "2".
        const int nibble = i % 2 == 0 ? octet & 0x0F : octet >> 4;
        if (nibble != 0x0F)
            number += semiOctetCharacter(nibble);
    }
    // An empty number stays empty, without a lone "+".
    if (type == 0x91 && !number.isEmpty())
        number.prepend(u'+');
    return number;
}

// The number's digits for an address field: "*" and "#" as the semi-octets A and B;
// "+" and anything else that cannot be dialled are left out.
QString addressDigits(const QString &number)
{
    // The letters are hex digits already, since the result goes straight into the PDU text. "+420
    // 601" becomes "420601"; the "+" survives only in the type octet.
    QString digits;
    for (const QChar c : number) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c == u'*')
            digits += u'A';
        else if (c == u'#')
            digits += u'B';
    }
    return digits;
}

// All seven octets are consumed to keep the reader in step, but the last one, the time zone, is
// not shown. With fewer than six octets FormatSCTS gives blanks.
QString timeStamp(OctetReader &in)
{
    return FormatSCTS(octetsToHex(in.take(7).left(6)));
}

enum class Alphabet { Septets, Octets, Ucs2 };

// The upper four bits choose how the rest is read. In groups 0 to 7 bits 2 and 3 give the
// alphabet: for 08 hex they make 2, so UCS2. F0, which SMSSubmitPdu sends for flash, has bit 2
// clear and is septet text. Groups 8 to 13 fall through to septets too.
Alphabet alphabetOf(int dcs)
{
    const int group = dcs >> 4;
    if (group <= 7) {
        // Compressed text cannot be shown as text; its octets are shown as they are.
        if (dcs & 0x20)
            return Alphabet::Octets;
        switch ((dcs >> 2) & 3) {
        case 1:
            return Alphabet::Octets;
        case 2:
            return Alphabet::Ucs2;
        default:
            return Alphabet::Septets;
        }
    }
    if (group == 0x0E)
        return Alphabet::Ucs2;
    if (group == 0x0F && (dcs & 0x04))
        return Alphabet::Octets;
    return Alphabet::Septets;
}

// The header's concatenation element (8- or 16-bit reference) tells which part this is.
void readHeader(const QByteArray &header, DecodedSMS &result)
{
    // The header arrives without its own length octet, as a run of elements: type, length, data.
    // For 00 03 2A 02 01 the reference is 42, the message has two parts and this is the first.
    qsizetype i = 0;
    while (i + 1 < header.size()) {
        const int element = quint8(header.at(i));
        const int length = quint8(header.at(i + 1));
        if (i + 2 + length > header.size())
            break;
        const auto at = [&](qsizetype k) { return int(quint8(header.at(i + 2 + k))); };
        if (element == 0x00 && length == 3) {
            result.partReference = at(0);
            result.partCount = at(1);
            result.partNumber = at(2);
        } else if (element == 0x08 && length == 4) {
            result.partReference = (at(0) << 8) | at(1);
            result.partCount = at(2);
            result.partNumber = at(3);
        }
        // Elements of other types are passed over by their length. Even an element of length 0
        // moves on by two, so the loop ends.
        i += 2 + length;
    }
}

QString ucs2Text(const QByteArray &octets)
{
    QString text;
    text.reserve(octets.size() / 2);
    // The high octet comes first: 04 1F gives U+041F. A lone octet at the end is dropped here, and
    // userDataText reports it.
    for (qsizetype i = 0; i + 1 < octets.size(); i += 2)
        text += QChar(char16_t((quint8(octets.at(i)) << 8) | quint8(octets.at(i + 1))));
    return text;
}

// Sets whole to false when the lengths do not agree with the data.
QString userDataText(int firstOctet, int dcs, int udl, const QByteArray &data, DecodedSMS &result,
                     bool &whole)
{
    const bool hasHeader = firstOctet & 0x40;
    // A missing coding octet comes in as -1 and is read as 0, septet text. The reader's flag has
    // already recorded the gap.
    const Alphabet alphabet = alphabetOf(std::max(dcs, 0));
    // The length field counts septets for 7-bit text and octets otherwise. Ten septets need (70 +
    // 7) / 8 = 9 octets.
    const qsizetype expectedOctets = alphabet == Alphabet::Septets ? (qsizetype(udl) * 7 + 7) / 8 : udl;
    if (udl < 0 || data.size() != expectedOctets || expectedOctets > 140)
        whole = false;
    // An empty message is valid: with length 0 and no data the check above has left "whole" alone.
    if (udl <= 0 || data.isEmpty())
        return {};
    if (alphabet == Alphabet::Septets) {
        qsizetype startSeptet = 0;
        if (hasHeader) {
            const qsizetype headerOctets = quint8(data.at(0)) + 1;
            // The length field includes the header. A header of 5 octets plus its length octet has
            // 48 bits, which cover (48 + 6) / 7 = 7 septets, so the text starts at bit 49 after
            // one fill bit. A header longer than that is not read at all.
            if (headerOctets > data.size() || (headerOctets * 8 + 6) / 7 > udl) {
                whole = false;
                return {};
            }
            readHeader(data.mid(1, headerOctets - 1), result);
            // The text starts at the first septet boundary after the header's fill bits.
            startSeptet = (headerOctets * 8 + 6) / 7;
        }
        return FromGsmAlphabet(septetsAt(data, startSeptet * 7, udl - startSeptet));
    }
    // Octets beyond the stated length are dropped. At least one is left, since both the length and
    // the data are non-empty here, so the header length can be read.
    QByteArray octets = data.left(udl);
    if (hasHeader) {
        const qsizetype headerOctets = quint8(octets.at(0)) + 1;
        if (headerOctets > octets.size()) {
            whole = false;
            return {};
        }
        readHeader(octets.mid(1, headerOctets - 1), result);
        octets.remove(0, headerOctets);
    }
    if (alphabet == Alphabet::Ucs2 && octets.size() % 2 != 0)
        whole = false;
    QString text = alphabet == Alphabet::Ucs2 ? ucs2Text(octets) : platform::fromCodePage(octets);
    text.replace(u'\r', u'\n');
    return text;
}

QString submitPdu(const QString &number, const QString &text, const QString &firstOctet, const QString &type,
                  const QString &dcs, const QString &validity)
{
    const QString digits = addressDigits(number);
    // The limit applies after this mapping, because a single character may become two septets. 140
    // octets of 8 bits hold 1120 / 7 = 160 septets.
    QString septets = ToGsmAlphabet(text);
    if (septets.size() > MaxSeptets) {
        septets.truncate(MaxSeptets);
        // Never leave half of an escape pair at the end.
        if (septets.endsWith(QChar(Escape)) && !septets.endsWith(QString(2, QChar(Escape))))
            septets.chop(1);
    }
    // Both counts are of units before packing: digits without the filler, and septets rather than
    // octets. The receiver needs the septet count because 7 and 8 septets both pack into 7 octets.
    return QStringLiteral("00") + firstOctet + QStringLiteral("00") + hexOctet(int(digits.size())) + type +
           SwapSemiOctets(digits) + QStringLiteral("00") + dcs + validity + hexOctet(int(septets.size())) +
           octetsToHex(packSeptets(septets));
}

} // namespace

QString Pack7Bit(const QString &text)
{
    return octetsToHex(packSeptets(ToGsmAlphabet(text)));
}

QString Unpack7Bit(const QString &hex)
{
    QString trimmed = hex;
    while (trimmed.endsWith(u'\r') || trimmed.endsWith(u'\n'))
        trimmed.chop(1);
    const QByteArray octets = hexToOctets(trimmed, true);
    QString septets;
    septets.reserve(octets.size() * 8 / 7 + 1);
    // Octet k of each group of seven gives its low 7 - k bits to the current septet and carries
    // its upper k + 1 bits to the next. For E8 34 the first octet gives 68 and carries 1; the
    // second gives 34 shifted to 68, plus the carry: 69.
    unsigned carry = 0;
    int k = 0;
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const unsigned b = quint8(octets.at(i));
        k = int(i % 7);
        const unsigned low = b & ((1u << (7 - k)) - 1);
        septets += QChar(char16_t(((low << k) | (k == 0 ? 0 : carry)) & 0x7F));
        carry = b >> (7 - k);
        // The seventh octet carries seven bits, a full septet of its own, and the next group
        // starts without a carry.
        if (k == 6)
            septets += QChar(char16_t(carry));
    }
    if (!octets.isEmpty() && k == 6 && carry == 0)
        septets.chop(1);
    return septets;
}

QString SwapSemiOctets(const QString &digits)
{
    // "123" is padded to "123F" and becomes "21F3". Swapping that gives "123F", whose trailing
    // filler is removed again.
    QString padded = digits;
    if (padded.size() % 2 != 0)
        padded += u'F';
    QString swapped;
    swapped.reserve(padded.size());
    for (qsizetype i = 0; i + 1 < padded.size(); i += 2) {
        swapped += padded.at(i + 1);
        swapped += padded.at(i);
    }
    if (swapped.endsWith(u'F'))
        swapped.chop(1);
    return swapped;
}

QString FormatSCTS(const QString &stamp)
{
    if (stamp.size() != 12)
        return QString(12, u' ');
    // Each pair arrives with its digits swapped: "420151021340" turns into 24 10 15 20 31 04,
    // shown as "24/10/15,20:31:04".
    QString d;
    for (qsizetype i = 0; i < 12; i += 2) {
        d += stamp.at(i + 1);
        d += stamp.at(i);
    }
    return d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 2) + u',' + d.mid(6, 2) + u':' + d.mid(8, 2) +
           u':' + d.mid(10, 2);
}

QString StatusReportText(const QString &status)
{
    const QByteArray octet = hexToOctets(status, false);
    // A text that is not exactly two hex digits gets -1, which matches no case, and comes back
    // with " hex" after it.
    const int value = status.size() == 2 && octet.size() == 1 ? quint8(octet.at(0)) : -1;
    switch (value) {
    case 0x00:
        return QStringLiteral("Short message received by the SME");
    case 0x01:
        return QStringLiteral("Short message forwarded by the SC to the SME but the SC is unable to confirm "
                              "delivery");
    case 0x02:
        return QStringLiteral("Short message replaced by the SC");
    // The 2x codes mean that the service centre is still trying, the 6x codes that it has given
    // up. The text is the same for both.
    case 0x20:
    case 0x60:
        return QStringLiteral("Congestion");
    case 0x21:
    case 0x61:
        return QStringLiteral("SME busy");
    case 0x22:
    case 0x62:
        return QStringLiteral("No response from SME");
    case 0x23:
    case 0x63:
        return QStringLiteral("Service rejected");
    case 0x24:
    case 0x44:
    case 0x64:
        return QStringLiteral("Quality of service not available");
    case 0x25:
    case 0x65:
        return QStringLiteral("Error in SME");
    case 0x40:
        return QStringLiteral("Remote procedure error");
    case 0x41:
        return QStringLiteral("Incompatible destination");
    case 0x42:
        return QStringLiteral("Connection rejected by SME");
    case 0x43:
        return QStringLiteral("Not obtainable");
    case 0x45:
        return QStringLiteral("No interworking available");
    case 0x46:
        return QStringLiteral("SM Validity Period Expired");
    case 0x47:
        return QStringLiteral("SM Deleted by originating SME");
    case 0x48:
        return QStringLiteral("SM Deleted by SC Administration");
    case 0x49:
        return QStringLiteral("SM does not exist");
    default:
        return status + QStringLiteral(" hex");
    }
}

QString SMSSubmitPdu(const QString &number, const QString &text, bool deliveryReport, bool flash)
{
    // Only the type is taken from the trimmed number. addressDigits drops blanks by itself.
    const QString trimmed = number.trimmed();
    const QString type = trimmed.startsWith(u'+')   ? QStringLiteral("91")
                         : trimmed.startsWith(u'0') ? QStringLiteral("81")
                                                    : QStringLiteral("85");
    // 11 hex is a submit message with relative validity, and 31 adds the bit 20 that asks for a
    // report. In the range of whole days the validity octet is days + 166: AA is 170, so 4 days.
    return submitPdu(number, text, deliveryReport ? QStringLiteral("31") : QStringLiteral("11"), type,
                     flash ? QStringLiteral("F0") : QStringLiteral("00"), QStringLiteral("AA"));
}

QString StoredSubmitPdu(const QString &number, const QString &text)
{
    // The validity B4 below is 180, and 180 - 166 = 14 days.
    const QString type = number.trimmed().startsWith(u'+') ? QStringLiteral("91") : QStringLiteral("85");
    return submitPdu(number, text, QStringLiteral("11"), type, QStringLiteral("00"), QStringLiteral("B4"));
}

int PduCommandLength(const QString &pdu)
{
    // Takes off the two characters of the "00" that submitPdu puts in front, so it fits only a PDU
    // without a service-centre address. A text shorter than that gives 0.
    return int(std::max<qsizetype>(pdu.size() - 2, 0) / 2);
}

DecodedSMS DecodeSMSPdu(const QString &pdu, int /*messageStatus*/)
{
    DecodedSMS result;
    const QString hex = pdu.trimmed();
    const QByteArray octets = hexToOctets(hex, false);
    // An odd digit count or a character that is not hex leaves fewer octets than the text should
    // give, and the message is then not complete.
    bool whole = octets.size() * 2 == hex.size();
    OctetReader in(octets);
    const int serviceCentreLength = in.take();
    if (serviceCentreLength < 0)
        return result;
    in.skip(serviceCentreLength);
    const int firstOctet = in.take();
    if (firstOctet < 0)
        return result;

    // Each type has its own field order below, so a wrong branch would misread everything after
    // the first octet.
    switch (firstOctet & 0x03) {
    case 0x00:
        // The PDU's own type decides: phones keep received messages in a "sent" folder with
        // status 2 or 3 too, and reading those as stored would turn sender and text into garbage.
        result.layout = SMSPduLayout::Deliver;
        break;
    case 0x01:
        result.layout = SMSPduLayout::StoredSubmit;
        break;
    case 0x02:
        result.layout = SMSPduLayout::StatusReport;
        break;
    default:
        return result;
    }

    if (result.layout == SMSPduLayout::Deliver) {
        result.number = readAddress(in);
        in.skip(1); // TP-PID
        const int dcs = in.take();
        result.serviceCentreTime = timeStamp(in);
        result.date = result.serviceCentreTime;
        const int udl = in.take();
        result.text = userDataText(firstOctet, dcs, udl, in.rest(), result, whole);
    } else if (result.layout == SMSPduLayout::StoredSubmit) {
        // Received messages have no message reference, so only this branch and the report's skip
        // it.
        in.skip(1); // TP-MR
        result.number = readAddress(in);
        in.skip(1); // TP-PID
        const int dcs = in.take();
        // Bits 3 and 4 tell how long the validity field is, and without the right skip the next
        // octet would be taken for the text length. For 11 hex they make 2: one octet.
        switch ((firstOctet >> 3) & 0x03) {
        case 0x02: // relative
            in.skip(1);
            break;
        case 0x01: // enhanced
        case 0x03: // absolute
            in.skip(7);
            break;
        default:
            break;
        }
        const int udl = in.take();
        result.text = userDataText(firstOctet, dcs, udl, in.rest(), result, whole);
    } else {
        in.skip(1); // TP-MR
        result.number = readAddress(in);
        result.serviceCentreTime = timeStamp(in);
        result.dischargeTime = timeStamp(in);
        result.date = result.dischargeTime;
        // Taken as an array so that a missing status leaves statusText empty, while the reader
        // still notes the shortage. Octets after the status are not read and do not affect
        // "complete".
        const QByteArray status = in.take(1);
        if (!status.isEmpty())
            result.statusText = StatusReportText(octetsToHex(status));
        result.text = QStringLiteral("SMS STATUS REPORT\n  - ") + result.serviceCentreTime +
                      QStringLiteral("\n  - ") + result.statusText;
    }
    result.complete = whole && !in.ranShort();
    return result;
}
