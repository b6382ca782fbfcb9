#include "EscapedText.h"

namespace phonesim {

int hexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool unescapeBytes(const QString &text, QByteArray *bytes, QString *why)
{
    bytes->clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\') {
            // Anything beyond ASCII goes out as UTF-8; tests that need exact bytes use \xHH.
            bytes->append(QString(c).toUtf8());
            continue;
        }
        if (i + 1 >= text.size()) {
            *why = QStringLiteral("backslash at the end");
            return false;
        }
        const QChar e = text.at(++i);
        switch (e.unicode()) {
        case u'r':
            bytes->append('\r');
            break;
        case u'n':
            bytes->append('\n');
            break;
        case u't':
            bytes->append('\t');
            break;
        case u'\\':
            bytes->append('\\');
            break;
        case u'x': {
            const int hi = i + 1 < text.size() ? hexDigitValue(text.at(i + 1)) : -1;
            const int lo = i + 2 < text.size() ? hexDigitValue(text.at(i + 2)) : -1;
            if (hi < 0 || lo < 0) {
                *why = QStringLiteral("\\x needs two hexadecimal digits");
                return false;
            }
            bytes->append(char(hi * 16 + lo));
            i += 2;
            break;
        }
        default:
            *why = QStringLiteral("unknown escape \\") + e;
            return false;
        }
    }
    return true;
}

QString escapeBytes(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        default:
            if (b >= 0x20 && b < 0x7f)
                out += QChar(b);
            else
                out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

} // namespace phonesim
