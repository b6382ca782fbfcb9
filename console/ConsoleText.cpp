/*
 * Turns typed text into a command line and takes replies apart, working on strings alone, with no
 * window or port. The functions keep no state, so each can be called by itself. CR LF is the line
 * end they look for throughout.
 */
#include "console/ConsoleText.h"

#include <QLatin1StringView>

QString ConsoleCommandLine(const QString &typed, PhoneFamily family)
{
    QString command =
        typed.left(2).toUpper() == QLatin1StringView("AT") ? typed : QStringLiteral("AT") + typed;
    if (ConsoleNeedsCtrlZ(family))
        command += QChar(26);
    return command;
}

bool ConsoleReplyFailed(const QString &reply)
{
    return !reply.contains(QLatin1StringView("OK\r\n")) && !reply.contains(QLatin1StringView("ERROR\r\n"));
}

QString ConsoleReplyShown(const QString &reply)
{
    const qsizetype lineEnd = reply.indexOf(QLatin1StringView("\r\n"));
    return lineEnd < 0 ? reply : reply.mid(lineEnd + 2);
}

QStringList ClacCommands(const QString &reply)
{
    QString rest = reply;
    // The echo has to go first: its line also begins with "AT" and would otherwise enter the list
    // as a command.
    rest.remove(QLatin1StringView("AT+CLAC\r\r\n"));
    QStringList commands;
    qsizetype from = 0;
    for (qsizetype end = rest.indexOf(QLatin1StringView("\r\n")); end >= 0;
         end = rest.indexOf(QLatin1StringView("\r\n"), from)) {
        const QString line = rest.mid(from, end - from);
        from = end + 2;
        if (line.startsWith(QLatin1StringView("AT")) && line.size() > 2)
            commands.append(line.mid(2));
    }
    return commands;
}

int HistoryInsertPosition(const QStringList &entries, const QString &text)
{
    if (entries.contains(text))
        return -1;
    int position = 0;
    // Equal texts are passed over too, so "+csq" among "+CGMI" and "+CSQ" goes behind its twin, at
    // 2.
    while (position < entries.size() && entries.at(position).compare(text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}
