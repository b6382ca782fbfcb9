#include "SMSRowLogic.h"

#include "common/ListTypes.h"
#include "common/TextRoutines.h"

#include <QDir>
#include <QFileInfo>

QString SMSListPositionText(int position)
{
    return PadLeft(QString::number(position), 4);
}

int SMSListPositionValue(const QString &text)
{
    // At most nine digits are taken, so toInt cannot overflow. "12a" gives 12, "-5" gives 0. The
    // test below 128 shuts out digits of other scripts, which isDigit accepts.
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit() &&
           trimmed.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

SMSStatus StatusOfPduStatus(int status)
{
    switch (status) {
    case 0:
        return {QStringLiteral("Nová"), SMSStatusIcon::New};
    case 1:
        return {QStringLiteral("Přečtena"), SMSStatusIcon::Read};
    case 2:
        return {QStringLiteral("Neodesl."), SMSStatusIcon::Unsent};
    case 3:
        return {QStringLiteral("Odeslána"), SMSStatusIcon::Sent};
    default:
        return {QStringLiteral("???"), SMSStatusIcon::Unknown};
    }
}

QString StatusTextOfTextMode(const QString &status)
{
    QString s = status.trimmed().toUpper();
    if (s.startsWith(u'"'))
        s.remove(0, 1);
    if (s.endsWith(u'"'))
        s.chop(1);
    if (s == u"REC READ")
        return QStringLiteral("Přečtena");
    if (s == u"REC UNREAD")
        return QStringLiteral("Nová");
    if (s == u"STO UNSENT")
        return QStringLiteral("Neodesl.");
    if (s == u"STO SENT")
        return QStringLiteral("Odeslána");
    return QStringLiteral("???");
}

SMSStatus StatusOfRecordKey(const QString &status)
{
    const QString key = RemoveDiacritics(status).toLower();
    if (key == u"prectena+")
        return {QStringLiteral("Přečtena+"), SMSStatusIcon::ReadAnswered};
    if (key == u"prectena")
        return {QStringLiteral("Přečtena"), SMSStatusIcon::Read};
    if (key == u"nova")
        return {QStringLiteral("Nová"), SMSStatusIcon::New};
    if (key == u"neodesl." || key == u"neodesl")
        return {QStringLiteral("Neodesl."), SMSStatusIcon::Unsent};
    if (key == u"odeslana")
        return {QStringLiteral("Odeslána"), SMSStatusIcon::Sent};
    return {QStringLiteral("???"), SMSStatusIcon::Unknown};
}

QString WithLfLineBreaks(const QString &text)
{
    QString out = text;
    // The pairs go first: otherwise the next step would turn "\r\n" into two line feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString WithCrLfLineBreaks(const QString &text)
{
    // Going through LF first keeps an existing CR LF from becoming CR CR LF.
    QString out = WithLfLineBreaks(text);
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}

bool HasForbiddenControlCharacter(const QString &text)
{
    for (const QChar ch : text) {
        // A tab is refused too.
        if (ch.unicode() < 32 && ch != u'\r' && ch != u'\n')
            return true;
    }
    return false;
}

QString ForbiddenControlCharacterMessage()
{
    return QStringLiteral("Text zprávy obsahuje řídicí znak (např. Ctrl+Z nebo Esc), který nelze do "
                          "telefonu poslat. Odstraňte ho a zkuste to znovu.");
}

namespace {
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    // Resolves symbolic links, but is empty for a missing file, hence the fallback.
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}
} // namespace

bool SameFilePath(const QString &a, const QString &b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return canonical(a) == canonical(b);
}
