// The readers of the information and network pages on the replies a phone gives: good ones,
// short ones ("OK" alone), odd ones with unsolicited lines slipped in, and the own-number and
// preferred-network commands as the phone must get them; the report's 24 lines; the cell
// descriptions looked up in their files.

#include "link/PhoneReply.h"
#include "phoneinfo/CellDescriptions.h"
#include "phoneinfo/InfoReplies.h"
#include "phoneinfo/InfoReport.h"
#include "phoneinfo/NetworkReplies.h"
#include "platform/CodePage.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
namespace ir = inforeplies;
namespace nr = networkreplies;

namespace {

// A reply as the phone sends it: the echo with its CR, the lines framed by CR LF, then OK.
QString reply(const QString &command, const QStringList &lines, const QString &final = u"OK"_s)
{
    // Only the echo ends in a bare CR; what follows uses CR LF. For AT+CSQ with the single line
    // "+CSQ: 21,99" this builds the same characters as the answer spelled out by hand in the row
    // "21" of signal_data().
    QString r = command + u"\r"_s;
    // With no lines the opening CR LF is left out as well, so an answer of OK alone comes out as
    // echo, CR, CR LF, OK, CR LF, with no blank line in front of the final result.
    if (!lines.isEmpty()) {
        r += u"\r\n"_s;
        for (const QString &l : lines)
            r += l + u"\r\n"_s;
    }
    return r + u"\r\n"_s + final + u"\r\n"_s;
}

// QVERIFY returns only from the function it stands in. When the file cannot be opened the test is
// marked as failed, but the calling test function still runs on after this helper returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // The file is opened without the text flag, so the CR LF pairs in the bytes reach the disk
    // unchanged on every platform. The QFile destructor flushes and closes it before the lookup
    // under test reads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot with a partner named
// _data runs once for each row the partner adds, and QFETCH picks the columns by name with exactly
// the type given to addColumn. A new test function must be declared here or it does not run.
class TestInfoReplies : public QObject
{
    Q_OBJECT
private slots:
    void signal_data();
    void signal();
    void battery_data();
    void battery();
    void cellLocation_data();
    void cellLocation();
    void operatorQuery();
    void identityLinesSkipUnsolicited();
    void ownNumberSlots_data();
    void ownNumberSlots();
    void ownNumberEntry_data();
    void ownNumberEntry();
    void ownNumbersOfCnum();
    void indicators();
    void ownNumberChecks_data();
    void ownNumberChecks();
    void ownNumberCommands();
    void knownNetworks();
    void availableNetworks_data();
    void availableNetworks();
    void preferredSlots();
    void preferredSlotsInRows_data();
    void preferredSlotsInRows();
    void networkNames();
    void preferredWriteCommands();
    void reportLines();
    void reportWithNothingRead();
    void cellDescriptions_data();
    void cellDescriptions();
    void cellDescriptionsUserFolderFirst();
};

// The expected texts follow -113 dBm plus 2 dBm per step: 21 gives -113 + 42 = -71, and 31 gives
// -51. The rows 6 and 7 stand on both sides of the step from one bar to two, so a shifted limit
// fails one of them.
void TestInfoReplies::signal_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rssi");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bars");
    QTest::newRow("21") << u"AT+CSQ\r\r\n+CSQ: 21,99\r\n\r\nOK\r\n"_s << 21 << u"-71 dBm"_s << 4;
    QTest::newRow("0") << reply(u"AT+CSQ"_s, {u"+CSQ: 0,99"_s}) << 0 << u"-113 dBm"_s << 0;
    QTest::newRow("6") << reply(u"AT+CSQ"_s, {u"+CSQ: 6,0"_s}) << 6 << u"-101 dBm"_s << 1;
    QTest::newRow("7") << reply(u"AT+CSQ"_s, {u"+CSQ: 7,0"_s}) << 7 << u"-99 dBm"_s << 2;
    QTest::newRow("31") << reply(u"AT+CSQ"_s, {u"+CSQ: 31,0"_s}) << 31 << u"-51 dBm"_s << 5;
    // The value 99 still counts as read, since signal() demands a value for every row. It is
    // SignalText() that turns it into an empty text and SignalBars() that lights nothing, where
    // the plain formula would give +85 dBm.
    QTest::newRow("99 not measurable") << reply(u"AT+CSQ"_s, {u"+CSQ: 99,99"_s}) << 99 << QString() << 0;
    // The reader has to find the line by its +CSQ prefix and not by its place, because the ring
    // comes first among the lines of this reply.
    QTest::newRow("RING before the answer")
        << reply(u"AT+CSQ"_s, {u"RING"_s, u"+CSQ: 13,99"_s}) << 13 << u"-87 dBm"_s << 3;
}

