/*
 * Converts between raw SMS PDUs and the fields of SmsPdu. parsePdu walks the octets once through a
 * Reader, whose position the field readers share, so they must run in the order in which the
 * fields lie in the PDU. An octet missing at the end, or one left over, makes it return nothing.
 * buildSubmit and buildStatusReport go the other way and join fields made by helpers that mirror
 * the readers.
 */
#include "Pdu.h"

#include "GsmText.h"

namespace phonesim {

namespace {

// Keeps only a reference, so the byte array must outlive it. At the end octet() gives -1 without
// moving, so after several reads in a row a check of the last one covers them all. take() checks
// nothing: call has() first.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}
    bool has(qsizetype n) const { return m_pos + n <= m_bytes.size(); }
    int octet() { return has(1) ? static_cast<quint8>(m_bytes.at(m_pos++)) : -1; }
    QByteArray take(qsizetype n)
    {
        const QByteArray out = m_bytes.mid(m_pos, n);
        m_pos += n;
        return out;
    }
    qsizetype pos() const { return m_pos; }
    qsizetype left() const { return m_bytes.size() - m_pos; }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

// The low half of each octet comes first: 21 43 F5 with digits = 5 gives "12345". The table covers
// 0 to 14; 15 is the filler of an odd count.
QString semiOctets(const QByteArray &bytes, int digits)
{
    static const char kDigits[] = "0123456789*#abc";
    QString out;
    for (const char ch : bytes) {
        const auto b = static_cast<quint8>(ch);
        for (const int nibble : {b & 0x0F, b >> 4}) {
            if (out.size() >= digits || nibble == 0x0F)
                break;
            out.append(QLatin1Char(kDigits[nibble]));
        }
    }
    return out;
}

// The reverse of semiOctets: "123" becomes 21 F3, the missing fourth digit filled with 0x0F.
QByteArray toSemiOctets(const QString &digits)
{
    QByteArray out;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const auto value = [&](qsizetype k) -> int {
            if (k >= digits.size())
                return 0x0F;
            const QChar c = digits.at(k);
            if (c == u'*')
                return 0x0A;
            if (c == u'#')
                return 0x0B;
            return c.digitValue() & 0x0F;
        };
        out.append(char(value(i) | (value(i + 1) << 4)));
    }
    return out;
}

// TP-OA / TP-DA / TP-RA: digit count, type, semi-octets.
bool readAddress(Reader &r, QString *number, int *type)
{
    const int digits = r.octet();
    *type = r.octet();
    // The length counts digits, not octets, so an odd count is rounded up: 11 digits take 6
    // octets.
    if (digits < 0 || *type < 0 || digits > 20 || !r.has((digits + 1) / 2))
        return false;
    const QByteArray raw = r.take((digits + 1) / 2);
    // Here the length still counts half octets: 11 of them are 44 bits, which hold 6 whole
    // septets.
    if ((*type & 0x70) == 0x50) {
        // Alphanumeric: GSM septets packed in the address field.
        *number = fromSeptets(unpackSeptets(raw, digits * 4 / 7));
    } else {
        *number = semiOctets(raw, digits);
        if (*type == 0x91 && !number->isEmpty())
            number->prepend(u'+');
    }
    return true;
}

// The caller must have made sure that 7 octets are left, as raw.at(6) needs the last of them.
QString readTimeStamp(Reader &r)
{
    const QByteArray raw = r.take(7);
    const QString d = semiOctets(raw.left(6), 12);
    const auto tzByte = static_cast<quint8>(raw.at(6));
    // The halves are swapped as in the digits, and bit 3 is the sign: 0x80 reads as +08, 0x0A as
    // -20.
    const int tz = (tzByte & 0x07) * 10 + (tzByte >> 4);
    const bool negative = tzByte & 0x08;
    return QStringLiteral("%1/%2/%3,%4:%5:%6%7%8")
        .arg(d.mid(0, 2), d.mid(2, 2), d.mid(4, 2), d.mid(6, 2), d.mid(8, 2), d.mid(10, 2))
        .arg(QChar(negative ? u'-' : u'+'))
        .arg(tz, 2, 10, QLatin1Char('0'));
}

QByteArray addressField(const QString &number, int type)
{
    QString digits = number;
    // The "+" is not sent as a digit; the type octet has to carry that information. "+49123" with
    // type 0x91 gives 05 91 94 21 F3.
    digits.remove(u'+');
    return QByteArray(1, char(digits.size())) + char(type) + toSemiOctets(digits);
}

QByteArray timeStampField(const QString &stamp)
{
    // yy/MM/dd,hh:mm:ss+zz
    QString digits;
    for (const QChar c : stamp.left(17))
        if (c.isDigit())
            digits.append(c);
    QByteArray out = toSemiOctets(digits.left(12));
    // Taken by position: the sign stands at index 17 and the two zone digits follow it. A zone of
    // 08 is stored as 0x80, the form readTimeStamp expects.
    const int tz = stamp.mid(18, 2).toInt();
    char tzByte = char(((tz % 10) << 4) | (tz / 10));
    if (stamp.mid(17, 1) == u"-")
        tzByte = char(tzByte | 0x08);
    return out + tzByte;
}

bool readUserData(Reader &r, int firstOctet, int dcs, QString *text)
{
    const int udl = r.octet();
    if (udl < 0)
        return false;
    const bool udhi = firstOctet & 0x40;
    // 0 is 7-bit, 2 is UCS2 and the rest is read as Latin-1. For example 0x08 gives 2, 0xF4 gives
    // 1, and 0x10 gives 0.
    const int alphabet =
        (dcs & 0xC0) == 0 ? (dcs >> 2) & 0x03 : ((dcs & 0xF0) == 0xF0 ? (dcs >> 2) & 0x01 : 0);
    if (alphabet == 0) {
        // For 7-bit text the length counts septets, so the octets are worked out, rounded up: 160
        // septets take 140 octets.
        const qsizetype octets = (qsizetype(udl) * 7 + 7) / 8;
        if (r.left() < octets)
            return false;
        const QByteArray ud = r.take(octets);
        int skipSeptets = 0;
        int fill = 0;
        if (udhi && !ud.isEmpty()) {
            const int headerOctets = static_cast<quint8>(ud.at(0)) + 1;
            // Text after a header starts on a septet boundary. A header length of 5 makes 6 octets
            // or 48 bits, so 1 fill bit follows and 7 septets of the announced length are used up.
            fill = (7 - (headerOctets * 8) % 7) % 7;
            skipSeptets = (headerOctets * 8 + fill) / 7;
            *text = fromSeptets(unpackSeptets(ud.mid(headerOctets), udl - skipSeptets, fill));
        } else {
            *text = fromSeptets(unpackSeptets(ud, udl));
        }
        return true;
    }
    if (r.left() < udl)
        return false;
    QByteArray ud = r.take(udl);
    if (udhi && !ud.isEmpty())
        ud.remove(0, static_cast<quint8>(ud.at(0)) + 1);
    if (alphabet == 2) {
        text->clear();
        for (qsizetype i = 0; i + 1 < ud.size(); i += 2)
            text->append(
                QChar(char16_t((static_cast<quint8>(ud.at(i)) << 8) | static_cast<quint8>(ud.at(i + 1)))));
    } else {
        *text = QString::fromLatin1(ud);
    }
    return true;
}

} // namespace

