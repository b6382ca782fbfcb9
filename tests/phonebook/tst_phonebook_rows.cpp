// The phone book's pure rules: positions and memories per family, the command builders
// (what may reach the wire), the fields of a reply, the VIP marks.

#include "common/ListTypes.h"
#include "link/PhoneReply.h"
#include "phonebook/NameReferences.h"
#include "phonebook/PhoneBookCommands.h"
#include "phonebook/PhoneBookMemory.h"
#include "phonebook/PhoneNameEncoding.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/TestMain.h"

#include "PhoneBookTestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The slots are table driven: a _data() slot names columns and adds rows, and the slot of the same
// name runs once per row, fetching the values by column name. The rules under test read the global
// Configuration, so a slot sets the fields its rule depends on before it calls the rule. No
// simulated phone is started here: command builders and parsers are compared as plain text, and
// the VIP check needs just a FakeHost for its list.
class TestPhoneBookRows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each data row too, so a PhoneType, SpecialMax or TelMin set for
    // one row does not leak into the next. The icon table counts on this for SimMax and TelMax,
    // which it leaves at their defaults.
    void init() { Configuration = SettingsRecord(); }
    void memoryIconForPosition_data();
    void memoryIconForPosition();
    void memoryOfARange_data();
    void memoryOfARange();
    void writeCommand_data();
    void writeCommand();
    void pin2Command_data();
    void pin2Command();
    void entryLine_data();
    void entryLine();
    void replyWithEchoAndOtherLines();
    void encodingReplacesInItsOrder();
    void vipMarks_data();
    void vipMarks();
};

void TestPhoneBookRows::memoryIconForPosition_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<int>("specialMax");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("icon");
    // SimMax 100, TelMax 100.
    const QList<std::pair<int, int>> siemens = {{0, 1},    {100, 1},  {101, 2}, {200, 2},
                                                {201, 13}, {225, 13}, {226, 2}};
    // The rows sit on both sides of each border: the SIM ends at 100, the phone at 100 + 100 =
    // 200, and 25 fixed-dialling places reach 225. Position 226 lies past them all and falls back
    // to icon 2.
    for (const auto &[p, icon] : siemens)
        QTest::addRow("Siemens %d", p) << 1 << 25 << p << icon;
    // Same SpecialMax of 25, yet 201 and 225 give the phone's icon 2: the family decides whether
    // the special range exists.
    for (const auto &[p, icon] : QList<std::pair<int, int>>{{100, 1}, {101, 2}, {201, 2}, {225, 2}})
        QTest::addRow("Sagem %d", p) << 0 << 25 << p << icon;
    // With SpecialMax 0 the special range is empty, so 201 gives 2 where the Siemens table above
    // gives 13.
    QTest::newRow("no fixed dialling") << 1 << 0 << 201 << 2;
}

void TestPhoneBookRows::memoryIconForPosition()
{
    QFETCH(int, phoneType);
    QFETCH(int, specialMax);
    QFETCH(int, position);
    // The column holds the enum's number: 0 is the Sagem, 1 the Siemens.
    Configuration.PhoneType = PhoneFamily(phoneType);
    Configuration.SpecialMax = specialMax;
    QTEST(MemoryIconForPosition(position), "icon");
}

void TestPhoneBookRows::memoryOfARange_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("offset");
    QTest::newRow("Siemens SIM") << 1 << 100 << u"SM"_s << 0;
    // The offset is what must be taken off a list position to get the place inside the memory: 200
    // - 100 = 100 in "ME".
    QTest::newRow("Siemens phone") << 1 << 200 << u"ME"_s << 100;
    QTest::newRow("Siemens fixed dialling") << 1 << 225 << u"FD"_s << 200;
    // Sagem: TelMin 101, positions are the memory's own.
    QTest::newRow("Sagem SIM") << 0 << 100 << u"SM"_s << 0;
    // One step past the SIM's last position switches the memory from "SM" to "MT", but the offset
    // stays 0, unlike on a Siemens.
    QTest::newRow("Sagem phone") << 0 << 101 << u"MT"_s << 0;
}