void TestInfoReplies::signal()
{
    QFETCH(QString, answer);
    QFETCH(int, rssi);
    QFETCH(QString, text);
    QFETCH(int, bars);
    // SignalOf() gives an optional value. The check before the first dereference matters, as
    // reading an empty optional is undefined behaviour and not a clean test failure.
    const auto read = ir::SignalOf(answer);
    QVERIFY(read);
    QCOMPARE(*read, rssi);
    QCOMPARE(ir::SignalText(*read), text);
    QCOMPARE(ir::SignalBars(*read), bars);
    // A reply of OK alone has no signal to show.
    QVERIFY(!ir::SignalOf(reply(u"AT+CSQ"_s, {})));
}

// The level is the second field of +CBC; the first is 0 or 1 in these rows and must not change the
// result. The bars fit one for each full 20 percent with a ceiling of five: 19 gives 0, 20 gives
// 1, 85 gives 4, and 150 would give 7 but stays at 5.
void TestInfoReplies::battery_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bars");
    QTest::newRow("85") << u"+CBC: 0,85"_s << u"85%"_s << 4;
    // For level 0 the expected text is the percent sign without a digit, so a plain conversion of
    // the number to text fails this row.
    QTest::newRow("0") << u"+CBC: 0,0"_s << u"%"_s << 0;
    QTest::newRow("19") << u"+CBC: 0,19"_s << u"19%"_s << 0;
    QTest::newRow("20") << u"+CBC: 1,20"_s << u"20%"_s << 1;
    QTest::newRow("100") << u"+CBC: 0,100"_s << u"100%"_s << 5;
    QTest::newRow("above 119 lights five") << u"+CBC: 0,150"_s << u"150%"_s << 5;
}

void TestInfoReplies::battery()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(int, bars);
    const auto level = ir::BatteryLevelOf(reply(u"AT+CBC"_s, {line}));
    QVERIFY(level);
    QCOMPARE(ir::BatteryText(*level), text);
    QCOMPARE(ir::BatteryBars(*level), bars);
    QVERIFY(!ir::BatteryLevelOf(reply(u"AT+CBC"_s, {})));
}

// The phone gives both codes in hexadecimal and the page shows them in decimal. 0A1B is 10 * 256 +
// 27 = 2587, and 1F2E is 4096 + 15 * 256 + 46 = 7982. An empty area column tells cellLocation()
// that no location at all is expected.
void TestInfoReplies::cellLocation_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("cell");
    QTest::newRow("mode 2") << reply(u"AT+CREG?"_s, {u"+CREG: 2,1,\"0A1B\",\"1F2E\""_s}) << u"2587"_s
                            << u"7982"_s;
    // Both values have the top bit of 16 set. Read into a signed 16-bit number, FFFF would become
    // -1 and 8000 would become -32768.
    QTest::newRow("8000 and up read as unsigned")
        << reply(u"AT+CREG?"_s, {u"+CREG: 2,1,\"FFFF\",\"8000\""_s}) << u"65535"_s << u"32768"_s;
    // An unsolicited +CREG with its own quotes must not be taken for the answer.
    QTest::newRow("unsolicited line first")
        << reply(u"AT+CREG?"_s, {u"+CREG: 1"_s, u"+CREG: 2,1,\"0D4F\",\"26A9\""_s}) << u"3407"_s << u"9897"_s;
    QTest::newRow("not registered: no quotes")
        << reply(u"AT+CREG?"_s, {u"+CREG: 2,0"_s}) << QString() << QString();
    QTest::newRow("OK alone") << reply(u"AT+CREG?"_s, {}) << QString() << QString();
    // The line ends right after an opening quote, so a reader that cuts a fixed number of
    // characters behind the quote would run past the end of the text.
    QTest::newRow("a quote and nothing more")
        << reply(u"AT+CREG?"_s, {u"+CREG: 2,1,\""_s}) << QString() << QString();
    // One bad digit refuses the whole location. The cell code 1F2E beside it is valid, but it is
    // not returned alone.
    QTest::newRow("not hexadecimal") << reply(u"AT+CREG?"_s, {u"+CREG: 2,1,\"0A1G\",\"1F2E\""_s}) << QString()
                                     << QString();
    QTest::newRow("ERROR") << u"AT+CREG?\r\r\nERROR\r\n"_s << QString() << QString();
}

void TestInfoReplies::cellLocation()
{
    QFETCH(QString, answer);
    QFETCH(QString, area);
    QFETCH(QString, cell);
    const auto location = ir::CellLocationOf(answer);
    // The presence of a value is compared first, so a reader that returns a location with empty
    // fields fails the refusing rows, which the comparisons inside the if block could not show.
    QCOMPARE(location.has_value(), !area.isEmpty());
    if (location) {
        QCOMPARE(location->areaCode, area);
        QCOMPARE(location->cellId, cell);
    }
}

