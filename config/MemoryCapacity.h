#pragma once
// The sizes of the phone's memories: first and last phone-book position, longest number
// and name, number of SMS positions. Asked of the phone with AT+CPBS / AT+CPBR=? and
// AT+CPMS; used by the quick configuration, the settings dialog's "&Zjistit" and the
// call-list reader.

#include <QString>
#include <array>

class MainWindowHost;

// Index 0..3: for a phone-book memory the first position, the last, the longest number
// and the longest name; for an SMS memory index 0 holds the number of positions and the
// others stay empty. A slot the phone did not fill is "".
using MemorySlots = std::array<QString, 4>;

// The slots of an AT+CPBR=? reply ("+CPBR: (1-250),20,14"), as the texts stand in it;
// slot 3 runs to the end of the line, so further fields stay in it ("14,1").
MemorySlots PhoneBookSlotsOfReply(const QString &reply);
// Slot 0 of an AT+CPMS="xx" reply: the text between its first two commas (the total of
// the first memory in "+CPMS: 3,10,3,10,3,10").
MemorySlots SmsSlotsOfReply(const QString &reply);

// Asks the phone for one memory ("SM", "ME", "FD" ...) and fills the slots; a memory the
// phone refuses leaves them empty. False when an exchange got no answer at all (no final
// result), so the empty slots mean nothing.
bool ReadPositions(bool phoneBook, const QString &memory, MemorySlots &found);

// The memories the quick configuration and "&Zjistit" read, in their order.
struct CapacityRead
{
    bool phoneBook;
    const char *memory;
};
inline constexpr std::array<CapacityRead, 5> kCapacityReads = {
    {{true, "SM"}, {true, "ME"}, {false, "SM"}, {false, "ME"}, {true, "FD"}}};

// The toolbar key "QuickConfig": reads the sizes, shows them and, on Yes (or without
// asking when NoQuickConfigDlg is set), puts them into Configuration.
void QuickReadConfiguration(MainWindowHost &host);

struct SettingsRecord;
// The text of the quick configuration's question for the values read into `read`.
QString QuickConfigQuestion(const SettingsRecord &read);
