#pragma once
// The wait of one exchange on a serial port, shared by the AT engine and the modem
// dialler: each pass processes pending window events, appends what has arrived to the
// reply and asks whether the reply is complete; between passes it sleeps until bytes
// come, the port fails, another event arrives or the nearer limit passes.

#include "link/ReplyEnd.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace platform {
class SerialPort;
}

// Returns true when the reply is complete or a limit passed (measured from `start`, a
// reading of the program's clock), false when the port failed (hang-up, read error);
// the reply keeps what had come either way. With quietMs, a complete reply is awaited
// further until that long passes without a byte: what follows is part of it.
bool WaitOnPort(platform::SerialPort &port, QString &reply, const WaitLimits &limits, std::uint32_t start,
                const std::function<bool(const QString &reply)> &complete, std::uint32_t quietMs = 0);
