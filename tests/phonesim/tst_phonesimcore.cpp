// The simulated phone without a port: line assembly, echo, the command table, phone book,
// SMS and the byte-level faults.

#include "support/TestMain.h"
#include "tools/phonesim/PhoneCore.h"

#include <QtTest>

using namespace phonesim;
using namespace Qt::StringLiterals;

namespace {

// Feeds one line with the CR that completes it and returns whatever the core emits for it, echo
// included. Tests that check the echo itself call this; the others go through answer(), which cuts
// the echo off.
QByteArray run(PhoneCore &core, const QByteArray &line)
{
    return core.feedAll(line + '\r');
}

// The answer part of a reply, without the echo of the line.
QByteArray answer(PhoneCore &core, const QByteArray &line)
{
    // Works with the echo on or off. With the echo on, the line plus its CR is cut from the front;
    // after ATE0 the reply does not start with the line, so it is returned untouched. The CR
    // belongs to the echo, which is why a full reply to AT reads "AT\r" and then "\r\nOK\r\n",
    // with two CRs in a row.
    const QByteArray reply = run(core, line);
    const QByteArray echo = line + '\r';
    return reply.startsWith(echo) ? reply.mid(echo.size()) : reply;
}

// Builds the expected answer for a command that returns information: ok("+CSQ: 21,99") is CR LF,
// the line, CR LF, then CR LF, OK, CR LF. A caller with several lines joins them with "\r\n"
// itself. A command without information answers "\r\nOK\r\n" alone, which ok("") would not give,
// so those checks spell it out.
QByteArray ok(const QByteArray &lines)
{
    return "\r\n" + lines + "\r\n\r\nOK\r\n";
}

// Gives a new phone filled with the sample data, so a test can write and delete freely. The
// expected values lean on that sample: in the SM phone book position 3 is free and 4 of 100 are
// used, and the SM message memory holds 4 of 30.
PhoneCore siemens()
{
    return PhoneCore(PhoneState::sample(Family::Siemens));
}

// The other family, with its own command set and memories. Its messages are spread over two
// memories, two in SM and two in the phone, which MT joins into one numbering.
PhoneCore sagem()
{
    return PhoneCore(PhoneState::sample(Family::Sagem));
}

// A phone answers plain ERROR until AT+CMEE=1 asks for the +CME codes these checks read.
PhoneCore withErrorCodes(PhoneCore core)
{
    // The setting lives in the core that was passed in by value, so the returned phone carries it.
    // ATZ and AT&F take it back, so a test that resets the phone has to send it again.
    answer(core, "AT+CMEE=1");
    return core;
}

} // namespace

// Qt Test runs each slot as a test of its own, and a slot ending in _data fills the table for the
// slot of the same name. The test functions build their own PhoneCore, so nothing carries over
// between them; inside one function, though, the checks often build on what earlier commands left
// in the phone, and their order matters.
class TestPhoneSimCore : public QObject
{
    Q_OBJECT

private slots:
    void echoAndResultFormat();
    void splitsGiveTheSameBytes_data();
    void splitsGiveTheSameBytes();
    void identity_data();
    void identity();
    void errors_data();
    void errors();
    void phoneBookRead();
    void phoneBookNamesOnTheWire();
    void phoneBookWriteAndDelete();
    void phoneBookRefusals_data();
    void phoneBookRefusals();
    void sagemCombinedMemory();
    void smsMemoriesAndRead();
    void smsSendPromptFlow();
    void smsStoreAndDelete();
    void statusReportIsStored();
    void sagemTextMode();
    void calls();
    void incomingCallsAndSms();
    void callWaitingBesideTheUsersCall();
    void refusedCommands();
    void objectStore();
    void phoneSettings();
    void switchingOff();
    void sagemListsWithEmptyLines();
    void faults();
    void survivesNoise();
};

// Checks the exact bytes around an answer. The echo setting in force when a line arrives decides
// whether that line is echoed, so ATE0 still shows and ATE1 sent afterwards does not.
void TestPhoneSimCore::echoAndResultFormat()
{
    PhoneCore core = siemens();
    QCOMPARE(run(core, "AT"), "AT\r\r\nOK\r\n"_ba);
    // ATE0 is echoed itself; what follows is not.
    QCOMPARE(run(core, "ATE0"), "ATE0\r\r\nOK\r\n"_ba);
    // With the echo off, the reply starts at the CR LF before the information line.
    QCOMPARE(run(core, "AT+CGMI"), "\r\nSIEMENS\r\n\r\nOK\r\n"_ba);
    QCOMPARE(run(core, "ATE1"), "\r\nOK\r\n"_ba);
    // Chained commands give one final result; LF and empty lines from the PC are nothing.
    QCOMPARE(core.feedAll("AT+CGMI;+CGMM\r\n\r\r"), "AT+CGMI;+CGMM\r\r\nSIEMENS\r\nS55\r\n\r\nOK\r\n"_ba);
    // Three basic commands in one line give a single OK. The line is echoed, as the echo was still
    // on when it came in, and from here on the echo is off, which the next check relies on.
    QCOMPARE(core.feedAll("ATE0V1Q0\r"), "ATE0V1Q0\r\r\nOK\r\n"_ba);
    // Text that is no command is echoed only (and not at all with the echo off).
    QCOMPARE(run(core, "hello"), ""_ba);
    QCOMPARE(answer(core, "ATE1"), "\r\nOK\r\n"_ba);
    QCOMPARE(run(core, "hello"), "hello\r"_ba);
    // The log keeps the lines without their CR, in order of arrival, and includes text that is no
    // command. The stray LF and the two empty lines fed above leave no entry.
    QCOMPARE(core.received(), (QList<QByteArray>{"AT", "ATE0", "AT+CGMI", "ATE1", "AT+CGMI;+CGMM", "ATE0V1Q0",
                                                 "hello", "ATE1", "hello"}));
}

// The number is how many bytes go into one feedAll() call. One byte at a time tries every possible
// cut; the larger sizes put the cuts at shifting places, for instance inside the \22 escape with
// chunks of 3.
void TestPhoneSimCore::splitsGiveTheSameBytes_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("pairs") << 2;
    QTest::newRow("odd 3") << 3;
    QTest::newRow("odd 7") << 7;
    QTest::newRow("13") << 13;
}

// A serial port may hand over data in pieces of any size, so the reply must depend on the bytes
// alone and not on how they were grouped. One phone gets the script whole and sets the expected
// output; a second one gets it in chunks.
void TestPhoneSimCore::splitsGiveTheSameBytes()
{
    QFETCH(int, chunk);
    // Covers plain commands, a message sent with Ctrl-Z, a data part given up with ESC, and a name
    // with an escaped quote. No CR follows the ESC, so the next command begins right after it. The
    // literal is broken there because a \x escape swallows every hex digit after it, and the A of
    // AT would be one.
    const QByteArray script = "AT\rAT+CPBR=1,5\rAT+CMGR=1\rAT+CMGS=14\r00110005852143F50000AA0361F118\x1a\r"
                              "AT+CMGS=14\r0011\x1b"
                              "AT+CPBW=3,\"123\",129,\"a\\22b\"\rAT+CPBR=3\r";
    PhoneCore whole = siemens();
    const QByteArray expected = whole.feedAll(script);
    // These two checks make sure the whole script really did its work, so that two equal but
    // useless outputs cannot pass. The second one also shows that the name written as a\22b comes
    // back with a raw quote inside.
    QVERIFY(expected.contains("+CMGS: 1\r\n"));
    QVERIFY(expected.contains("+CPBR: 3,\"123\",129,\"a\"b\""));

    PhoneCore split = siemens();
    QByteArray got;
    // The script is 122 bytes, so chunks of 13 give nine full ones and a last one of 5; mid()
    // stops at the end of the data by itself.
    for (qsizetype i = 0; i < script.size(); i += chunk)
        got += split.feedAll(script.mid(i, chunk));
    QCOMPARE(got, expected);
    // Equal output is not enough: the line log must match too, or a line cut in two could be
    // recorded as two.
    QCOMPARE(split.received(), whole.received());
}

