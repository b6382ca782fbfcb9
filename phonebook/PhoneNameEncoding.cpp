#include "PhoneNameEncoding.h"

QString EncodePhoneName(const QString &name)
{
    QString s = name;
    s.replace(u'@', QChar(0));
    s.replace(u'$', QChar(2));
    // Before "§": the code 95 that "§" becomes is the underscore of the code page.
    s.replace(u'_', QChar(17));
    s.replace(u'§', QChar(95));
    s.replace(u'"', QStringLiteral("\\22"));
    s.replace(u'Ö', QStringLiteral("\\5C"));
    s.replace(u';', QStringLiteral("\\3B"));
    return s;
}

QString DecodePhoneName(const QString &text)
{
    QString s = text;
    s.replace(QChar(0), u'@');
    s.replace(QChar(2), u'$');
    s.replace(QChar(95), u'§');
    s.replace(QChar(17), u'_');
    // In the phone's reply a raw GSM code 92 stands for "Ö".
    s.replace(u'\\', u'Ö');
    return s;
}
