#pragma once
// The debug log "debug.txt": two lines per exchange, "Command : " and "Result  : ".
// It lives in the per-user data folder (the program folder is read-only here) and is
// readable by its owner only; codes sent with AT+CPIN, AT+CPWD and AT+CLCK are masked.

#include <QString>

// The folder of debug.txt; "" (the default) means the per-user application data folder.
void setDebugLogFolder(const QString &folder);
QString debugLogPath();

// Appends the two lines of one exchange. On failure returns false and gives the
// error's number and text for the port-error box.
bool AppendDebugLog(const QString &command, const QString &reply, int *errorNumber = nullptr,
                    QString *errorText = nullptr);
// Creates the log empty (an existing one is emptied), for "/debug0".
bool EmptyDebugLog();

// The text with the code arguments of every AT+CPIN=, AT+CPWD= and AT+CLCK= replaced
// by "****" (the facility and the mode stay); also finds the phone's echo in a reply.
QString MaskSecretCodes(const QString &text);
