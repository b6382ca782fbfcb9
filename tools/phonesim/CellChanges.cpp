// The radio cell moving under the phone, for the cell scan: a queue of cells that the next
// AT+CREG? queries answer one by one (the last one stays), and the signal level changed
// from the control channel.

#include "Commands.h"
#include "PhoneCore.h"

#include <QRegularExpression>

namespace phonesim {

void takeNextCell(PhoneCore &core)
{
    NetworkState &n = core.state().network;
    if (n.cellsToCome.isEmpty())
        return;
    const auto [area, cell] = n.cellsToCome.takeFirst();
    n.areaCode = area;
    n.cellId = cell;
}

QString cellControlLine(PhoneCore &core, const QString &word, const QString &arg)
{
    const QStringList words = arg.split(u' ', Qt::SkipEmptyParts);
    if (word == u"signal") {
        bool ok = false;
        const int rssi = words.value(0).toInt(&ok);
        if (words.size() != 1 || !ok || rssi < 0 || rssi > 99)
            return QStringLiteral("signal <rssi 0-31 or 99>");
        core.state().signal = rssi;
        return {};
    }
    static const QRegularExpression fourHex(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    const QString usage =
        QStringLiteral("cells <area> <cell> [<area> <cell> ...], 4 hexadecimal digits each");
    if (words.isEmpty() || words.size() % 2 != 0)
        return usage;
    QList<std::pair<QString, QString>> cells;
    for (qsizetype i = 0; i < words.size(); i += 2) {
        if (!fourHex.match(words.at(i)).hasMatch() || !fourHex.match(words.at(i + 1)).hasMatch())
            return usage;
        cells.append({words.at(i).toUpper(), words.at(i + 1).toUpper()});
    }
    core.state().network.cellsToCome = cells;
    return {};
}

} // namespace phonesim
