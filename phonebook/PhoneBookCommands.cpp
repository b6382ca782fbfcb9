/*
 * Builds the AT command lines that read and write entries in the phone's memory, and interprets
 * the replies. A write is checked before its line is put together, and the result carries either
 * the command or a message saying why there is none. In the other direction JudgeEntryReply cuts
 * off the command's echo and has ParseEntryReply split the answer into lines for ParseEntryLine,
 * then decides whether the position holds an entry, is free or was refused.
 */
#include "PhoneBookCommands.h"

#include "PhoneNameEncoding.h"
#include "common/TextRoutines.h"
#include "link/PhoneReply.h"
#include "platform/CodePage.h"

#include <QRegularExpression>

namespace {

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        // The category test also catches 0x80 to 0x9F, which the two numeric tests leave out.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Splits off the next field at a comma outside double quotes.
QStringView nextField(QStringView &rest)
{
    // From 12,"60,1",129 the first call takes 12 and the second "60,1" with its quotes, as the
    // comma inside them does not separate. Without a further comma the remainder becomes empty,
    // which ParseEntryLine reads as the end of the line.
    bool quoted = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted) {
            const QStringView field = rest.left(i);
            rest = rest.mid(i + 1);
            return field;
        }
    }
    const QStringView field = rest;
    rest = {};
    return field;
}

QString unquoted(QStringView field)
{
    const QStringView t = field.trimmed();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2).toString();
    return t.toString();
}

} // namespace

QString ReadEntryCommand(int localPosition, bool blankBeforePosition)
{
    return QStringLiteral("AT+CPBR=") + (blankBeforePosition ? QStringLiteral(" ") : QString()) +
           QString::number(localPosition);
}

QString ReadRangeCommand(int from, int to)
{
    return QStringLiteral("AT+CPBR=") + QString::number(from) + u',' + QString::number(to);
}

WriteCommand BuildWriteCommand(int localPosition, const QString &name, const QString &number, bool siemens)
{
    if (localPosition < 1)
        return {{}, QStringLiteral("pozice v paměti telefonu není platná")};
    const QString position = QString::number(localPosition);
    // A Siemens deletes the entry when the name is empty; blanks are a name.
    if (siemens && name.isEmpty())
        return {QStringLiteral("AT+CPBW=") + position, {}};
    // An empty number passes and is sent as an empty quoted field.
    if (!number.isEmpty() && !IsValidNumber(number))
        return {{}, QStringLiteral("číslo smí obsahovat jen číslice a znaky + * # , ?")};
    // The search starts at index 1 because a leading plus is allowed: "+420601" passes, "60+1" is
    // refused, and "*21*+420601" passes through its "*+".
    if (number.indexOf(u'+', 1) >= 0 && !number.contains(u"*+") && !number.contains(u"#+"))
        return {{}, QStringLiteral("znak + smí stát jen na začátku čísla nebo za * či #")};
    if (hasControlCharacter(name))
        return {{}, QStringLiteral("jméno obsahuje řídicí znak (konec řádku, tabulátor ...)")};
    // In the command line a backslash starts a character code: the phone would store
    // another name than the list shows (and reads its own code 92 back as "Ö").
    if (name.contains(u'\\'))
        return {{}, QStringLiteral("jméno obsahuje znak \\, který telefon neuloží")};
    // The command line goes in the code page: what it cannot hold would reach the phone as "?".
    if (!platform::codePageHolds(name))
        return {{},
                QStringLiteral(
                    "jméno obsahuje znaky, které nelze do telefonu přenést (uložily by se jako \"?\")")};
    // A leading plus travels as the type instead of a character: "+420601" is sent as "420601"
    // with 145. After * or # the plus stays in the text, as in "*21*+420601", again with 145;
    // other numbers get 129.
    QString field = number;
    bool international = false;
    if (field.startsWith(u'+')) {
        field.remove(0, 1);
        international = true;
    } else if (field.contains(u"*+") || field.contains(u"#+")) {
        international = true;
    }
    return {QStringLiteral("AT+CPBW=") + position + QStringLiteral(",\"") + field + QStringLiteral("\",") +
                (international ? QStringLiteral("145,") : QStringLiteral("129,")) + u'"' +
                EncodePhoneName(name) + u'"',
            {}};
}