void TestInfoReplies::operatorQuery()
{
    // The same +COPS? answer carries either the numeric code or the name, depending on the format
    // field in front of the quote: 2 in the rows with a code, 0 in the row with a name. There is
    // one reader for each.
    const QString numeric = reply(u"AT+COPS?"_s, {u"+COPS: 0,2,\"23001\""_s});
    QCOMPARE(ir::OperatorCodeOf(numeric), u"23001"_s);
    QCOMPARE(ir::SplitOperatorCode(u"23001"_s), u"230 01"_s);
    // A sixth digit is not read; a short code is cut at its quote, not beyond it.
    QCOMPARE(ir::OperatorCodeOf(reply(u"AT+COPS?"_s, {u"+COPS: 0,2,\"230011\""_s})), u"23001"_s);
    QCOMPARE(ir::OperatorCodeOf(reply(u"AT+COPS?"_s, {u"+COPS: 0,2,\"230\""_s})), u"230"_s);
    QCOMPARE(ir::OperatorNameOf(reply(u"AT+COPS?"_s, {u"+COPS: 0,0,\"O2 - CZ\""_s})), u"O2 - CZ"_s);
    // No operator: no quote, nothing read.
    QVERIFY(!ir::OperatorCodeOf(reply(u"AT+COPS?"_s, {u"+COPS: 0"_s})));
    QVERIFY(!ir::OperatorCodeOf(reply(u"AT+COPS?"_s, {})));
    // A quote in an unsolicited line before the answer is not the operator's.
    QCOMPARE(ir::OperatorCodeOf(reply(u"AT+COPS?"_s, {u"+CMTI: \"SM\",3"_s, u"+COPS: 0,2,\"23002\""_s})),
             u"23002"_s);
}

void TestInfoReplies::identityLinesSkipUnsolicited()
{
    // FirstInformationLine() serves the commands whose answer has no prefix, so it must tell an
    // unsolicited line from the answer by its content. With OK alone it gives an empty text and
    // not the final result.
    QCOMPARE(ir::FirstInformationLine(reply(u"AT+CGMI"_s, {u"SIEMENS"_s})), u"SIEMENS"_s);
    QCOMPARE(ir::FirstInformationLine(reply(u"AT+CGMM"_s, {u"RING"_s, u"S55"_s})), u"S55"_s);
    QCOMPARE(ir::FirstInformationLine(reply(u"AT+CGMR"_s, {})), QString());
    QCOMPARE(ir::ValueAfterPrefix(reply(u"AT+CGMI"_s, {u"+CGMI: SAGEM"_s})), u"SAGEM"_s);
    QCOMPARE(ir::SimNumberOf(reply(u"AT^SCID"_s, {u"^SCID: 89420110123456789012"_s})),
             u"89420110123456789012"_s);
    // Only the text between the quotes is the service centre. The type of number 145 after the
    // comma is dropped, and the leading plus stays.
    QCOMPARE(ir::ServiceCentreOf(reply(u"AT+CSCA?"_s, {u"+CSCA: \"+420603052000\",145"_s})),
             u"+420603052000"_s);
    QCOMPARE(ir::ServiceCentreOf(reply(u"AT+CSCA?"_s, {})), QString());
}

// The slot count is the last of the three fields of +CPBS; the middle one is the number of slots
// in use and must not be taken for it. A count of 0, one above 5 or an unreadable answer falls
// back to 5, the number of own-number rows in the report.
void TestInfoReplies::ownNumberSlots_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("slotCount");
    QTest::newRow("2") << reply(u"AT+CPBS?"_s, {u"+CPBS: \"ON\",1,2"_s}) << 2;
    QTest::newRow("3") << reply(u"AT+CPBS?"_s, {u"+CPBS: \"ON\",1,3"_s}) << 3;
    QTest::newRow("0 gives 5") << reply(u"AT+CPBS?"_s, {u"+CPBS: \"ON\",0,0"_s}) << 5;
    QTest::newRow("above 5 gives 5") << reply(u"AT+CPBS?"_s, {u"+CPBS: \"ON\",1,8"_s}) << 5;
    QTest::newRow("OK alone gives 5") << reply(u"AT+CPBS?"_s, {}) << 5;
    QTest::newRow("ERROR gives 5") << u"AT+CPBS?\r\r\nERROR\r\n"_s << 5;
}

void TestInfoReplies::ownNumberSlots()
{
    QFETCH(QString, answer);
    QFETCH(int, slotCount);
    QCOMPARE(ir::OwnNumberSlotCount(answer), slotCount);
}

