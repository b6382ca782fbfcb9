#include "console/ModemNumber.h"

#include "settings/SettingsRecord.h"

#include <QLatin1StringView>
#include <QStringList>

namespace {

// The lines of a reply that are ended by CR LF, upper-cased.
QStringList endedLines(const QString &reply)
{
    QStringList lines = reply.toUpper().split(QLatin1StringView("\r\n"));
    lines.removeLast(); // what follows the last CR LF is not a whole line yet
    for (QString &line : lines) {
        // The echo and its CR stand before the modem's own CR LF.
        const qsizetype cr = line.lastIndexOf(QLatin1Char('\r'));
        if (cr >= 0)
            line = line.mid(cr + 1);
        line = line.trimmed();
    }
    return lines;
}

bool isFailureLine(const QString &line)
{
    return line == QLatin1StringView("BUSY") || line == QLatin1StringView("NO DIALTONE") ||
           line == QLatin1StringView("NO DIAL TONE") || line == QLatin1StringView("NO ANSWER") ||
           line.endsWith(QLatin1StringView("CARRIER")) || line == QLatin1StringView("ERROR");
}

} // namespace

QString ModemDialNumber(const QString &number, const SettingsRecord &settings)
{
    QString result = number;
    if (settings.ModemFilter) {
        // Every leading copy goes ("0202" with "02" becomes empty), but not the same digits
        // further in: they are part of the number, and dropping them dials another one.
        if (!settings.ModemFilter1.isEmpty()) {
            while (result.startsWith(settings.ModemFilter1))
                result.remove(0, settings.ModemFilter1.size());
        }
        if (!settings.ModemFilter2.isEmpty() && result.startsWith(settings.ModemFilter2))
            result.remove(0, settings.ModemFilter2.size());
    }
    if (settings.ModemAddPre)
        result.prepend(settings.ModemPre);
    return result;
}

bool ModemAnswerEnded(const QString &reply, bool dialling)
{
    const QString upper = reply.toUpper();
    // The Hayes answers as the dialler has always looked for them, anywhere in the reply.
    if (upper.contains(QLatin1StringView("OK\r\n")) || upper.contains(QLatin1StringView("ERROR\r\n")) ||
        upper.contains(QLatin1StringView("CARRIER\r\n")))
        return true;
    if (!dialling)
        return false;
    for (const QString &line : endedLines(reply)) {
        if (isFailureLine(line) || line.startsWith(QLatin1StringView("CONNECT")))
            return true;
    }
    return false;
}

DialOutcome JudgeDialAnswer(const QString &reply)
{
    for (const QString &line : endedLines(reply)) {
        if (isFailureLine(line))
            return DialOutcome::Failed;
    }
    return DialOutcome::Placed;
}
