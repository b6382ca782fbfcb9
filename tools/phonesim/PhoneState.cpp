/*
 * Builds the state a simulated phone starts with, either as a built-in sample of a family or from
 * the text of a state file. Reading goes from load, which only fetches the text, to parse, which
 * cuts each line into words, chooses a branch by the first word and stores the values in one
 * PhoneState. Order matters in the text: a phone-book or SMS memory has to be declared before
 * anything is put into it. The first bad line ends the reading, so a caller gets a complete state
 * or none. Identity fields that no line gave are taken from the sample at the end.
 */
#include "PhoneState.h"

#include <QFile>
#include <QStringList>

namespace phonesim {

namespace {

// The result has no entries and stays writable, since that is the default of the type; a read-only
// list clears the flag itself.
PhoneBookMemory memory(int size, int numberLength, int nameLength)
{
    PhoneBookMemory m;
    m.size = size;
    m.numberLength = numberLength;
    m.nameLength = nameLength;
    return m;
}

// The number type follows from the first character: "+420603123456" gets 145, while "224123456"
// and "*100#" get 129. An entry already at the position is replaced. The position is not compared
// with the size, so the caller has to stay within 1 to size.
void put(PhoneBookMemory &m, int position, const QString &number, const QString &name)
{
    m.entries.insert(position, {number, number.startsWith(u'+') ? 145 : 129, name});
}

// The status is given by the caller and not read from the PDU, so the two have to agree. fromHex
// skips characters that are not hexadecimal without a word, so a typing slip in a literal shows up
// only as a wrong PDU.
StoredSms sms(int status, const char *hex)
{
    return {status, QByteArray::fromHex(hex)};
}

} // namespace

// Both families share the SM, ME and ON names; Siemens adds FD and the three call lists, and the
// SMS are laid out differently. parse also calls this for its defaults, so a change to the
// identity strings here shows in every parsed state that leaves them out.
PhoneState PhoneState::sample(Family family)
{
    PhoneState s;
    s.family = family;
    if (family == Family::Siemens) {
        s.manufacturer = QStringLiteral("SIEMENS");
        s.model = QStringLiteral("S55");
        s.revision = QStringLiteral("21");
        s.imei = QStringLiteral("350462001234564");
    } else {
        s.manufacturer = QStringLiteral("SAGEM");
        s.model = QStringLiteral("myX-5");
        s.revision = QStringLiteral("MYX5_V2.31");
        s.imei = QStringLiteral("352154007654329");
    }
    s.imsi = QStringLiteral("230011234567890");
    if (family == Family::Siemens) {
        s.preferredNetworks.insert(1, QStringLiteral("23201"));
        s.preferredNetworks.insert(2, QStringLiteral("26201"));
    }

    // Position 3 is left free here and in ME, so reading a range meets a gap between used
    // positions.
    PhoneBookMemory sm = memory(100, 20, 14);
    put(sm, 1, QStringLiteral("+420603123456"), QStringLiteral("Jan Novák"));
    put(sm, 2, QStringLiteral("+420777654321"), QStringLiteral("Petra Šťastná"));
    put(sm, 4, QStringLiteral("224123456"), QStringLiteral("Čeněk Řezník"));
    put(sm, 5, QStringLiteral("+420602111222"), QStringLiteral("Žofie Müller"));
    s.phoneBooks.insert(QStringLiteral("SM"), sm);

    // A Sagem reaches its phone memory through "MT", after the SIM positions (101 on).
    PhoneBookMemory me = memory(family == Family::Siemens ? 100 : 150, 20, 16);
    put(me, 1, QStringLiteral("+420605987654"), QStringLiteral("Jiří Dvořák!"));
    put(me, 2, QStringLiteral("+420731555666"), QStringLiteral("Kancelář_Brno"));
    put(me, 4, QStringLiteral("*100#"), QStringLiteral("Kredit"));
    s.phoneBooks.insert(QStringLiteral("ME"), me);

    PhoneBookMemory on = memory(3, 20, 14);
    put(on, 1, QStringLiteral("+420603999888"), QStringLiteral("Vlastní"));
    s.phoneBooks.insert(QStringLiteral("ON"), on);

    if (family == Family::Siemens) {
        PhoneBookMemory fd = memory(25, 20, 14);
        put(fd, 1, QStringLiteral("112"), QStringLiteral("Tísňová linka"));
        s.phoneBooks.insert(QStringLiteral("FD"), fd);

        // The two other call lists are copied from this one before anything is put in, so all
        // three start empty with the same size and lengths and the read-only flag. Filling ld
        // before the copies would put its entries into the other lists too.
        PhoneBookMemory ld = memory(10, 20, 14);
        ld.writable = false;
        PhoneBookMemory mc = ld;
        PhoneBookMemory rc = ld;
        put(ld, 1, QStringLiteral("+420602111222"), QStringLiteral("Žofie Müller"));
        // A null name stands for a dialled number that has no name in the list.
        put(ld, 2, QStringLiteral("224123456"), QString());
        put(mc, 1, QStringLiteral("+420777654321"), QStringLiteral("Petra Šťastná"));
        put(mc, 2, QStringLiteral("+420739000111"), QString());
        put(rc, 1, QStringLiteral("+420603123456"), QStringLiteral("Jan Novák"));
        s.phoneBooks.insert(QStringLiteral("LD"), ld);
        s.phoneBooks.insert(QStringLiteral("MC"), mc);
        s.phoneBooks.insert(QStringLiteral("RC"), rc);
    }

    // SMS-DELIVER from +420603123456 via +420603052000, 05/03/12 10:15:00 +01:00: "Ahoj, zitra v 8 u kina?"
    // SMS-DELIVER from +420777654321, 05/03/11 18:42:30 +01:00: "Dekuji za zpravu. Ozvu se vecer."
    // SMS-SUBMIT to +420602111222, not sent: "Prijedu v pondeli."
    // SMS-SUBMIT to +420605987654, sent, reference 7: "Uz jsem doma."
    SmsMemory messages;
    messages.size = 30;
    messages.messages.insert(
        1, sms(RecUnread, "0791246030500200040C912460302143650000503021015100401741F45BCD02E9D3747918"
                          "6407E14075D03AED0EFF00"));
    messages.messages.insert(2, sms(RecRead,
                                    "0791246030500200040C9124707756341200005030118124034020C4F2BAAE4E83F46190"
                                    "1E2E0FDBEB2ED0536FAF83E66590BD3C2ECB5D"));
    messages.messages.insert(
        3, sms(StoUnsent, "0011000C912460201121220000AA1250795A5D26D7417610FCED2697D96917"));
    messages.messages.insert(4, sms(StoSent, "0011070C912460508967450000AA0D553D483D2FB741E4773BEC02"));
    // Empty only for Siemens, where it becomes ME as it is; the Sagem branch puts two messages
    // into it first.
    SmsMemory empty;
    empty.size = 50;
    if (family == Family::Siemens) {
        s.smsMemories.insert(QStringLiteral("SM"), messages);
        s.smsMemories.insert(QStringLiteral("ME"), empty);
    } else {
        // The Sagem lists SIM and phone memory as one "MT": here the two stored messages
        // lie in the phone memory, at MT indexes 31 and 32.
        SmsMemory sim;
        // The combined numbering rests on this size: 30 SIM places come first, so index 1 of the
        // phone memory is 30 + 1 = 31. Another size here would move those messages.
        sim.size = 30;
        sim.messages.insert(1, messages.messages.value(1));
        sim.messages.insert(2, messages.messages.value(2));
        empty.messages.insert(1, messages.messages.value(3));
        empty.messages.insert(2, messages.messages.value(4));
        s.smsMemories.insert(QStringLiteral("SM"), sim);
        s.smsMemories.insert(QStringLiteral("ME"), empty);
    }
    return s;
}

// Only a file that cannot be opened fails here; everything else is judged by parse. An empty file
// is valid and gives a phone with the family's identity and no memories. The error pointer is
// written without a check, so it must not be null.
std::optional<PhoneState> PhoneState::load(const QString &path, Family family, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return parse(QString::fromUtf8(file.readAll()), family, error);
}

namespace {

// Splits a state-file line into words; double quotes group words, \" and \\ escape.
bool tokenize(const QString &line, QStringList *words, QString *why)
{
    words->clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n || line.at(i) == u'#')
            break;
        QString word;
        if (line.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line.at(i++);
                if (c == u'"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken literally, so \n gives the letter n and
                // not a line break. A backslash at the very end of the line has nothing to escape
                // and is kept; the quote is then unclosed and the line fails.
                if (c == u'\\' && i < n)
                    word += line.at(i++);
                else
                    word += c;
            }
            if (!closed) {
                *why = QStringLiteral("unclosed quote");
                return false;
            }
        } else {
            while (i < n && !line.at(i).isSpace())
                word += line.at(i++);
        }
        words->append(word);
    }
    return true;
}