void TestPhoneBookRows::memoryOfARange()
{
    QFETCH(int, phoneType);
    QFETCH(int, to);
    Configuration.PhoneType = PhoneFamily(phoneType);
    // TelMin is the Sagem's border between SIM and phone; without 101 here the rows 100 and 101
    // would not fall on its two sides.
    Configuration.TelMin = phoneType == 0 ? 101 : 1;
    const PhoneBookMemory m = phoneType == 0 ? SagemMemoryForRangeEnd(to) : SiemensMemoryForRangeEnd(to);
    QTEST(m.code, "code");
    QTEST(m.offset, "offset");
    // The expected text is made from the returned code, so this checks the quoting alone; the code
    // itself was compared above.
    QCOMPARE(SelectMemoryCommand(m.code), u"AT+CPBS=\""_s + m.code + u'"');
}

void TestPhoneBookRows::writeCommand_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("siemens");
    QTest::addColumn<QString>("command"); // "" = refused
    // The leading plus is cut off and carried by the number type: 145 with a plus, 129 without, as
    // the next row shows.
    QTest::newRow("international") << 5 << u"Jan"_s << u"+420603123456"_s << true
                                   << u"AT+CPBW=5,\"420603123456\",145,\"Jan\""_s;
    QTest::newRow("national") << 5 << u"Jan"_s << u"603123456"_s << true
                              << u"AT+CPBW=5,\"603123456\",129,\"Jan\""_s;
    // In a service code the plus stays where it stands and still makes the type 145. Here it
    // follows "#"; between two digits it is refused, see "plus in the middle".
    QTest::newRow("service code with #+") << 1 << u"Přesměr"_s << u"**21*#+420603#"_s << true
                                          << u"AT+CPBW=1,\"**21*#+420603#\",145,\"Přesměr\""_s;
    // The position alone is the deletion form. The number 123 is dropped, because the empty name
    // decides.
    QTest::newRow("Siemens empty name deletes") << 7 << QString() << u"123"_s << true << u"AT+CPBW=7"_s;
    // With siemens false, an empty name still gives a full write with empty fields, not the
    // position-only form.
    QTest::newRow("Sagem empty name blanks")
        << 7 << QString() << QString() << false << u"AT+CPBW=7,\"\",129,\"\""_s;
    // Two blanks must not be trimmed to an empty name, or this write would turn into a deletion.
    QTest::newRow("blanks are a name")
        << 7 << u"  "_s << u"1234"_s << true << u"AT+CPBW=7,\"1234\",129,\"  \""_s;
    // A bare quote would close the name field early. Each of the two characters becomes a
    // backslash and its hexadecimal code: 22 for the quote, 3B for the semicolon.
    QTest::newRow("quote and semicolon escaped")
        << 2 << u"a\"b;c"_s << u"1234"_s << true << u"AT+CPBW=2,\"1234\",129,\"a\\22b\\3Bc\""_s;
    // Nothing a user types can end the command line or start another one.
    QTest::newRow("CR in the name") << 2 << u"Jan\rAT+CPBW=1"_s << u"1234"_s << true << QString();
    QTest::newRow("LF in the name") << 2 << u"Jan\n"_s << u"1234"_s << true << QString();
    QTest::newRow("Ctrl-Z in the name") << 2 << u"Jan\x1a"_s << u"1234"_s << true << QString();
    QTest::newRow("ESC in the name") << 2 << u"Jan\x1b"_s << u"1234"_s << true << QString();
    // A typed backslash with two digits looks just like the escapes above, so the name is refused
    // rather than sent with another meaning.
    QTest::newRow("backslash in the name") << 2 << u"C:\\12"_s << u"1234"_s << true << QString();
    QTest::newRow("backslash, Sagem") << 2 << u"a\\b"_s << u"1234"_s << false << QString();
    // The whole entry is refused; the letter is not dropped or replaced by a similar one, which
    // would change the name unnoticed.
    QTest::newRow("letter outside the code page") << 2 << u"Muñoz"_s << u"1234"_s << true << QString();
    QTest::newRow("Cyrillic, Sagem") << 2 << u"Иван"_s << u"1234"_s << false << QString();
    QTest::newRow("Czech letters go as they are")
        << 2 << u"Řehoř Žďárský"_s << u"1234"_s << true << u"AT+CPBW=2,\"1234\",129,\"Řehoř Žďárský\""_s;
    // Sent as it is, this number would close its own field and bring its own type and the start of
    // a name.
    QTest::newRow("quote in the number") << 2 << u"Jan"_s << u"12\",129,\"x"_s << true << QString();
    QTest::newRow("CR in the number") << 2 << u"Jan"_s << u"123\r"_s << true << QString();
    QTest::newRow("letters in the number") << 2 << u"Jan"_s << u"12ab"_s << true << QString();
    QTest::newRow("plus in the middle") << 2 << u"Jan"_s << u"12+34"_s << true << QString();
    QTest::newRow("position 0") << 0 << u"Jan"_s << u"1234"_s << true << QString();
}