// The column known separates two cases that both leave the texts empty: a slot the phone reports
// as free, and a slot about which nothing was learned. Callers may overwrite or delete the first
// but not the second, so OwnNumberOf() must not merge them.
void TestInfoReplies::ownNumberEntry_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    // The name holds a comma on purpose. Splitting the line at every comma would cut the name
    // short, so the quotes have to be respected.
    const QString entry = u"+CPBR: 1,\"+420603999888\",145,\"Vlastní, práce\""_s;
    QTest::newRow("an entry") << reply(u"AT+CPBR=1"_s, {entry}) << true << u"Vlastní, práce"_s
                              << u"+420603999888"_s;
    QTest::newRow("a ring slipped in")
        << reply(u"AT+CPBR=1"_s, {u"RING"_s, entry}) << true << u"Vlastní, práce"_s << u"+420603999888"_s;
    // The word ERROR stands inside quotes in an information line. Only a line that is a final
    // result may decide that the command failed.
    QTest::newRow("a name that reads ERROR")
        << reply(u"AT+CPBR=1"_s, {u"+CPBR: 1,\"603\",129,\"ERROR\""_s}) << true << u"ERROR"_s << u"603"_s;
    QTest::newRow("a name without a number")
        << reply(u"AT+CPBR=1"_s, {u"+CPBR: 1,\"\",129,\"Fax\""_s}) << true << u"Fax"_s << QString();
    QTest::newRow("OK alone: a free slot") << reply(u"AT+CPBR=2"_s, {}) << true << QString() << QString();
    // Anything else leaves the slot unknown.
    QTest::newRow("ERROR") << u"AT+CPBR=2\r\r\nERROR\r\n"_s << false << QString() << QString();
    QTest::newRow("not found") << u"AT+CPBR=2\r\r\n+CME ERROR: 22\r\n"_s << false << QString() << QString();
    QTest::newRow("a line EMPTY") << reply(u"AT+CPBR=2"_s, {u"EMPTY"_s}) << false << QString() << QString();
    QTest::newRow("a cut line") << reply(u"AT+CPBR=1"_s, {u"+CPBR: 1"_s}) << false << QString() << QString();
    // Without OK or an error the answer may have been cut off, so even a complete entry line is
    // not believed.
    QTest::newRow("no final result") << u"AT+CPBR=1\r\r\n"_s + entry + u"\r\n"_s << false << QString()
                                     << QString();
    QTest::newRow("the echo alone") << u"AT+CPBR=1\r"_s << false << QString() << QString();
    // The entry itself is readable, but the final result overrules it and the slot stays unknown.
    QTest::newRow("an entry, then an error")
        << reply(u"AT+CPBR=1"_s, {entry}, u"ERROR"_s) << false << QString() << QString();
}

void TestInfoReplies::ownNumberEntry()
{
    QFETCH(QString, answer);
    QFETCH(bool, known);
    QFETCH(QString, name);
    QFETCH(QString, number);
    const auto own = ir::OwnNumberOf(answer);
    // The comparison covers both directions, so a reader that accepts a damaged answer fails as
    // surely as one that refuses a good one. The texts are compared only where there is a value to
    // dereference.
    QCOMPARE(bool(own), known);
    if (own) {
        QCOMPARE(own->name, name);
        QCOMPARE(own->number, number);
    }
}

void TestInfoReplies::ownNumbersOfCnum()
{
    // A Sagem separates the entries by an empty line.
    const QString answer = reply(u"AT+CNUM"_s, {u"+CNUM: \"Vlastní\",\"+420603999888\",145"_s, QString(),
                                                u"+CNUM: \"Fax\",\"224111222\",129"_s});
    // In +CNUM the name comes before the number, the reverse of +CPBR, so the two readers cannot
    // share their field positions.
    const QList<ir::OwnNumber> own = ir::OwnNumbersOfCnum(answer);
    // A failed QCOMPARE leaves the function, so the size check keeps the index accesses below it
    // inside the list.
    QCOMPARE(own.size(), 2);
    QCOMPARE(own[0].name, u"Vlastní"_s);
    QCOMPARE(own[0].number, u"+420603999888"_s);
    QCOMPARE(own[1].name, u"Fax"_s);
    QCOMPARE(own[1].number, u"224111222"_s);
    QVERIFY(ir::OwnNumbersOfCnum(reply(u"AT+CNUM"_s, {})).isEmpty());
}

void TestInfoReplies::indicators()
{
    // The first field of +CIND is the battery and the second the signal. The values 4 and 3 differ
    // so that swapped fields are noticed; the fields after them are not used. They are bar counts
    // already, not levels to convert.
    const auto bars = ir::IndicatorsOf(reply(u"AT+CIND?"_s, {u"+CIND: 4,3,1,0,0,0,0,0"_s}));
    QVERIFY(bars);
    QCOMPARE(bars->batteryBars, 4);
    QCOMPARE(bars->signalBars, 3);
    QVERIFY(!ir::IndicatorsOf(reply(u"AT+CIND?"_s, {})));
    QVERIFY(!ir::IndicatorsOf(u"AT+CIND?\r\r\nERROR\r\n"_s));
}

