/*
 * Turns scan values into display and log text without keeping any state; the log lines and the
 * stop line share StampOf, so their stamps look alike.
 */
#include "CellScanLog.h"

#include "common/TextRoutines.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace cellscan {

QString StampOf(const QDateTime &moment)
{
    const QLocale locale;
    // The long time format of some locales ends with the time zone, which a log line does not need.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // A format "HH:mm:ss (t)" becomes "HH:mm:ss ()", then "HH:mm:ss ", and the trim below takes
    // the last blank.
    timeFormat.remove(u't').replace(u"()"_s, QString());
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), timeFormat.trimmed());
}

QString ScanLogLine(const QDateTime &moment, const CellStep &step)
{
    QString line = StampOf(moment) + u"  "_s;
    if (step.cellId.isEmpty())
        return line + u"???"_s;
    return line + step.operatorCode + u' ' + step.operatorName + u"  "_s + step.cellId + u' ' +
           step.areaCode + u" ("_s + PadLeft(step.signal, 8) + u")  [ "_s + step.description + u" ]"_s;
}

QString StopLine(const QDateTime &moment)
{
    return StampOf(moment) + u"   ----- stop scan ------"_s;
}

QString OperatorText(const QString &code, const QString &name)
{
    return code.left(3) + u' ' + code.right(2) + u' ' + name;
}

QString ShownDescription(const QString &lookedUp, const QString &cellId, const QString &areaCode)
{
    QString text = lookedUp;
    if (!cellId.isEmpty())
        text.remove(cellId);
    if (!areaCode.trimmed().isEmpty())
        text.remove(areaCode.trimmed());
    return text.trimmed();
}

std::optional<int> IntervalSeconds(const QString &typed)
{
    const QString text = typed.trimmed();
    qsizetype digits = 0;
    // Nine digits at most keep the value within int. "2.9" stops at the dot and gives 2; an empty
    // or signed text has no leading digit, gives 0 and is refused.
    while (digits < text.size() && digits < 9 && text.at(digits) >= u'0' && text.at(digits) <= u'9')
        ++digits;
    const int seconds = text.left(digits).toInt();
    if (seconds < 2)
        return std::nullopt;
    return seconds;
}

} // namespace cellscan