void TestPhoneBookRows::writeCommand()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(bool, siemens);
    QFETCH(QString, command);
    const WriteCommand built = BuildWriteCommand(position, name, number, siemens);
    QCOMPARE(built.command, command);
    // Exactly one of the two is filled: a command comes without a refusal, and an empty command
    // must come with a reason the user can be shown.
    QCOMPARE(built.refusal.isEmpty(), !command.isEmpty());
}

void TestPhoneBookRows::pin2Command_data()
{
    QTest::addColumn<QString>("pin2");
    QTest::addColumn<QString>("command");
    QTest::newRow("four digits") << u"1234"_s << u"AT+CPIN=\"1234\""_s;
    // PIN2 is handled as text; turned into a number, 01234567 would lose its zero and be a
    // different PIN.
    QTest::newRow("leading zero kept") << u"01234567"_s << u"AT+CPIN=\"01234567\""_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("too short") << u"123"_s << QString();
    QTest::newRow("quote") << u"12\"34"_s << QString();
    QTest::newRow("line break") << u"1234\r"_s << QString();
    QTest::newRow("line feed") << u"1234\n"_s << QString();
}

void TestPhoneBookRows::pin2Command()
{
    QFETCH(QString, pin2);
    QTEST(BuildPin2Command(pin2).command, "command");
}

void TestPhoneBookRows::entryLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    // The line begins after "+CPBR:", so it has a leading blank. Type 145 puts back the plus that
    // the write took off: 123 becomes +123.
    QTest::newRow("international") << u" 5,\"123\",145,\"Jan\""_s << 5 << u"+123"_s << u"Jan"_s;
    QTest::newRow("national") << u" 5,\"123\",129,\"Jan\""_s << 5 << u"123"_s << u"Jan"_s;
    // A plus already present is not doubled.
    QTest::newRow("145 with plus") << u" 1,\"+123\",145,\"Jan\""_s << 1 << u"+123"_s << u"Jan"_s;
    // A service code gets no plus in spite of type 145; a star or a hash in front is enough for
    // that.
    QTest::newRow("145 with star") << u" 1,\"*21#\",145,\"X\""_s << 1 << u"*21#"_s << u"X"_s;
    QTest::newRow("145 with hash") << u" 1,\"#31#\",145,\"X\""_s << 1 << u"#31#"_s << u"X"_s;
    // Commas between quotes belong to the field, so the line cannot simply be split at commas.
    QTest::newRow("comma inside the number") << u" 3,\"12,34\",129,\"Jan\""_s << 3 << u"12,34"_s << u"Jan"_s;
    QTest::newRow("commas inside the name")
        << u" 3,\"1234\",129,\"Novák, Jan, st.\""_s << 3 << u"1234"_s << u"Novák, Jan, st."_s;
    // Code 0 stands for "@", 2 for "$" and 17 for "_", while the characters "_" and "\" stand for
    // "§" and "Ö".
    const QString gsm = u"2,\"1\",129,\"a"_s + QChar(0) + u'b' + QChar(2) + u'c' + QChar(17) + u"d_e\\\""_s;
    QTest::newRow("GSM codes decoded") << gsm << 2 << u"1"_s << u"a@b$c_d§eÖ"_s;
    QTest::newRow("empty name") << u"4,\"1234\",129,\"\""_s << 4 << u"1234"_s << QString();
}