// The value is overwritten even on failure, with 0 when the word is no number, so callers must
// look at the result first. With the default minimum, negative numbers are refused.
bool number(const QString &word, int *value, int min = 0)
{
    bool ok = false;
    *value = word.toInt(&ok);
    return ok && *value >= min;
}

} // namespace

// The family argument is only a starting value: a family line in the text replaces it, and the
// last such line counts.
std::optional<PhoneState> PhoneState::parse(const QString &text, Family family, QString *error)
{
    PhoneState s;
    s.family = family;

    const QStringList lines = text.split(u'\n');
    for (qsizetype lineNo = 0; lineNo < lines.size(); ++lineNo) {
        QStringList w;
        QString why;
        // Lines are counted from 0 in the loop and from 1 in the message. The returned nullopt
        // becomes the empty result of parse.
        const auto fail = [&](const QString &reason) {
            *error = QStringLiteral("line %1: %2").arg(lineNo + 1).arg(reason);
            return std::nullopt;
        };
        if (!tokenize(lines.at(lineNo), &w, &why))
            return fail(why);
        if (w.isEmpty())
            continue;
        const QString key = w.at(0).toLower();
        // Counts the words after the keyword. A known keyword with the wrong number of words
        // matches no branch of its own and ends in the general "cannot read" error.
        const auto args = [&](qsizetype count) { return w.size() == count + 1; };

        if (key == u"family" && args(1)) {
            // Unlike the keyword, the value is compared as written, so "family Siemens" is
            // refused.
            if (w.at(1) == u"siemens")
                s.family = Family::Siemens;
            else if (w.at(1) == u"sagem")
                s.family = Family::Sagem;
            else
                return fail(QStringLiteral("family is siemens or sagem"));
        } else if (key == u"manufacturer" && args(1)) {
            s.manufacturer = w.at(1);
        } else if (key == u"model" && args(1)) {
            s.model = w.at(1);
        } else if (key == u"revision" && args(1)) {
            s.revision = w.at(1);
        } else if (key == u"imei" && args(1)) {
            s.imei = w.at(1);
        } else if (key == u"imsi" && args(1)) {
            s.imsi = w.at(1);
        } else if (key == u"iccid" && args(1)) {
            s.iccid = w.at(1);
        } else if (key == u"pin2" && args(1)) {
            s.pin2 = w.at(1);
        } else if (key == u"pin" && args(1)) {
            s.pin = w.at(1);
        } else if (key == u"phonecode" && args(1)) {
            s.phoneCode = w.at(1);
        } else if (key == u"barringpassword" && args(1)) {
            s.barringPassword = w.at(1);
        } else if (key == u"preferred" && args(2)) {
            int slot = 0;
            // The code must have five characters and a value above zero: "23201" passes, while
            // "2320" and "00000" do not.
            if (!number(w.at(1), &slot, 1) || slot > 50 || w.at(2).size() != 5 || w.at(2).toInt() <= 0)
                return fail(QStringLiteral("preferred needs a slot 1 to 50 and a 5-digit network code"));
            s.preferredNetworks.insert(slot, w.at(2));
        } else if ((key == u"signal" || key == u"battery") && args(1)) {
            int v = 0;
            if (!number(w.at(1), &v))
                return fail(QStringLiteral("%1 needs a number").arg(key));
            (key == u"signal" ? s.signal : s.battery) = v;
        } else if (key == u"phonebook" && (args(2) || args(4) || args(5))) {
            PhoneBookMemory m;
            if (!number(w.at(2), &m.size, 1))
                return fail(QStringLiteral("phonebook size must be a number of at least 1"));
            // Word counts include the keyword here, so 5 words mean both lengths are given and 6
            // mean readonly follows them. With only a size, the lengths keep their defaults of 20
            // and 14.
            if (w.size() >= 5 && (!number(w.at(3), &m.numberLength, 1) || !number(w.at(4), &m.nameLength, 1)))
                return fail(QStringLiteral("phonebook lengths must be numbers"));
            if (w.size() == 6) {
                if (w.at(5) != u"readonly")
                    return fail(QStringLiteral("the last word of phonebook may only be readonly"));
                m.writable = false;
            }
            // Declaring the same memory again replaces it whole, along with the entries read so
            // far.
            s.phoneBooks.insert(w.at(1).toUpper(), m);
        } else if (key == u"entry" && (args(4) || args(5))) {
            const QString mem = w.at(1).toUpper();
            auto it = s.phoneBooks.find(mem);
            if (it == s.phoneBooks.end())
                return fail(QStringLiteral("phonebook %1 is not declared").arg(mem));
            int position = 0;
            PhoneBookEntry e;
            // The position may equal the size, as positions count from 1. The type below is taken
            // as the file gives it and is not worked out from a leading "+".
            if (!number(w.at(2), &position, 1) || position > it->size)
                return fail(QStringLiteral("position out of the memory"));
            e.number = w.at(3);
            if (!number(w.at(4), &e.type))
                return fail(QStringLiteral("type must be a number"));
            e.name = w.size() > 5 ? w.at(5) : QString();
            it->entries.insert(position, e);
        } else if (key == u"smsmemory" && args(2)) {
            SmsMemory m;
            if (!number(w.at(2), &m.size, 1))
                return fail(QStringLiteral("smsmemory size must be a number of at least 1"));
            s.smsMemories.insert(w.at(1).toUpper(), m);
        } else if (key == u"sms" && args(4)) {
            const QString mem = w.at(1).toUpper();
            auto it = s.smsMemories.find(mem);
            if (it == s.smsMemories.end())
                return fail(QStringLiteral("smsmemory %1 is not declared").arg(mem));
            int index = 0;
            StoredSms m;
            if (!number(w.at(2), &index, 1) || index > it->size)
                return fail(QStringLiteral("index out of the memory"));
            // Negative values already fail in number, so only the upper end of SmsStatus is left
            // to test.
            if (!number(w.at(3), &m.status) || m.status > 3)
                return fail(QStringLiteral("status is 0 to 3"));
            const QByteArray hex = w.at(4).toLatin1();
            m.pdu = QByteArray::fromHex(hex);
            // fromHex drops characters it cannot use, so the bytes are turned back into hex and
            // compared: "00ZZ" decodes to the single byte 00, whose hex "00" differs from the
            // input. Upper case on both sides lets either case pass.
            if (hex.size() % 2 != 0 || m.pdu.toHex().toUpper() != hex.toUpper() || m.pdu.isEmpty())
                return fail(QStringLiteral("the PDU must be hexadecimal"));
            it->messages.insert(index, m);
        } else if (key == u"object" && (args(2) || args(3))) {
            int index = 0;
            // An object without data is allowed and stored as empty bytes, unlike an SMS, and
            // index 0 is valid too. The type needs no declaration: its map is created at first use
            // below.
            const QByteArray hex = w.size() > 3 ? w.at(3).toLatin1() : QByteArray();
            const QByteArray bytes = QByteArray::fromHex(hex);
            if (!number(w.at(2), &index))
                return fail(QStringLiteral("object index must be a number"));
            if (hex.size() % 2 != 0 || bytes.toHex().toUpper() != hex.toUpper())
                return fail(QStringLiteral("the object must be hexadecimal"));
            s.objects[w.at(1).toLower()].insert(index, bytes);
        } else if (parseNetworkLine(key, w, s.network, &why)) {
            // parseNetworkLine has accepted the keyword at this point, and a text in why means
            // that the rest of the line was bad. The test works because why is new for each line
            // and tokenize writes to it only when it fails.
            if (!why.isEmpty())
                return fail(why);
        } else {
            return fail(QStringLiteral("cannot read \"%1\"").arg(lines.at(lineNo).trimmed()));
        }
    }
    // Identity left out is the sample's of the family, so a file need only give its memories.
    const PhoneState defaults = sample(s.family);
    // This has to wait for the last line, because a family line may stand anywhere and decides
    // which sample is used. ICCID, PINs, phone code and barring password are not in the list, as
    // PhoneState gives them defaults of its own.
    for (auto [field, fallback] : {std::pair{&s.manufacturer, &defaults.manufacturer},
                                   {&s.model, &defaults.model},
                                   {&s.revision, &defaults.revision},
                                   {&s.imei, &defaults.imei},
                                   {&s.imsi, &defaults.imsi}})
        if (field->isNull())
            *field = *fallback;
    return s;
}

} // namespace phonesim
