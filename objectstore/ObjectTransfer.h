#pragma once
// The exchanges with the phone's object store, each command through SendATCommand. The
// texts of the commands and the cutting into parts are ObjectFraming's; here they are
// sent and their answers judged. Nothing here shows a message or touches the busy state:
// the callers (the alarm slots, the phone-information window) report as they need.

#include "ObjectFraming.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace objectstore {

// What a read found.
struct ObjectRead
{
    bool answered = false; // the phone answered with OK (else: a failed exchange)
    bool stored = false;   // the object exists (the reply held "^SBNR:")
    QByteArray bytes;      // its bytes (calendar: every part joined)
    // Binary: every announced part came, the reply ended with OK and every pair of the
    // object text was hexadecimal. Bytes that are not complete must not be saved as the object.
    // Calendar: the reply ended with its OK line and every header had its whole hex line;
    // a slot read that is not complete tells nothing of the slot.
    bool complete = true;
};

// Sends the parts in order: each start command must be answered by the prompt (its echo
// alone is not enough: after ERROR the phone would take the data for a command) and each
// data part by OK. The first failure ends the write (nothing more is sent) and gives
// false. progress, when given, hears (k, count) before part k (1-based) is started.
bool WriteObjectParts(const QList<ObjectPart> &parts,
                      const std::function<void(int part, int count)> &progress = {});
// One command answered by OK.
bool SendExpectingOk(const QString &command);

// ---- calendar slots ------------------------------------------------------------------------
ObjectRead ReadCalendarSlot(int slot);
// The object's hexadecimal text, in one or two parts.
bool WriteCalendarSlot(int slot, const QString &hex);
bool DeleteCalendarSlot(int slot);

// ---- binary objects ("bmp", "mid") ---------------------------------------------------------
ObjectRead ReadBinaryObject(const QString &type);
// Deletes the stored object first (its answer is not judged), then sends every part.
bool UploadBinaryObject(const QString &type, const QByteArray &bytes,
                        const std::function<void(int part, int count)> &progress = {});
bool DeleteBinaryObject(const QString &type);

} // namespace objectstore
