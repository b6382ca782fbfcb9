#pragma once
// Helpers shared by the command handlers and the registration of each group.

#include <QByteArray>
#include <QList>
#include <QString>

namespace phonesim {

class PhoneCore;

// Splits the arguments of a set command at commas outside double quotes; trims each.
QList<QByteArray> splitArgs(const QByteArray &args);
bool isQuoted(const QByteArray &arg);
QByteArray unquote(const QByteArray &arg);
QByteArray quoted(const QByteArray &text);
bool toNumber(const QByteArray &arg, int *value);

// Puts a number first in a call list ("LD", "MC", "RC"), shifting the others down.
void prependToCallList(PhoneCore &c, const QString &list, const QString &number);

void registerPhoneBookCommands(PhoneCore &core);
void registerSmsCommands(PhoneCore &core);
void registerCallCommands(PhoneCore &core);
void registerObjectCommands(PhoneCore &core);
// "object refuse start|data|read <index>|any [<times>]" and "object refuse off"; ""
// when taken, else the error line's reason.
QString objectControlLine(PhoneCore &core, const QString &arg);
// "object limit <type> <bytes>": the largest object of that type the phone takes.
// "cells <area> <cell> ..." queues the cells the next AT+CREG? queries answer one by one;
// "signal <rssi>" sets what AT+CSQ answers. "" when taken, else the error's reason.
QString cellControlLine(PhoneCore &core, const QString &word, const QString &arg);
// A query of the cell moves the phone into the next queued cell, if any.
void takeNextCell(PhoneCore &core);
void registerSettingsCommands(PhoneCore &core);
void registerConsoleCommands(PhoneCore &core); // AT+CLAC
void registerInfoCommands(PhoneCore &core);    // networks, operator, cell

} // namespace phonesim
