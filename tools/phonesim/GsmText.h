#pragma once
// Character work of the phone: the PC's code page (Windows-1250), the GSM 03.38 default
// alphabet and its 7-bit packing, and the bytes of phone-book names on the wire.

#include <QByteArray>
#include <QList>
#include <QString>

namespace phonesim {

QByteArray toCp1250(const QString &text);
QString fromCp1250(const QByteArray &bytes);

// Names as this phone sends them inside the quotes of +CPBR: Windows-1250 bytes, except
// "@", "$", "_", "§" and "Ö", which go out with their GSM codes 0, 2, 17, 95 and 92.
QByteArray nameToWire(const QString &name);
// The inverse for the quoted name of AT+CPBW; "\HH" is the escape of a GSM code.
QString nameFromWire(const QByteArray &bytes);

// GSM default-alphabet codes; a character outside the alphabet becomes "?".
QList<quint8> toSeptets(const QString &text);
QString fromSeptets(const QList<quint8> &septets);
// Packs septets into octets as GSM 03.38 prescribes; fillBits pad the start (after a header).
QByteArray packSeptets(const QList<quint8> &septets, int fillBits = 0);
QList<quint8> unpackSeptets(const QByteArray &octets, int count, int fillBits = 0);

} // namespace phonesim
