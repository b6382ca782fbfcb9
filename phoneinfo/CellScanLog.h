#pragma once
// The text of the radio-cell scan: the line each logged step adds to the page's log box and
// to the "*.bts" log file, the stop line, and the scan interval as typed. Pure text.

#include <QDateTime>
#include <QString>

#include <optional>

namespace cellscan {

// What one step read from the phone, as the page's boxes show it.
struct CellStep
{
    QString operatorCode; // five digits as read, "" when not read
    QString operatorName;
    QString cellId;   // decimal, "???" when the phone did not tell, "" when it did not answer
    QString areaCode; // decimal, "???" or "" likewise
    QString signal;   // "-79 dBm", "??? dBm" ...
    QString description;
};

// The date in the locale's short format, a blank and the time with seconds.
QString StampOf(const QDateTime &moment);
// The stamp, two blanks, then "???" for a step without a cell, or the operator code, a
// blank, the name, two blanks, the cell, a blank, the area, " (", the signal right-aligned
// in 8, ")  [ ", the description and " ]".
QString ScanLogLine(const QDateTime &moment, const CellStep &step);
// The stamp and "   ----- stop scan ------".
QString StopLine(const QDateTime &moment);
// The operator box: the code as "230 01", a blank and the name.
QString OperatorText(const QString &code, const QString &name);
// The description shown for a cell: the lookup without the cell's and the area's numbers.
QString ShownDescription(const QString &lookedUp, const QString &cellId, const QString &areaCode);

// The interval box as typed: its whole seconds ("2.9" gives 2); nothing below 2.
std::optional<int> IntervalSeconds(const QString &typed);

} // namespace cellscan