// One row per command: which family answers, the command, and the bare information line that
// identity() wraps with ok().
void TestPhoneSimCore::identity_data()
{
    QTest::addColumn<bool>("isSagem");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("siemens CGMI") << false << "AT+CGMI"_ba
                                  << "SIEMENS"_ba;
    QTest::newRow("siemens CGMM") << false << "AT+CGMM"_ba
                                  << "S55"_ba;
    QTest::newRow("siemens CGMR") << false << "AT+CGMR"_ba
                                  << "21"_ba;
    QTest::newRow("siemens CGSN") << false << "AT+CGSN"_ba
                                  << "350462001234564"_ba;
    QTest::newRow("siemens CIMI") << false << "AT+CIMI"_ba
                                  << "230011234567890"_ba;
    // A Sagem names the command before manufacturer, model and revision.
    QTest::newRow("sagem CGMI") << true << "AT+CGMI"_ba
                                << "+CGMI: SAGEM"_ba;
    QTest::newRow("sagem CGMM") << true << "AT+CGMM"_ba
                                << "+CGMM: myX-5"_ba;
    QTest::newRow("sagem GMM") << true << "AT+GMM"_ba
                               << "myX-5"_ba;
    // Sent in lower case on purpose: command names are matched without regard to case. The serial
    // number comes without the command name in front, unlike the manufacturer and model of this
    // family.
    QTest::newRow("sagem CGSN") << true << "at+cgsn"_ba
                                << "352154007654329"_ba;
    QTest::newRow("CSQ") << false << "AT+CSQ"_ba
                         << "+CSQ: 21,99"_ba;
    QTest::newRow("CBC") << false << "AT+CBC"_ba
                         << "+CBC: 0,80"_ba;
    QTest::newRow("CPIN?") << false << "AT+CPIN?"_ba
                           << "+CPIN: READY"_ba;
    QTest::newRow("CSCS?") << false << "AT+CSCS?"_ba
                           << "+CSCS: \"GSM\""_ba;
    QTest::newRow("CFUN?") << false << "AT+CFUN?"_ba
                           << "+CFUN: 1"_ba;
    QTest::newRow("siemens CMGF=?") << false << "AT+CMGF=?"_ba
                                    << "+CMGF: (0)"_ba;
    QTest::newRow("sagem CMGF=?") << true << "AT+CMGF=?"_ba
                                  << "+CMGF: (0,1)"_ba;
    // All zeros at the start means that no message is announced until AT+CNMI is set;
    // incomingCallsAndSms() depends on this default.
    QTest::newRow("CNMI?") << false << "AT+CNMI?"_ba
                           << "+CNMI: 0,0,0,0,0"_ba;
    QTest::newRow("CSCA?") << false << "AT+CSCA?"_ba
                           << "+CSCA: \"+420603052000\",145"_ba;
}

// Each row gets a new phone, so the values read here are the ones the sample starts with.
void TestPhoneSimCore::identity()
{
    QFETCH(bool, isSagem);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, line);
    PhoneCore core = isSagem ? sagem() : siemens();
    QCOMPARE(answer(core, command), ok(line));
}

// The setup column holds commands to run first, separated by "|", for example "AT+CMEE=1|ATZ". The
// result column is the complete answer after the echo. All rows run on a new siemens() phone.
void TestPhoneSimCore::errors_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("unknown command") << ""_ba
                                     << "AT+CXYZ"_ba
                                     << "\r\nERROR\r\n"_ba;
    QTest::newRow("unknown basic") << ""_ba
                                   << "AT#"_ba
                                   << "\r\nERROR\r\n"_ba;
    // The SM phone book has positions 1 to 100. Beyond the end, position 0 and a range whose end
    // lies before its start all give the same code, 21.
    QTest::newRow("CPBR out of range") << "AT+CMEE=1"_ba
                                       << "AT+CPBR=101"_ba
                                       << "\r\n+CME ERROR: 21\r\n"_ba;
    QTest::newRow("CPBR 0") << "AT+CMEE=1"_ba
                            << "AT+CPBR=0"_ba
                            << "\r\n+CME ERROR: 21\r\n"_ba;
    QTest::newRow("CPBR reversed") << "AT+CMEE=1"_ba
                                   << "AT+CPBR=5,2"_ba
                                   << "\r\n+CME ERROR: 21\r\n"_ba;
    QTest::newRow("CPBR not a number") << ""_ba
                                       << "AT+CPBR=x"_ba
                                       << "\r\nERROR\r\n"_ba;
    // Plain ERROR until AT+CMEE asks for more, and again after a reset.
    QTest::newRow("CMEE default plain") << ""_ba
                                        << "AT+CPBR=101"_ba
                                        << "\r\nERROR\r\n"_ba;
    QTest::newRow("CMEE=0 plain") << "AT+CMEE=1|AT+CMEE=0"_ba
                                  << "AT+CPBR=101"_ba
                                  << "\r\nERROR\r\n"_ba;
    QTest::newRow("ATZ plain again") << "AT+CMEE=1|ATZ"_ba
                                     << "AT+CPBR=101"_ba
                                     << "\r\nERROR\r\n"_ba;
    QTest::newRow("AT&F plain again") << "AT+CMEE=2|AT&F"_ba
                                      << "AT+CPBR=101"_ba
                                      << "\r\nERROR\r\n"_ba;
    // Mode 2 gives the same error as mode 1, written out as text in place of the number 21.
    QTest::newRow("CMEE=2 text") << "AT+CMEE=2"_ba
                                 << "AT+CPBR=101"_ba
                                 << "\r\n+CME ERROR: invalid index\r\n"_ba;
    QTest::newRow("find nothing") << "AT+CMEE=1"_ba
                                  << "AT+CPBF=\"xyz\""_ba
                                  << "\r\n+CME ERROR: 22\r\n"_ba;
    QTest::newRow("SCID on a query") << ""_ba
                                     << "AT^SCID?"_ba
                                     << "\r\nERROR\r\n"_ba;
    QTest::newRow("CPBS unknown") << "AT+CMEE=1"_ba
                                  << "AT+CPBS=\"XX\""_ba
                                  << "\r\n+CME ERROR: 4\r\n"_ba;
    // No setup is needed here, because message errors carry their number from the start. A free
    // index inside the memory and index 31 of a memory with 30 places give the same 321.
    QTest::newRow("CMGR free") << ""_ba
                               << "AT+CMGR=5"_ba
                               << "\r\n+CMS ERROR: 321\r\n"_ba;
    QTest::newRow("CMGR beyond") << ""_ba
                                 << "AT+CMGR=31"_ba
                                 << "\r\n+CMS ERROR: 321\r\n"_ba;
    QTest::newRow("CMGD beyond") << ""_ba
                                 << "AT+CMGD=31"_ba
                                 << "\r\n+CMS ERROR: 321\r\n"_ba;
    // +CMS errors do not follow AT+CMEE.
    QTest::newRow("CMS under CMEE=0") << "AT+CMEE=0"_ba
                                      << "AT+CMGR=5"_ba
                                      << "\r\n+CMS ERROR: 321\r\n"_ba;
    QTest::newRow("CPMS unknown") << ""_ba
                                  << "AT+CPMS=\"XX\""_ba
                                  << "\r\n+CMS ERROR: 302\r\n"_ba;
    // Fits what the phone says about itself: this family answers AT+CMGF=? with (0), PDU mode
    // alone.
    QTest::newRow("siemens text mode") << ""_ba
                                       << "AT+CMGF=1"_ba
                                       << "\r\n+CMS ERROR: 303\r\n"_ba;
    QTest::newRow("wrong PIN2") << "AT+CMEE=1"_ba
                                << "AT+CPIN=\"0000\""_ba
                                << "\r\n+CME ERROR: 16\r\n"_ba;
    // The line of the first command is already out when the second one fails. It stays in the
    // answer, ERROR takes the place of the single final OK, and the third command is not run.
    QTest::newRow("chain stops at error") << ""_ba
                                          << "AT+CGMI;+CXYZ;+CGMM"_ba
                                          << "\r\nSIEMENS\r\n\r\nERROR\r\n"_ba;
}

// Runs the setup on a new phone, then compares the answer to the command under test byte by byte.
void TestPhoneSimCore::errors()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, result);
    PhoneCore core = siemens();
    // Splitting an empty setup still gives one part, an empty one. It has to be skipped, because a
    // bare CR gets no reply at all and the check for OK would fail. Checking each setup step keeps
    // a refused setup from passing as the error under test.
    for (const QByteArray &step : setup.split('|')) {
        if (!step.isEmpty())
            QCOMPARE(answer(core, step), "\r\nOK\r\n"_ba);
    }
    QCOMPARE(answer(core, command), result);
}

