#pragma once
// The phone-book command lines and the fields of their replies. Every value spliced into
// a command line goes through these builders: positions are whole numbers, numbers pass
// IsValidNumber as a whole, names go through EncodePhoneName and never carry a control
// character. A value that cannot be made safe gives no command and a Czech reason.

#include <QList>
#include <QString>
#include <optional>

// "AT+CPBR=5"; with a blank ("AT+CPBR= 5") as the re-read of one row sends it.
QString ReadEntryCommand(int localPosition, bool blankBeforePosition = false);
// "AT+CPBR=1,100".
QString ReadRangeCommand(int from, int to);

struct WriteCommand
{
    QString command; // "" when refused
    QString refusal; // why, in Czech, when refused
};

// The write of one entry: "AT+CPBW=5,\"603123456\",145,\"Jan\""; on a Siemens an empty
// name gives the delete form "AT+CPBW=5". A number beginning with "+" is sent without it
// and with type 145, as is one holding "*+" or "#+" (whole); any other number with 129.
WriteCommand BuildWriteCommand(int localPosition, const QString &name, const QString &number, bool siemens);

// AT+CPIN="<PIN2>"; refused unless the code is 4 to 8 digits.
WriteCommand BuildPin2Command(const QString &pin2);

// One entry of a +CPBR reply.
struct PhoneBookEntryFields
{
    int index = 0;
    QString number; // "+" put in front for type 145 (unless it begins with "+", "*", "#")
    QString name;   // decoded
};

// The fields of one entry line (what follows "+CPBR:"), quotes respected: a "," inside
// the quoted number does not end it, and the name is the rest of the line. Nothing for a
// line without index, number and type.
std::optional<PhoneBookEntryFields> ParseEntryLine(QStringView line);
// Every entry line of a reply, the echo and other lines passed over.
QList<PhoneBookEntryFields> ParseEntryReply(const QString &reply);

// What the reply to one AT+CPBR=<position> says about that position.
enum class EntryReadOutcome {
    Entry,   // the entry of that very position, in a reply that ended with its final "OK"
    Free,    // the command's echo and the final "OK" with no entry ("EMPTY" on some phones)
    Refused, // an ERROR answer (a Sagem's way of saying free)
    Unknown, // anything else: cut, out of step (another position's entry), garbled
};
struct EntryRead
{
    EntryReadOutcome outcome = EntryReadOutcome::Unknown;
    PhoneBookEntryFields entry; // with Entry
};
// Judges the reply to `command` (as it was sent) for the phone's local position. Only what
// follows the command's own echo counts, so the late end of an earlier answer is never
// taken for this one.
EntryRead JudgeEntryReply(const QString &reply, const QString &command, int localPosition);
