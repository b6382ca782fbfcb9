#pragma once
// What the AT console sends and shows, as plain text: the command line built from what
// the user typed, the judgement and display of the reply, and the command list of a
// Sagem phone's AT+CLAC.

#include "common/PhoneFamily.h"

#include <QString>
#include <QStringList>

// "+CGMI" becomes "AT+CGMI"; a text whose first two characters are "AT" in any case
// stays as typed; "" becomes "AT". A Sagem phone gets Ctrl-Z behind it.
QString ConsoleCommandLine(const QString &typed, PhoneFamily family);

// True when the reply holds neither "OK" CR LF nor "ERROR" CR LF (exact case): the
// console then shows the communication error as well.
bool ConsoleReplyFailed(const QString &reply);

// The reply without its echo line: what follows the first CR LF, or the whole reply
// when it holds none.
QString ConsoleReplyShown(const QString &reply);

// The commands of an AT+CLAC listing without their "AT", in the phone's order: each
// line that begins with "AT", once the echo "AT+CLAC" CR CR LF is taken out. The list
// ends with the last CR LF, so a listing without a final one cannot run on; the echo,
// "OK" and empty lines give no entry.
QStringList ClacCommands(const QString &reply);

// The sorted history of a combo box: where `text` goes among `entries` (sorted without
// regard to letter case), or -1 when exactly that text is already there.
int HistoryInsertPosition(const QStringList &entries, const QString &text);
