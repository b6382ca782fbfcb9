#include "platform/CodePage.h"

#include <array>

namespace platform {

namespace {

// Windows-1250, bytes 0x80..0xFF. Our own table rather than Qt's codec: the codec turns
// a character it cannot map into 0x1A, where the program's files and the phone expect '?'.
// The five bytes the code page leaves undefined map to the C1 controls of the same value,
// so that any byte sequence survives a round trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x20ac, 0x0081, 0x201a, 0x0083, 0x201e, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015a,
    0x0164, 0x017d, 0x0179, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203a, 0x015b, 0x0165, 0x017e, 0x017a, 0x00a0, 0x02c7, 0x02d8, 0x0141, 0x00a4, 0x0104, 0x00a6,
    0x00a7, 0x00a8, 0x00a9, 0x015e, 0x00ab, 0x00ac, 0x00ad, 0x00ae, 0x017b, 0x00b0, 0x00b1, 0x02db, 0x0142,
    0x00b4, 0x00b5, 0x00b6, 0x00b7, 0x00b8, 0x0105, 0x015f, 0x00bb, 0x013d, 0x02dd, 0x013e, 0x017c, 0x0154,
    0x00c1, 0x00c2, 0x0102, 0x00c4, 0x0139, 0x0106, 0x00c7, 0x010c, 0x00c9, 0x0118, 0x00cb, 0x011a, 0x00cd,
    0x00ce, 0x010e, 0x0110, 0x0143, 0x0147, 0x00d3, 0x00d4, 0x0150, 0x00d6, 0x00d7, 0x0158, 0x016e, 0x00da,
    0x0170, 0x00dc, 0x00dd, 0x0162, 0x00df, 0x0155, 0x00e1, 0x00e2, 0x0103, 0x00e4, 0x013a, 0x0107, 0x00e7,
    0x010d, 0x00e9, 0x0119, 0x00eb, 0x011b, 0x00ed, 0x00ee, 0x010f, 0x0111, 0x0144, 0x0148, 0x00f3, 0x00f4,
    0x0151, 0x00f6, 0x00f7, 0x0159, 0x016f, 0x00fa, 0x0171, 0x00fc, 0x00fd, 0x0163, 0x02d9,
};

// Every character of the table lies below U+2200; one lookup array covers them all.
constexpr char16_t kReverseLimit = 0x2200;

const std::array<unsigned char, kReverseLimit> &reverseTable()
{
    static const std::array<unsigned char, kReverseLimit> table = [] {
        std::array<unsigned char, kReverseLimit> t{};
        for (unsigned i = 0; i < 0x80; ++i)
            t[i] = static_cast<unsigned char>(i);
        for (unsigned i = 0; i < kHigh.size(); ++i)
            t[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    return table;
}

} // namespace

QString fromCodePage(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return text;
}

QByteArray toCodePage(const QString &text)
{
    const auto &reverse = reverseTable();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0) {
            bytes.append('\0');
            continue;
        }
        const unsigned char b = c < kReverseLimit ? reverse[c] : 0;
        if (b != 0) {
            bytes.append(static_cast<char>(b));
            continue;
        }
        // One '?' for a character outside the code page, also when it takes two UTF-16 units.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append('?');
    }
    return bytes;
}

bool codePageHolds(const QString &text)
{
    const auto &reverse = reverseTable();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c != 0 && (c >= kReverseLimit || reverse[c] == 0))
            return false;
    }
    return true;
}

} // namespace platform
