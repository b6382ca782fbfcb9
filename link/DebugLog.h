#pragma once
// The debug log "debug.txt": two lines per exchange, "Command : " and "Result  : ".
// It lives in the per-user data folder (the program folder is read-only here) and is
// readable by its owner only; the codes a phone takes (PIN, PIN2, PUK, phone and barring
// passwords, in AT and in MMI form) are masked, also in bytes that come late.

#include <QString>

// The folder of debug.txt; "" (the default) means the per-user application data folder.
void setDebugLogFolder(const QString &folder);
QString debugLogPath();

// One exchange as the log keeps it: what was thrown out of the input before the
// command (usually nothing), the command as the caller gave it, and the raw reply.
struct DebugLogEntry
{
    QString discarded;
    QString command;
    QString reply;
};

// Appends "Discarded : " (only when something was), "Command : " and "Result  : ".
// On failure returns false and gives the error's number and text for the port-error box.
bool AppendDebugLog(const DebugLogEntry &entry, int *errorNumber = nullptr, QString *errorText = nullptr);
inline bool AppendDebugLog(const QString &command, const QString &reply, int *errorNumber = nullptr,
                           QString *errorText = nullptr)
{
    return AppendDebugLog(DebugLogEntry{QString(), command, reply}, errorNumber, errorText);
}
// Creates the log empty (an existing one is emptied), for "/debug0".
bool EmptyDebugLog();

// The text with its codes replaced by "****": every argument of AT+CPIN= and AT+CPIN2=,
// those after the facility of AT+CPWD= and AT^SPWD=, the third of AT+CLCK= (facility and
// mode stay), and everything between the service code and the "#" of the MMI forms
// **04*, **042*, **05* and **052* (ATD**04*old*new*new#). Also finds the phone's echo
// in a reply.
QString MaskSecretCodes(const QString &text);
