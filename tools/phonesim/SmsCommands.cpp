// The SMS commands of GSM 07.05: memories, reading, listing, deleting, sending and
// storing, in PDU mode (both families) and in text mode (Sagem).

#include "Commands.h"
#include "GsmText.h"
#include "JoinedMemory.h"
#include "Pdu.h"
#include "PhoneCore.h"

#include <QDateTime>

#include <cctype>

namespace phonesim {

namespace {

// Error codes of GSM 07.05 used here.
constexpr int kOperationNotAllowed = 302;
constexpr int kOperationNotSupported = 303;
constexpr int kInvalidPduParameter = 304;
constexpr int kInvalidTextParameter = 305;
constexpr int kInvalidIndex = 321;
constexpr int kMemoryFull = 322;
constexpr int kUnknownError = 500;

// A selectable SMS memory; "MT" of a Sagem is its SIM followed by its phone memory.
using SmsView = JoinedMemory<SmsMemory, StoredSms, &SmsMemory::messages>;

// The order of the list is the order AT+CPMS=? shows. "MT" is there in two cases: a Sagem with
// both "SM" and "ME" gets it as a combination, and any phone gets it when its state holds a memory
// of that name.
QStringList selectable(const PhoneCore &core)
{
    const PhoneState &s = core.state();
    QStringList out;
    for (const QString &code : {QStringLiteral("SM"), QStringLiteral("ME")})
        if (s.smsMemories.contains(code))
            out.append(code);
    if (s.family == Family::Sagem && out.size() == 2)
        out.append(QStringLiteral("MT"));
    else if (s.smsMemories.contains(QStringLiteral("MT")))
        out.append(QStringLiteral("MT"));
    return out;
}

// Turns a memory code into something the commands can search and change. The view points into the
// phone's state, so a change made through it is a change of the phone, and the view must not
// outlive those memories.
std::optional<SmsView> view(PhoneCore &core, const QString &code)
{
    // This check has to come first: memories[code] below would otherwise create an empty memory
    // for an unknown code.
    if (!selectable(core).contains(code))
        return std::nullopt;
    auto &memories = core.state().smsMemories;
    // An "MT" that passed the check without being stored can only be the combined one, so "SM" and
    // "ME" are both known to exist here.
    if (code == u"MT" && !memories.contains(code))
        return SmsView(&memories[QStringLiteral("SM")], &memories[QStringLiteral("ME")]);
    return SmsView(&memories[code]);
}

// The position in this table is the numeric status that PDU mode shows: 0 is unread, 3 is sent.
const char *const kStatusText[] = {"REC UNREAD", "REC READ", "STO UNSENT", "STO SENT"};

// Gives 0 to 3 for a single status, 4 for "ALL" and -1 for anything else. 4 makes sense as a
// filter but not as the status of a message, so cmgw() refuses it.
int statusFromText(const QByteArray &text)
{
    const QByteArray t = unquote(text).toUpper();
    for (int i = 0; i < 4; ++i)
        if (t == kStatusText[i])
            return i;
    if (t == "ALL")
        return 4;
    return -1;
}

// The hexadecimal text covers the whole stored PDU, the service-centre address included, whereas
// tpduLength() leaves that address out.
QByteArray pduLine(const StoredSms &sms)
{
    return sms.pdu.toHex().toUpper();
}

int tpduLength(const StoredSms &sms)
{
    // The first octet tells how many octets of service-centre address follow. With 25 octets
    // stored and a first octet of 7, the length is 25 - 1 - 7 = 17. An empty or too short PDU
    // gives 0 rather than a negative number.
    const int sca = sms.pdu.isEmpty() ? 0 : static_cast<quint8>(sms.pdu.at(0));
    return int(qMax<qsizetype>(0, sms.pdu.size() - 1 - sca));
}

// Text mode: the text as the phone sends it to the PC.
QByteArray textBytes(const QString &text)
{
    return toCp1250(text);
}

// The header fields of a text-mode listing entry, after "+CMGL: <index>,".
QList<QByteArray> textModeListing(int index, const StoredSms &sms)
{
    // The mask keeps the index inside the table of four texts.
    const QByteArray status = quoted(kStatusText[sms.status & 3]);
    const auto pdu = parsePdu(sms.pdu);
    // A PDU that can't be parsed is still listed, with an empty number, length 0 and an empty text
    // line, so its index stays visible to the PC.
    if (!pdu)
        return {"+CMGL: " + QByteArray::number(index) + ',' + status + ",\"\",0", QByteArray()};
    const QByteArray head = "+CMGL: " + QByteArray::number(index) + ',' + status + ',';
    // A status report has no text, so it is one line instead of two.
    if (pdu->type == SmsPdu::StatusReport)
        return {head + "6," + QByteArray::number(pdu->messageReference) + ',' +
                quoted(pdu->number.toLatin1()) + ',' + QByteArray::number(pdu->numberType) + ',' +
                quoted(pdu->timeStamp.toLatin1())};
    QByteArray line = head + quoted(pdu->number.toLatin1()) + ',';
    // Only a received message carries a time stamp; a stored outgoing one goes straight from the
    // number to the length.
    if (pdu->type == SmsPdu::Deliver)
        line += quoted(pdu->timeStamp.toLatin1()) + ',';
    // The length counts the characters of the decoded text, not the octets of the PDU.
    line += QByteArray::number(pdu->text.size());
    return {line, textBytes(pdu->text)};
}

QList<QByteArray> textModeRead(const StoredSms &sms)
{
    // Handles the same three cases as textModeListing(), but the fields differ: there is no index
    // and no length, and an empty field stands between the number and the time stamp.
    const QByteArray status = quoted(kStatusText[sms.status & 3]);
    const auto pdu = parsePdu(sms.pdu);
    if (!pdu)
        return {"+CMGR: " + status + ",\"\",", QByteArray()};
    if (pdu->type == SmsPdu::StatusReport)
        return {"+CMGR: " + status + ",6," + QByteArray::number(pdu->messageReference) + ',' +
                quoted(pdu->number.toLatin1()) + ',' + QByteArray::number(pdu->numberType) + ',' +
                quoted(pdu->timeStamp.toLatin1())};
    QByteArray line = "+CMGR: " + status + ',' + quoted(pdu->number.toLatin1()) + ',';
    if (pdu->type == SmsPdu::Deliver)
        line += ',' + quoted(pdu->timeStamp.toLatin1());
    return {line, textBytes(pdu->text)};
}

AtResult cpms(PhoneCore &c, const AtCommand &cmd)
{
    // Gives "<used>,<size>" for a memory, or "0,0" for one that can't be selected, so a query
    // still has all its fields.
    const auto usage = [&c](const QString &code) {
        const auto v = view(c, code);
        return QByteArray::number(v ? v->used() : 0) + ',' + QByteArray::number(v ? v->size() : 0);
    };
    switch (cmd.kind) {
    case AtCommand::Test: {
        QByteArray list;
        // One list serves for reading, writing and receiving alike, and is therefore repeated
        // three times.
        for (const QString &code : selectable(c))
            list += (list.isEmpty() ? "" : ",") + quoted(code.toLatin1());
        list = '(' + list + ')';
        return AtResult::ok({"+CPMS: " + list + ',' + list + ',' + list});
    }
    case AtCommand::Query: {
        QByteArray line = "+CPMS: ";
        // The prefix "+CPMS: " is 7 characters long, so a longer line already has a memory in it
        // and needs a comma.
        for (const QString *code : {&c.smsReadMemory, &c.smsWriteMemory, &c.smsReceiveMemory})
            line += (line.size() > 7 ? "," : "") + quoted(code->toLatin1()) + ',' + usage(*code);
        return AtResult::ok({line});
    }
    case AtCommand::Set: {
        const QList<QByteArray> a = splitArgs(cmd.args);
        if (a.size() > 3)
            return AtResult::error();
        // All the codes are checked before the first is stored; one bad code leaves the three
        // selections as they were.
        QStringList codes;
        for (const QByteArray &arg : a) {
            const QString code = QString::fromLatin1(unquote(arg)).toUpper();
            if (!view(c, code))
                return AtResult::cms(kOperationNotAllowed);
            codes.append(code);
        }
        // Omitted memories keep their selection: ="ME" moves reading alone and leaves writing and
        // receiving where they are. The answer reports the usage of all three.
        c.smsReadMemory = codes.at(0);
        if (codes.size() > 1)
            c.smsWriteMemory = codes.at(1);
        if (codes.size() > 2)
            c.smsReceiveMemory = codes.at(2);
        return AtResult::ok({"+CPMS: " + usage(c.smsReadMemory) + ',' + usage(c.smsWriteMemory) + ',' +
                             usage(c.smsReceiveMemory)});
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

AtResult cmgf(PhoneCore &c, const AtCommand &cmd)
{
    // The Siemens knows PDU mode only.
    const bool textMode = c.state().family == Family::Sagem;
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok({textMode ? "+CMGF: (0,1)" : "+CMGF: (0)"});
    case AtCommand::Query:
        return AtResult::ok({"+CMGF: " + QByteArray::number(c.cmgf)});
    case AtCommand::Set: {
        int v = -1;
        if (!toNumber(cmd.args, &v) || v < 0 || v > 1)
            return AtResult::error();
        // 1 is a valid number here, so a phone without text mode refuses it with "not supported"
        // instead of the plain error for a malformed value.
        if (v == 1 && !textMode)
            return AtResult::cms(kOperationNotSupported);
        c.cmgf = v;
        return AtResult::ok();
    }
    // The bare command goes back to PDU mode.
    case AtCommand::Action:
        c.cmgf = 0;
        return AtResult::ok();
    }
    return AtResult::error();
}

AtResult cmgr(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    int index = 0;
    if (cmd.kind != AtCommand::Set || !toNumber(splitArgs(cmd.args).value(0), &index))
        return AtResult::error();
    auto v = view(c, c.smsReadMemory);
    if (!v)
        return AtResult::cms(kOperationNotAllowed);
    // Indexes start at 1. The range is checked before find() is called; a place outside it and a
    // place without a message both end as null and get the same answer, which smsFreeAnswer
    // chooses.
    StoredSms *sms = index >= 1 && index <= v->size() ? v->find(index) : nullptr;
    if (!sms)
        return c.smsFreeAnswer == "error" ? AtResult::error() : AtResult::cms(kInvalidIndex);
    // The copy is taken before the message is marked as read, because the reply shows the status
    // it had until now. A first read shows 0 and a second one 1.
    const StoredSms shown = *sms;
    if (sms->status == RecUnread)
        sms->status = RecRead;
    if (c.cmgf == 1)
        return AtResult::ok(textModeRead(shown));
    return AtResult::ok(
        {"+CMGR: " + QByteArray::number(shown.status) + ",," + QByteArray::number(tpduLength(shown)),
         pduLine(shown)});
}

AtResult cmgl(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({c.cmgf == 1 ? R"(+CMGL: ("REC UNREAD","REC READ","STO UNSENT","STO SENT","ALL"))"
                                         : "+CMGL: (0-4)"});
    // Without a status a PDU-mode phone lists the unread messages; the Sagem in text mode
    // lists them all.
    int wanted = c.cmgf == 1 ? 4 : 0;
    // In text mode the status must be a quoted text, in PDU mode a number. The form of the other
    // mode becomes -1 and is refused below, with an error code that depends on the mode.
    if (cmd.kind == AtCommand::Set) {
        const QByteArray arg = splitArgs(cmd.args).value(0);
        if (c.cmgf == 1)
            wanted = isQuoted(arg) ? statusFromText(arg) : -1;
        else if (!toNumber(arg, &wanted))
            wanted = -1;
        if (wanted < 0 || wanted > 4)
            return c.cmgf == 1 ? AtResult::cms(kInvalidTextParameter) : AtResult::cms(kInvalidPduParameter);
    } else if (cmd.kind != AtCommand::Action) {
        return AtResult::error();
    }
    // The status is checked before the memory, so a bad status is reported even when the memory
    // can't be opened.
    auto v = view(c, c.smsReadMemory);
    if (!v)
        return AtResult::cms(kOperationNotAllowed);
    QList<QByteArray> lines;
    for (int i = 1; i <= v->size(); ++i) {
        StoredSms *sms = v->find(i);
        // Free places are skipped but still counted, so each entry shows the index that AT+CMGR
        // and AT+CMGD take. 4 matches every status.
        if (!sms || (wanted != 4 && sms->status != wanted))
            continue;
        // As in cmgr(), listing marks an unread message as read while the entry shows the old
        // status. Listing the unread ones twice therefore gives nothing the second time, unless
        // new ones came in.
        const StoredSms shown = *sms;
        if (sms->status == RecUnread)
            sms->status = RecRead;
        if (c.cmgf == 1) {
            const QList<QByteArray> entry = textModeListing(i, shown);
            lines += entry;
        } else {
            lines.append("+CMGL: " + QByteArray::number(i) + ',' + QByteArray::number(shown.status) + ",," +
                         QByteArray::number(tpduLength(shown)));
            lines.append(pduLine(shown));
        }
    }
    return AtResult::ok(lines);
}

AtResult cmgd(PhoneCore &c, const AtCommand &cmd)
{
    // The memory is opened before the kind is looked at, because the "=?" answer needs its size.
    // Deleting works on the memory selected for reading.
    auto v = view(c, c.smsReadMemory);
    if (!v)
        return AtResult::cms(kOperationNotAllowed);
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({"+CMGD: (1-" + QByteArray::number(v->size()) + "),(0-4)"});
    const QList<QByteArray> a = splitArgs(cmd.args);
    int index = 0;
    int flag = 0;
    // The index must be a number even when a flag makes it irrelevant: with flags 1 to 4 it is
    // parsed and then ignored.
    if (cmd.kind != AtCommand::Set || a.size() > 2 || !toNumber(a.value(0), &index) ||
        (a.size() == 2 && (!toNumber(a.at(1), &flag) || flag < 0 || flag > 4)))
        return AtResult::error();
    // The refusal comes after the syntax check and before anything is removed, so a refused
    // command leaves the memory untouched.
    if (c.refuseDelete)
        return AtResult::cms(kInvalidIndex);
    if (flag == 0) {
        if (index < 1 || index > v->size())
            return AtResult::cms(kInvalidIndex);
        // Any index within the range is answered with OK; whether there was a message at that
        // place isn't reported.
        v->remove(index);
        return AtResult::ok();
    }
    // The flags: 1 read, 2 also sent, 3 also unsent, 4 everything.
    for (int i = 1; i <= v->size(); ++i) {
        const StoredSms *sms = v->find(i);
        if (!sms)
            continue;
        // Each flag includes the ones below it: 2 removes read and sent messages and keeps the
        // unsent. Unread messages survive until flag 4.
        const bool gone = flag == 4 || sms->status == RecRead || (flag >= 2 && sms->status == StoSent) ||
                          (flag >= 3 && sms->status == StoUnsent);
        if (gone)
            v->remove(i);
    }
    return AtResult::ok();
}

// The data part in PDU mode: hexadecimal, exactly the announced number of octets after the
// service-centre address.
std::optional<SmsPdu> checkPdu(const QByteArray &data, int announced, QByteArray *binary)
{
    // White space around the data is dropped, then two digits per octet are required, so an odd
    // count is refused.
    const QByteArray hex = data.trimmed();
    if (hex.isEmpty() || hex.size() % 2 != 0)
        return std::nullopt;
    // QByteArray::fromHex() skips characters that aren't hexadecimal, so a garbled PDU would come
    // out shorter instead of failing. The cast matters because isxdigit() is undefined for
    // negative values.
    for (const char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return std::nullopt;
    *binary = QByteArray::fromHex(hex);
    // The announced length doesn't count the service-centre address, hence the comparison with
    // tpduLength and not with the size of the binary. The binary may be filled in even when this
    // fails, so callers must look at the result first.
    auto pdu = parsePdu(*binary);
    if (!pdu || pdu->tpduLength != announced)
        return std::nullopt;
    return pdu;
}

QString nowStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yy/MM/dd,HH:mm:ss")) + QStringLiteral("+04");
}

int takeReference(PhoneCore &c)
{
    // References run from 0 to 255 and start again, as they have to fit one octet: after 255 comes
    // 0.
    const int mr = c.nextMessageReference;
    c.nextMessageReference = mr >= 255 ? 0 : mr + 1;
    return mr;
}

// A sent message that asked for a report leaves one in the receive memory when the
// routing (fourth value of AT+CNMI) says reports are stored.
void storeStatusReport(PhoneCore &c, const SmsPdu &sent, int mr)
{
    // A routing with fewer than four values gives an empty string here, which counts as "not
    // stored".
    const QList<QByteArray> routing = splitArgs(c.cnmi);
    if (!sent.statusReportRequested() || routing.value(3) != "2")
        return;
    auto v = view(c, c.smsReceiveMemory);
    // 0 stands for "no place", whether the memory is missing or full. The report is then dropped,
    // and the sending itself still succeeds.
    const int index = v ? v->firstFree() : 0;
    if (index > 0)
        v->put(index, {RecUnread, buildStatusReport(mr, sent.number, sent.numberType, nowStamp())});
}

// Lets two spellings of a number compare as equal: "+4912" and "49 12" both become "4912".
QString digitsOf(const QString &number)
{
    QString digits;
    for (const QChar ch : number)
        if (ch.isDigit())
            digits += ch;
    return digits;
}

// The refusals the control lines "refuse cmgs ..." set up; a refused message is not sent.
bool sendRefused(PhoneCore &c, const QString &number)
{
    bool refused = false;
    // The countdown runs once per attempt and fires when it reaches 0: set to 3, it lets two
    // messages through and refuses the third, then stays at 0 and is inactive. It comes before the
    // check of the number, so an attempt refused for its number uses up a step as well.
    if (c.refuseSendCountdown > 0 && --c.refuseSendCountdown == 0)
        refused = true;
    if (!c.refuseSendTo.isEmpty() && digitsOf(number) == digitsOf(c.refuseSendTo))
        refused = true;
    return refused;
}

AtResult sendData(PhoneCore &c, const SmsPdu &pdu)
{
    // The refusal is decided first, so a refused message takes no reference and leaves no status
    // report.
    if (sendRefused(c, pdu.number))
        return AtResult::cms(kUnknownError);
    const int mr = takeReference(c);
    storeStatusReport(c, pdu, mr);
    return AtResult::ok({"+CMGS: " + QByteArray::number(mr)});
}

AtResult storeData(PhoneCore &c, const QByteArray &pduBinary, int status)
{
    // The memory is looked up when the data arrives, not taken over from the command that
    // announced it. firstFree() gives 0 for a full memory, as real places start at 1.
    auto v = view(c, c.smsWriteMemory);
    if (!v)
        return AtResult::cms(kOperationNotAllowed);
    const int index = v->firstFree();
    if (index == 0)
        return AtResult::cms(kMemoryFull);
    v->put(index, {status, pduBinary});
    return AtResult::ok({"+CMGW: " + QByteArray::number(index)});
}

// Text mode: the destination and its type from AT+CMGS="..."[,toda] or AT+CMGW.
bool textAddress(const QList<QByteArray> &a, QString *number, int *type)
{
    // A number without quotes is refused. When this function fails, the outputs may already have
    // been changed, so callers use them only on success.
    if (!isQuoted(a.value(0)))
        return false;
    *number = QString::fromLatin1(unquote(a.value(0)));
    if (number->isEmpty())
        return false;
    *type = number->startsWith(u'+') ? 145 : 129;
    // A type in the second argument replaces the one derived from the number; an empty one keeps
    // it.
    if (a.size() >= 2 && !a.at(1).isEmpty() && !toNumber(a.at(1), type))
        return false;
    // Type 145 and the leading "+" are kept in step: "4912" with type 145 becomes "+4912", so
    // later code can go by either.
    if (*type == 145 && !number->startsWith(u'+'))
        number->prepend(u'+');
    return true;
}

AtResult textMessage(PhoneCore &c, const QByteArray &data, const QString &number, int type, bool send,
                     int status)
{
    // The limit applies to the decoded characters. It is checked before sendRefused(), so a text
    // that is too long doesn't use up a step of the refusal countdown.
    const QString text = fromCp1250(data);
    if (text.size() > 160)
        return AtResult::cms(kInvalidTextParameter);
    if (send && sendRefused(c, number))
        return AtResult::cms(kUnknownError);
    // Only a sent message takes a reference. A stored one is built with 0, and the counter stays
    // where it is.
    const int mr = send ? takeReference(c) : 0;
    const QByteArray pdu = buildSubmit(number, type, text, mr);
    if (!send)
        return storeData(c, pdu, status);
    return AtResult::ok({"+CMGS: " + QByteArray::number(mr)});
}

// Sending takes two steps: this handler checks the arguments, leaves a function for the data with
// expectData() and answers with the prompt. The message is handled when that function is called
// with the data.
AtResult cmgs(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    const QList<QByteArray> a = splitArgs(cmd.args);
    if (c.cmgf == 1) {
        QString number;
        int type = 129;
        if (!textAddress(a, &number, &type))
            return AtResult::cms(kInvalidTextParameter);
        // Number and type are captured by value, because the locals are gone by the time the data
        // comes. The status passed here has no effect, since textMessage() uses it for storing
        // alone.
        c.expectData([number, type](PhoneCore &core, const QByteArray &data) {
            return textMessage(core, data, number, type, true, StoUnsent);
        });
        return {AtResult::Prompt, 0, {}};
    }
    int length = 0;
    // PDU mode takes the length as its one argument, 7 to 164; outside that range there is no
    // prompt and no data is expected.
    if (a.size() != 1 || !toNumber(a.at(0), &length) || length < 7 || length > 164)
        return AtResult::cms(kInvalidPduParameter);
    c.expectData([length](PhoneCore &core, const QByteArray &data) {
        QByteArray binary;
        const auto pdu = checkPdu(data, length, &binary);
        // Only an outgoing message can be sent; a well-formed PDU of another type is refused like
        // a malformed one.
        if (!pdu || pdu->type != SmsPdu::Submit)
            return AtResult::cms(kInvalidPduParameter);
        return sendData(core, *pdu);
    });
    return {AtResult::Prompt, 0, {}};
}

AtResult cmgw(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok();
    if (cmd.kind != AtCommand::Set)
        return AtResult::error();
    const QList<QByteArray> a = splitArgs(cmd.args);
    // Checked before the prompt, so that the PC isn't asked for data that has nowhere to go. A
    // full memory shows up later, in storeData().
    if (!view(c, c.smsWriteMemory))
        return AtResult::cms(kOperationNotAllowed);
    if (c.cmgf == 1) {
        QString number;
        int type = 129;
        int status = StoUnsent;
        if (!textAddress(a, &number, &type))
            return AtResult::cms(kInvalidTextParameter);
        // The third argument is an optional status, "STO UNSENT" by default. "ALL" gives 4 and is
        // refused together with unknown texts.
        if (a.size() >= 3) {
            status = statusFromText(a.at(2));
            if (status < 0 || status > 3)
                return AtResult::cms(kInvalidTextParameter);
        }
        c.expectData([number, type, status](PhoneCore &core, const QByteArray &data) {
            return textMessage(core, data, number, type, false, status);
        });
        return {AtResult::Prompt, 0, {}};
    }
    int length = 0;
    int status = StoUnsent;
    // Here the optional second argument is the numeric status, 0 to 3, so messages can also be
    // stored as received ones.
    if (a.size() > 2 || !toNumber(a.value(0), &length) || length < 7 || length > 176 ||
        (a.size() == 2 && (!toNumber(a.at(1), &status) || status < 0 || status > 3)))
        return AtResult::cms(kInvalidPduParameter);
    c.expectData([length, status](PhoneCore &core, const QByteArray &data) {
        QByteArray binary;
        const auto pdu = checkPdu(data, length, &binary);
        // Unlike in cmgs(), the type of the PDU isn't restricted, so received messages and status
        // reports can be put into the memory too.
        if (!pdu)
            return AtResult::cms(kInvalidPduParameter);
        return storeData(core, binary, status);
    });
    return {AtResult::Prompt, 0, {}};
}

AtResult cnmi(PhoneCore &c, const AtCommand &cmd)
{
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok({"+CNMI: (0-2),(0-3),(0,2),(0-2),(0,1)"});
    case AtCommand::Query:
        return AtResult::ok({"+CNMI: " + c.cnmi});
    case AtCommand::Set: {
        const QList<QByteArray> a = splitArgs(cmd.args);
        // The highest value allowed at each position. The check for more than five arguments keeps
        // the index inside this table.
        static const int kMax[] = {2, 3, 3, 2, 1};
        if (a.size() > 5)
            return AtResult::error();
        // The new values are laid over the current ones, so empty and missing fields keep theirs:
        // "2,1,0,0,0" followed by "=1,,,2" gives "1,1,0,2,0". This needs the stored string to have
        // all five fields.
        QList<QByteArray> values = splitArgs(c.cnmi);
        for (qsizetype i = 0; i < a.size(); ++i) {
            int v = 0;
            if (a.at(i).isEmpty())
                continue;
            if (!toNumber(a.at(i), &v) || v < 0 || v > kMax[i])
                return AtResult::cms(kOperationNotSupported);
            values[i] = QByteArray::number(v);
        }
        // Stored only when every value has passed; a refusal half-way leaves the old routing. The
        // fourth value is the one storeStatusReport() looks at.
        c.cnmi = values.join(',');
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

AtResult csca(PhoneCore &c, const AtCommand &cmd)
{
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok();
    case AtCommand::Query:
        // The type isn't stored but derived from the number each time, 145 with a leading "+" and
        // 129 without.
        return AtResult::ok({"+CSCA: " + quoted(c.serviceCentre.toLatin1()) + ',' +
                             (c.serviceCentre.startsWith(u'+') ? "145" : "129")});
    case AtCommand::Set: {
        const QList<QByteArray> a = splitArgs(cmd.args);
        // The number must be in quotes, though it may be empty between them. Further arguments
        // aren't looked at.
        if (!isQuoted(a.value(0)))
            return AtResult::error();
        c.serviceCentre = QString::fromLatin1(unquote(a.at(0)));
        return AtResult::ok();
    }
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

AtResult csms(PhoneCore &, const AtCommand &cmd)
{
    switch (cmd.kind) {
    case AtCommand::Test:
        return AtResult::ok({"+CSMS: (0)"});
    case AtCommand::Query:
        return AtResult::ok({"+CSMS: 0,1,1,1"});
    case AtCommand::Set:
        // Service 0 is the only one offered, in line with the "=?" answer. Choosing it changes
        // nothing in the phone, so the query's answer can be fixed as well.
        if (splitArgs(cmd.args).value(0) != "0")
            return AtResult::cms(kOperationNotSupported);
        return AtResult::ok({"+CSMS: 1,1,1"});
    case AtCommand::Action:
        break;
    }
    return AtResult::error();
}

} // namespace

// The order of these calls has no meaning, but the commands share state in the core: +CPMS selects
// the memories the others use, +CMGF the form of their arguments and answers, and +CNMI whether
// sending leaves a status report.
void registerSmsCommands(PhoneCore &core)
{
    core.setHandler("+CSMS", csms);
    core.setHandler("+CPMS", cpms);
    core.setHandler("+CMGF", cmgf);
    core.setHandler("+CMGR", cmgr);
    core.setHandler("+CMGL", cmgl);
    core.setHandler("+CMGD", cmgd);
    core.setHandler("+CMGS", cmgs);
    core.setHandler("+CMGW", cmgw);
    core.setHandler("+CNMI", cnmi);
    core.setHandler("+CSCA", csca);
}

} // namespace phonesim