// The selected memory stays selected until the next AT+CPBS, so every read below belongs to the
// last memory named. Names leave the phone in the Windows-1250 code page: 0xE1 is á, 0x8A is Š.
// Several literals are split after such a byte because the next letter would count as a hex digit.
void TestPhoneSimCore::phoneBookRead()
{
    PhoneCore core = siemens();
    QCOMPARE(answer(core, "AT+CPBS=?"), ok(R"(+CPBS: ("SM","ME","FD","ON","LD","MC","RC"))"));
    // Used and total positions of the selected memory, here 4 of 100.
    QCOMPARE(answer(core, "AT+CPBS?"), ok(R"(+CPBS: "SM",4,100)"));
    // The valid positions, then the longest number and the longest name: 20 digits and 14
    // characters in SM. The name limit belongs to the memory, as ME answers 16 further down.
    QCOMPARE(answer(core, "AT+CPBR=?"), ok("+CPBR: (1-100),20,14"));
    // The whole reply as the program's reader sees it: echo, CR, the entry line, OK.
    QCOMPARE(run(core, "AT+CPBR=1"),
             "AT+CPBR=1\r\r\n+CPBR: 1,\"+420603123456\",145,\"Jan Nov\xe1k\"\r\n\r\nOK\r\n"_ba);
    // A free position of a Siemens: the echo and OK only.
    QCOMPARE(run(core, "AT+CPBR=3"), "AT+CPBR=3\r\r\nOK\r\n"_ba);
    // The blank the re-read puts after "=".
    QCOMPARE(answer(core, "AT+CPBR= 4"), ok("+CPBR: 4,\"224123456\",129,\"\xc8"
                                            "en\xeck \xd8"
                                            "ezn\xedk\""));
    // Position 3 is free and is left out without a gap or an error, so a reader must take the
    // position from the line and not count lines.
    QCOMPARE(answer(core, "AT+CPBR=2,4"), ok("+CPBR: 2,\"+420777654321\",145,\"Petra \x8a\x9d"
                                             "astn\xe1\"\r\n"
                                             "+CPBR: 4,\"224123456\",129,\"\xc8"
                                             "en\xeck \xd8"
                                             "ezn\xedk\""));
    // A range with nothing in it is no error for this family: OK comes alone, just as for one free
    // position.
    QCOMPARE(answer(core, "AT+CPBR=6,9"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBS=\"ME\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBR=?"), ok("+CPBR: (1-100),20,16"));
    QCOMPARE(answer(core, "AT+CPBR=1"), ok("+CPBR: 1,\"+420605987654\",145,\"Ji\xf8\xed Dvo\xf8\xe1k!\""));
    QCOMPARE(answer(core, "AT+CPBS=\"FD\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBR=?"), ok("+CPBR: (1-25),20,14"));
    QCOMPARE(answer(core, "AT+CPBS=\"MC\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBR=1,10"), ok("+CPBR: 1,\"+420777654321\",145,\"Petra \x8a\x9d"
                                              "astn\xe1\"\r\n+CPBR: 2,\"+420739000111\",145,\"\""));
    // UCS2 names for a client that asks for them.
    QCOMPARE(answer(core, "AT+CSCS=\"UCS2\""), "\r\nOK\r\n"_ba);
    // An entry without a name gives an empty string in UCS2 too.
    QCOMPARE(answer(core, "AT+CPBR=2"), ok("+CPBR: 2,\"+420739000111\",145,\"\""));
    // In UCS2 each character becomes four hex digits, so J is 004A and á is 00E1, and the nine
    // characters of the name give 36 digits. Selecting RC prints nothing of its own, which leaves
    // one information line for the whole chain.
    QCOMPARE(answer(core, "AT+CPBS=\"RC\";+CPBR=1"),
             ok("+CPBR: 1,\"+420603123456\",145,\"004A0061006E0020004E006F007600E1006B\""));
}

// Names are coded differently on the way in and on the way out, so the test looks at the bytes of
// both directions and at the stored text between them.
void TestPhoneSimCore::phoneBookNamesOnTheWire()
{
    // The program sends @ $ _ § as GSM codes 0, 2, 17, 95 and escapes " Ö ; as \22 \5C \3B;
    // the phone answers with the same codes and raw " and ;, its code page otherwise.
    PhoneCore core = siemens();
    // The zero byte for @ is added as a char, because a C string literal would end at it. Decoded
    // in order, the name is 0 for @, b, 2 for $, 0x11 for _, 0x5F for §, then the escapes for the
    // quote, Ö and the semicolon, and last 0xE8, which is č in the code page.
    const QByteArray write = "AT+CPBW=3,\"+420111\",145,\""_ba + '\0' + "b\x02\x11\x5f\\22\\5C\\3B\xe8\"";
    QCOMPARE(answer(core, write), "\r\nOK\r\n"_ba);
    // Looking into the state catches a wrong decoding that the matching encoding would undo again
    // on the way back.
    const PhoneBookEntry stored = core.state().phoneBooks.value(u"SM"_s).entries.value(3);
    QCOMPARE(stored.name, u"@b$_§\"Ö;č"_s);
    QCOMPARE(stored.number, u"+420111"_s);
    QCOMPARE(answer(core, "AT+CPBR=3"),
             ok("+CPBR: 3,\"+420111\",145,\""_ba + '\0' + "b\x02\x11\x5f\"\\;\xe8\""));
    // A backslash typed into a name is sent unchanged and reads back as Ö.
    QCOMPARE(answer(core, "AT+CPBW=6,\"1\",129,\"x\\y\""), "\r\nOK\r\n"_ba);
    // The y after the backslash is no hex digit, so this is no escape; the backslash counts as the
    // code 0x5C, which is Ö in the GSM alphabet.
    QCOMPARE(core.state().phoneBooks.value(u"SM"_s).entries.value(6).name, u"xÖy"_s);
}

// Position 3 is written, cleared and filled again several times, so each step needs the one before
// it.
void TestPhoneSimCore::phoneBookWriteAndDelete()
{
    PhoneCore core = withErrorCodes(siemens());
    QCOMPARE(answer(core, "AT+CPBW=3,\"603111222\",145,\"Nov\xfd\""), "\r\nOK\r\n"_ba);
    // Type 145 puts the "+" in front of a number given without it.
    QCOMPARE(answer(core, "AT+CPBR=3"), ok("+CPBR: 3,\"+603111222\",145,\"Nov\xfd\""));
    // A position with nothing after it deletes the entry. The read that follows answers OK alone,
    // as for any free position of this family.
    QCOMPARE(answer(core, "AT+CPBW=3"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBR=3"), "\r\nOK\r\n"_ba);
    // Without a position the first free one is taken.
    QCOMPARE(answer(core, "AT+CPBW=,\"123\",129,\"Volno\""), "\r\nOK\r\n"_ba);
    // Positions 1 and 2 are taken and 3 was cleared above, so 3 is the first free one.
    QCOMPARE(answer(core, "AT+CPBR=3"), ok("+CPBR: 3,\"123\",129,\"Volno\""));
    // An empty number and name clear the position too (what a Sagem gets).
    QCOMPARE(answer(core, "AT+CPBW=3,\"\",129,\"\""), "\r\nOK\r\n"_ba);
    // Checked in the state, as a read would not tell a removed entry from one this family simply
    // does not list.
    QVERIFY(!core.state().phoneBooks.value(u"SM"_s).entries.contains(3));
    // FD takes writes only after PIN2.
    QCOMPARE(answer(core, "AT+CPBS=\"FD\""), "\r\nOK\r\n"_ba);
    // Before PIN2 is given, the write fails with code 17 and nothing else is wrong with it: the
    // same command succeeds once AT+CPIN has brought the PIN2. Position 2 lies inside the 25 of
    // FD.
    QCOMPARE(answer(core, "AT+CPBW=2,\"155\",129,\"Z\xe1"
                          "chranka\""),
             "\r\n+CME ERROR: 17\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPIN=\"1234\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBW=2,\"155\",129,\"Z\xe1"
                          "chranka\""),
             "\r\nOK\r\n"_ba);
    QCOMPARE(core.state().phoneBooks.value(u"FD"_s).entries.value(2).name, u"Záchranka"_s);
}

// Each row names the memory to select, the write to try and the answer. Rows that end in OK sit
// next to refused ones to pin the limit from both sides: in SM 14 characters fit and 15 do not,
// while ME takes 16.
void TestPhoneSimCore::phoneBookRefusals_data()
{
    QTest::addColumn<QByteArray>("memory");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("name too long") << "SM"_ba
                                   << "AT+CPBW=3,\"1\",129,\"123456789012345\""_ba
                                   << "\r\n+CME ERROR: 24\r\n"_ba;
    QTest::newRow("name fits") << "SM"_ba
                               << "AT+CPBW=3,\"1\",129,\"12345678901234\""_ba
                               << "\r\nOK\r\n"_ba;
    QTest::newRow("ME name of 16") << "ME"_ba
                                   << "AT+CPBW=3,\"1\",129,\"1234567890123456\""_ba
                                   << "\r\nOK\r\n"_ba;
    // The number has 21 digits, one more than the 20 the memory announces; the "+" is not what
    // breaks the limit.
    QTest::newRow("number too long") << "SM"_ba
                                     << "AT+CPBW=3,\"+123456789012345678901\",145,\"a\""_ba
                                     << "\r\n+CME ERROR: 26\r\n"_ba;
    QTest::newRow("bad number") << "SM"_ba
                                << "AT+CPBW=3,\"12a\",129,\"a\""_ba
                                << "\r\n+CME ERROR: 27\r\n"_ba;
    QTest::newRow("position beyond") << "SM"_ba
                                     << "AT+CPBW=101,\"1\",129,\"a\""_ba
                                     << "\r\n+CME ERROR: 21\r\n"_ba;
    // Deleting checks the position as writing does, so a position past the end is an error and not
    // a delete of nothing.
    QTest::newRow("delete beyond") << "SM"_ba
                                   << "AT+CPBW=101"_ba
                                   << "\r\n+CME ERROR: 21\r\n"_ba;
    QTest::newRow("call list is read-only") << "LD"_ba
                                            << "AT+CPBW=1"_ba
                                            << "\r\n+CME ERROR: 3\r\n"_ba;
}

// A refused write must leave the memory as it was, so the answer alone is not enough here.
void TestPhoneSimCore::phoneBookRefusals()
{
    QFETCH(QByteArray, memory);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, result);
    PhoneCore core = withErrorCodes(siemens());
    // A copy, since auto drops the reference: it keeps the old contents while the commands below
    // work on the phone.
    const auto before = core.state().phoneBooks;
    QCOMPARE(answer(core, "AT+CPBS=\"" + memory + '"'), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, command), result);
    // Rows that succeed change the memory on purpose and are left out of the comparison.
    if (!result.contains("OK"))
        QVERIFY(core.state().phoneBooks.value(QString::fromLatin1(memory)).entries ==
                before.value(QString::fromLatin1(memory)).entries);
}

