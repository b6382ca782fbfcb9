#include "SettingsReplies.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace settingsreplies {

namespace {

// Reads a number as a decimal number is read from text: the leading digits, 0 without any.
int leadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype n = 0;
    while (n < text.size() && n < 9 && text.at(n).isDigit() && text.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : text.left(n).toInt();
}

} // namespace

std::optional<int> DigitAfter(const QString &reply, const QString &token)
{
    const qsizetype at = reply.indexOf(token);
    if (at < 0)
        return std::nullopt;
    return leadingNumber(QStringView(reply).mid(at + 7, 1));
}

RingToneState RingToneOf(const QString &reply)
{
    RingToneState state;
    const qsizetype at = reply.indexOf(u"^SRTC:"_s);
    if (at < 0)
        return state;
    const QStringView rest = QStringView(reply).mid(at + 7);
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0)
        return state;
    state.melody = leadingNumber(rest.left(comma)) + 1;
    if (comma + 1 < rest.size())
        state.volume = leadingNumber(rest.mid(comma + 1, 1));
    return state;
}

QStringList MelodyEntries()
{
    QStringList entries;
    for (int i = 1; i <= 39; ++i)
        entries << QString::number(i);
    entries << u"41"_s << u"42"_s << u"43"_s << u"?"_s;
    return entries;
}

QStringList VolumeEntries()
{
    return {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"?"_s};
}

QString SpeakerVolumeCommand(const QString &shown)
{
    return u"AT+CLVL="_s + shown;
}

QString MelodyCommand(int shown)
{
    return u"AT^SRTC="_s + QString::number(shown - 1);
}

QString RingVolumeCommand(const QString &shown)
{
    return u"AT^SRTC= ,"_s + shown;
}

QString ClockText(const QDateTime &moment)
{
    return moment.toString(u"yy'/'MM'/'dd','HH':'mm':'ss"_s);
}

QString ClockCommand(const QDateTime &moment)
{
    return u"AT+CCLK=\""_s + ClockText(moment) + u'"';
}

QString ClockSetText(const QDateTime &moment)
{
    return u"Čas nastaven : "_s + moment.toString(u"dd'.'MM'.'yyyy'  'HH':'mm':'ss"_s);
}

std::array<std::optional<bool>, 3> BarringStatusOf(const QString &reply)
{
    std::array<std::optional<bool>, 3> status;
    QString rest = reply;
    for (int pass = 0; pass < 3; ++pass) {
        const qsizetype at = rest.indexOf(u"+CLCK:"_s);
        if (at < 0)
            break;
        const int state = leadingNumber(QStringView(rest).mid(at + 7, 1));
        // The class two places after the status; a line with the status alone sets none.
        const int callClass = leadingNumber(QStringView(rest).mid(at + 9, 1));
        const int index = callClass == 1 ? 0 : callClass == 2 ? 1 : callClass == 4 ? 2 : -1;
        if (index >= 0)
            status[index] = state != 0;
        rest.remove(at, 6);
    }
    return status;
}

QString ForwardingQuery(int reason)
{
    return u"AT+CCFC= "_s + QString::number(reason) + u",2"_s;
}

QString NumberType(const QString &number)
{
    return number.startsWith(u'+') ? u"145"_s : u"129"_s;
}

QString ForwardingRegister(int reason, const QString &number, int callClass, const QString &delay)
{
    QString command = u"AT+CCFC= "_s + QString::number(reason) + u",3,\""_s + number + u"\","_s +
                      NumberType(number) + u", "_s + QString::number(callClass);
    if (reason == 2 && !delay.trimmed().isEmpty())
        command += u",,,"_s + delay;
    return command;
}

QString ForwardingErase(int reason, const QString &typedNumber, int callClass, const QString &delay)
{
    const QString type = NumberType(typedNumber);
    if (reason == 2)
        return u"AT+CCFC= 2,4,\"\","_s + type + u", "_s + QString::number(callClass) + u',' + delay;
    return u"AT+CCFC= "_s + QString::number(reason) + u",4,,"_s + type + u", "_s + QString::number(callClass);
}

ForwardingState ForwardingOf(const QString &reply, int callClass, bool withDelay)
{
    ForwardingState state;
    const QString c = QString::number(callClass);
    QStringView rest(reply);
    const QString active = u"+CCFC: 1,"_s + c;
    if (const qsizetype at = rest.indexOf(active); at >= 0) {
        rest = rest.mid(at + 12);
        const qsizetype quote = rest.indexOf(u'"');
        state.number = (quote < 0 ? rest : rest.left(quote)).toString();
        const qsizetype line = rest.indexOf(u"\r\n"_s);
        const qsizetype fields = rest.indexOf(u",,,"_s);
        // A line without a delay field shows no delay (the next line's would be another class's).
        if (fields >= 0 && (line < 0 || fields < line)) {
            rest = rest.mid(fields + 3);
            if (withDelay) {
                const qsizetype end = rest.indexOf(u"\r\n"_s);
                state.delay = (end < 0 ? rest : rest.left(end)).toString();
            }
        }
    }
    // "Not active" for a set of classes (7 all of voice, data and fax; 255 every class) says
    // so for each class in it.
    const QString inactive = u"+CCFC: 0,"_s;
    for (qsizetype at = rest.indexOf(inactive); at >= 0; at = rest.indexOf(inactive, at + 1)) {
        if (leadingNumber(rest.mid(at + inactive.size())) & callClass) {
            state.number.reset();
            state.delay.reset();
            state.notSet = true;
            break;
        }
    }
    return state;
}

} // namespace settingsreplies