void TestPhoneBookRows::entryLine()
{
    QFETCH(QString, line);
    const auto e = ParseEntryLine(line);
    // A failed QVERIFY leaves the slot, so the empty result is not dereferenced below.
    QVERIFY(e);
    QTEST(e->index, "index");
    QTEST(e->number, "number");
    QTEST(e->name, "name");
}

void TestPhoneBookRows::replyWithEchoAndOtherLines()
{
    const QString reply =
        u"AT+CPBR=1,3\r\r\n+CPBR: 1,\"111\",129,\"A\"\r\n+CREG: 1\r\n+CPBR: 3,\"333\",145,\"C\"\r\n"
        u"\r\nOK\r\n"_s;
    const QList<PhoneBookEntryFields> e = ParseEntryReply(reply);
    // The echo holds "+CPBR" as well, and +CREG is a line of another kind; neither may be counted
    // as an entry.
    QCOMPARE(e.size(), 2);
    // The index comes from the line itself: the second entry found is position 3, as position 2
    // was not reported.
    QCOMPARE(e.at(1).index, 3);
    QCOMPARE(e.at(1).number, u"+333"_s);
    QVERIFY(!ParseEntryLine(u" 1,\"111\""_s)); // no type: not an entry
    QCOMPARE(PhoneReply(u"AT+CPBW=1\r\r\n+CME ERROR: 17\r\n"_s).errorCode(), 17);
    // -1 means that the reply holds no numbered error.
    QCOMPARE(PhoneReply(u"AT\r\r\nOK\r\n"_s).errorCode(), -1);
}

void TestPhoneBookRows::encodingReplacesInItsOrder()
{
    // "_" goes first, so the code 95 of "§" is not turned into 17 again.
    QCOMPARE(EncodePhoneName(u"_§"_s), QString(QChar(17)) + QChar(95));
    QCOMPARE(EncodePhoneName(u"@$\\"_s), QString(QChar(0)) + QChar(2) + u'\\');
    // Decoding has the same trap: were 17 turned into "_" first, that "_" would then be read as
    // code 95 and give "§§".
    QCOMPARE(DecodePhoneName(QString(QChar(95)) + QChar(17)), u"§_"_s);
}

void TestPhoneBookRows::vipMarks_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vip");
    QTest::newRow("Siemens VIP") << 1 << u"Jiří!"_s << u"*"_s;
    QTest::newRow("just the mark") << 1 << u"!"_s << u"*"_s;
    QTest::newRow("empty name") << 1 << QString() << QString();
    // The mark counts at the end of the name alone.
    QTest::newRow("mark inside") << 1 << u"Ji!ří"_s << QString();
    QTest::newRow("Sagem never") << 0 << u"Jiří!"_s << QString();
}

void TestPhoneBookRows::vipMarks()
{
    QFETCH(int, phoneType);
    QFETCH(QString, name);
    Configuration.PhoneType = PhoneFamily(phoneType);
    FakeHost host;
    PhoneBookRow row;
    row.position = u"   1"_s;
    row.name = name;
    // The row starts with a mark, so the rows expecting none prove that a stale mark is removed,
    // not just that none is added.
    row.vip = u"*"_s;
    host.list(ListKind::PhoneBook)->addTopLevelItem(makeItem(row));
    RefreshVipMarks(host.list(ListKind::PhoneBook));
    QTEST(phoneBookRowOf(host.list(ListKind::PhoneBook)->row(0)).vip, "vip");
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
TELKAVO_TEST_MAIN(TestPhoneBookRows)
#include "tst_phonebook_rows.moc"