// A number may be empty, or hold digits with * and #, with a plus only at its front. The name may
// be nearly anything, but not a character that would break the quoted text or the line of the
// write command.
void TestInfoReplies::ownNumberChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("international") << u"Já"_s << u"+420603999888"_s << true;
    QTest::newRow("national") << u"Práce"_s << u"224111222"_s << true;
    QTest::newRow("service code") << u"Kredit"_s << u"*101#"_s << true;
    QTest::newRow("both empty: the slot is emptied") << QString() << QString() << true;
    QTest::newRow("unknown from a failed read") << u"???"_s << u"???"_s << false;
    QTest::newRow("not set") << QString() << u"Není nastaveno"_s << false;
    QTest::newRow("a name reference") << QString() << u"Jan Novák (3)"_s << false;
    QTest::newRow("plus inside") << QString() << u"420+603"_s << false;
    QTest::newRow("name without number: written so") << u"Já"_s << QString() << true;
    QTest::newRow("quote in the number") << u"Já"_s << u"603\"1"_s << false;
    // A pattern closed with a dollar sign also matches in front of a final LF, so such a check
    // would let this number through. The row makes sure that the whole text is tested.
    QTest::newRow("LF after the number") << u"Já"_s << u"603999888\n"_s << false;
    QTest::newRow("quote in the name") << u"A\"B"_s << u"603999888"_s << false;
    // CR ends an AT command line. Inside the name it would send a half-finished command and leave
    // the rest of the text to be read as another one.
    QTest::newRow("CR in the name") << u"A\rB"_s << u"603999888"_s << false;
    QTest::newRow("LF in the name") << u"A\nB"_s << u"603999888"_s << false;
    QTest::newRow("Ctrl-Z in the name") << u"A\x1a"_s << u"603999888"_s << false;
}

void TestInfoReplies::ownNumberChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(bool, accepted);
    // OwnNumberProblem() answers with an empty text when the row may be written, otherwise with
    // the message for the user. The message begins with the slot number passed in, here 2, so that
    // several of them can be told apart when shown together.
    QCOMPARE(ir::OwnNumberProblem(2, name, number).isEmpty(), accepted);
    if (!accepted)
        QVERIFY(ir::OwnNumberProblem(2, name, number).startsWith(u"Vlastní číslo 2"_s));
}

void TestInfoReplies::ownNumberCommands()
{
    // A leading plus is not sent; it is expressed by the type 145, and a number without it goes
    // out as 129. "+420603999888" therefore becomes 420603999888 with 145.
    QCOMPARE(ir::OwnNumberWriteCommand(1, u"Já"_s, u"+420603999888"_s),
             u"AT+CPBW=1,\"420603999888\",145,\"Já\""_s);
    QCOMPARE(ir::OwnNumberWriteCommand(2, u"Fax"_s, u"224111222"_s),
             u"AT+CPBW=2,\"224111222\",129,\"Fax\""_s);
    // With name and number both empty the command carries the slot alone, which deletes the entry.
    // This is why the slot of an unread row must not reach this function with empty texts.
    QCOMPARE(ir::OwnNumberWriteCommand(3, QString(), QString()), u"AT+CPBW=3"_s);
    QVERIFY(PhoneReply(reply(u"AT+CPBW=1"_s, {})).isOk());
    QVERIFY(!PhoneReply(u"AT+CPBW=1\r\r\nERROR\r\n"_s).isOk());
    QVERIFY(!PhoneReply(u"AT+CPBW=1\r\r\n+CME ERROR: 21\r\n"_s).isOk());
    // The echo alone, with no answer, is no write.
    QVERIFY(!PhoneReply(u"AT+CPBW=1\r"_s).isOk());
}

void TestInfoReplies::knownNetworks()
{
    // Three of the lines give no network: the empty one, the entry cut off after its code, and the
    // ring. The reader must pass over each and go on, or the last network would be lost.
    const QString answer = reply(u"AT+COPN"_s, {u"+COPN: \"23001\",\"T-Mobile CZ\""_s, QString(),
                                                u"+COPN: \"230021\",\"O2 - CZ\""_s, u"+COPN: \"2300\""_s,
                                                u"RING"_s, u"+COPN: \"23101\",\"Orange SK\""_s});
    const QList<nr::KnownNetwork> known = nr::KnownNetworksOf(answer);
    QCOMPARE(known.size(), 3);
    QCOMPARE(known[0].name, u"T-Mobile CZ"_s);
    QCOMPARE(known[0].code, u"230 01"_s);
    // A six-digit code keeps its first five.
    QCOMPARE(known[1].code, u"230 02"_s);
    QCOMPARE(known[2].name, u"Orange SK"_s);
    QVERIFY(nr::KnownNetworksOf(reply(u"AT+COPN"_s, {})).isEmpty());
}

// Each row of text is the picture number, the name and the code. The pictures are not the status
// numbers: status 0 gives picture 1, 1 gives 0, 2 gives 3 and 3 gives 4. The groups (0-4) and
// (0-2) at the end of the answer also stand in brackets but are no networks.
void TestInfoReplies::availableNetworks_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("rows"); // "picture|name|code"
    QTest::newRow("one current network")
        << u"+COPS: (2,\"T-Mobile CZ\",,\"23001\"),,(0-4),(0-2)"_s << QStringList{u"3|T-Mobile CZ|230 01"_s};
    QTest::newRow("each status")
        << u"+COPS: (0,\"A\",,\"23201\"),(1,\"B\",,\"23202\"),(2,\"C\",,\"23203\"),(3,\"D\",,\"23204\"),,(0-4),(0-2)"_s
        << QStringList{u"1|A|232 01"_s, u"0|B|232 02"_s, u"3|C|232 03"_s, u"4|D|232 04"_s};
    // A name that is only the code again is shown in the spaced form, the same as the code column.
    QTest::newRow("a bare code as the name")
        << u"+COPS: (1,\"23003\",,\"23003\"),,(0-4),(0-2)"_s << QStringList{u"0|230 03|230 03"_s};
    QTest::newRow("a short name given")
        << u"+COPS: (3,\"O2 - CZ\",\"O2\",\"23002\"),,(0-4),(0-2)"_s << QStringList{u"4|O2 - CZ|230 02"_s};
    QTest::newRow("no network") << u"+COPS: ,,(0-4),(0-2)"_s << QStringList{};
}

