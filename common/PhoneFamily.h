#pragma once
// The two phone families the program speaks to, and what each offers. The settings keep
// the number of the family ("General"/"Phone"); a stored number of neither family is kept
// as it stands and counts as a Sagem.

enum class PhoneFamily : int {
    Sagem = 0,
    Siemens = 1,
};

constexpr bool IsSiemens(PhoneFamily family)
{
    return family == PhoneFamily::Siemens;
}

// The call-list and alarm tabs with their menu items, status panels, toolbar buttons,
// navigation-panel groups and the alarm timer.
constexpr bool HasCallAndAlarmTabs(PhoneFamily family)
{
    return IsSiemens(family);
}

// SMS are sent and read in text mode (AT+CMGF=1) from the one memory "MT"; otherwise in
// PDU mode from the SIM and the phone memory ("SM", "ME").
constexpr bool ReadsSMSInTextMode(PhoneFamily family)
{
    return !IsSiemens(family);
}

// The phone book lives in "SM" with the phone's own memories behind the SIM positions
// (fixed dialling, special positions, V.I.P. names ending in "!"); otherwise in "MT"
// with separate SIM and phone ranges.
constexpr bool HasSiemensPhoneBookMemories(PhoneFamily family)
{
    return IsSiemens(family);
}

// The phone answers status queries (AT^SPST, the call and new-SMS detection, the quick
// configuration read, the phone menu's state).
constexpr bool AnswersStatusQueries(PhoneFamily family)
{
    return IsSiemens(family);
}

// A line break of an SMS counts as one character; otherwise as CR LF, two.
constexpr bool CountsLineBreakAsOneCharacter(PhoneFamily family)
{
    return IsSiemens(family);
}

// The AT console ends each command with Ctrl-Z and can list the phone's commands.
constexpr bool ConsoleNeedsCtrlZ(PhoneFamily family)
{
    return !IsSiemens(family);
}
