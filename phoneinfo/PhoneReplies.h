#pragma once
// The phone commands of the main menu "Telefon" as the phone must get them, and what the
// program reads from the phone's replies. Pure text: no port, no widget.

#include "common/PhoneFamily.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace phonereplies {

// The key lock: the query, and the switch (the blank after the comma belongs to it).
QString KeyLockQuery();
QString KeyLockCommand(bool locked);
// The ring modes of "AT+CALM", by their number.
enum class RingMode : int {
    Normal = 0,
    Silent = 1,
    Beep = 2,
};
QString RingModeQuery();
QString RingModeCommand(RingMode mode);
QString VibrationQuery();
QString VibrationCommand(bool on);
// "AT^SMSO" for a Siemens phone, "AT+CPOF" for a Sagem.
QString SwitchOffCommand(PhoneFamily family);
// "AT^spst=4,1" for a Siemens phone, "AT" otherwise.
QString CommunicationTestCommand(PhoneFamily family);

// The value after "+CLCK:" is a digit other than 0; nothing when the reply has no such line.
std::optional<bool> KeyLockOf(const QString &reply);
// The digit after "+CALM:" (a mode of RingMode or another the phone knows); nothing
// without it.
std::optional<int> RingModeOf(const QString &reply);
// The value after "+CVIB:" is 1; nothing without that line.
std::optional<bool> VibrationOf(const QString &reply);

// One line "+CLCC: <id>,<dir>,<stat>,<mode>,<mpty>[,<number>,<type>...]" of AT+CLCC.
struct ListedCall
{
    int id = 0;
    int direction = 0; // 0 made by the user (outgoing), 1 coming in
    int state = 0;     // 0 active, 1 held, 2 dialling, 3 alerting, 4 incoming, 5 waiting
    QString number;    // "" when the network gives none
};
// Every call the reply lists, in its order; lines that are not +CLCC lines (RING, +CREG
// and the like arriving inside the reply) are passed over.
QList<ListedCall> ListedCalls(const QString &reply);
// The call the user may answer or reject: the first one coming in that rings (state 4) or
// waits beside another call (state 5). The user's own calls and calls already taken are
// never offered.
std::optional<ListedCall> CallToOffer(const QString &reply);

// The caller as the question shows it: the phone-book name (followed by one blank) when
// numberToName finds the number, else the number; "neidentifikován" without a number.
QString CallerText(const QString &number, const std::function<QString(const QString &)> &numberToName);
// The text of the question "Kdo Volá ?".
QString WhoIsCallingQuestion(const QString &caller);

} // namespace phonereplies
