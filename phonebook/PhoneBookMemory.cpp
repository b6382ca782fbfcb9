/*
 * Translates between list positions, row icons and the memory codes and offsets that the phone's
 * commands need. The results are computed from the ranges in Configuration, so changed settings
 * take effect at the next call.
 */
#include "PhoneBookMemory.h"

#include "common/ListTypes.h"
#include "settings/SettingsRecord.h"

namespace {
bool siemens()
{
    return HasSiemensPhoneBookMemories(Configuration.PhoneType);
}
} // namespace

// With SimMax 100, TelMax 250 and SpecialMax 10 on a Siemens, 100 is SIM, 101 to 350 phone memory
// and 351 to 360 fixed dialling.
int MemoryIconForPosition(int position)
{
    const SettingsRecord &c = Configuration;
    const int phoneEnd = c.SimMax + c.TelMax;
    if (HasSiemensPhoneBookMemories(c.PhoneType) && position > phoneEnd &&
        position <= phoneEnd + c.SpecialMax)
        return MemoryIcon::FixedDialling;
    return position <= c.SimMax ? MemoryIcon::Sim : MemoryIcon::PhoneMemory;
}

// Only the end is looked at, so a range must not cross from one memory into the next. With SimMax
// 100, list position 101 less the offset 100 is the phone memory's own position 1.
PhoneBookMemory SiemensMemoryForRangeEnd(int to)
{
    const SettingsRecord &c = Configuration;
    if (to <= c.SimMax)
        return {QStringLiteral("SM"), 0, 0, MemoryIcon::Sim};
    if (to <= c.SimMax + c.TelMax)
        return {QStringLiteral("ME"), c.SimMax, 1, MemoryIcon::PhoneMemory};
    return {QStringLiteral("FD"), c.SimMax + c.TelMax, 2, MemoryIcon::FixedDialling};
}

PhoneBookMemory SagemMemoryForRangeEnd(int to)
{
    if (to < Configuration.TelMin)
        return {QStringLiteral("SM"), 0, 0, MemoryIcon::Sim};
    return {QStringLiteral("MT"), 0, 1, MemoryIcon::PhoneMemory};
}

PhoneBookMemory SiemensMemoryForIcon(int icon)
{
    const SettingsRecord &c = Configuration;
    switch (icon) {
    case MemoryIcon::Sim:
        return {QStringLiteral("SM"), 0, 0, icon};
    case MemoryIcon::PhoneMemory:
        return {QStringLiteral("ME"), c.SimMax, 1, icon};
    case MemoryIcon::FixedDialling:
        return {QStringLiteral("FD"), c.SimMax + c.TelMax, 2, icon};
    default:
        // The empty code makes valid() false, which callers test before selecting a memory.
        return {};
    }
}

QString SelectMemoryCommand(const QString &code)
{
    return QStringLiteral("AT+CPBS=\"") + code + u'"';
}

int NameLimitForIcon(int icon)
{
    return icon == MemoryIcon::PhoneMemory ? Configuration.TelName : Configuration.SimName;
}

int NumberLimitForIcon(int icon)
{
    return icon == MemoryIcon::PhoneMemory ? Configuration.TelNumber : Configuration.SimNumber;
}

int LastListPosition()
{
    const SettingsRecord &c = Configuration;
    // Off a Siemens the two ranges are not added up, so the larger end is the last position.
    return siemens() ? c.SimMax + c.TelMax + c.SpecialMax : qMax(c.SimMax, c.TelMax);
}