WriteCommand BuildPin2Command(const QString &pin2)
{
    // \z, not $: "$" also matches before a last line feed.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{4,8}\\z"));
    if (!digits.match(pin2).hasMatch())
        return {{}, QStringLiteral("PIN2 musí mít 4 až 8 číslic")};
    return {QStringLiteral("AT+CPIN=\"") + pin2 + u'"', {}};
}

std::optional<PhoneBookEntryFields> ParseEntryLine(QStringView line)
{
    QStringView rest = line;
    bool ok = false;
    PhoneBookEntryFields e;
    e.index = nextField(rest).trimmed().toInt(&ok);
    if (!ok || rest.isEmpty())
        return std::nullopt;
    e.number = unquoted(nextField(rest));
    // A line that ends at the number, such as 5,"123", is dropped; past this point only the name
    // may be missing.
    if (rest.isEmpty())
        return std::nullopt;
    const QStringView type = nextField(rest).trimmed();
    // Puts back the plus that BuildWriteCommand took off. Numbers starting with * or # are left
    // alone, since theirs was never removed.
    if (type == u"145" && !e.number.startsWith(u'+') && !e.number.startsWith(u'*') &&
        !e.number.startsWith(u'#'))
        e.number.prepend(u'+');
    // The name is the rest of the line: commas and quotes inside it stay.
    e.name = unquoted(DecodePhoneName(rest.toString()));
    return e;
}

QList<PhoneBookEntryFields> ParseEntryReply(const QString &reply)
{
    QList<PhoneBookEntryFields> entries;
    const QStringList lines = reply.split(QStringLiteral("\r\n"));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed().isEmpty() ? QString() : raw;
        const qsizetype at = line.indexOf(QStringLiteral("+CPBR:"));
        if (at < 0)
            continue;
        // The offset 6 is the length of "+CPBR:". Lines that cannot be parsed are left out, so the
        // list may be shorter than the reply.
        if (auto e = ParseEntryLine(QStringView(line).mid(at + 6)))
            entries.append(*e);
    }
    return entries;
}

EntryRead JudgeEntryReply(const QString &reply, const QString &command, int localPosition)
{
    const QString echo = command + u'\r';
    // The last echo is taken, so that remains of earlier exchanges before it are not read as this
    // answer.
    const qsizetype echoAt = reply.lastIndexOf(echo);
    const QString answer = echoAt >= 0 ? reply.mid(echoAt + echo.size()) : reply;
    // The final "OK" as the reply's last line.
    const bool finalOk = answer.endsWith(QStringLiteral("\nOK\r\n")) || answer == u"OK\r\n";
    const bool empty = answer.contains(QStringLiteral("EMPTY\r\n"));
    EntryRead read;
    if (finalOk && !empty) {
        for (const PhoneBookEntryFields &entry : ParseEntryReply(answer)) {
            // Only the position asked for counts; entries for other positions in the reply are
            // ignored.
            if (entry.index == localPosition) {
                read.outcome = EntryReadOutcome::Entry;
                read.entry = entry;
                return read;
            }
        }
    }
    // Free needs proof: the echo, a final OK, and either EMPTY or no entry line at all. When
    // neither branch applies, the outcome keeps its default, so a reply cut short is not taken for
    // an unused position.
    if (PhoneReply(answer).isError())
        read.outcome = EntryReadOutcome::Refused;
    else if (finalOk && echoAt >= 0 && (empty || !answer.contains(QStringLiteral("CPBR:"))))
        read.outcome = EntryReadOutcome::Free;
    return read;
}