std::optional<SmsPdu> parsePdu(const QByteArray &pdu)
{
    Reader r(pdu);
    const int scaLength = r.octet();
    if (scaLength < 0 || scaLength > 11 || !r.has(scaLength))
        return std::nullopt;
    r.take(scaLength);
    SmsPdu out;
    // Taken before the first octet is read, because the length counts that octet too.
    out.tpduLength = int(r.left());
    out.firstOctet = r.octet();
    if (out.firstOctet < 0)
        return std::nullopt;
    switch (out.firstOctet & 0x03) {
    case 0: {
        out.type = SmsPdu::Deliver;
        if (!readAddress(r, &out.number, &out.numberType))
            return std::nullopt;
        r.octet(); // TP-PID
        const int dcs = r.octet();
        if (dcs < 0 || !r.has(7))
            return std::nullopt;
        out.dataCoding = dcs;
        out.timeStamp = readTimeStamp(r);
        if (!readUserData(r, out.firstOctet, dcs, &out.text))
            return std::nullopt;
        break;
    }
    case 1: {
        out.type = SmsPdu::Submit;
        out.messageReference = r.octet();
        if (!readAddress(r, &out.number, &out.numberType))
            return std::nullopt;
        r.octet(); // TP-PID
        const int dcs = r.octet();
        if (dcs < 0)
            return std::nullopt;
        out.dataCoding = dcs;
        const int vpf = (out.firstOctet >> 3) & 0x03;
        // Format 2 is a single octet, 0 means no validity field, and both others take 7 octets.
        const int vpLength = vpf == 2 ? 1 : (vpf == 0 ? 0 : 7);
        if (!r.has(vpLength))
            return std::nullopt;
        r.take(vpLength);
        if (!readUserData(r, out.firstOctet, dcs, &out.text))
            return std::nullopt;
        break;
    }
    case 2: {
        out.type = SmsPdu::StatusReport;
        out.messageReference = r.octet();
        // 15 is two time stamps of 7 octets and the status octet, so the reads below need no
        // checks of their own.
        if (!readAddress(r, &out.number, &out.numberType) || !r.has(15))
            return std::nullopt;
        out.timeStamp = readTimeStamp(r);
        r.take(7); // discharge time
        r.octet(); // status
        break;
    }
    default:
        return std::nullopt;
    }
    if (r.left() != 0)
        return std::nullopt; // trailing octets: the length the PC announced would not match
    return out;
}

QByteArray buildSubmit(const QString &number, int numberType, const QString &text, int messageReference)
{
    const QList<quint8> septets = toSeptets(text);
    QByteArray pdu;
    pdu.append('\x00');
    pdu.append('\x11');
    pdu.append(char(messageReference));
    pdu += addressField(number, numberType);
    pdu.append('\x00'); // TP-PID
    pdu.append('\x00'); // TP-DCS: default alphabet
    pdu.append(char(0xAA));
    // The count is in septets, before packing: 8 characters give 8 here but only 7 octets of data.
    pdu.append(char(septets.size()));
    pdu += packSeptets(septets);
    return pdu;
}

QByteArray buildStatusReport(int messageReference, const QString &number, int numberType,
                             const QString &timeStamp)
{
    QByteArray pdu;
    pdu.append('\x00');
    pdu.append('\x06');
    pdu.append(char(messageReference));
    pdu += addressField(number, numberType);
    pdu += timeStampField(timeStamp);
    // The same stamp serves as service-centre time and as discharge time; parsePdu keeps the first
    // and skips the second.
    pdu += timeStampField(timeStamp);
    pdu.append('\x00'); // received by the SME
    return pdu;
}

} // namespace phonesim