// MT lays two memories end to end: 100 positions of the SIM and 150 of the phone make the 250
// announced. The phone memory cannot be selected as ME here, yet it exists under that name in the
// state. Position 103 is therefore entry 3 of ME, since 103 - 100 = 3.
void TestPhoneSimCore::sagemCombinedMemory()
{
    PhoneCore core = withErrorCodes(sagem());
    QCOMPARE(answer(core, "AT+CPBS=?"), ok(R"(+CPBS: ("SM","MT","ON"))"));
    QCOMPARE(answer(core, "AT+CPBS=\"ME\""), "\r\n+CME ERROR: 4\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBS=\"MT\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBR=?"), ok("+CPBR: (1-250),20,16"));
    // MT 1..100 is the SIM, 101.. the phone memory; a free position is an error on a Sagem.
    QCOMPARE(answer(core, "AT+CPBR=1"), ok("+CPBR: 1,\"+420603123456\",145,\"Jan Nov\xe1k\""));
    QCOMPARE(answer(core, "AT+CPBR=101"),
             ok("+CPBR: 101,\"+420605987654\",145,\"Ji\xf8\xed Dvo\xf8\xe1k!\""));
    // Differs from the other family, where a free position gives OK alone; here it is code 22, not
    // found.
    QCOMPARE(answer(core, "AT+CPBR=3"), "\r\n+CME ERROR: 22\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBW=103,\"777\",129,\"Nov\xe1\""), "\r\nOK\r\n"_ba);
    QCOMPARE(core.state().phoneBooks.value(u"ME"_s).entries.value(3).name, u"Nová"_s);
    // This family clears a position by writing an empty number and an empty name to it.
    QCOMPARE(answer(core, "AT+CPBW=103,\"\",129,\"\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBR=103"), "\r\n+CME ERROR: 22\r\n"_ba);
    // A name just too long for the SIM part fits the phone part.
    QCOMPARE(answer(core, "AT+CPBW=6,\"1\",129,\"123456789012345\""), "\r\n+CME ERROR: 24\r\n"_ba);
    // AT+CPBR=? announces one name limit of 16 for all of MT, but the limit of the part that is
    // hit applies. Position 6 is on the SIM with its 14 characters, 106 is entry 6 of the phone
    // with 16, so the same 15 characters fail at one and fit at the other.
    QCOMPARE(answer(core, "AT+CPBW=106,\"1\",129,\"123456789012345\""), "\r\nOK\r\n"_ba);
}

// AT+CPMS sets up to three memories: for reading and deleting, for writing, and for incoming
// messages. The set form answers with used and total for each of them, the query adds their names.
void TestPhoneSimCore::smsMemoriesAndRead()
{
    PhoneCore core = siemens();
    QCOMPARE(answer(core, "AT+CPMS=?"), ok(R"(+CPMS: ("SM","ME"),("SM","ME"),("SM","ME"))"));
    QCOMPARE(answer(core, "AT+CPMS=\"SM\""), ok("+CPMS: 4,30,4,30,4,30"));
    // Two names change the first two memories and leave the third as it was, so reading moves to
    // the empty ME while writing stays with SM.
    QCOMPARE(answer(core, "AT+CPMS=\"ME\",\"SM\""), ok("+CPMS: 0,50,4,30,4,30"));
    QCOMPARE(answer(core, "AT+CPMS?"), ok(R"(+CPMS: "ME",0,50,"SM",4,30,"SM",4,30)"));
    QCOMPARE(answer(core, "AT+CMGR=1"), "\r\n+CMS ERROR: 321\r\n"_ba);
    // Back to SM, or the reads below would go on looking at the empty ME.
    QCOMPARE(answer(core, "AT+CPMS=\"SM\""), ok("+CPMS: 4,30,4,30,4,30"));

    const QByteArray first =
        "0791246030500200040C912460302143650000503021015100401741F45BCD02E9D37479186407E14075D03AED0EFF00";
    // The first read shows it unread and marks it read.
    QCOMPARE(answer(core, "AT+CMGR=1"), ok("+CMGR: 0,,40\r\n" + first));
    // The same message again: the status has gone from 0, unread, to 1, read. The 40 counts the
    // octets after the service centre address, so of the 48 octets in the PDU the first 8 are not
    // counted.
    QCOMPARE(answer(core, "AT+CMGR=1"), ok("+CMGR: 1,,40\r\n" + first));
    QCOMPARE(answer(core, "AT+CMGR=3"),
             ok("+CMGR: 2,,30\r\n0011000C912460201121220000AA1250795A5D26D7417610FCED2697D96917"));

    // Listing: without an argument only the unread ones (none left now), =4 everything.
    QCOMPARE(answer(core, "AT+CMGL"), "\r\nOK\r\n"_ba);
    // Lists by index, with the status after it. The statuses are 0 unread, 1 read, 2 stored and
    // unsent, 3 stored and sent; 4 asks for all of them. Message 1 shows as read because it was
    // read above.
    const QByteArray all = answer(core, "AT+CMGL=4");
    QCOMPARE(all.count("+CMGL: "), 4);
    QVERIFY(all.startsWith("\r\n+CMGL: 1,1,,40\r\n" + first + "\r\n+CMGL: 2,1,,47\r\n"));
    QCOMPARE(answer(core, "AT+CMGL=2"),
             ok("+CMGL: 3,2,,30\r\n0011000C912460201121220000AA1250795A5D26D7417610FCED2697D96917"));
}

// Sending takes two steps: the command announces the PDU length and gets the prompt, then the data
// runs up to Ctrl-Z. While the prompt is open, a CR does not end the input; Ctrl-Z or ESC does.
void TestPhoneSimCore::smsSendPromptFlow()
{
    PhoneCore core = siemens();
    // The reply to the command ends with the prompt, CR CR LF "> " after the echo.
    QCOMPARE(run(core, "AT+CMGS=14"), "AT+CMGS=14\r\r\n> "_ba);
    // The PDU has 15 octets, and the first one, the length of the service centre address, is not
    // counted, which leaves the 14 announced. Ctrl-Z is not echoed, and the CR after it is an
    // empty line that gives nothing. The reference goes up by one with each message sent.
    QCOMPARE(core.feedAll("00110005852143F50000AA0361F118\x1a\r"),
             "00110005852143F50000AA0361F118\r\n+CMGS: 1\r\n\r\nOK\r\n"_ba);
    QCOMPARE(run(core, "AT+CMGS=14"), "AT+CMGS=14\r\r\n> "_ba);
    QCOMPARE(core.feedAll("00310005852143F50000AA0361F118\x1a\r"),
             "00310005852143F50000AA0361F118\r\n+CMGS: 2\r\n\r\nOK\r\n"_ba);
    // A PDU that does not match the announced length, is no SMS-SUBMIT, or no hex.
    for (const QByteArray &bad : {"AT+CMGS=15\r00110005852143F50000AA0361F118\x1a"_ba,
                                  "AT+CMGS=14\r00040005852143F50000AA0361F118\x1a"_ba,
                                  "AT+CMGS=14\r0011000585214ZF50000AA0361F118\x1a"_ba}) {
        // The three cases announce 15 for 14 octets, use a first octet that is not that of a
        // submit, and contain a Z. The reply also holds echo and prompt, so only its end is
        // compared. The phone is back in command mode each time, as the next case starts with a
        // command.
        const QByteArray reply = core.feedAll(bad);
        QVERIFY2(reply.endsWith("\r\n+CMS ERROR: 304\r\n"), reply.constData());
    }
    // ESC gives up the data part; the phone is back in command mode.
    QCOMPARE(run(core, "AT+CMGS=14"), "AT+CMGS=14\r\r\n> "_ba);
    // The data before ESC is not echoed here and no message goes out; the answer is a plain OK.
    QCOMPARE(core.feedAll("0011\x1b"), "\r\nOK\r\n"_ba);
    QCOMPARE(run(core, "AT"), "AT\r\r\nOK\r\n"_ba);
    // A data part is logged as one entry with the ESC that ended it, so a test can tell that it
    // was given up.
    QCOMPARE(core.received().mid(core.received().size() - 3),
             (QList<QByteArray>{"AT+CMGS=14", "0011\x1b", "AT"}));
    // A length too small for any message is refused at once and no prompt is opened, so the next
    // line is a command again.
    QCOMPARE(answer(core, "AT+CMGS=3"), "\r\n+CMS ERROR: 304\r\n"_ba);
    // A data part that never ends is given up rather than kept growing.
    QCOMPARE(run(core, "AT+CMGS=14"), "AT+CMGS=14\r\r\n> "_ba);
    // 300 KiB of zeros is more than the phone is ready to collect. It answers ERROR and leaves the
    // data part before the input is used up.
    QVERIFY(core.feedAll(QByteArray(300 * 1024, '0')).endsWith("\r\nERROR\r\n"));
    // The zeros left over form the start of a command line. Without this CR the next AT would be
    // joined to them and not be recognized.
    core.feedAll("\r"); // what came after is a line of its own, and no command
    QCOMPARE(run(core, "AT"), "AT\r\r\nOK\r\n"_ba);
}

