#pragma once
// What the information page reads from the phone's replies, and the own-number commands it
// sends. Pure text: no port, no widget. Every reader looks for its own result line
// ("+CSQ: ..."), never for the first line or the first quote of the reply, so an
// unsolicited line the phone slips in (RING, +CREG: 1 ...) is passed over, and a reply that
// is too short gives nothing instead of a cut of garbage.

#include <QString>
#include <QStringList>

#include <optional>

namespace inforeplies {

// The lines that answer the command: the echo, empty lines, the final result and the
// unsolicited lines a phone sends at any time are left out.
QStringList InformationLines(const QString &reply);
// The first of them ("" when there is none): manufacturer, model, revision, IMEI, IMSI.
QString FirstInformationLine(const QString &reply);
// The first information line without a "+CGMI: " style prefix (a Sagem names the command
// before its value).
QString ValueAfterPrefix(const QString &reply);
// The line that starts with this prefix ("+CREG:"), without the prefix; nothing when the
// reply has no such line.
std::optional<QString> ResultLine(const QString &reply, const QString &prefix);
// Every such line, in order, each without the prefix and trimmed (a listing: +COPN, ^SPLR).
QStringList ResultLines(const QString &reply, const QString &prefix);

// The number a text starts with, leading blanks skipped (" 85\r" gives 85, "x" gives 0).
long long NumericValue(const QString &text);

// AT^SCID: the SIM card's number.
QString SimNumberOf(const QString &reply);
// AT+CSCA?: the number between the double quotes of "+CSCA:".
QString ServiceCentreOf(const QString &reply);

// AT+COPS? in the numeric format: the five characters after the first double quote of the
// "+COPS:" line; nothing without that line or quote.
std::optional<QString> OperatorCodeOf(const QString &reply);
// AT+COPS? in the long format: the text between the first and last double quote.
std::optional<QString> OperatorNameOf(const QString &reply);
// "23001" as the page shows it: "230 01".
QString SplitOperatorCode(const QString &code);

// AT+CREG? in mode 2: the location area code and the cell ID, four hexadecimal digits each
// in double quotes, as decimal texts (0 to 65535).
struct CellLocation
{
    QString areaCode;
    QString cellId;
};
std::optional<CellLocation> CellLocationOf(const QString &reply);
// Four hexadecimal digits as a decimal text; nothing for anything else.
std::optional<QString> HexToDecimalText(const QString &hex);

// AT+CPBS? on the own-number memory: the total of slots, 1 to 5; 5 for a total of 0, one
// above 5 or a reply without it.
int OwnNumberSlotCount(const QString &reply);

struct OwnNumber
{
    QString name;
    QString number;
};
// AT+CPBR=<k> on the own-number memory: the entry; an empty OwnNumber for "OK" alone (a free
// slot); nothing for any other reply (a refusal, a cut or odd answer), whose slot is then
// unknown.
std::optional<OwnNumber> OwnNumberOf(const QString &reply);
// AT+CNUM (Sagem): the entries in their order.
QList<OwnNumber> OwnNumbersOfCnum(const QString &reply);

// AT+CBC: the charge in percent; nothing without "+CBC:".
std::optional<int> BatteryLevelOf(const QString &reply);
// 85 gives "85%", 0 gives "%" (the percent sign alone).
QString BatteryText(int level);
int BatteryBars(int level);
// AT+CSQ: the rssi; nothing without "+CSQ:".
std::optional<int> SignalOf(const QString &reply);
// rssi 21 gives "-71 dBm"; 99 (not measurable) and above give "".
QString SignalText(int rssi);
int SignalBars(int rssi);
// AT+CIND? (Sagem): the battery and signal indicators as bar counts.
struct Indicators
{
    int batteryBars = 0;
    int signalBars = 0;
};
std::optional<Indicators> IndicatorsOf(const QString &reply);

// ---- writing the own numbers -------------------------------------------------------------

// A number the phone may take as an own number: digits, "*" and "#", a "+" only in front.
bool IsOwnNumberAcceptable(const QString &number);
// A name that cannot end the command early: no double quote, CR, LF or Ctrl-Z.
bool IsOwnNameAcceptable(const QString &name);
// A row that shows what a failed read left ("???" in either box): never written.
bool IsOwnNumberUnknown(const QString &name, const QString &number);
// Why a row cannot be written ("" when it can): a Czech sentence for the user. Both boxes
// empty empties the slot, and a name without a number is written so; both are fine.
QString OwnNumberProblem(int slot, const QString &name, const QString &number);
// The one message for the rows left out for their problems.
QString OwnNumberProblemsMessage(const QStringList &problems);
// Panel 1's note of the unknown rows left out ("" for none): "... : 1, 3".
QString UnknownOwnNumbersText(const QList<int> &rows);
// "AT+CPBW=<k>" for two empty boxes, else "AT+CPBW=<k>,"<number>",<type>,"<name>"" with the
// "+" of an international number dropped and type 145 (else 129).
QString OwnNumberWriteCommand(int slot, const QString &name, const QString &number);

} // namespace inforeplies
