#pragma once
// The four main lists and the small tables their rows share: memory icons, SMS status
// texts and icons, alarm types and repetitions.

#include <QString>
#include <array>

// Numbered as the main window's tabs; the same number names a navigation-panel
// group and the kind of a file node.
enum class ListKind : int { PhoneBook = 0, SMS = 1, Calls = 2, Alarms = 3 };
inline constexpr int ListKindCount = 4;

// Small-icon number of a phone-book or call-list row, which is also its memory tag.
namespace MemoryIcon {
inline constexpr int Sim = 1;
inline constexpr int PhoneMemory = 2;
inline constexpr int FixedDialling = 13;
inline constexpr int DialledNumbers = 11;
inline constexpr int MissedCalls = 12;
inline constexpr int ReceivedCalls = 10;
} // namespace MemoryIcon

// Status icon of an SMS row; 0 also marks rows about to leave the list.
namespace SMSStatusIcon {
inline constexpr int New = 14; // unread
inline constexpr int Read = 8;
inline constexpr int ReadAnswered = 15; // read and answered
inline constexpr int Unsent = 16;       // stored, not sent
inline constexpr int Sent = 9;          // stored, sent
inline constexpr int Unknown = 0;
} // namespace SMSStatusIcon

struct SMSStatusEntry
{
    const char16_t *text;
    int icon;
};

inline constexpr std::array<SMSStatusEntry, 6> SMSStatusTable = {{
    {u"Nová", SMSStatusIcon::New},
    {u"Přečtena", SMSStatusIcon::Read},
    {u"Přečtena+", SMSStatusIcon::ReadAnswered},
    {u"Neodesl.", SMSStatusIcon::Unsent},
    {u"Odeslána", SMSStatusIcon::Sent},
    {u"???", SMSStatusIcon::Unknown},
}};

// "???" for an icon the table does not hold.
inline QString SMSStatusText(int icon)
{
    for (const SMSStatusEntry &entry : SMSStatusTable) {
        if (entry.icon == icon)
            return QString::fromUtf16(entry.text);
    }
    return QStringLiteral("???");
}

// The icon of a status text as it stands in the table; 0 for any other text.
inline int SMSStatusIconOf(const QString &text)
{
    for (const SMSStatusEntry &entry : SMSStatusTable) {
        if (text == QString::fromUtf16(entry.text))
            return entry.icon;
    }
    return SMSStatusIcon::Unknown;
}

// The type digit of an alarm slot; 0 is an empty slot.
enum class AlarmType : int { Empty = 0, Alarm = 1, Meeting = 2, Call = 3, Birthday = 4 };

// "Alarm", "Setkání", "Volání" (the note holds a phone number), "Narozeniny"; "" for an empty slot.
inline QString AlarmTypeText(AlarmType type)
{
    switch (type) {
    case AlarmType::Empty:
        return {};
    case AlarmType::Alarm:
        return QStringLiteral("Alarm");
    case AlarmType::Meeting:
        return QStringLiteral("Setkání");
    case AlarmType::Call:
        return QStringLiteral("Volání");
    case AlarmType::Birthday:
        return QStringLiteral("Narozeniny");
    }
    return {};
}

enum class AlarmRepetition : int { Once = 0, Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4 };

// "Datum" (one-time), "Denně", "Týdně", "Měsíčně", "Ročně".
inline QString AlarmRepetitionText(AlarmRepetition repetition)
{
    switch (repetition) {
    case AlarmRepetition::Once:
        return QStringLiteral("Datum");
    case AlarmRepetition::Daily:
        return QStringLiteral("Denně");
    case AlarmRepetition::Weekly:
        return QStringLiteral("Týdně");
    case AlarmRepetition::Monthly:
        return QStringLiteral("Měsíčně");
    case AlarmRepetition::Yearly:
        return QStringLiteral("Ročně");
    }
    return {};
}

// Alarm list values of the active column.
inline QString AlarmActiveText(bool active)
{
    return active ? QStringLiteral("Ano") : QStringLiteral("Ne");
}
