#include "GsmText.h"

#include "EscapedText.h"

#include <array>

namespace phonesim {

namespace {

// Windows-1250, bytes 0x80 to 0xFF; 0 marks a byte with no character.
constexpr std::array<char16_t, 128> kCp1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

constexpr std::array<char16_t, 128> kGsm = {
    0x0040, 0x00A3, 0x0024, 0x00A5, 0x00E8, 0x00E9, 0x00F9, 0x00EC, 0x00F2, 0x00C7, 0x000A, 0x00D8, 0x00F8,
    0x000D, 0x00C5, 0x00E5, 0x0394, 0x005F, 0x03A6, 0x0393, 0x039B, 0x03A9, 0x03A0, 0x03A8, 0x03A3, 0x0398,
    0x039E, 0x001B, 0x00C6, 0x00E6, 0x00DF, 0x00C9, 0x0020, 0x0021, 0x0022, 0x0023, 0x00A4, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x00A1,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x00C4, 0x00D6, 0x00D1, 0x00DC, 0x00A7, 0x00BF, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x00E4, 0x00F6, 0x00F1, 0x00FC, 0x00E0};

// A byte (or escaped code) of a name as the phone takes it.
QChar nameByte(quint8 b)
{
    switch (b) {
    case 0x00:
        return u'@';
    case 0x02:
        return u'$';
    case 0x11:
        return u'_';
    case 0x5F:
        return u'§';
    case 0x5C:
        return u'Ö';
    default:
        return fromCp1250(QByteArray(1, char(b))).at(0);
    }
}

} // namespace

QByteArray toCp1250(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 128; ++i) {
            if (kCp1250[i] == u) {
                byte = char(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

QString fromCp1250(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<quint8>(ch);
        if (b < 0x80)
            out.append(QChar(b));
        else
            out.append(kCp1250[b - 0x80] ? QChar(kCp1250[b - 0x80]) : QChar(u'?'));
    }
    return out;
}

QByteArray nameToWire(const QString &name)
{
    QByteArray out;
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'@':
            out.append('\x00');
            break;
        case u'$':
            out.append('\x02');
            break;
        case u'_':
            out.append('\x11');
            break;
        case u'§':
            out.append('\x5F');
            break;
        case u'Ö':
            out.append('\x5C');
            break;
        default:
            out.append(toCp1250(QString(c)));
        }
    }
    return out;
}

QString nameFromWire(const QByteArray &bytes)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<quint8>(bytes.at(i));
        const int high = i + 2 < bytes.size() ? hexDigitValue(QLatin1Char(bytes.at(i + 1))) : -1;
        const int low = i + 2 < bytes.size() ? hexDigitValue(QLatin1Char(bytes.at(i + 2))) : -1;
        if (b == '\\' && high >= 0 && low >= 0) {
            out.append(nameByte(quint8(high * 16 + low)));
            i += 2;
            continue;
        }
        out.append(nameByte(b));
    }
    return out;
}

QList<quint8> toSeptets(const QString &text)
{
    QList<quint8> out;
    out.reserve(text.size());
    for (const QChar c : text) {
        quint8 code = 0x3F;
        for (int i = 0; i < 128; ++i) {
            if (kGsm[i] == c.unicode() && i != 0x1B) {
                code = quint8(i);
                break;
            }
        }
        out.append(code);
    }
    return out;
}

QString fromSeptets(const QList<quint8> &septets)
{
    QString out;
    out.reserve(septets.size());
    for (const quint8 s : septets)
        out.append(QChar(kGsm[s & 0x7F]));
    return out;
}

QByteArray packSeptets(const QList<quint8> &septets, int fillBits)
{
    QByteArray out;
    quint32 acc = 0;
    int bits = fillBits;
    for (const quint8 s : septets) {
        acc |= quint32(s & 0x7F) << bits;
        bits += 7;
        while (bits >= 8) {
            out.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.append(char(acc & 0xFF));
    return out;
}

QList<quint8> unpackSeptets(const QByteArray &octets, int count, int fillBits)
{
    QList<quint8> out;
    const qsizetype totalBits = octets.size() * 8;
    for (int i = 0; i < count; ++i) {
        const qsizetype bit = fillBits + qsizetype(i) * 7;
        if (bit + 7 > totalBits)
            break;
        const qsizetype byte = bit / 8;
        const int shift = int(bit % 8);
        quint32 v = static_cast<quint8>(octets.at(byte));
        if (byte + 1 < octets.size())
            v |= quint32(static_cast<quint8>(octets.at(byte + 1))) << 8;
        out.append(quint8((v >> shift) & 0x7F));
    }
    return out;
}

} // namespace phonesim
