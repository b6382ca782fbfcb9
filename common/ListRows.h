#pragma once
// The rows of the four main lists as plain values with named columns. Code that reads
// or fills a list goes through these (and the adapters of mainwindow/ListRowItems.h),
// never through column numbers.

#include <QString>

// Column order of each list as the main window shows it.
enum class PhoneBookColumn : int { Position = 0, Name = 1, Number = 2, Vip = 3, Note = 4 };
enum class SMSColumn : int { Position = 0, Status = 1, DateTime = 2, Number = 3, Text = 4 };
enum class CallColumn : int { Position = 0, Name = 1, Number = 2, Type = 3 };
enum class AlarmColumn : int { Position = 0, DateTime = 1, Active = 2, Repetition = 3, Note = 4, Type = 5 };

inline constexpr int PhoneBookColumnCount = 5;
inline constexpr int SMSColumnCount = 5;
inline constexpr int CallColumnCount = 4;
inline constexpr int AlarmColumnCount = 6;

struct PhoneBookRow
{
    QString position;   // as shown ("1", "S12" ... as the family maps it)
    int memoryIcon = 0; // MemoryIcon::Sim ...; 0 none
    QString name;
    QString number;
    QString vip;
    QString note;
    bool operator==(const PhoneBookRow &) const = default;
};

struct SMSRow
{
    QString position;
    int statusIcon = 0; // SMSStatusIcon
    QString status;
    QString dateTime;
    // What the list shows: the number, or "name (i)" while names are shown.
    QString number;
    // The sender's or recipient's real number; "" when it is the shown one.
    QString realNumber;
    QString text;
    bool operator==(const SMSRow &) const = default;
};

struct CallRow
{
    QString position;
    int memoryIcon = 0; // MemoryIcon::DialledNumbers, MissedCalls, ReceivedCalls
    QString name;
    QString number;
    QString type;
    bool operator==(const CallRow &) const = default;
};

struct AlarmRow
{
    QString position;
    int typeIcon = 0; // AlarmType; 0 an empty slot
    QString dateTime;
    QString active;
    QString repetition;
    QString note;
    QString realNote; // the real number behind a name reference in the note; "" none
    QString type;
    bool operator==(const AlarmRow &) const = default;
};