void TestInfoReplies::availableNetworks()
{
    QFETCH(QString, line);
    QFETCH(QStringList, rows);
    QStringList got;
    for (const nr::AvailableNetwork &n : nr::AvailableNetworksOf(reply(u"AT+COPS=?"_s, {line})))
        got << QString::number(nr::StatusPicture(n.status)) + u'|' + n.name + u'|' + n.code;
    QCOMPARE(got, rows);
}

void TestInfoReplies::preferredSlots()
{
    // The range is returned with a comma in place of the dash because it is put as it stands into
    // the next command, AT^SPLR=1,50.
    QCOMPARE(nr::PreferredRangeOf(reply(u"AT^SPLR=?"_s, {u"^SPLR: (1-50)"_s})), u"1,50"_s);
    QVERIFY(!nr::PreferredRangeOf(reply(u"AT^SPLR=?"_s, {})));
    QVERIFY(!nr::PreferredRangeOf(u"AT^SPLR=?\r\r\nERROR\r\n"_s));

    QStringList lines;
    // Slot 11 gets an empty pair of quotes, the others a code made from their number, so slot 1
    // holds 23001 and slot 12 holds 23012. Going past 9 shows the padding of the index to two
    // characters.
    for (int i = 1; i <= 12; ++i)
        lines << (i == 11 ? u"^SPLR: 11,\"\""_s : u"^SPLR: %1,\"230%2\""_s.arg(i).arg(i, 2, 10, QChar(u'0')));
    // Despite its name, slotCount holds the list of slots; its size is checked on its own.
    const QList<nr::PreferredSlot> slotCount = nr::PreferredSlotsOf(reply(u"AT^SPLR=1,50"_s, lines));
    QCOMPARE(slotCount.size(), 12);
    QCOMPARE(slotCount[0].index, u" 1"_s);
    QCOMPARE(slotCount[8].index, u" 9"_s);
    QCOMPARE(slotCount[9].index, u"10"_s);
    QCOMPARE(slotCount[0].code, u"230 01"_s);
    QCOMPARE(slotCount[10].code, QString());
    QCOMPARE(slotCount[11].index, u"12"_s);
    // A line without a comma is no slot.
    QCOMPARE(nr::PreferredSlotsOf(reply(u"AT^SPLR=1,50"_s, {u"^SPLR: 3"_s})).size(), 0);
}

// The phone may leave out empty slots, so PreferredSlotsInRows() fills the gaps: the result runs
// from slot 1 to the highest slot named, and row n is always slot n + 1. Where that cannot be done
// without doubt, it gives no value at all.
void TestInfoReplies::preferredSlotsInRows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("only the filled slots 1, 5 and 9")
        << QStringList{u"^SPLR: 1,\"23002\""_s, u"^SPLR: 5,\"23201\""_s, u"^SPLR: 9,\"26201\""_s} << true
        << QStringList{u" 1|230 02"_s, u" 2|"_s, u" 3|"_s, u" 4|"_s,      u" 5|232 01"_s,
                       u" 6|"_s,       u" 7|"_s, u" 8|"_s, u" 9|262 01"_s};
    QTest::newRow("out of order, past 9")
        << QStringList{u"^SPLR: 11,\"23002\""_s, u"^SPLR: 2,\"23201\""_s} << true
        << QStringList{u" 1|"_s, u" 2|232 01"_s, u" 3|"_s, u" 4|"_s, u" 5|"_s,      u" 6|"_s,
                       u" 7|"_s, u" 8|"_s,       u" 9|"_s, u"10|"_s, u"11|230 02"_s};
    // An empty list is a valid answer with no rows, and must stay different from the refusals
    // below, which also show no rows but have placed set to false.
    QTest::newRow("an empty list") << QStringList{} << true << QStringList{};
    QTest::newRow("a slot named twice")
        << QStringList{u"^SPLR: 1,\"23002\""_s, u"^SPLR: 1,\"23201\""_s} << false << QStringList{};
    QTest::newRow("past the range") << QStringList{u"^SPLR: 51,\"23002\""_s} << false << QStringList{};
    QTest::newRow("slot 0") << QStringList{u"^SPLR: 0,\"23002\""_s} << false << QStringList{};
    QTest::newRow("no number") << QStringList{u"^SPLR: x,\"23002\""_s} << false << QStringList{};
}

