/*
 * Builds the AT command strings for the phone menu and picks values out of the phone's reply text.
 * The single-value readers share one helper that finds the result tag and returns the first
 * character after it. Call lists go through a quote-aware field splitter, from which the one call
 * worth offering is chosen and turned into the text of the question. Nothing here keeps state or
 * sends anything, so a caller sends the command and passes the reply back in.
 */
#include "PhoneReplies.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace phonereplies {

namespace {

// The first character after a result tag and its blanks; nothing when the tag is missing.
std::optional<QChar> valueAfter(const QString &reply, QLatin1StringView tag)
{
    const qsizetype at = reply.indexOf(tag);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + tag.size();
    while (i < reply.size() && reply.at(i) == u' ')
        ++i;
    // A tag with nothing after it gives a null character, which is not the same as a missing tag.
    // KeyLockOf and VibrationOf then answer false, while RingModeOf, which insists on a digit,
    // answers nothing.
    return i < reply.size() ? reply.at(i) : QChar();
}

// The fields of a result line, split at the commas outside double quotes.
QStringList fieldsOf(QStringView values)
{
    // The list starts with one empty field, so last() is valid from the first character and empty
    // input gives one empty field. Quotes stay in the text: 1,"a,b",2 gives three fields, the
    // middle one still "a,b" with its quotes.
    QStringList fields(1);
    bool quoted = false;
    for (const QChar c : values) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u',' && !quoted)
            fields.append(QString());
        else
            fields.last().append(c);
    }
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

QString unquoted(const QString &field)
{
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        return field.mid(1, field.size() - 2);
    // An opening quote without its closing one: what follows it.
    if (field.startsWith(u'"'))
        return field.mid(1);
    return field;
}

} // namespace

QString KeyLockQuery()
{
    return u"AT+CLCK=\"CS\",2"_s;
}

QString KeyLockCommand(bool locked)
{
    return u"AT+CLCK=\"CS\", "_s + (locked ? u'1' : u'0');
}

QString RingModeQuery()
{
    return u"AT+CALM?"_s;
}

QString RingModeCommand(RingMode mode)
{
    return u"AT+CALM="_s + QString::number(static_cast<int>(mode));
}

QString VibrationQuery()
{
    return u"AT+CVIB?"_s;
}

QString VibrationCommand(bool on)
{
    return u"AT+CVIB="_s + (on ? u'1' : u'0');
}

QString SwitchOffCommand(PhoneFamily family)
{
    return !IsSiemens(family) ? u"AT+CPOF"_s : u"AT^SMSO"_s;
}

QString CommunicationTestCommand(PhoneFamily family)
{
    return AnswersStatusQueries(family) ? u"AT^spst=4,1"_s : u"AT"_s;
}

std::optional<bool> KeyLockOf(const QString &reply)
{
    const auto value = valueAfter(reply, "+CLCK:"_L1);
    if (!value)
        return std::nullopt;
    return value->isDigit() && *value != u'0';
}

std::optional<int> RingModeOf(const QString &reply)
{
    const auto value = valueAfter(reply, "+CALM:"_L1);
    // Only one character is read, so the mode is a single digit from 0 to 9. It may lie outside
    // RingMode and must not be cast to it unchecked.
    if (!value || !value->isDigit())
        return std::nullopt;
    return value->digitValue();
}

std::optional<bool> VibrationOf(const QString &reply)
{
    const auto value = valueAfter(reply, "+CVIB:"_L1);
    if (!value)
        return std::nullopt;
    return *value == u'1';
}

QList<ListedCall> ListedCalls(const QString &reply)
{
    static const QRegularExpression lineBreaks(u"[\r\n]+"_s);
    QList<ListedCall> calls;
    for (const QString &rawLine : reply.split(lineBreaks, Qt::SkipEmptyParts)) {
        const QString line = rawLine.trimmed();
        if (!line.startsWith("+CLCC:"_L1))
            continue;
        // The 6 is the length of "+CLCC:"; the blank after it goes when the fields are trimmed.
        const QStringList fields = fieldsOf(QStringView(line).mid(6));
        // The number in the sixth field is optional, but the five before it must be present. A
        // shorter line is passed over like one whose first three fields are not numbers.
        if (fields.size() < 5)
            continue;
        ListedCall call;
        bool good = true;
        // The pointers map fields 0, 1 and 2 to the members in order, and the loop ends at the
        // first failed conversion. For "+CLCC: 1,1,4,0,0" they become id 1, direction 1 and state
        // 4, a call CallToOffer would pick.
        int *numbers[] = {&call.id, &call.direction, &call.state};
        for (int i = 0; i < 3 && good; ++i)
            *numbers[i] = fields.at(i).toInt(&good);
        if (!good)
            continue;
        if (fields.size() > 5)
            call.number = unquoted(fields.at(5));
        calls.append(call);
    }
    return calls;
}

std::optional<ListedCall> CallToOffer(const QString &reply)
{
    for (const ListedCall &call : ListedCalls(reply)) {
        if (call.direction == 1 && (call.state == 4 || call.state == 5))
            return call;
    }
    return std::nullopt;
}

QString CallerText(const QString &number, const std::function<QString(const QString &)> &numberToName)
{
    if (number.isEmpty())
        return u"neidentifikován"_s;
    QString caller = numberToName ? numberToName(number) : number;
    // A name reference "Novák (7)" leaves the name and its blank.
    const qsizetype open = caller.lastIndexOf(u'(');
    // The cut is at the last bracket, so "Novák (doma) (7)" becomes "Novák (doma) ". Text without
    // a bracket, such as a plain number, passes unchanged.
    if (open >= 0)
        caller.truncate(open);
    return caller;
}

QString WhoIsCallingQuestion(const QString &caller)
{
    // Line feeds: a message box runs lines broken by CR alone together.
    return u"Volající : "_s + caller + u"\n\nPřijmout hovor ?\n\nANO = Přijmout / NE = Odmítnout"_s;
}

} // namespace phonereplies
