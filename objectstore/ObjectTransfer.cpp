#include "ObjectTransfer.h"

#include "link/ATEngine.h"

namespace objectstore {

bool WriteObjectParts(const QList<ObjectPart> &parts, const std::function<void(int, int)> &progress)
{
    const int count = int(parts.size());
    for (int k = 0; k < count; ++k) {
        if (progress)
            progress(k + 1, count);
        if (!ReplyHasPrompt(SendATCommand(parts[k].startCommand)))
            return false;
        if (!ReplyHasOk(SendATCommand(parts[k].data)))
            return false;
    }
    return true;
}

bool SendExpectingOk(const QString &command)
{
    return ReplyHasOk(SendATCommand(command));
}

ObjectRead ReadCalendarSlot(int slot)
{
    const QString reply = SendATCommand(CalendarReadCommand(slot));
    ObjectRead read;
    read.answered = ReplyHasOk(reply);
    if (!read.answered)
        return read;
    read.stored = ReplyHasObject(reply);
    read.complete = CalendarReplyIsWhole(reply);
    if (read.stored)
        read.bytes = CalendarObjectOfReply(reply);
    return read;
}

bool WriteCalendarSlot(int slot, const QString &hex)
{
    return WriteObjectParts(CalendarWriteParts(slot, hex));
}

bool DeleteCalendarSlot(int slot)
{
    return SendExpectingOk(CalendarDeleteCommand(slot));
}

ObjectRead ReadBinaryObject(const QString &type)
{
    const QString reply = SendATCommand(BinaryReadCommand(type));
    ObjectRead read;
    read.stored = ReplyHasObject(reply);
    // A reply with the object counts as answered even when its end was cut off.
    read.answered = read.stored || ReplyHasOk(reply);
    if (read.stored) {
        bool allParts = false;
        read.bytes = BinaryBytesOfText(BinaryObjectTextOfReply(reply, &allParts), &read.complete);
        read.complete = read.complete && allParts && ReplyHasOk(reply);
    }
    return read;
}

bool UploadBinaryObject(const QString &type, const QByteArray &bytes,
                        const std::function<void(int, int)> &progress)
{
    SendATCommand(BinaryDeleteCommand(type));
    return WriteObjectParts(BinaryWriteParts(type, HexOfBytes(bytes)), progress);
}

bool DeleteBinaryObject(const QString &type)
{
    return SendExpectingOk(BinaryDeleteCommand(type));
}

} // namespace objectstore
