#pragma once
// The network lists as the phone gives them (AT+COPN, AT+COPS=?, AT^SPLR) and the
// preferred-network writes (AT^SPLW). Pure text: no port, no widget. Entries that do not
// have the expected shape are passed over, never cut into garbage.

#include <QList>
#include <QString>

#include <optional>

namespace networkreplies {

// A network code in the form the lists show: five digits with a blank after the third
// ("23001" and "230 01" give "230 01"). Anything that is not five digits (blanks aside)
// comes back as it is.
QString FormatNetworkCode(const QString &code);
// The numeric value of a code, blanks ignored; 0 for an empty text or one that is no
// number (no network).
long long NetworkCodeValue(const QString &code);
// The code, blanks aside, is exactly five digits (the form a description file is named by).
bool IsFiveDigitCode(const QString &code);

struct KnownNetwork
{
    QString name;
    QString code; // "000 00"
};
// AT+COPN: one network per "+COPN:" line ("+COPN: "23001","T-Mobile CZ""); a code longer
// than five digits keeps its first five.
QList<KnownNetwork> KnownNetworksOf(const QString &reply);

struct AvailableNetwork
{
    int status = 0; // 0 unknown, 1 available, 2 current, 3 forbidden
    QString name;   // the long name, through the code format
    QString code;   // "000 00"
};
// AT+COPS=?: the entries "(<status>,"<long>","<short>","<numeric>")" before the lists of
// modes and formats.
QList<AvailableNetwork> AvailableNetworksOf(const QString &reply);
// The picture of a status in the window's image list: 1 the grey question mark, 3 the green
// tick, 4 the red cross; 0 none (available, or a status the list does not know).
int StatusPicture(int status);

// AT^SPLR=?: the range of slots "1-50" as "1,50" (the argument of the read); nothing
// without "^SPLR: (".
std::optional<QString> PreferredRangeOf(const QString &reply);

struct PreferredSlot
{
    QString index; // as the phone gives it, one blank in front of a single digit
    QString code;  // "000 00", "" for an empty slot
};
// AT^SPLR=<a>,<b>: one slot per "^SPLR:" line in the phone's order.
QList<PreferredSlot> PreferredSlotsOf(const QString &reply);

// The slots of a whole read, each in its own row: row n holds slot n, from slot 1 to the
// highest slot the phone named; a slot the phone did not name (a phone that lists only its
// filled slots) is an empty one. Nothing when the entries cannot all be put in their rows:
// a slot that is no number, below 1, past the range's end `lastSlot`, or named twice.
std::optional<QList<PreferredSlot>> PreferredSlotsInRows(const QList<PreferredSlot> &read, int lastSlot);

// The name of a network by its code among the known networks (the first with the same
// value); "Cc : 230    Nc : 01" for a code none of them has; "" for no network.
QString LookupNetworkName(const QString &code, const QList<KnownNetwork> &known);

// "AT^SPLW=<n>" for an empty slot, else "AT^SPLW=<n>,<code as shown>".
QString PreferredWriteCommand(int position, const QString &code);

} // namespace networkreplies
