// Feeds arbitrary text to the readers of the phone's replies. The first byte picks the reader,
// the rest is the reply as UTF-8 text (the port hands the readers its Windows-1250 bytes
// decoded; UTF-8 reaches more of the characters a reader might trip over).

#include "FuzzCheck.h"
#include "alarms/AlarmVCalendar.h"
#include "link/PhoneReply.h"
#include "objectstore/ObjectFraming.h"
#include "phonebook/PhoneBookCommands.h"
#include "phoneinfo/InfoReplies.h"
#include "phoneinfo/NetworkReplies.h"
#include "phoneinfo/PhoneReplies.h"
#include "phoneinfo/SettingsReplies.h"

#include <cstddef>
#include <cstdint>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// No CR, LF or Ctrl-Z: nothing that ends a command line or a data part early.
bool isOneLine(const QString &command)
{
    return !command.contains(u'\r') && !command.contains(u'\n') && !command.contains(QChar(0x1a));
}

// What the lists make of a number: a name reference for some, the number itself for others.
QString lookedUpName(const QString &number)
{
    return number.startsWith(u'+') ? u"Novák (7)"_s : number;
}

// The row a slot text gives, written and read again (the date left aside: a garbled one has
// no sound text to go back to).
AlarmRow rowOfWritten(const AlarmRow &row)
{
    AlarmRow again;
    ParseAlarmVCalendar(AlarmVCalendarText(row), again);
    again.dateTime.clear();
    return again;
}

// A slot text as the phone keeps it, read as a row; from the first rewrite on, writing the row
// and reading it back changes nothing.
void alarmText(const QString &text)
{
    AlarmRow withNames;
    ParseAlarmVCalendar(text, withNames, lookedUpName);
    (void)BuildAlarmVCalendarHex(withNames, lookedUpName);

    AlarmRow row;
    ParseAlarmVCalendar(text, row);
    const AlarmVCalendarHex hex = BuildAlarmVCalendarHex(row);
    (void)objectstore::CalendarWriteParts(1, hex.hex);
    const AlarmRow again = rowOfWritten(row);
    check(rowOfWritten(again) == again);
}

// A read reply of the object store as the framing takes it apart, and the framing's own
// parts read back as the phone would answer them.
void objectReply(const QString &reply)
{
    const QByteArray calendar = objectstore::CalendarObjectOfReply(reply);
    check(calendar.size() <= reply.size());
    bool allParts = false;
    const QString text = objectstore::BinaryObjectTextOfReply(reply, &allParts);
    check(text.size() <= reply.size());
    bool complete = false;
    const QByteArray bytes = objectstore::BinaryBytesOfText(text, &complete);
    check(bytes.size() <= text.size() / 2);
    (void)objectstore::ReplyHasObject(reply);

    const QByteArray object = reply.toUtf8();
    const QString hex = objectstore::HexOfBytes(object);
    QString binaryReply = u"AT^SBNR=bmp,0\r\r\n"_s;
    const QList<objectstore::ObjectPart> binaryParts = objectstore::BinaryWriteParts(u"bmp"_s, hex);
    for (qsizetype k = 0; k < binaryParts.size(); ++k) {
        QString digits = binaryParts[k].data;
        digits.chop(1); // the Ctrl-Z that ends a part on the way in
        binaryReply += u"^SBNR: bmp,0,"_s + QString::number(k + 1) + u',' +
                       QString::number(binaryParts.size()) + u"\r\n"_s + digits + u"\r\n"_s;
    }
    binaryReply += u"\r\nOK\r\n"_s;
    const QString binaryText = objectstore::BinaryObjectTextOfReply(binaryReply, &allParts);
    check(allParts && binaryText == hex);
    check(objectstore::BinaryBytesOfText(binaryText, &complete) == object && complete);

    QString calendarReply = u"AT^SBNR=\"vcs\",1\r\r\n"_s;
    const QList<objectstore::ObjectPart> calendarParts = objectstore::CalendarWriteParts(1, hex);
    for (qsizetype k = 0; k < calendarParts.size(); ++k) {
        QString digits = calendarParts[k].data;
        digits.chop(1);
        calendarReply += u"^SBNR: \"vcs\",1,"_s + QString::number(k + 1) + u',' +
                         QString::number(calendarParts.size()) + u"\r\n"_s + digits + u"\r\n"_s;
    }
    calendarReply += u"\r\nOK\r\n"_s;
    check(objectstore::CalendarObjectOfReply(calendarReply) == object);
}

