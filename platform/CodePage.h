#pragma once
// The single-byte code page of the serial link and of our text files: Windows-1250.

#include <QByteArray>
#include <QString>

namespace platform {

QString fromCodePage(const QByteArray &bytes);
// Characters the code page lacks become '?'.
QByteArray toCodePage(const QString &text);
// Whether every character of the text has its byte in the code page (nothing would
// become '?').
bool codePageHolds(const QString &text);

} // namespace platform
