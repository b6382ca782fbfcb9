#include "common/TextRoutines.h"

#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QFileInfo>

namespace {

bool isDigit(QChar c)
{
    // By code, not by locale: Arabic-Indic or full-width digits are no phone digits.
    return c >= u'0' && c <= u'9';
}

bool inNumberSet(QChar c)
{
    return isDigit(c) || c == u'+' || c == u'*' || c == u'?' || c == u',' || c == u'#';
}

bool inNumberListSet(QChar c)
{
    return isDigit(c) || c == u'+' || c == u' ' || c == u';' || c == u'*' || c == u',' || c == u'#';
}

template <typename Accept> bool allOf(const QString &text, Accept accept)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!accept(c))
            return false;
    }
    return true;
}

constexpr QChar Backspace = QChar(8);

} // namespace

QString PadLeft(const QString &text, int width)
{
    const qsizetype count = qsizetype(qMax(width, 0)) - text.size();
    if (count <= 0)
        return text;
    return QString(count, u' ') + text;
}

QString PadRight(const QString &text, int width)
{
    const qsizetype count = qsizetype(qMax(width, 0)) - text.size();
    if (count <= 0)
        return text;
    return text + QString(count, u' ');
}

bool IsValidNumber(const QString &text)
{
    return allOf(text, inNumberSet);
}

bool IsValidNumberList(const QString &text)
{
    return allOf(text, inNumberListSet);
}

bool IsValidNumberKey(QChar key)
{
    return key == Backspace || inNumberSet(key);
}

bool IsValidNumberListKey(QChar key)
{
    return key == Backspace || inNumberListSet(key);
}

QString RemoveDiacritics(const QString &text)
{
    static const QString accented = QStringLiteral("žščřďťňŽŠČŘĎŤŇáéěíóúůýÁÉĚÍÓÚŮÝëöőôűüËÖŐÔŰÜ");
    static const QString plain = QStringLiteral("zscrdtnZSCRDTNaeeiouuyAEEIOUUYeooouuEOOOUU");
    static_assert(sizeof(u"žščřďťňŽŠČŘĎŤŇáéěíóúůýÁÉĚÍÓÚŮÝëöőôűüËÖŐÔŰÜ") / sizeof(char16_t) == 43);
    QString result = text;
    for (QChar &c : result) {
        const qsizetype i = accented.indexOf(c);
        if (i >= 0)
            c = plain.at(i);
    }
    return result;
}

int HexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString OpenFailureText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Access denied");
    case 8:
        return QStringLiteral("Out of memory");
    case 11:
        return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26:
        return QStringLiteral("A sharing violation occurred");
    case 27:
        return QStringLiteral("Incomplete or invalid file association");
    case 28:
        return QStringLiteral("DDE Time out");
    case 29:
        return QStringLiteral("DDE transaction failed");
    case 30:
        return QStringLiteral("DDE busy");
    case 31:
        return QStringLiteral("No association for file extension");
    case 32:
        return QStringLiteral("DLL not found");
    default:
        return QStringLiteral("Unknown error");
    }
}

qint32 ShellOpenFile(const QString &file)
{
    // The platform answers kOpenSucceeded or a shell-style failure code (1..32);
    // anything else it might answer is a failure the table does not know.
    constexpr qint32 success = 42;
    const int code = platform::openWithAssociation(file);
    if (code == platform::kOpenSucceeded)
        return success;
    if (code >= 1 && code <= 32)
        return code;
    return 0;
}

void OpenFileWithAssociation(const QString &file)
{
    const qint32 result = ShellOpenFile(file);
    if (result <= 32)
        platform::messageBox(OpenFailureText(result), QStringLiteral("Telkavo"), platform::MsgButton::Ok,
                             platform::MsgIcon::None);
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