// Storing uses the same prompt as sending, but answers with the index that was taken.
void TestPhoneSimCore::smsStoreAndDelete()
{
    PhoneCore core = siemens();
    QCOMPARE(run(core, "AT+CMGW=14"), "AT+CMGW=14\r\r\n> "_ba);
    // The sample fills 1 to 4, so the new message gets 5.
    QCOMPARE(core.feedAll("00110005852143F50000B40361F118\x1a\r"),
             "00110005852143F50000B40361F118\r\n+CMGW: 5\r\n\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CMGR=5"), ok("+CMGR: 2,,14\r\n00110005852143F50000B40361F118"));
    // With a status given, and into the phone memory when that is the write memory.
    QCOMPARE(answer(core, "AT+CPMS=\"SM\",\"ME\""), ok("+CPMS: 5,30,0,50,5,30"));
    // The second argument is the status to store, 3 for sent; without it the message was stored as
    // 2, unsent. It lands at index 1 of the empty ME, while reading stays with SM.
    core.feedAll("AT+CMGW=14,3\r00110005852143F50000B40361F118\x1a");
    QCOMPARE(core.state().smsMemories.value(u"ME"_s).messages.value(1).status, int(StoSent));

    QCOMPARE(answer(core, "AT+CMGD=5"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CMGR=5"), "\r\n+CMS ERROR: 321\r\n"_ba);
    // Deleting a free index is no error as long as it lies inside the memory; errors_data() shows
    // 31 of 30 being refused.
    QCOMPARE(answer(core, "AT+CMGD=5"), "\r\nOK\r\n"_ba);
    // Flag 1 deletes the read messages only.
    QCOMPARE(answer(core, "AT+CMGD=1,1"), "\r\nOK\r\n"_ba);
    // Of the sample messages, 2 is the read one. 1 is still unread, since nothing in this test has
    // read it, and 3 and 4 are stored ones, so these three stay.
    QCOMPARE(core.state().smsMemories.value(u"SM"_s).messages.keys(), (QList<int>{1, 3, 4}));

    // A full memory refuses.
    PhoneState tiny = PhoneState::sample(Family::Siemens);
    // The size is lowered to the number of messages already there, which leaves no free index
    // without having to fill the memory.
    tiny.smsMemories[u"SM"_s].size = 4;
    PhoneCore full(tiny);
    QVERIFY(
        full.feedAll("AT+CMGW=14\r00110005852143F50000B40361F118\x1a").endsWith("\r\n+CMS ERROR: 322\r\n"));
}

// A report is stored when both sides ask for it: the last argument of AT+CNMI and the bit in the
// first octet of the message sent.
void TestPhoneSimCore::statusReportIsStored()
{
    PhoneCore core = siemens();
    QCOMPARE(answer(core, "AT+CNMI=1,0,0,2,1"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CNMI?"), ok("+CNMI: 1,0,0,2,1"));
    // First octet 31: status report requested.
    core.feedAll("AT+CMGS=14\r00310005852143F50000AA0361F118\x1a");
    // The report takes the first free index after the four sample messages.
    const StoredSms report = core.state().smsMemories.value(u"SM"_s).messages.value(5);
    QCOMPARE(report.status, int(RecUnread));
    // SMS-STATUS-REPORT for reference 1 to the number 12345 (type 85 as sent).
    QCOMPARE(report.pdu.toHex().left(16), "00060105852143f5"_ba);
    // Length of the service centre address, first octet, reference, 5 octets of address, two times
    // of 7 octets each, and the status: 23 in all.
    QCOMPARE(report.pdu.size(), 1 + 1 + 1 + 5 + 7 + 7 + 1);
    // Without the request nothing is stored.
    core.feedAll("AT+CMGS=14\r00110005852143F50000AA0361F118\x1a");
    // Four from the sample and the one report. The messages sent are not kept in the memory
    // themselves.
    QCOMPARE(core.state().smsMemories.value(u"SM"_s).messages.size(), 5);
}

// Text mode exists in this family alone. MT joins 30 places of the SIM and 50 of the phone into
// 80, so the phone's messages are numbered from 31.
void TestPhoneSimCore::sagemTextMode()
{
    PhoneCore core = sagem();
    QCOMPARE(answer(core, "AT+CPMS=\"MT\""), ok("+CPMS: 4,80,2,30,2,30"));
    QCOMPARE(answer(core, "AT+CMGF=1"), "\r\nOK\r\n"_ba);
    // Received messages carry a time, stored ones do not, and the last number is the length of the
    // text: 23 for the first. The list goes by index and shortens nothing.
    const QByteArray listing = ok("+CMGL: 1,\"REC UNREAD\",\"+420603123456\",\"05/03/12,10:15:00+04\",23\r\n"
                                  "Ahoj, zitra v 8 u kina?\r\n"
                                  "+CMGL: 2,\"REC READ\",\"+420777654321\",\"05/03/11,18:42:30+04\",32\r\n"
                                  "Dekuji za zpravu. Ozvu se vecer.\r\n"
                                  "+CMGL: 31,\"STO UNSENT\",\"+420602111222\",18\r\n"
                                  "Prijedu v pondeli.\r\n"
                                  "+CMGL: 32,\"STO SENT\",\"+420605987654\",13\r\n"
                                  "Uz jsem doma.");
    // Without an argument this family lists everything, while the other one lists the unread
    // messages.
    QCOMPARE(answer(core, "AT+CMGL"), listing);
    QVERIFY(answer(core, "AT+CMGL=\"REC UNREAD\"") == "\r\nOK\r\n"); // the listing marked it read
    // Reading one message leaves out the index and the length, and has an empty field between the
    // number and the time.
    QCOMPARE(answer(core, "AT+CMGR=2"),
             ok("+CMGR: \"REC READ\",\"+420777654321\",,\"05/03/11,18:42:30+04\"\r\nDekuji za zpravu. Ozvu "
                "se vecer."));

    // Sending: the number in the echo, the prompt, the text, +CMGS.
    QCOMPARE(run(core, "AT+CMGS=\"+420602111222\""), "AT+CMGS=\"+420602111222\"\r\r\n> "_ba);
    // In text mode the command takes the number, and what follows the prompt is the text itself.
    QCOMPARE(core.feedAll("Ahoj\x1a\r"), "Ahoj\r\n+CMGS: 1\r\n\r\nOK\r\n"_ba);
    // Storing in the write memory (still the SIM): the text becomes a stored SMS-SUBMIT.
    QCOMPARE(run(core, "AT+CMGW=\"0602111222\""), "AT+CMGW=\"0602111222\"\r\r\n> "_ba);
    // The SIM holds two messages, so the new one gets 3. The literal is split after \x9e because
    // the e that follows would be taken as a hex digit.
    QCOMPARE(core.feedAll("Ulo\x9e"
                          "eno\x1a\r"),
             "Ulo\x9e"
             "eno\r\n+CMGW: 3\r\n\r\nOK\r\n"_ba);
    // The new message is counted twice, in MT as a whole and in its SIM part.
    QCOMPARE(answer(core, "AT+CPMS?"), ok(R"(+CPMS: "MT",5,80,"SM",3,30,"SM",3,30)"));
    // "ž" has no GSM code: the phone keeps "?".
    QCOMPARE(answer(core, "AT+CMGR=3"), ok("+CMGR: \"STO UNSENT\",\"0602111222\",\r\nUlo?eno"));
    QCOMPARE(answer(core, "AT+CMGS=+420"), "\r\n+CMS ERROR: 305\r\n"_ba);
    QCOMPARE(answer(core, "AT+CMGL=5"), "\r\n+CMS ERROR: 305\r\n"_ba);
    // Text mode works in PDU mode too, and back.
    QCOMPARE(answer(core, "AT+CMGF=0"), "\r\nOK\r\n"_ba);
    // The messages are the same ones seen in the other form: the first now shows status 1, as the
    // listing above has read it, and its PDU with the service centre address in front.
    QVERIFY(answer(core, "AT+CMGR=1").startsWith("\r\n+CMGR: 1,,40\r\n07912460"));
}

// Follows calls the user makes through AT+CLCC. Its fields are the call number, direction (0
// outgoing), state (0 active), mode, conference flag, number and number type.
void TestPhoneSimCore::calls()
{
    PhoneCore core = siemens();
    QCOMPARE(answer(core, "AT+CLCC"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "ATDT=0602111333"), "\r\nOK\r\n"_ba);
    // The T and the "=" of the dial command are not part of the number. Its type is 129 because it
    // has no "+" in front; the call further down to a number with "+" gets 145.
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,0,0,0,0,\"0602111333\",129"));
    // A dialled number goes to the top of LD and pushes the older ones down; it has no name, as no
    // phone book entry fits it.
    QCOMPARE(answer(core, "AT+CPBS=\"LD\";+CPBR=1,3"),
             ok("+CPBR: 1,\"0602111333\",129,\"\"\r\n+CPBR: 2,\"+420602111222\",145,\"\x8e"
                "ofie M\xfcller\"\r\n"
                "+CPBR: 3,\"224123456\",129,\"\""));
    QCOMPARE(answer(core, "ATH"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "ATD+420603123456;"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,0,0,0,0,\"+420603123456\",145"));
    QCOMPARE(answer(core, "ATDabc"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(core, "AT^SDLD"), "\r\nOK\r\n"_ba);
    // LD is still the selected memory, so this shows that ^SDLD has emptied the list of dialled
    // numbers.
    QCOMPARE(answer(core, "AT+CPBR=1,10"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CKPD=\"5#\""), "\r\nOK\r\n"_ba);
    PhoneCore s = sagem();
    QCOMPARE(answer(s, "AT^SDLD"), "\r\nERROR\r\n"_ba);
}

// Calls and messages here come from the network side through incomingCall() and incomingSms().
// Both return the bytes the phone would send on its own, or no value when it refuses.
void TestPhoneSimCore::incomingCallsAndSms()
{
    PhoneCore core = withErrorCodes(siemens());
    QString why;
    // value_or("none") keeps a refusal apart from an empty result, which is a valid answer for a
    // message that is not announced.
    QCOMPARE(core.incomingCall(u"+420777111222"_s, &why).value_or("none"), "\r\nRING\r\n"_ba);
    // Direction 1 is incoming and state 4 is ringing; after ATA the state is 0, active. While it
    // rings, a second incoming call and dialling are both refused.
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,1,4,0,0,\"+420777111222\",145"));
    QVERIFY(!core.incomingCall(u"123"_s, &why));
    QCOMPARE(answer(core, "ATD123;"), "\r\n+CME ERROR: 3\r\n"_ba); // busy with the ringing one
    QCOMPARE(answer(core, "ATA"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,1,0,0,0,\"+420777111222\",145"));
    QCOMPARE(answer(core, "ATA"), "\r\n+CME ERROR: 3\r\n"_ba);
    QCOMPARE(answer(core, "ATH"), "\r\nOK\r\n"_ba);
    // Answered: first in the received calls. Rejected: first in the missed calls.
    QCOMPARE(core.state().phoneBooks.value(u"RC"_s).entries.value(1).number, u"+420777111222"_s);
    // The newest call goes in at position 1, so the entry that led the list before is now at 2.
    QCOMPARE(core.state().phoneBooks.value(u"RC"_s).entries.value(2).name, u"Jan Novák"_s);
    QVERIFY(core.incomingCall(u"0601"_s, &why));
    QCOMPARE(answer(core, "AT+CHUP"), "\r\nOK\r\n"_ba);
    QCOMPARE(core.state().phoneBooks.value(u"MC"_s).entries.value(1).number, u"0601"_s);
    // The sample has two missed calls and the rejected one makes three.
    QCOMPARE(core.state().phoneBooks.value(u"MC"_s).entries.size(), 3);

    // An SMS comes in: stored unread in the first free index; +CMTI only when AT+CNMI asks.
    const QByteArray deliver = QByteArray::fromHex("00040581214"
                                                   "3F5000020211332958500"
                                                   "05E8329BFD06");
    // The message is stored at index 5 all the same; the empty result says that nothing is sent to
    // the PC while AT+CNMI is at zero.
    QCOMPARE(core.incomingSms(u"SM"_s, deliver, &why).value_or("none"), ""_ba);
    QCOMPARE(core.state().smsMemories.value(u"SM"_s).messages.value(5).status, int(RecUnread));
    QCOMPARE(answer(core, "AT+CNMI=2,1,0,0,0"), "\r\nOK\r\n"_ba);
    QCOMPARE(core.incomingSms(u"SM"_s, deliver, &why).value_or("none"), "\r\n+CMTI: \"SM\",6\r\n"_ba);
    // The announcement did not touch the message: its status is still 0 at the first read. The PDU
    // has 22 octets, of which 21 count.
    QCOMPARE(answer(core, "AT+CMGR=6"), ok("+CMGR: 0,,21\r\n00040581214"
                                           "3F5000020211332958500"
                                           "05E8329BFD06"));
    // A submit is what a phone sends and not what it receives, so it is refused and the reason is
    // put into why.
    QVERIFY(!core.incomingSms(u"SM"_s, QByteArray::fromHex("00110005852143F50000AA0361F118"), &why));
    QCOMPARE(why, u"not an SMS-DELIVER or SMS-STATUS-REPORT PDU"_s);
    QVERIFY(!core.incomingSms(u"XX"_s, deliver, &why));
}

