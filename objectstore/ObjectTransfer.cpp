/*
 * Sends the object commands one at a time and turns the replies into a bool or an ObjectRead. The
 * write functions share WriteObjectParts, which stops at the first refused step, so a failed write
 * may leave earlier parts already sent. The read functions judge presence and completeness
 * separately, and a caller has to look at both.
 */
#include "ObjectTransfer.h"

#include "link/ATEngine.h"

namespace objectstore {

bool WriteObjectParts(const QList<ObjectPart> &parts, const std::function<void(int, int)> &progress)
{
    const int count = int(parts.size());
    for (int k = 0; k < count; ++k) {
        if (progress)
            progress(k + 1, count);
        if (!SendATCommand(parts[k].startCommand).isPrompt())
            return false;
        if (!SendATCommand(parts[k].data).isOk())
            return false;
    }
    return true;
}

bool SendExpectingOk(const QString &command)
{
    return SendATCommand(command).isOk();
}

ObjectRead ReadCalendarSlot(int slot)
{
    const PhoneReply reply = SendATCommand(CalendarReadCommand(slot));
    ObjectRead read;
    read.answered = reply.isOk();
    // After a failed exchange complete still has its default of true, so answered has to be tested
    // first.
    if (!read.answered)
        return read;
    read.stored = ReplyHasObject(reply.text());
    read.complete = CalendarReplyIsWhole(reply.text());
    if (read.stored)
        read.bytes = CalendarObjectOfReply(reply.text());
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
    const PhoneReply reply = SendATCommand(BinaryReadCommand(type));
    ObjectRead read;
    read.stored = ReplyHasObject(reply.text());
    // A reply with the object counts as answered even when its end was cut off.
    read.answered = read.stored || reply.isOk();
    if (read.stored) {
        bool allParts = false;
        read.bytes = BinaryBytesOfText(BinaryObjectTextOfReply(reply.text(), &allParts), &read.complete);
        // Up to here complete holds only the verdict on the hexadecimal text; the other two
        // conditions can turn it to false but not back to true.
        read.complete = read.complete && allParts && reply.isOk();
    }
    return read;
}

bool UploadBinaryObject(const QString &type, const QByteArray &bytes,
                        const std::function<void(int, int)> &progress)
{
    // The delete goes out before the first part, so a write that fails afterwards does not bring
    // the old object back.
    SendATCommand(BinaryDeleteCommand(type));
    return WriteObjectParts(BinaryWriteParts(type, HexOfBytes(bytes)), progress);
}

bool DeleteBinaryObject(const QString &type)
{
    return SendExpectingOk(BinaryDeleteCommand(type));
}

} // namespace objectstore
