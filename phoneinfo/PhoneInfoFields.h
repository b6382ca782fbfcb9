#pragma once
// What the information page shows: the texts of its boxes and the lit bars. The reads fill
// it, the report prints it; the page copies it to and from its controls.

#include <QString>

#include <array>

struct PhoneInfoFields
{
    QString makerModel;
    QString firmware;
    QString imei;
    QString imsi;
    QString sim;
    QString smsCentre;
    QString operatorText; // "230 01 / T-Mobile CZ"
    QString areaCode;     // decimal
    QString cellId;       // decimal
    QString cellDescription;
    QString battery; // "85%"
    QString signal;  // "-71 dBm"
    int batteryBars = 0;
    int signalBars = 0;
    // Own numbers 1 to 5, and whether each row can be written.
    std::array<QString, 5> ownNames;
    std::array<QString, 5> ownNumbers;
    std::array<bool, 5> ownEnabled{true, true, true, true, true};
    // Whether the phone told what each slot holds (a read, or a write it took). The empty
    // boxes of a slot it never told are no free slot.
    std::array<bool, 5> ownTold{};
};