void TestInfoReplies::preferredSlotsInRows()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, placed);
    QFETCH(QStringList, rows);
    // The 50 is the upper end of the slot range. The row "past the range" names slot 51 and must
    // be refused.
    const auto inRows = nr::PreferredSlotsInRows(nr::PreferredSlotsOf(reply(u"AT^SPLR=1,50"_s, lines)), 50);
    QCOMPARE(inRows.has_value(), placed);
    QStringList got;
    for (const nr::PreferredSlot &slot : inRows.value_or(QList<nr::PreferredSlot>()))
        got << slot.index + u'|' + slot.code;
    QCOMPARE(got, rows);
}

void TestInfoReplies::networkNames()
{
    // The third entry repeats the code of the first under another name, which shows that the first
    // match in the list wins.
    const QList<nr::KnownNetwork> known = {
        {u"T-Mobile CZ"_s, u"230 01"_s}, {u"O2 - CZ"_s, u"230 02"_s}, {u"Duplicate"_s, u"230 01"_s}};
    QCOMPARE(nr::LookupNetworkName(u"230 01"_s, known), u"T-Mobile CZ"_s);
    QCOMPARE(nr::LookupNetworkName(u"23002"_s, known), u"O2 - CZ"_s);
    // A code that is not in the list is shown split into its country and network parts, so the
    // user still sees something useful.
    QCOMPARE(nr::LookupNetworkName(u"262 01"_s, known), u"Cc : 262    Nc : 01"_s);
    QCOMPARE(nr::LookupNetworkName(QString(), known), QString());
    QCOMPARE(nr::FormatNetworkCode(u"23001"_s), u"230 01"_s);
    QCOMPARE(nr::FormatNetworkCode(u"T-Mobile CZ"_s), u"T-Mobile CZ"_s);
    QVERIFY(nr::IsFiveDigitCode(u"230 01"_s));
    QVERIFY(!nr::IsFiveDigitCode(u"2300"_s));
    // This text is five characters long, so a check of the length alone would accept it. Each
    // character has to be a digit.
    QVERIFY(!nr::IsFiveDigitCode(u"../x1"_s));
}

void TestInfoReplies::preferredWriteCommands()
{
    QCOMPARE(nr::PreferredWriteCommand(1, u"230 01"_s), u"AT^SPLW=1,230 01"_s);
    // Blanks around the code are removed, but the one between its two parts stays in the command.
    QCOMPARE(nr::PreferredWriteCommand(2, u" 262 01 "_s), u"AT^SPLW=2,262 01"_s);
    // An empty code sends the slot number alone, which empties that slot in the phone.
    QCOMPARE(nr::PreferredWriteCommand(3, QString()), u"AT^SPLW=3"_s);
}

void TestInfoReplies::reportLines()
{
    PhoneInfoFields f;
    f.makerModel = u"SIEMENS  S55"_s;
    f.firmware = u"21"_s;
    f.imei = u"350462001234564"_s;
    f.imsi = u"230011234567890"_s;
    f.sim = u"89420110123456789012"_s;
    f.operatorText = u"230 01 / T-Mobile CZ"_s;
    f.areaCode = u"2587"_s;
    f.cellId = u"7982"_s;
    f.smsCentre = u"+420603052000"_s;
    f.ownNames[0] = u"Vlastní"_s;
    f.ownNumbers[0] = u"+420603999888"_s;
    f.ownNames[1] = u"Čtrnáct znaků!"_s;
    f.ownNumbers[1] = u"224111222"_s;
    f.ownNumbers[2] = u"???"_s;
    f.ownNames[2] = u"???"_s;
    f.battery = u"85%"_s;
    f.signal = u"-71 dBm"_s;
    f.cellDescription = u"Praha - Anděl"_s;
    const QStringList lines = PhoneInfoReportLines(f, QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    // All later checks index into the list, so its size is settled first.
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines[0], u"Výpis informací o telefonu"_s);
    QCOMPARE(lines[1], QString(60, u'-'));
    QCOMPARE(lines[3], u"     Výrobce, model : SIEMENS  S55"_s);
    QCOMPARE(lines[9], u"   Aktivní operátor : 230 01 / T-Mobile CZ"_s);
    QCOMPARE(lines[10], u" Area code, Cell ID : 2587,7982"_s);
    QCOMPARE(lines[11], u"      SMS středisko : +420603052000"_s);
    // Values start in column 23; the own numbers carry the digit in 23, the name from 25
    // padded to 20, the number from 45.
    for (int i : {3, 4, 5, 6, 7, 9, 10, 11, 19, 20})
        QCOMPARE(lines[i].mid(19, 3), u" : "_s);
    // The name is padded to 20 characters: "Vlastní" has 7 and gets 13 blanks, which brings the
    // number to column 45.
    QCOMPARE(lines[13], u"      Vlastní čísla : 1.Vlastní             +420603999888"_s);
    QCOMPARE(lines[14].mid(22, 2), u"2."_s);
    QCOMPARE(lines[14].mid(24, 20), u"Čtrnáct znaků!      "_s);
    QCOMPARE(lines[14].mid(44), u"224111222"_s);
    QCOMPARE(lines[15], QString(22, u' ') + u"3.???                 ???"_s);
    QCOMPARE(lines[19], u"   Stav akumulátoru : 85%"_s);
    QCOMPARE(lines[20], u"     Úroveň signálu : -71 dBm"_s);
    QCOMPARE(lines[22], QString(60, u'-'));
    QCOMPARE(lines[23], u"Telkavo  <r-tekna>  05.03.2026 09:07"_s);
    // The cell description was filled in above, yet it must not appear anywhere in the report.
    QVERIFY(!lines.join(u'\n').contains(u"Anděl"_s));
}

