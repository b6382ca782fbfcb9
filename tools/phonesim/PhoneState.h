#pragma once
// What the simulated phone holds: its identity, phone-book memories (call lists among
// them, as GSM 07.07 has it) and SMS memories with messages kept as PDUs.

#include "NetworkState.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace phonesim {

enum class Family { Siemens, Sagem };

struct PhoneBookEntry
{
    QString number; // as the phone shows it, "+" kept for international numbers
    int type = 129; // 145 international, 129 otherwise
    QString name;   // Unicode; the wire bytes are made when it is sent
    bool operator==(const PhoneBookEntry &) const = default;
};

struct PhoneBookMemory
{
    int size = 0;
    int numberLength = 20;
    int nameLength = 14;
    bool writable = true;
    QMap<int, PhoneBookEntry> entries; // position (1-based) -> entry
};

enum SmsStatus { RecUnread = 0, RecRead = 1, StoUnsent = 2, StoSent = 3 };

struct StoredSms
{
    int status = RecUnread;
    QByteArray pdu; // binary, service-centre part included
};

struct SmsMemory
{
    int size = 0;
    QMap<int, StoredSms> messages; // index (1-based) -> message
};

struct PhoneState
{
    Family family = Family::Siemens;
    QString manufacturer;
    QString model;
    QString revision;
    QString imei;
    QString imsi;
    QString iccid = QStringLiteral("89420110123456789012");
    QString pin = QStringLiteral("1111");
    QString pin2 = QStringLiteral("1234");
    QString phoneCode = QStringLiteral("0000");       // the device lock ("PS")
    QString barringPassword = QStringLiteral("0000"); // network call barring
    // Preferred networks (AT^SPLR / AT^SPLW): slot -> numeric operator code.
    QMap<int, QString> preferredNetworks;
    int signal = 21;                           // +CSQ rssi
    int battery = 80;                          // +CBC charge in percent
    QMap<QString, PhoneBookMemory> phoneBooks; // "SM", "ME", "FD", "ON", "LD", "MC", "RC", "MT"
    QMap<QString, SmsMemory> smsMemories;      // "SM" and "ME"; a Sagem shows them together as "MT"
    // The Siemens object store (AT^SBNR / AT^SBNW): type ("bmp", "mid", "vcs") -> index -> bytes.
    QMap<QString, QMap<int, QByteArray>> objects;
    // The networks and the cell (InfoCommands.cpp).
    NetworkState network;

    // The built-in sample of a family: a few Czech names, call lists and four SMS.
    static PhoneState sample(Family family);
    // Reads a state file (see README.md); on failure returns nothing and says why.
    static std::optional<PhoneState> load(const QString &path, Family family, QString *error);
    static std::optional<PhoneState> parse(const QString &text, Family family, QString *error);
};

} // namespace phonesim
