#pragma once
// Helpers shared by the command handlers and the registration of each group.

#include <QByteArray>
#include <QList>

namespace phonesim {

class PhoneCore;

// Splits the arguments of a set command at commas outside double quotes; trims each.
QList<QByteArray> splitArgs(const QByteArray &args);
bool isQuoted(const QByteArray &arg);
QByteArray unquote(const QByteArray &arg);
QByteArray quoted(const QByteArray &text);
bool toNumber(const QByteArray &arg, int *value);

void registerPhoneBookCommands(PhoneCore &core);
void registerSmsCommands(PhoneCore &core);
void registerCallCommands(PhoneCore &core);
void registerObjectCommands(PhoneCore &core);
void registerSettingsCommands(PhoneCore &core);

} // namespace phonesim
