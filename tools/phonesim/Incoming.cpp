// What the network brings without being asked: a call that rings, an SMS that arrives.

#include "Commands.h"
#include "Pdu.h"
#include "PhoneCore.h"

#include <algorithm>

namespace phonesim {

std::optional<QByteArray> PhoneCore::incomingCall(const QString &number, QString *why)
{
    for (const Call &call : std::as_const(calls)) {
        if (call.incoming && !call.answered) {
            *why = QStringLiteral("a call is already there");
            return std::nullopt;
        }
    }
    if (number.isEmpty()) {
        *why = QStringLiteral("no number");
        return std::nullopt;
    }
    // The smallest id no call has.
    int id = 1;
    while (std::any_of(calls.cbegin(), calls.cend(), [id](const Call &c) { return c.id == id; }))
        ++id;
    Call call;
    call.id = id;
    call.incoming = true;
    call.number = number;
    const int type = number.startsWith(u'+') ? 145 : 129;
    // Beside the user's own call it waits, announced by +CCWA instead of RING.
    call.state = calls.isEmpty() ? Call::Incoming : Call::Waiting;
    calls.append(call);
    std::sort(calls.begin(), calls.end(), [](const Call &a, const Call &b) { return a.id < b.id; });
    if (call.state == Call::Waiting)
        return "\r\n+CCWA: " + quoted(number.toLatin1()) + ',' + QByteArray::number(type) + ",1\r\n";
    return QByteArray("\r\nRING\r\n");
}

std::optional<QByteArray> PhoneCore::incomingSms(const QString &memory, const QByteArray &pdu, QString *why)
{
    const auto decoded = parsePdu(pdu);
    if (!decoded || decoded->type == SmsPdu::Submit) {
        *why = QStringLiteral("not an SMS-DELIVER or SMS-STATUS-REPORT PDU");
        return std::nullopt;
    }
    auto it = m_state.smsMemories.find(memory);
    if (it == m_state.smsMemories.end()) {
        *why = QStringLiteral("no SMS memory ") + memory;
        return std::nullopt;
    }
    int index = 0;
    for (int i = 1; i <= it->size && index == 0; ++i)
        if (!it->messages.contains(i))
            index = i;
    if (index == 0) {
        *why = QStringLiteral("memory full");
        return std::nullopt;
    }
    it->messages.insert(index, {RecUnread, pdu});
    // The second value of AT+CNMI asks for the indication of a stored message.
    if (splitArgs(cnmi).value(1) != "1" && splitArgs(cnmi).value(1) != "2")
        return QByteArray();
    return "\r\n+CMTI: " + quoted(memory.toLatin1()) + ',' + QByteArray::number(index) + "\r\n";
}

} // namespace phonesim