void TestInfoReplies::reportWithNothingRead()
{
    const QStringList lines =
        PhoneInfoReportLines(PhoneInfoFields{}, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    QCOMPARE(lines[10], u" Area code, Cell ID : ,"_s);
    // The empty name is still padded to 20 blanks, so the columns hold in a row with nothing read.
    QCOMPARE(lines[17], QString(22, u' ') + u"5."_s + QString(20, u' '));
    QCOMPARE(lines[2], u" "_s);
}

void TestInfoReplies::cellDescriptions_data()
{
    QTest::addColumn<QString>("operatorCode");
    QTest::addColumn<QString>("cellId");
    QTest::addColumn<QString>("result");
    QTest::newRow("found") << u"23001"_s << u"7982"_s << u"Praha - Anděl"_s;
    QTest::newRow("found on the last line") << u"23001"_s << u"9999"_s << u"Brno, Hlavní nádraží"_s;
    QTest::newRow("the first of two lines") << u"23001"_s << u"500"_s << u"první"_s;
    // The file has 0042 for this cell. Keys are therefore compared as numbers and not as text.
    QTest::newRow("key with leading zeros") << u"23001"_s << u"42"_s << u"nuly vpředu"_s;
    QTest::newRow("not in the file") << u"23001"_s << u"1234"_s << u"1234     ???"_s;
    QTest::newRow("no file for the operator") << u"23002"_s << u"7982"_s << u"7982     ???"_s;
    // The file contains an empty line, and an empty cell id must not be matched with it.
    QTest::newRow("empty cell id matches nothing") << u"23001"_s << QString() << u"     ???"_s;
    QTest::newRow("non-numeric cell id") << u"23001"_s << u"x"_s << u"x     ???"_s;
    QTest::newRow("empty operator") << QString() << u"7982"_s << u"7982     ???"_s;
    // The code names a file: nothing else than five digits goes into the name.
    QTest::newRow("code with a path") << u"../23001"_s << u"7982"_s << u"7982     ???"_s;
    QTest::newRow("four digits") << u"2300"_s << u"7982"_s << u"7982     ???"_s;
    QTest::newRow("a line without a blank ends the search") << u"23003"_s << u"7"_s << u"7     ???"_s;
}

void TestInfoReplies::cellDescriptions()
{
    QFETCH(QString, operatorCode);
    QFETCH(QString, cellId);
    QFETCH(QString, result);
    QTemporaryDir dir;
    // The content holds one special case per line: blanks before the key, an empty line that does
    // not stop the search, leading zeros, a repeated key, and a last line without CR LF.
    writeFile(
        dir.filePath(u"23001.dat"_s),
        platform::toCodePage(u"  500 první\r\n\r\n0042 nuly vpředu\r\n7982 Praha - Anděl\r\n500 druhý\r\n"
                             u"9999 Brno, Hlavní nádraží"_s));
    writeFile(dir.filePath(u"23003.dat"_s), "nonsense\r\n7 sedm\r\n");
    // This file holds cell 7982 under an empty operator name. If an empty code were turned into a
    // file name, the row "empty operator" would find this line.
    writeFile(dir.filePath(u".dat"_s), "7982 bez operatora\r\n");
    QCOMPARE(LookUpCellDescription(operatorCode, cellId, {dir.path()}), result);
}

void TestInfoReplies::cellDescriptionsUserFolderFirst()
{
    QTemporaryDir user;
    QTemporaryDir system;
    writeFile(system.filePath(u"23001.dat"_s),
              platform::toCodePage(u"7982 ze systému\r\n1 jen systém\r\n"_s));
    // The user's folder is still empty here, so the lookup has to go on to the second folder of
    // the list.
    QCOMPARE(LookUpCellDescription(u"23001"_s, u"7982"_s, {user.path(), system.path()}), u"ze systému"_s);
    writeFile(user.filePath(u"23001.dat"_s), platform::toCodePage(u"7982 uživatelův\r\n"_s));
    QCOMPARE(LookUpCellDescription(u"23001"_s, u"7982"_s, {user.path(), system.path()}), u"uživatelův"_s);
    // The user's file is the one read: a cell it lacks is not looked for further.
    QCOMPARE(LookUpCellDescription(u"23001"_s, u"1"_s, {user.path(), system.path()}), u"1     ???"_s);
}

// The class has Q_OBJECT in a source file, so the generated .moc has to be included after it, or
// the linker does not find its meta object.
TELKAVO_TEST_MAIN(TestInfoReplies)
#include "tst_inforeplies.moc"