void infoReply(const QString &reply)
{
    using namespace inforeplies;
    (void)InformationLines(reply);
    (void)ValueAfterPrefix(reply);
    (void)SimNumberOf(reply);
    (void)ServiceCentreOf(reply);
    if (const auto code = OperatorCodeOf(reply)) {
        check(code->size() <= 5);
        (void)SplitOperatorCode(*code);
    }
    (void)OperatorNameOf(reply);
    if (const auto cell = CellLocationOf(reply))
        check(cell->areaCode.toInt() <= 65535 && cell->cellId.toInt() <= 65535);
    const int slotCount = OwnNumberSlotCount(reply);
    check(slotCount >= 1 && slotCount <= 5);
    if (const auto own = OwnNumberOf(reply))
        (void)OwnNumberProblem(1, own->name, own->number);
    for (const OwnNumber &own : OwnNumbersOfCnum(reply)) {
        if (OwnNumberProblem(1, own.name, own.number).isEmpty())
            check(isOneLine(OwnNumberWriteCommand(1, own.name, own.number)));
    }
    if (const auto level = BatteryLevelOf(reply)) {
        (void)BatteryText(*level);
        const int bars = BatteryBars(*level);
        check(bars >= 0 && bars <= 5);
    }
    if (const auto rssi = SignalOf(reply)) {
        (void)SignalText(*rssi);
        const int bars = SignalBars(*rssi);
        check(bars >= 0 && bars <= 5);
    }
    if (const auto indicators = IndicatorsOf(reply))
        check(indicators->batteryBars >= 0 && indicators->batteryBars <= 5 && indicators->signalBars >= 0 &&
              indicators->signalBars <= 5);
    // The same text typed into the boxes: what passes the check is one command line.
    for (const auto &[name, number] : {std::pair{reply, u"+420603123456"_s}, std::pair{u"Můj"_s, reply}}) {
        if (OwnNumberProblem(1, name, number).isEmpty())
            check(isOneLine(OwnNumberWriteCommand(1, name, number)));
    }
}

void networkReply(const QString &reply)
{
    using namespace networkreplies;
    const QList<KnownNetwork> known = KnownNetworksOf(reply);
    for (const AvailableNetwork &network : AvailableNetworksOf(reply)) {
        (void)StatusPicture(network.status);
        (void)LookupNetworkName(network.code, known);
    }
    (void)PreferredRangeOf(reply);
    for (const PreferredSlot &slot : PreferredSlotsOf(reply)) {
        check(slot.code.size() <= 6);
        (void)LookupNetworkName(slot.code, known);
        (void)PreferredWriteCommand(1, slot.code);
    }
    (void)NetworkCodeValue(reply);
    (void)FormatNetworkCode(reply);
}

void settingsReply(const QString &reply)
{
    using namespace settingsreplies;
    for (const QString &token : {u"+CLVL:"_s, u"^SRTC:"_s, u"+CALM:"_s})
        (void)DigitAfter(reply, token);
    (void)RingToneOf(reply);
    (void)BarringStatusOf(reply);
    for (const int callClass : {1, 2, 4}) {
        for (const bool withDelay : {false, true}) {
            const ForwardingState state = ForwardingOf(reply, callClass, withDelay);
            check(!state.notSet || !state.number);
        }
    }
}

// The judged reply: one result, the error code only with an error, every prefixed line one of
// the reply's lines.
void judgedReply(const QString &text)
{
    const PhoneReply reply(text);
    check(reply.text() == text);
    check(!(reply.isOk() && reply.isError()) && !(reply.isPrompt() && reply.isError()));
    check(reply.errorCode() >= -1 && (reply.errorCode() == -1 || reply.isError()));
    const QStringList lines = reply.lines();
    for (const QString &line : reply.linesWithPrefix(u"+C"))
        check(lines.contains(line));
    (void)reply.holdsLine(u"OK");
}

void phoneReply(const QString &reply)
{
    using namespace phonereplies;
    judgedReply(reply);
    (void)KeyLockOf(reply);
    if (const auto mode = RingModeOf(reply))
        check(*mode >= 0 && *mode <= 9);
    (void)VibrationOf(reply);
    (void)ListedCalls(reply);
    if (const auto call = CallToOffer(reply)) {
        check(call->direction == 1 && (call->state == 4 || call->state == 5));
        (void)WhoIsCallingQuestion(CallerText(call->number, lookedUpName));
    }
}

// The phone book's replies; what a read gives, written back, must give a command line that
// nothing in it can end early.
void phoneBookReply(const QString &reply)
{
    const auto written = [](const PhoneBookEntryFields &entry) {
        for (const bool siemens : {false, true}) {
            const WriteCommand write = BuildWriteCommand(entry.index, entry.name, entry.number, siemens);
            check(write.command.isEmpty() != write.refusal.isEmpty());
            for (const QChar c : write.command)
                check(c.unicode() >= 0x20 || c.unicode() == 0 || c.unicode() == 2 || c.unicode() == 17);
            check(write.command.isEmpty() || write.command.count(u'"') == 0 ||
                  write.command.count(u'"') == 4);
        }
    };
    for (const PhoneBookEntryFields &entry : ParseEntryReply(reply))
        written(entry);
    // The same text typed into the entry editor.
    written({5, reply, reply});
    written({5, u"+420603123456"_s, reply});
    written({5, reply, u"Jan"_s});
    for (const QString &command : {u"AT+CPBR=1"_s, u"AT+CPBR= 5"_s}) {
        const EntryRead read = JudgeEntryReply(reply, command, command.right(1).toInt());
        if (read.outcome == EntryReadOutcome::Entry)
            check(read.entry.index == command.right(1).toInt());
    }
    check(isOneLine(BuildPin2Command(reply).command));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 7) {
    case 0:
        alarmText(reply);
        break;
    case 1:
        objectReply(reply);
        break;
    case 2:
        infoReply(reply);
        break;
    case 3:
        networkReply(reply);
        break;
    case 4:
        settingsReply(reply);
        break;
    case 5:
        phoneReply(reply);
        break;
    default:
        phoneBookReply(reply);
        break;
    }
    return 0;
}
