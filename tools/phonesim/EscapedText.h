#pragma once
// The escapes of the control protocol: \r \n \t \\ and \xHH; every other byte outside
// printable ASCII is written as \xHH.

#include <QByteArray>
#include <QString>

namespace phonesim {

// Turns escaped text into bytes; on a broken escape returns false and says why.
bool unescapeBytes(const QString &text, QByteArray *bytes, QString *why);
QString escapeBytes(const QByteArray &bytes);

// The value of one hexadecimal digit (0-9, a-f, A-F); -1 for every other character.
int hexDigitValue(QChar c);

} // namespace phonesim
