#pragma once
// The text of the phone's object store, without talking to the phone: the commands, the
// cutting of an object's hexadecimal text into parts and the joining of a read reply.
//
// Two forms share the commands AT^SBNW and AT^SBNR:
// - calendar slots: the type "vcs" in quotes, slots 1 to 30, a text of at most 352
//   digits in one part and a longer one in two (the first 352, then all the rest),
//   deleted with ",0"; a read joins the hexadecimal line of every part it finds;
// - binary objects (operator logo "bmp", ring tone "mid"): the type without quotes,
//   index 0, parts of 200 digits with a last part that may be Ctrl-Z alone, deleted with
//   ",0,0"; a read takes as many parts as its first header line announces.

#include <QByteArray>
#include <QList>
#include <QString>

namespace objectstore {

inline constexpr QChar CtrlZ = QChar(26);
// A calendar text longer than this goes in two parts.
inline constexpr int CalendarPartDigits = 352;
// The parts of a binary object.
inline constexpr int BinaryPartDigits = 200;

// One part of a write: the start command, answered by the "> " prompt, and the data
// (the part's digits followed by Ctrl-Z), answered by "OK".
struct ObjectPart
{
    QString startCommand;
    QString data;
    bool operator==(const ObjectPart &) const = default;
};

// Each byte as two upper-case hexadecimal digits.
QString HexOfBytes(const QByteArray &bytes);

// ---- calendar slots ("vcs") --------------------------------------------------------------
QString CalendarReadCommand(int slot);
QString CalendarDeleteCommand(int slot);
QList<ObjectPart> CalendarWriteParts(int slot, const QString &hex);
// The bytes of every part of a read reply joined in the order they came ("" when the
// reply holds no "^SBNR:", i.e. the slot is empty). Each line is decoded two digits at
// a time; a single digit left at the end counts alone; a pair that is not hexadecimal is
// passed over.
QByteArray CalendarObjectOfReply(const QString &reply);
// Whether a read reply can be trusted: its last line is "OK", and every "^SBNR:" header
// line is followed by a line of hexadecimal digits ended by CR LF.
bool CalendarReplyIsWhole(const QString &reply);

// ---- binary objects ("bmp", "mid") -------------------------------------------------------
QString BinaryReadCommand(const QString &type);
QString BinaryDeleteCommand(const QString &type);
// N = digits / 200 rounded down; N + 1 parts, the last one possibly Ctrl-Z alone.
QList<ObjectPart> BinaryWriteParts(const QString &type, const QString &hex);
// The object text of a read reply: from its first "^SBNR:" header the part count is the
// number after the header's last comma, and the lines after it alternate header, data.
// *allParts (when given) tells whether every announced part had its line.
QString BinaryObjectTextOfReply(const QString &reply, bool *allParts = nullptr);
// The bytes of an object text, pair by pair; an odd last digit is ignored and decoding
// stops at the first pair that is not hexadecimal (*complete then false).
QByteArray BinaryBytesOfText(const QString &text, bool *complete = nullptr);

// ---- replies ------------------------------------------------------------------------------
// The reply holds a stored object ("^SBNR:").
bool ReplyHasObject(const QString &reply);

} // namespace objectstore
