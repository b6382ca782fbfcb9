#pragma once
// The messages a send put on the wire, read back with the simulated phone's own PDU
// decoder (not the program's encoder), one line per part:
//   "603111222 report flash: text"  ("report" and "flash" only when set).

#include "tools/phonesim/Pdu.h"

#include <QString>
#include <QStringList>

inline QString SentPartLine(const QString &number, const QString &text, bool report = false,
                            bool flash = false)
{
    return number + (report ? QStringLiteral(" report") : QString()) +
           (flash ? QStringLiteral(" flash") : QString()) + QStringLiteral(": ") + text;
}

// Every "AT+CMGS=<length>" of the log with the PDU line after it; a PDU the phone cannot
// decode, or whose length is not the one announced, becomes a line saying so.
inline QStringList SentParts(const QStringList &log)
{
    QStringList parts;
    for (qsizetype i = 0; i + 1 < log.size(); ++i) {
        const QString &command = log.at(i);
        if (!command.startsWith(QStringLiteral("AT+CMGS=")) || command.contains(u'"'))
            continue;
        QString data = log.at(i + 1);
        if (!data.endsWith(QStringLiteral("\\x1a"))) {
            parts.append(QStringLiteral("no Ctrl-Z after ") + command);
            continue;
        }
        data.chop(4);
        const std::optional<phonesim::SmsPdu> pdu = phonesim::parsePdu(QByteArray::fromHex(data.toLatin1()));
        if (!pdu || pdu->type != phonesim::SmsPdu::Submit) {
            parts.append(QStringLiteral("undecodable: ") + data);
            continue;
        }
        if (command.mid(8).toInt() != pdu->tpduLength) {
            parts.append(
                QStringLiteral("length %1 announced, %2 sent").arg(command.mid(8)).arg(pdu->tpduLength));
            continue;
        }
        // Message class 0 (to the display): coding group 1111 or the class bit with class 0.
        const int dcs = pdu->dataCoding;
        const bool flash =
            (dcs & 0xF0) == 0xF0 ? (dcs & 0x03) == 0 : (dcs & 0xD0) == 0x10 && (dcs & 0x03) == 0;
        parts.append(SentPartLine(pdu->number, pdu->text, pdu->statusReportRequested(), flash));
        ++i;
    }
    return parts;
}