// A call that comes in during another one is announced with +CCWA in place of RING and is handled
// with AT+CHLD. ATA does not take it.
void TestPhoneSimCore::callWaitingBesideTheUsersCall()
{
    PhoneCore core = withErrorCodes(siemens());
    QString why;
    // The user dials; a call that comes in meanwhile waits after it.
    QCOMPARE(answer(core, "ATD0602111333;"), "\r\nOK\r\n"_ba);
    QCOMPARE(core.incomingCall(u"+420777654321"_s, &why).value_or("none"),
             "\r\n+CCWA: \"+420777654321\",145,1\r\n"_ba);
    // State 5 is a waiting call. The user's call keeps number 1, and with two calls present a
    // third one is refused.
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,0,0,0,0,\"0602111333\",129\r\n"
                                         "+CLCC: 2,1,5,0,0,\"+420777654321\",145"));
    QVERIFY(!core.incomingCall(u"123"_s, &why));
    QCOMPARE(answer(core, "ATA"), "\r\n+CME ERROR: 3\r\n"_ba); // the user's call is active
    // Rejected on its own: the user's call goes on, the caller is a missed call.
    QCOMPARE(answer(core, "AT+CHLD=0"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,0,0,0,0,\"0602111333\",129"));
    QCOMPARE(core.state().phoneBooks.value(u"MC"_s).entries.value(1).number, u"+420777654321"_s);
    // With nothing waiting or held, 0 has nothing to release and fails, though the user's own call
    // is still active.
    QCOMPARE(answer(core, "AT+CHLD=0"), "\r\n+CME ERROR: 3\r\n"_ba);

    // Taken: the user's call is held.
    QVERIFY(core.incomingCall(u"0601"_s, &why));
    // 2 swaps the calls: the waiting one becomes active and the other goes to state 1, held.
    // Having been answered, it is entered in RC and not in MC.
    QCOMPARE(answer(core, "AT+CHLD=2"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,0,1,0,0,\"0602111333\",129\r\n"
                                         "+CLCC: 2,1,0,0,0,\"0601\",129"));
    QCOMPARE(core.state().phoneBooks.value(u"RC"_s).entries.value(1).number, u"0601"_s);
    // Back to the held call, the other one ended.
    QCOMPARE(answer(core, "AT+CHLD=1"), "\r\nOK\r\n"_ba);
    // 1 has ended the active call and taken up the held one, which keeps its number 1.
    QCOMPARE(answer(core, "AT+CLCC"), ok("+CLCC: 1,0,0,0,0,\"0602111333\",129"));
    QCOMPARE(answer(core, "AT+CHLD=?"), ok("+CHLD: (0,1,2)"));
    QCOMPARE(answer(core, "ATH"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CHLD=2"), "\r\n+CME ERROR: 3\r\n"_ba);

    // ATH ends a waiting call with the user's own.
    QCOMPARE(answer(core, "ATD0602111333;"), "\r\nOK\r\n"_ba);
    QVERIFY(core.incomingCall(u"0602"_s, &why));
    QCOMPARE(answer(core, "ATH"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CLCC"), "\r\nOK\r\n"_ba);
    // The waiting call was never answered, so ending everything with ATH leaves it as a missed
    // call, just as rejecting it does.
    QCOMPARE(core.state().phoneBooks.value(u"MC"_s).entries.value(1).number, u"0602"_s);
}

// refuse() makes chosen commands answer ERROR so that a program's handling of refusals can be
// tried. What is given is compared with the command without regard to case, and the leading AT may
// be left out.
void TestPhoneSimCore::refusedCommands()
{
    PhoneCore core = siemens();
    // With the "=" in it, this hits the setting alone; the query below still answers. "AT+CALM"
    // without a sign stops the query, the setting and the test form.
    core.refuse("+CVIB=");
    QCOMPARE(answer(core, "AT+CVIB=1"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(core, "AT+CVIB?"), ok("+CVIB: 0"));
    core.refuse("AT+CALM");
    QCOMPARE(answer(core, "AT+CALM?"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(core, "AT+CALM=1"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(core, "AT+CALM=?"), "\r\nERROR\r\n"_ba);
    core.refuse("ata");
    // The phone must be ringing, as ATA with no call fails anyway and would prove nothing.
    QVERIFY(core.incomingCall(u"0601"_s, nullptr));
    QCOMPARE(answer(core, "ATA"), "\r\nERROR\r\n"_ba);
    // A chain stops at the refused command.
    QCOMPARE(answer(core, "AT+CGMI;+CVIB=0"), ok("SIEMENS").replace("OK", "ERROR"));
    core.clearRefusals();
    QCOMPARE(answer(core, "AT+CVIB=1"), "\r\nOK\r\n"_ba);
    // Counted: the bare AT twice, then answered again.
    core.refuse("AT", 2);
    QCOMPARE(answer(core, "AT"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(core, "AT+CGMI"), ok("SIEMENS"));
    QCOMPARE(answer(core, "at"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(core, "AT"), "\r\nOK\r\n"_ba);
    // Still 0: the AT+CALM=1 refused earlier was not carried out.
    QCOMPARE(answer(core, "AT+CALM?"), ok("+CALM: 0"));
    // With its arguments: that one setting alone, once.
    core.refuse("AT+CPBS=\"on\"");
    core.refuse("+CPBR=2", 1);
    // The refusal names one memory, so choosing another goes through, and "on" also matches the ON
    // sent next.
    QCOMPARE(answer(core, "AT+CPBS=\"SM\""), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPBS=\"ON\""), "\r\nERROR\r\n"_ba);
    QVERIFY(answer(core, "AT+CPBR=1").endsWith("\r\nOK\r\n"));
    QCOMPARE(answer(core, "AT+CPBR=2"), "\r\nERROR\r\n"_ba);
    QVERIFY(answer(core, "AT+CPBR=2").endsWith("\r\nOK\r\n"));
}

// ^SBNW writes an object in numbered parts, each sent as hex after its own prompt and ended with
// Ctrl-Z; ^SBNR reads it back in parts of the phone's own size.
void TestPhoneSimCore::objectStore()
{
    PhoneCore core = withErrorCodes(siemens());
    QCOMPARE(answer(core, "AT^SBNR=\"vcs\",3"), "\r\nOK\r\n"_ba); // an empty slot
    // Two parts, each after its own prompt; the object exists once the last part is in.
    QCOMPARE(run(core, "AT^SBNW=\"vcs\",3,1,2"), "AT^SBNW=\"vcs\",3,1,2\r\r\n> "_ba);
    // 200 bytes, so 400 hex digits. After this first of two parts, reading still shows an empty
    // slot.
    const QByteArray first = QByteArray(200, 'A').toHex().toUpper();
    QCOMPARE(core.feedAll(first + "\x1a\r"), first + "\r\nOK\r\n");
    QCOMPARE(answer(core, "AT^SBNR=\"vcs\",3"), "\r\nOK\r\n"_ba);
    QCOMPARE(run(core, "AT^SBNW=\"vcs\",3,2,2"), "AT^SBNW=\"vcs\",3,2,2\r\r\n> "_ba);
    QCOMPARE(core.feedAll("4243\x1a\r"), "4243\r\nOK\r\n"_ba);
    // Read back in parts of 176 bytes, each behind its header.
    const QByteArray object = QByteArray(200, 'A') + "BC";
    // The object has 202 bytes and comes back as 176 and 26. The split does not follow the parts
    // it was written in, so a reader has to join the parts before using them.
    QCOMPARE(answer(core, "AT^SBNR=\"vcs\",3"),
             ok("^SBNR: \"vcs\",3,1,2\r\n" + object.left(176).toHex().toUpper() +
                "\r\n^SBNR: \"vcs\",3,2,2\r\n" + object.mid(176).toHex().toUpper()));
    // A last part of nothing but Ctrl-Z, as a program sends when the text fills its parts.
    QCOMPARE(run(core, "AT^SBNW=bmp,0,1,2"), "AT^SBNW=bmp,0,1,2\r\r\n> "_ba);
    core.feedAll("0102\x1a\r");
    QCOMPARE(run(core, "AT^SBNW=bmp,0,2,2"), "AT^SBNW=bmp,0,2,2\r\r\n> "_ba);
    QCOMPARE(core.feedAll("\x1a\r"), "\r\nOK\r\n"_ba);
    // The empty last part adds no bytes but completes the object. The type comes back without
    // quotes, as it was asked for.
    QCOMPARE(answer(core, "AT^SBNR=bmp,0"), ok("^SBNR: bmp,0,1,1\r\n0102"));
    // A part number of 0 deletes the object.
    QCOMPARE(answer(core, "AT^SBNW=bmp,0,0"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT^SBNR=bmp,0"), "\r\nOK\r\n"_ba);
    // Out of order, bad hex, unknown types and indexes.
    QCOMPARE(answer(core, "AT^SBNW=\"vcs\",4,2,2"), "\r\n+CME ERROR: 3\r\n"_ba);
    QVERIFY(core.feedAll("AT^SBNW=\"vcs\",4,1,1\rXYZ\x1a").endsWith("\r\n+CME ERROR: 24\r\n"));
    QCOMPARE(answer(core, "AT^SBNR=\"jpg\",1"), "\r\n+CME ERROR: 21\r\n"_ba);
    QCOMPARE(answer(core, "AT^SBNR=bmp,1"), "\r\n+CME ERROR: 21\r\n"_ba);
    QCOMPARE(answer(core, "AT^SBNW=\"vcs\",3,0"), "\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT^SBNR=\"vcs\",3"), "\r\nOK\r\n"_ba);
    PhoneCore s = withErrorCodes(sagem());
    QCOMPARE(answer(s, "AT^SBNR=\"vcs\",3"), "\r\n+CME ERROR: 21\r\n"_ba);
}

// A table of commands for one phone. The steps build on each other, for instance the new PIN2
// works because an earlier step has changed it, so a new step must fit the state at its place.
void TestPhoneSimCore::phoneSettings()
{
    // Commands run in order on one phone; each step gives the answer after the echo.
    struct Step
    {
        // Names the step in the failure message, as the steps share one test function.
        const char *what;
        QByteArray command;
        QByteArray reply;
    };
    const QByteArray OK = "\r\nOK\r\n";
    const QByteArray pin = "\r\n+CME ERROR: 16\r\n";
    // An empty argument leaves its value alone: "^SRTC= ,1" sets the volume, "^SRTC=5" the melody,
    // and bare ^SRTC turns the test ring on, so 3,3,0 becomes 5,1,1. Call classes are bits, with 7
    // for 1, 2 and 4 together: AO barred for class 1 is listed once per class, while no forwarding
    // at all is one line with 7. Writing ^SPLW with a position alone deletes it, which leaves 2
    // and 3 of the list.
    const QList<Step> steps = {
        {"volumes", "AT+CLVL?;+CVIB?;^SRTC?;+CALM?"_ba,
         ok("+CLVL: 2\r\n+CVIB: 0\r\n^SRTC: 3,3,0\r\n+CALM: 0")},
        {"ring volume alone", "AT^SRTC= ,1"_ba, OK},
        {"melody alone", "AT^SRTC=5"_ba, OK},
        {"ring test", "AT^SRTC"_ba, OK},
        {"melody read", "AT^SRTC?"_ba, ok("^SRTC: 5,1,1")},
        {"volume beyond", "AT+CLVL=5"_ba, "\r\n+CME ERROR: 4\r\n"_ba},
        {"vibration on", "AT+CVIB=1;+CVIB?"_ba, ok("+CVIB: 1")},
        {"key lock off", "AT+CLCK=\"CS\",2"_ba, ok("+CLCK: 0")},
        {"key lock set", "AT+CLCK=\"CS\", 1"_ba, OK},
        {"key lock on", "AT+CLCK=\"CS\",2"_ba, ok("+CLCK: 1")},
        {"PIN request, wrong PIN", "AT+CLCK=\"SC\", 1,1112"_ba, pin},
        {"PIN request still off", "AT+CLCK=\"SC\",2"_ba, ok("+CLCK: 0")},
        {"PIN request on", "AT+CLCK=\"SC\", 1,1111;+CLCK=\"SC\",2"_ba, ok("+CLCK: 1")},
        {"barring per class", "AT+CLCK=\"AO\",1,0000, 1;+CLCK=\"AO\",2"_ba,
         ok("+CLCK: 1,1\r\n+CLCK: 0,2\r\n+CLCK: 0,4")},
        {"unknown facility", "AT+CLCK=\"ZZ\",2"_ba, "\r\n+CME ERROR: 4\r\n"_ba},
        {"PIN2 wrong old", "AT+CPWD=\"P2\",1111,5678"_ba, pin},
        {"PIN2 changed", "AT+CPWD=\"P2\",1234,5678"_ba, OK},
        {"old PIN2 gone", "AT+CPIN=\"1234\""_ba, pin},
        {"new PIN2", "AT+CPIN=\"5678\""_ba, OK},
        {"code too short", "AT+CPWD=\"SC\",1111,12"_ba, "\r\n+CME ERROR: 3\r\n"_ba},
        {"no forwarding", "AT+CCFC= 2,2"_ba, ok("+CCFC: 0,7")},
        {"forward on no reply", "AT+CCFC= 2,3,\"+420603123456\",145, 1,,,25"_ba, OK},
        {"forwarding shown", "AT+CCFC= 2,2"_ba,
         ok("+CCFC: 1,1,\"+420603123456\",145,,,25\r\n+CCFC: 0,2\r\n+CCFC: 0,4")},
        {"forward without number", "AT+CCFC= 0,3,,129, 1"_ba, "\r\n+CME ERROR: 3\r\n"_ba},
        {"forwarding erased", "AT+CCFC= 2,4,\"\",145, 1,25;+CCFC= 2,2"_ba, ok("+CCFC: 0,7")},
        {"all conditional erased", "AT+CCFC= 1,3,\"0601\",129, 7;+CCFC= 5,4;+CCFC= 1,2"_ba, ok("+CCFC: 0,7")},
        {"operator numeric", "AT+COPS=3,2;+COPS?"_ba, ok("+COPS: 0,2,\"23001\"")},
        {"operator by name", "AT+COPS=3,0;+COPS?"_ba, ok("+COPS: 0,0,\"T-Mobile CZ\"")},
        {"networks around", "AT+COPS=?"_ba,
         ok("+COPS: (2,\"T-Mobile CZ\",,\"23001\"),(3,\"O2 - CZ\",,\"23002\"),(3,\"Vodafone "
            "CZ\",,\"23003\"),,(0-4),(0-2)")},
        {"known networks", "AT+COPN"_ba,
         ok("+COPN: \"23001\",\"T-Mobile CZ\"\r\n+COPN: \"23002\",\"O2 - CZ\"\r\n"
            "+COPN: \"23003\",\"Vodafone CZ\"\r\n+COPN: \"23201\",\"A1\"\r\n"
            "+COPN: \"26201\",\"Telekom.de\"\r\n+COPN: \"23101\",\"Orange SK\"")},
        {"preferred range", "AT^SPLR=?"_ba, ok("^SPLR: (1-50)")},
        {"preferred list", "AT^SPLR=1,50"_ba, ok("^SPLR: 1,\"23201\"\r\n^SPLR: 2,\"26201\"")},
        // The code as the program shows it, with its blank.
        {"preferred written", "AT^SPLW=3,230 01;^SPLW=1;^SPLR=1,50"_ba,
         ok("^SPLR: 2,\"26201\"\r\n^SPLR: 3,\"23001\"")},
        {"preferred bad code", "AT^SPLW=4,2300"_ba, "\r\n+CME ERROR: 3\r\n"_ba},
        {"preferred beyond", "AT^SPLW=51,23001"_ba, "\r\n+CME ERROR: 21\r\n"_ba},
        {"registration", "AT+CREG?"_ba, ok("+CREG: 0,1")},
        {"registration with cell", "AT+CREG=2;+CREG?"_ba, ok("+CREG: 2,1,\"0D4F\",\"26A9\"")},
        // Battery 80 % gives 4 bars, rssi 21 gives 4, and an unread SMS waits.
        {"indicators", "AT+CIND?"_ba, ok("+CIND: 4,4,1,0,1,0,0,0")},
        {"communication test", "AT^spst=4,1"_ba, OK},
    };
    PhoneCore core = withErrorCodes(siemens());
    // QVERIFY2 leaves the function at the first mismatch, which is wanted here, since later
    // answers would be wrong as a result.
    for (const Step &step : steps) {
        const QByteArray got = answer(core, step.command);
        QVERIFY2(got == step.reply,
                 qPrintable(QString::fromLatin1(step.what) + u": "_s + QString::fromLatin1(got)));
    }
}

// Each family has its own command to switch off and answers the other's with ERROR. The phone
// still confirms the command and then goes silent, without even an echo.
void TestPhoneSimCore::switchingOff()
{
    PhoneCore core = siemens();
    QCOMPARE(answer(core, "AT^SMSO"), ok("^SMSO: MS OFF"));
    QCOMPARE(core.feedAll("AT\r"), ""_ba);
    // Clearing the fault also brings a switched-off phone back.
    core.setFault(Fault::None);
    QCOMPARE(run(core, "AT"), "AT\r\r\nOK\r\n"_ba);
    QCOMPARE(answer(core, "AT+CPOF"), "\r\nERROR\r\n"_ba);
    PhoneCore s = sagem();
    QCOMPARE(answer(s, "AT^SMSO"), "\r\nERROR\r\n"_ba);
    QCOMPARE(answer(s, "AT+CPOF"), "\r\nOK\r\n"_ba);
    QCOMPARE(s.feedAll("AT\r"), ""_ba);
}

void TestPhoneSimCore::sagemListsWithEmptyLines()
{
    PhoneCore core = sagem();
    // A second own number is put straight into the state, as the empty line can be seen only
    // between two entries. The order is number, type, name, while +CNUM prints the name first.
    core.state().phoneBooks[u"ON"_s].entries.insert(2, {u"0601222333"_s, 129, u"Práce"_s});
    QCOMPARE(answer(core, "AT+CNUM"), ok("+CNUM: \"Vlastn\xed\",\"+420603999888\",145\r\n\r\n+CNUM: \"Pr\xe1"
                                         "ce\",\"0601222333\",129"));
    // The network list has the same empty line between its entries. The other family joins them
    // with a single CR LF, so a parser has to accept both.
    QVERIFY(
        answer(core, "AT+COPN").startsWith("\r\n+COPN: \"23001\",\"T-Mobile CZ\"\r\n\r\n+COPN: \"23002\""));
}

// Each fault stays on until another is set, except the text given to setInside(), which is used up
// by one reply.
void TestPhoneSimCore::faults()
{
    PhoneCore core = siemens();
    core.setFault(Fault::Silence);
    QCOMPARE(core.feedAll("AT+CPBW=3,\"1\",129,\"x\"\r"), ""_ba);
    QVERIFY(!core.state().phoneBooks.value(u"SM"_s).entries.contains(3)); // not carried out either
    // The line is still logged, so a test can prove that the program sent it although the phone
    // neither answered nor acted.
    QCOMPARE(core.received().last(), "AT+CPBW=3,\"1\",129,\"x\""_ba);

    core.setFault(Fault::Garbage);
    const QByteArray garbage = core.feedAll("AT+CPBR=1,10\r");
    QVERIFY(garbage.size() >= 8);
    QVERIFY(!garbage.contains('\r') && !garbage.contains('\n') && !garbage.contains("OK"));
    // No byte is printable text or a line end, so no reader can find a line in it. The cast is
    // needed because char may be signed, and 0x80 and above would then compare as negative.
    for (const char c : garbage)
        QVERIFY(static_cast<quint8>(c) >= 0x80 || static_cast<quint8>(c) < 0x09);

    core.setFault(Fault::Cut);
    for (const QByteArray &cmd : {"AT"_ba, "AT+CPBR=1,10"_ba, "AT+CMGR=1"_ba, "AT+CXYZ"_ba}) {
        const QByteArray reply = run(core, cmd);
        QVERIFY(reply.startsWith(cmd + '\r'));
        // The echo arrives in full but the final result does not, for a success as well as for an
        // error, which leaves a program waiting. The check after the loop shows that information
        // lines may still come through.
        QVERIFY2(!reply.contains("OK\r\n") && !reply.contains("ERROR\r\n"), reply.constData());
    }
    QVERIFY(run(core, "AT+CPBR=1,10").contains("+CPBR: 1,"));

    core.setFault(Fault::None);
    // The text goes between the echo and the answer of the next reply, as when a call comes in
    // while a command is running.
    core.setInside("\r\nRING\r\n");
    QCOMPARE(run(core, "AT"), "AT\r\r\nRING\r\n\r\nOK\r\n"_ba);
    QCOMPARE(run(core, "AT"), "AT\r\r\nOK\r\n"_ba); // only the next reply
}

void TestPhoneSimCore::survivesNoise()
{
    // Lines stitched from pieces of real commands, broken numbers and quotes, stray Ctrl-Z
    // and ESC: the phone must neither crash nor lose its way back to command mode.
    const QList<QByteArray> pieces = {"AT",
                                      "+CPBR",
                                      "+CPBW",
                                      "+CMGR",
                                      "+CMGL",
                                      "+CMGS",
                                      "+CMGW",
                                      "^SBNW",
                                      "^SBNR",
                                      "+CPMS",
                                      "+CPBS",
                                      "+CMGD",
                                      "+CNMI",
                                      "=",
                                      "?",
                                      "=?",
                                      ",",
                                      "\"",
                                      "\"SM\"",
                                      "\"MT\"",
                                      "\"vcs\"",
                                      "1",
                                      "0",
                                      "-1",
                                      "99999999999",
                                      "255",
                                      "\\",
                                      "\\2",
                                      ";",
                                      " ",
                                      "\x1a",
                                      "\x1b",
                                      "\r",
                                      "\x00",
                                      "\xff",
                                      "0011000C9124",
                                      "E8329B",
                                      "D",
                                      "T",
                                      "E0",
                                      "+CSCS=\"UCS2\"",
                                      "00E1"};
    for (const bool isSagem : {false, true}) {
        PhoneCore core = isSagem ? sagem() : siemens();
        // Fixed seeds give the same lines in each run, so a failure can be repeated.
        QRandomGenerator random(isSagem ? 7 : 11);
        for (int line = 0; line < 3000; ++line) {
            QByteArray bytes;
            // The upper bound is exclusive: 1 to 8 pieces in a line.
            const int count = int(random.bounded(1, 9));
            for (int i = 0; i < count; ++i)
                bytes += pieces.at(random.bounded(int(pieces.size())));
            core.feedAll(bytes + '\r');
        }
        // Data parts swallow lines and pieces with a CR make extra ones, so the count is not
        // exact. More than 1000 shows that the phone did not spend the run stuck in one data part.
        QVERIFY(core.received().size() > 1000);
        // Brings the phone to a known state: ESC leaves an open data part, the CR ends whatever
        // line is left, and ATE1 restores the echo, which the pieces AT and E0 may have turned
        // off.
        core.feedAll("\x1b\rATE1\r");
        QCOMPARE(run(core, "AT"), "AT\r\r\nOK\r\n"_ba);
    }
}

TELKAVO_TEST_MAIN(TestPhoneSimCore)
#include "tst_phonesimcore.moc"
