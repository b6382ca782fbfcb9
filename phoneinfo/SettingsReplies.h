#pragma once
// The phone settings of the phone-information window as the phone must get them (volumes,
// melody, vibration, the clock) and what the program reads from the replies. Pure text: no
// port, no widget.

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace settingsreplies {

// The digit the phone gives seven places after the start of its result token ("+CLVL: 3"),
// read as a decimal number is read from text: a character that is no digit counts as 0.
// Nothing when the reply has no such token.
std::optional<int> DigitAfter(const QString &reply, const QString &token);

// The ring-tone reply "^SRTC: <tone>,<volume>...": the tone as the melody box shows it
// (the phone's number plus 1) and the volume digit; each nothing when it cannot be read.
struct RingToneState
{
    std::optional<int> melody;
    std::optional<int> volume;
};
RingToneState RingToneOf(const QString &reply);

// The melody box's entries: "1" to "39", "41" to "43" (there is no "40"), then "?".
QStringList MelodyEntries();
// Speaker and ring volume: "0" to "4", then "?".
QStringList VolumeEntries();

QString SpeakerVolumeCommand(const QString &shown);
// The box shows the phone's tone plus 1.
QString MelodyCommand(int shown);
// The melody field stays empty: "AT^SRTC= ," and the volume.
QString RingVolumeCommand(const QString &shown);

// "yy/MM/dd,hh:mm:ss", the date parts always separated by "/".
QString ClockText(const QDateTime &moment);
QString ClockCommand(const QDateTime &moment);
// "Čas nastaven : dd.MM.yyyy  hh:mm:ss".
QString ClockSetText(const QDateTime &moment);

// The barring status reply, read in at most three passes of one "+CLCK: <status>,<class>"
// each: the status of voice, data and fax in that order, nothing for a class not given.
std::array<std::optional<bool>, 3> BarringStatusOf(const QString &reply);

// ---- call forwarding ----------------------------------------------------------------------

// reason: 0 unconditional, 1 busy, 2 no reply, 3 not reachable; callClass 1 voice, 2 data,
// 4 fax. The reason and the class carry the blank the phone has always been sent.
QString ForwardingQuery(int reason);
// The type of number: "145" when it begins with "+", else "129".
QString NumberType(const QString &number);
QString ForwardingRegister(int reason, const QString &number, int callClass, const QString &delay);
QString ForwardingErase(int reason, const QString &typedNumber, int callClass, const QString &delay);

// What a query's reply says for the class: the number of an active forwarding (with the
// delay after its ",,," when asked), "" with notSet for none ("+CCFC: 0,<classes>" whose
// classes hold the class's bit), nothing known otherwise.
struct ForwardingState
{
    std::optional<QString> number;
    std::optional<QString> delay;
    bool notSet = false;
};
ForwardingState ForwardingOf(const QString &reply, int callClass, bool withDelay);

} // namespace settingsreplies
