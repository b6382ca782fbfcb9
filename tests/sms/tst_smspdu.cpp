// The PDU codec: packing, alphabet, builders and the decoder of +CMGR PDUs.

#include "sms/GsmAlphabet.h"
#include "sms/SMSPDU.h"
#include "support/FreshSettings.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Checks the SMS codec from the bottom up: septet packing, translation to and from the GSM
// alphabet, small field helpers, the SUBMIT builders, and last the decoder, which is also run on
// what the builders produce. Most tests are table driven: a _data function fills the rows and the
// function of the same name runs once per row. The two decode tables share their column names
// because compareDecoded() fetches from whichever is current. The metatype declaration lets the
// layout be a table column.
Q_DECLARE_METATYPE(SMSPduLayout)

namespace {

// Makes a string with one character per septet code. Code 0, the GSM "@", is kept, whereas a
// string literal would end there.
QString septets(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(char16_t(c));
    return s;
}

} // namespace

class TestSmsPdu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every row of a table too, so no row shares
    // its FreshSettings object with another.
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    void cleanup() { m_settings.reset(); }

    void pack7Bit_data();
    void pack7Bit();
    void unpack7Bit_data();
    void unpack7Bit();
    void fromGsmAlphabet_data();
    void fromGsmAlphabet();
    void toGsmAlphabet_data();
    void toGsmAlphabet();
    void smallRoutines();
    void submitPdus_data();
    void submitPdus();
    void longTextIsCutAtWholeCharacters();
    void textLossNamesWhatTheEncoderDrops_data();
    void textLossNamesWhatTheEncoderDrops();
    void decodeKnownPdus_data();
    void decodeKnownPdus();
    void decodeConcatenatedParts();
    void roundTrip_data();
    void roundTrip();
    void badInput_data();
    void badInput();

private:
    // Runs on the row of whichever decode table is current.
    void compareDecoded();

    // Held by pointer so that init() and cleanup() can limit its life to a single run.
    std::unique_ptr<FreshSettings> m_settings;
};

void TestSmsPdu::pack7Bit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << ""
                           << "";
    // "@" is code 0, so a real character can look just like fill bits; several rows further down
    // depend on this.
    QTest::newRow("at") << "@"
                        << "00";
    QTest::newRow("dollar") << "$"
                            << "02";
    QTest::newRow("underscore") << "_"
                                << "11";
    QTest::newRow("paragraph") << u"§"_s << "5F";
    // Septets fill the octets from the low bits up. 61, 62, 63 give 61 (lowest bit of 62 is 0),
    // then 62>>1 = 31 with the low two bits of 63 on top = F1, then 63>>2 = 18.
    QTest::newRow("abc") << "abc"
                         << "61F118";
    QTest::newRow("hello") << "hello"
                           << "E8329BFD06";
    // 8 × 7 = 56 bits fill 7 octets exactly, with "8" in the upper seven bits of the last one:
    // 38<<1 = 70.
    QTest::newRow("8 characters, 7 octets") << "12345678"
                                            << "31D98C56B3DD70";
    // 49 bits also take 7 octets. The last holds one bit of "7" and seven fill bits, so the octet
    // count alone cannot tell 7 characters from 8.
    QTest::newRow("7 characters, 7 octets") << "1234567"
                                            << "31D98C56B3DD00";
    // Extension characters go through the escape: ESC 65 for the euro.
    QTest::newRow("euro") << u"€"_s << "9B32";
    // No GSM code and nothing to strip: a question mark, not the low bits of a code page byte.
    QTest::newRow("cyrillic") << u"Ж"_s << "3F";
}

void TestSmsPdu::pack7Bit()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(Pack7Bit(text), hex);
}

// The result is raw codes, not yet translated from the GSM alphabet. For the letters and digits
// used here the codes equal ASCII.
void TestSmsPdu::unpack7Bit_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("septets");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("hello with line end") << "E8329BFD06\r\n"
                                         << "hello";
    // Seven octets hold eight septets, and the eighth is 0 here. With no length given, a zero in
    // that place is taken as fill and dropped.
    QTest::newRow("fill septet dropped") << "31D98C56B3DD00"
                                         << "1234567";
    QTest::newRow("eight septets") << "31D98C56B3DD70"
                                   << "12345678";
    QTest::newRow("lower case") << "e8329bfd06"
                                << "hello";
    // Three octets come before the X: 24 bits, so three whole septets, and the three bits left
    // over are dropped.
    QTest::newRow("stops at a non-hex character") << "E8329BXXFD06"
                                                  << "hel";
    // The single "6" is read as octet 06, which gives the same "hello" as the full PDU text.
    QTest::newRow("odd last digit is an octet") << "E8329BFD6"
                                                << "hello";
}

void TestSmsPdu::unpack7Bit()
{
    QFETCH(QString, hex);
    QFETCH(QString, septets);
    QCOMPARE(Unpack7Bit(hex), septets);
}

void TestSmsPdu::fromGsmAlphabet_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("mapped codes") << septets({0, 2, 95, 17}) << u"@$§_"_s;
    // Accented letters come out as their base letter, for example 123 (ä) as "a" and 31 (É) as
    // "E". The way out keeps accents GSM has, so the two directions are not exact inverses.
    QTest::newRow("folded letters") << septets({123, 92, 127, 124, 8, 126, 6, 4, 5, 7, 31, 91, 93, 94, 125})
                                    << "aOaoouueeiEANUn";
    // CR and LF are each turned into a LF, so a CR LF pair doubles the line break.
    QTest::newRow("CR LF gives two LF") << septets({'a', 13, 10, 'b'}) << "a\n\nb";
    // These keep their own character instead of being folded, including letters such as Ç, Ø and
    // Å.
    QTest::newRow("rest of the default alphabet")
        << septets({1, 3, 9, 11, 12, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 36, 64, 96})
        << u"£¥ÇØøÅåΔΦΓΛΩΠΨΣΘΞÆæß¤¡¿"_s;
    // Each pair of escape and code gives one character: 18 septets, 9 characters.
    QTest::newRow("extension table") << septets({27, 0x65, 27, 0x3C, 27, 0x3E, 27, 0x28, 27, 0x29, 27, 0x2F,
                                                 27, 0x14, 27, 0x3D, 27, 0x40})
                                     << u"€[]{}\\^~|"_s;
    QTest::newRow("unknown escape shows the base character") << septets({27, 'a'}) << "a";
    // An escape with nothing after it yields no character and must not make the routine read past
    // the end.
    QTest::newRow("lone escape at the end") << septets({'x', 27}) << "x";
}

void TestSmsPdu::fromGsmAlphabet()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    QCOMPARE(FromGsmAlphabet(input), text);
}

// The count is in septets, not characters, because the limits and the length field of a message
// are in septets.
void TestSmsPdu::toGsmAlphabet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("septets");
    QTest::addColumn<int>("count");
    QTest::newRow("part's table") << u"@$_§"_s << septets({0, 2, 17, 95}) << 4;
    // 8 characters, of which the two brackets and the euro take an escape each: 8 + 3 = 11.
    QTest::newRow("brackets and euro")
        << u"[x] 100€"_s << septets({27, 0x3C, 'x', 27, 0x3E, ' ', '1', '0', '0', 27, 0x65}) << 11;
    // None of these four has a GSM code, so the accent is stripped before the question mark is
    // considered.
    QTest::newRow("Czech letters lose their accents") << u"čŘůá"_s << "cRua" << 4;
    QTest::newRow("accents GSM has are kept") << u"éÄñ"_s << septets({5, 91, 125}) << 3;
    // The tab is among the characters without a GSM code; only what cannot be reduced to a base
    // letter ends up as "?".
    QTest::newRow("no GSM code") << u"Ж\t中"_s << "???" << 3;
    // The emoji is two UTF-16 units, but must count as one character and cost one septet.
    QTest::newRow("one question mark per character") << u"a😀b"_s << "a?b" << 3;
    // Going out, CR and LF stay as 13 and 10; the doubling of line breaks happens on decoding.
    QTest::newRow("line breaks") << "a\r\nb" << septets({'a', 13, 10, 'b'}) << 4;
}

void TestSmsPdu::toGsmAlphabet()
{
    QFETCH(QString, text);
    QFETCH(QString, septets);
    QFETCH(int, count);
    QCOMPARE(ToGsmAlphabet(text), septets);
    // The count must agree with the length of the converted text, or text would be cut in a
    // different place than the counter says.
    QCOMPARE(GsmSeptetCount(text), count);
}

void TestSmsPdu::smallRoutines()
{
    QCOMPARE(SwapSemiOctets(""), "");
    // Digits are swapped in pairs and an odd count is padded with F: 12 34 5 becomes 21 43 F5.
    QCOMPARE(SwapSemiOctets("12345"), "2143F5");
    // The same routine undoes itself and drops the filler.
    QCOMPARE(SwapSemiOctets("2143F5"), "12345");

    // Swapping the pairs gives 02 12 31 23 59 58, which is year, month, day and time.
    QCOMPARE(FormatSCTS("202113329585"), "02/12/31,23:59:58");
    QCOMPARE(FormatSCTS("20211332958"), QString(12, u' '));
    // Only 12 digits are accepted. The 14 digits in a PDU end with the time zone, which has to be
    // cut off first; other lengths give 12 blanks.
    QCOMPARE(FormatSCTS("20211332958500"), QString(12, u' '));
    // A filler digit in the stamp must not shorten it.
    QCOMPARE(FormatSCTS("2021133295F5"), "02/12/31,23:59:5F");

    // Codes are passed as hex text. 44 and 64 share one wording, and a code without an entry comes
    // back as it is with " hex" added, even when it is empty or not hex.
    const struct
    {
        const char *code;
        const char *text;
    } reports[] = {
        {"00", "Short message received by the SME"},
        {"01", "Short message forwarded by the SC to the SME but the SC is unable to confirm delivery"},
        {"46", "SM Validity Period Expired"},
        {"64", "Quality of service not available"},
        {"44", "Quality of service not available"},
        {"61", "SME busy"},
        {"49", "SM does not exist"},
        {"03", "03 hex"},
        {"zz", "zz hex"},
        {"", " hex"},
    };
    for (const auto &r : reports)
        QCOMPARE(StatusReportText(QString::fromLatin1(r.code)), QString::fromLatin1(r.text));
}

// The builders run while the table is filled, so the test itself only compares finished strings.
void TestSmsPdu::submitPdus_data()
{
    QTest::addColumn<QString>("pdu");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("length");
    // 00 no service centre, 11 SUBMIT with relative validity, 00 reference, 05 digits, 85 address
    // type, the swapped number, 00 protocol, 00 coding, AA validity, 03 septets, then the packed
    // "abc".
    QTest::newRow("send") << SMSSubmitPdu("12345", "abc", false, false) << "00110005852143F50000AA0361F118"
                          << 14;
    // Asking for a report adds bit 20 to the first octet: 11 becomes 31. The length stays the
    // same.
    QTest::newRow("send with report")
        << SMSSubmitPdu("12345", "abc", true, false) << "00310005852143F50000AA0361F118" << 14;
    // Flash changes just the coding octet, from 00 to F0.
    QTest::newRow("send flash") << SMSSubmitPdu("12345", "abc", false, true)
                                << "00110005852143F500F0AA0361F118" << 14;
    // The plus is not sent as a digit but turns the address type into 91. The length octet 0C
    // counts the 12 digits, not the 6 octets they fill.
    QTest::newRow("international") << SMSSubmitPdu("+420123456789", "abc", false, false)
                                   << "0011000C912410325476980000AA0361F118" << 17;
    // A number starting with 0 gets address type 81 when sending, where "12345" gets 85.
    QTest::newRow("national") << SMSSubmitPdu("0123", "abc", false, false) << "001100048110320000AA0361F118"
                              << 13;
    // Differs from the sent form in the validity octet alone: B4 instead of AA.
    QTest::newRow("store") << StoredSubmitPdu("12345", "abc") << "00110005852143F50000B40361F118" << 14;
    // The same number as in the "national" row, but the stored form does not switch to 81.
    QTest::newRow("store national keeps 85")
        << StoredSubmitPdu("0123", "abc") << "001100048510320000B40361F118" << 13;
    QTest::newRow("store international")
        << StoredSubmitPdu("+420123456789", "abc") << "0011000C912410325476980000B40361F118" << 17;
    // "*" travels as A and "#" as B: A1 00 B, swapped and padded, is 1A 00 FB.
    QTest::newRow("star and hash") << SMSSubmitPdu("*100#", "abc", false, false)
                                   << "00110005851A00FB0000AA0361F118" << 14;
    // The euro takes two septets, so TP-UDL is 2 for one character.
    QTest::newRow("extension counts two")
        << SMSSubmitPdu("12345", u"€"_s, false, false) << "00110005852143F50000AA029B32" << 13;
    // The blank is removed before counting, so the length octet is 05 and the PDU equals that of
    // "12345".
    QTest::newRow("blanks in the number are no digits")
        << SMSSubmitPdu("123 45", "abc", false, false) << "00110005852143F50000AA0361F118" << 14;
}

void TestSmsPdu::submitPdus()
{
    QFETCH(QString, pdu);
    QFETCH(QString, expected);
    QFETCH(int, length);
    QCOMPARE(pdu, expected);
    // The command length leaves out the service centre field at the front: the "send" row has 15
    // octets and gives 14.
    QCOMPARE(PduCommandLength(pdu), length);
}

void TestSmsPdu::longTextIsCutAtWholeCharacters()
{
    // 160 septets is what one message holds; the rest of the 200 is cut without an error.
    const DecodedSMS plain = DecodeSMSPdu(SMSSubmitPdu("1", QString(200, u'a'), false, false), 2);
    QCOMPARE(plain.text, QString(160, u'a'));
    // The 160th septet would be the escape of the euro: the pair goes, not half of it.
    const QString pdu = StoredSubmitPdu("1", QString(159, u'a') + u"€"_s);
    // With a one-digit number the length octet is the tenth octet, at hex position 18. 9F is 159:
    // the length was lowered together with the text.
    QCOMPARE(pdu.mid(18, 2), "9F");
    QCOMPARE(DecodeSMSPdu(pdu, 2).text, QString(159, u'a'));
}

// Columns hold the tail that does not fit, its size in characters, and each character that would
// become "?".
void TestSmsPdu::textLossNamesWhatTheEncoderDrops_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("cutCharacters");
    QTest::addColumn<QString>("replaced");
    const QString a159(159, u'a');
    QTest::newRow("fits") << QString(160, u'a') << QString() << 0 << QString();
    // Losing an accent is accepted silently and must not be reported as a replacement.
    QTest::newRow("accents are no loss") << u"Žluťoučký kůň úpěl"_s << QString() << 0 << QString();
    // A "?" in the encoded text does not prove a loss, so the check has to look at the source
    // characters.
    QTest::newRow("a typed question mark is none") << u"Kdy?"_s << QString() << 0 << QString();
    QTest::newRow("one over") << QString(161, u'a') << u"a"_s << 1 << QString();
    // CR takes septet 160 and LF would be 161, so the cut falls inside the pair and the tail
    // starts with the LF.
    QTest::newRow("CR LF count two") << a159 + u"\r\nb"_s << u"\nb"_s << 2 << QString();
    // 159 + 2 = 161, one too many, so the whole euro moves into the cut part.
    QTest::newRow("euro half over") << a159 + u"€x"_s << u"€x"_s << 2 << QString();
    // 158 + 2 = 160 is exactly full; only the "x" after it is lost.
    QTest::newRow("euro just fits") << QString(158, u'a') + u"€x"_s << u"x"_s << 1 << QString();
    // Listed in order of first appearance, without the blanks between them or the second ☺.
    QTest::newRow("each unknown once") << u"☺ a 中 ☺ б"_s << QString() << 0 << u"☺中б"_s;
    QTest::newRow("outside the basic plane") << u"😀x😀"_s << QString() << 0 << u"😀"_s;
    // The first emoji becomes the "?" in septet 160. The second is cut and counts as one
    // character, not as its two UTF-16 units.
    QTest::newRow("a pair at the limit is one character") << a159 + u"😀😀"_s << u"😀"_s << 1 << u"😀"_s;
    // The 中 is already named as cut, so it must not be named as replaced as well.
    QTest::newRow("only the kept part is replaced") << u"☺"_s + a159 + u"中"_s << u"中"_s << 1 << u"☺"_s;
}

void TestSmsPdu::textLossNamesWhatTheEncoderDrops()
{
    QFETCH(QString, text);
    QFETCH(QString, cut);
    QFETCH(int, cutCharacters);
    QFETCH(QString, replaced);
    const GsmTextLoss loss = GsmTextLossOf(text);
    QCOMPARE(loss.cut, cut);
    QCOMPARE(loss.cutCharacters, cutCharacters);
    QCOMPARE(loss.replaced, replaced);
    QCOMPARE(loss.isEmpty(), cut.isEmpty() && replaced.isEmpty());
    // The stored message is exactly the text without the part named as cut.
    QVERIFY(text.endsWith(cut));
    // Sizes here are UTF-16 units, which suits left(); cutCharacters would be wrong for an emoji
    // in the tail.
    const QString kept = text.left(text.size() - cut.size());
    // Compares with the kept text after a trip through the alphabet, since accents and unknown
    // characters do not come back as they were typed.
    QCOMPARE(DecodeSMSPdu(StoredSubmitPdu("1", text), 2).text, FromGsmAlphabet(ToGsmAlphabet(kept)));
}

// The status column is the message status that comes with the PDU. The rows also pair statuses
// with PDUs of the other kind, to pin down that the first octet chooses the layout.
void TestSmsPdu::decodeKnownPdus_data()
{
    QTest::addColumn<QString>("pdu");
    QTest::addColumn<int>("status");
    QTest::addColumn<SMSPduLayout>("layout");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");

    // The leading 04 is the length of the service centre field (91 21 43 65). The message starts
    // after it with 04, a DELIVER, then 05 digits of type 81.
    QTest::newRow("deliver") << "0491214365040581"
                                "2143F5"
                                "0000"
                                "20211332958500"
                                "05"
                                "E8329BFD06"
                             << 1 << SMSPduLayout::Deliver << "12345"
                             << "02/12/31,23:59:58"
                             << "hello";
    QTest::newRow("deliver without service centre") << "00040581"
                                                       "2143F5"
                                                       "0000"
                                                       "20211332958500"
                                                       "05"
                                                       "E8329BFD06"
                                                    << 0 << SMSPduLayout::Deliver << "12345"
                                                    << "02/12/31,23:59:58"
                                                    << "hello";
    // Address type C8 is not the international 91, so the number gets no plus.
    QTest::newRow("deliver, abbreviated sender")
        << "07917283010010F5040BC87238880900F10000993092516195800AE8329BFD4697D9EC37" << 1
        << SMSPduLayout::Deliver << "27838890001"
        << "99/03/29,15:16:59"
        << "hellohello";
    // A SUBMIT carries no time stamp, so the date stays empty. 0A counts 10 septets, packed in 9
    // octets.
    QTest::newRow("stored submit") << "0011000B916407281553F80000AA0AE8329BFD4697D9EC37" << 3
                                   << SMSPduLayout::StoredSubmit << "+46708251358"
                                   << ""
                                   << "hellohello";
    QTest::newRow("status report")
        << "0491214365062A0591"
           "2143F5"
           "20211332958500"
           "20211332958500"
           "00"
        << 0 << SMSPduLayout::StatusReport << "+12345"
        << "02/12/31,23:59:58"
        << "SMS STATUS REPORT\n  - 02/12/31,23:59:58\n  - Short message received by the SME";
    // The stamps differ by two seconds to show where each goes: the first into the text, the
    // second into the date.
    QTest::newRow("status report, two stamps")
        << "0006D60B911326880736F4111011719551401110117195714000" << 1 << SMSPduLayout::StatusReport
        << "+31628870634"
        << "11/01/11,17:59:17"
        << "SMS STATUS REPORT\n  - 11/01/11,17:59:15\n  - Short message received by the SME";
    // For UCS2 the length counts octets: 12 hex is 18, which is 9 UTF-16 units, two of them for
    // the emoji.
    QTest::newRow("ucs2 with a surrogate pair") << "0791247101700000040C912470123456780008"
                                                   "52109290000000"
                                                   "12"
                                                   "0050015900ED006C006901610020D83DDE00"
                                                << 0 << SMSPduLayout::Deliver << "+420721436587"
                                                << "25/01/29,09:00:00" << u"Příliš 😀"_s;
    // Coding 04 takes each octet as one character, and a CR becomes a LF here as well.
    QTest::newRow("8-bit data") << "00040581"
                                   "2143F5"
                                   "0004"
                                   "20211332958500"
                                   "03"
                                   "48690D"
                                << 1 << SMSPduLayout::Deliver << "12345"
                                << "02/12/31,23:59:58"
                                << "Hi\n";
    // Type D0 marks a name packed in septets. The length 0B still counts half octets: 11 of them
    // fill 6 octets, which hold the 6 letters.
    QTest::newRow("alphanumeric sender") << "00040BD0C7F7FBCC2E030000"
                                            "20211332958500"
                                            "05"
                                            "E8329BFD06"
                                         << 1 << SMSPduLayout::Deliver << "Google"
                                         << "02/12/31,23:59:58"
                                         << "hello";
    // A text of 8 characters ending in "@": TP-UDL says 8, so the last one stays.
    QTest::newRow("UDL keeps the last @") << "00040581"
                                             "2143F5"
                                             "0000"
                                             "20211332958500"
                                             "08"
                                             "61F1985C369F01"
                                          << 1 << SMSPduLayout::Deliver << "12345"
                                          << "02/12/31,23:59:58"
                                          << "abcdefg@";
    // SUBMIT with reject-duplicates and an absolute validity period (first octet 1D).
    QTest::newRow("submit, absolute validity") << "001D000585"
                                                  "2143F5"
                                                  "0000"
                                                  "20211332958500"
                                                  "05"
                                                  "E8329BFD06"
                                               << 2 << SMSPduLayout::StoredSubmit << "12345"
                                               << ""
                                               << "hello";
    // First octet 09 announces a validity field of 7 octets, as the absolute form does, so both
    // must be skipped in full to find the text length.
    QTest::newRow("submit, enhanced validity") << "0009000585"
                                                  "2143F5"
                                                  "0000"
                                                  "01000000000000"
                                                  "05"
                                                  "E8329BFD06"
                                               << 2 << SMSPduLayout::StoredSubmit << "12345"
                                               << ""
                                               << "hello";
    // First octet 01 has no validity field, so the text length follows the coding octet directly.
    // Skipping an octet here would take E8 as the length.
    QTest::newRow("submit, no validity") << "0001000585"
                                            "2143F5"
                                            "0000"
                                            "05"
                                            "E8329BFD06"
                                         << 3 << SMSPduLayout::StoredSubmit << "12345"
                                         << ""
                                         << "hello";
    // A received message kept with a stored status (phones file some under "sent"): the
    // first octet decides, so sender and text stay readable.
    QTest::newRow("deliver with status 3") << "00040581"
                                              "2143F5"
                                              "0000"
                                              "20211332958500"
                                              "05"
                                              "E8329BFD06"
                                           << 3 << SMSPduLayout::Deliver << "12345"
                                           << "02/12/31,23:59:58"
                                           << "hello";
    // The same rule with a service centre in front and an international sender.
    QTest::newRow("deliver with status 2") << "0491214365040B916407281553F8"
                                              "0000"
                                              "99309251619580"
                                              "0A"
                                              "E8329BFD4697D9EC37"
                                           << 2 << SMSPduLayout::Deliver << "+46708251358"
                                           << "99/03/29,15:16:59"
                                           << "hellohello";
    // The reverse case: a received status does not make the decoder look for a time stamp in a
    // SUBMIT.
    QTest::newRow("submit read with a received status") << "0011000585"
                                                           "2143F5"
                                                           "0000AA"
                                                           "05"
                                                           "E8329BFD06"
                                                        << 1 << SMSPduLayout::StoredSubmit << "12345"
                                                        << ""
                                                        << "hello";
    // The low two bits of 03 name no known message type, so nothing after them is interpreted, not
    // even the address.
    QTest::newRow("reserved type") << "0003"
                                      "0581"
                                      "2143F5"
                                   << 0 << SMSPduLayout::None << ""
                                   << ""
                                   << "";
}

void TestSmsPdu::decodeKnownPdus()
{
    compareDecoded();
    QFETCH(QString, pdu);
    QFETCH(int, status);
    QFETCH(SMSPduLayout, layout);
    // The reserved type is the one kind of row in this table that must not count as complete.
    QCOMPARE(DecodeSMSPdu(pdu, status).complete, layout != SMSPduLayout::None);
}

// A failed comparison returns from this helper alone, so the calling test still goes on to its own
// checks.
void TestSmsPdu::compareDecoded()
{
    QFETCH(QString, pdu);
    QFETCH(int, status);
    QFETCH(SMSPduLayout, layout);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, text);
    const DecodedSMS d = DecodeSMSPdu(pdu, status);
    QCOMPARE(d.layout, layout);
    QCOMPARE(d.number, number);
    QCOMPARE(d.date, date);
    QCOMPARE(d.text, text);
    // No row of either table carries a readable part header, so the part count stays 0.
    QCOMPARE(d.partCount, 0);
}

void TestSmsPdu::decodeConcatenatedParts()
{
    // 7-bit: header 05 00 03 CC 02 01, one fill bit, then "Part one"; TP-UDL 15 counts the header.
    const DecodedSMS seven = DecodeSMSPdu("0791247101700000440C91247012345678"
                                          "0000"
                                          "52109290000000"
                                          "0F"
                                          "050003CC0201A061391DF4769701",
                                          0);
    // The header's 6 octets are 48 bits; one fill bit makes 49, or 7 septets. 15 - 7 leaves the 8
    // characters, and without skipping the fill bit every letter would be shifted.
    QCOMPARE(seven.text, "Part one");
    QVERIFY(seven.complete);
    QCOMPARE(seven.partReference, 0xCC);
    QCOMPARE(seven.partCount, 2);
    QCOMPARE(seven.partNumber, 1);

    // UCS2 with a 16-bit reference: header 06 08 04 12 34 03 02.
    const DecodedSMS ucs2 = DecodeSMSPdu("00440581"
                                         "2143F5"
                                         "0008"
                                         "20211332958500"
                                         "0B"
                                         "060804123403020161010D",
                                         1);
    // The length 0B is 11 octets here. The header takes 7 with its own length octet, leaving 4
    // octets for two characters.
    QCOMPARE(ucs2.text, u"šč"_s);
    QVERIFY(ucs2.complete);
    // Element 08 has a two-octet reference, so the part count and number sit one octet later than
    // with element 00.
    QCOMPARE(ucs2.partReference, 0x1234);
    QCOMPARE(ucs2.partCount, 3);
    QCOMPARE(ucs2.partNumber, 2);

    // A stored part of a message this program did not write: SUBMIT with header, relative validity.
    const DecodedSMS stored = DecodeSMSPdu("0051000585"
                                           "2143F5"
                                           "0000"
                                           "AA"
                                           "0F"
                                           "050003CC0202A061391DF4769701",
                                           2);
    // First octet 51 is the usual 11 plus the header bit 40, so the header must be looked for
    // after the validity octet AA.
    QCOMPARE(stored.layout, SMSPduLayout::StoredSubmit);
    QCOMPARE(stored.text, "Part one");
    QCOMPARE(stored.partNumber, 2);
}

// Separate decoded columns are needed because some rows are not meant to come back unchanged.
void TestSmsPdu::roundTrip_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decodedNumber");
    QTest::addColumn<QString>("decodedText");
    QTest::newRow("Part's characters") << "12345" << u"@$_§ and 100 %"_s << "12345" << u"@$_§ and 100 %"_s;
    QTest::newRow("extension table") << "+420123456789" << u"[x] 100€ {a|b} ~^\\"_s << "+420123456789"
                                     << u"[x] 100€ {a|b} ~^\\"_s;
    QTest::newRow("rest of the default alphabet")
        << "0123" << u"£¥¤¡¿ΔΦΓΛΩΠΨΣΘΞÆæßØøÅåÇ"_s << "0123" << u"£¥¤¡¿ΔΦΓΛΩΠΨΣΘΞÆæßØøÅåÇ"_s;
    // The accents are already lost when encoding, because GSM has no codes for these letters
    // except é, which the decoder folds.
    QTest::newRow("Czech text") << "*100#" << u"Příliš žluťoučký kůň úpěl ďábelské ódy"_s << "*100#"
                                << "Prilis zlutoucky kun upel dabelske ody";
    // Here the encoder keeps the accents and the decoder is the one that removes them.
    QTest::newRow("GSM accents fold on the way in") << "1" << u"Ärger für Öl àé"_s << "1"
                                                    << "Arger fur Ol ae";
    QTest::newRow("line breaks") << "1"
                                 << "a\r\nb\nc"
                                 << "1"
                                 << "a\n\nb\nc";
    // 8m septets whose last one is 0 must keep it.
    QTest::newRow("eight ending in @") << "1"
                                       << "abcdefg@"
                                       << "1"
                                       << "abcdefg@";
    // 15 and 16 characters both need 14 octets, so only the length field can save the final "@".
    QTest::newRow("sixteen ending in @") << "1"
                                         << "abcdefghijklmno@"
                                         << "1"
                                         << "abcdefghijklmno@";
    // The escape is the seventh septet and lies partly in octet 6 and partly in octet 7, with the
    // 65 after it.
    QTest::newRow("escape pair across an octet edge") << "1" << u"abcdef€"_s << "1" << u"abcdef€"_s;
}

void TestSmsPdu::roundTrip()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(QString, decodedNumber);
    QFETCH(QString, decodedText);
    // Both builders must be readable by the same decoder, although they differ in the report bit,
    // the validity and, for "0123", the address type.
    for (const QString &pdu : {SMSSubmitPdu(number, text, true, false), StoredSubmitPdu(number, text)}) {
        const DecodedSMS d = DecodeSMSPdu(pdu, 2);
        QVERIFY(d.complete);
        QCOMPARE(d.layout, SMSPduLayout::StoredSubmit);
        QCOMPARE(d.number, decodedNumber);
        QCOMPARE(d.text, decodedText);
    }
}

void TestSmsPdu::badInput_data()
{
    QTest::addColumn<QString>("pdu");
    QTest::addColumn<int>("status");
    QTest::addColumn<SMSPduLayout>("layout");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    // The form FormatSCTS() gives a stamp of the wrong length. Rows that never get as far as a
    // known layout expect an empty date instead.
    const QString blanks(12, u' ');

    QTest::newRow("empty") << "" << 0 << SMSPduLayout::None << ""
                           << ""
                           << "";
    QTest::newRow("not hex") << "zz04058121" << 0 << SMSPduLayout::None << ""
                             << ""
                             << "";
    // FF claims 255 octets of service centre, but two follow, so no message start can be found.
    QTest::newRow("service centre runs past the end") << "FF0491" << 0 << SMSPduLayout::None << ""
                                                      << ""
                                                      << "";
    // The message itself is whole and its text is read, yet the stray half octet is enough to call
    // it incomplete. Unpack7Bit() alone would have read such a digit as an octet.
    QTest::newRow("odd length drops the half octet") << "00040581"
                                                        "2143F5"
                                                        "0000"
                                                        "20211332958500"
                                                        "05"
                                                        "E8329BFD06"
                                                        "1"
                                                     << 1 << SMSPduLayout::Deliver << "12345"
                                                     << "02/12/31,23:59:58"
                                                     << "hello";
    // Reading stops at the "#", which leaves 5 octets of the stamp: the date turns blank and the
    // digits after the "#" are not picked up again.
    QTest::newRow("garbage after valid hex ends the PDU")
        << "00040581"
           "2143F5"
           "0000"
           "2021133295"
           "#58500"
        << 1 << SMSPduLayout::Deliver << "12345" << blanks << "";
    // The address claims 255 digits; the four that are present are still returned.
    QTest::newRow("address length past the end") << "0004FF91"
                                                    "2143"
                                                 << 1 << SMSPduLayout::Deliver << "+1234" << blanks << "";
    QTest::newRow("time stamp cut short") << "00040581"
                                             "2143F5"
                                             "0000"
                                             "202113"
                                          << 0 << SMSPduLayout::Deliver << "12345" << blanks << "";
    // A0 promises 160 septets, but the 5 octets present give just five, which are kept.
    QTest::newRow("UDL beyond the data") << "00040581"
                                            "2143F5"
                                            "0000"
                                            "20211332958500"
                                            "A0"
                                            "E8329BFD06"
                                         << 1 << SMSPduLayout::Deliver << "12345"
                                         << "02/12/31,23:59:58"
                                         << "hello";
    // A header of 127 octets cannot fit in the two that follow, so the text is left empty instead
    // of showing header octets as letters.
    QTest::newRow("UDH longer than the data") << "00440581"
                                                 "2143F5"
                                                 "0000"
                                                 "20211332958500"
                                                 "20"
                                                 "7F0003"
                                              << 1 << SMSPduLayout::Deliver << "12345"
                                              << "02/12/31,23:59:58"
                                              << "";
    // The same for UCS2: the header claims 10 octets and three follow.
    QTest::newRow("UDH longer than the UCS2 data") << "00440581"
                                                      "2143F5"
                                                      "0008"
                                                      "20211332958500"
                                                      "04"
                                                      "0A000300"
                                                   << 1 << SMSPduLayout::Deliver << "12345"
                                                   << "02/12/31,23:59:58"
                                                   << "";
    // The length 3 covers one whole character and half of another. The half is dropped even though
    // its second octet is present after the end.
    QTest::newRow("UCS2 odd byte count") << "00040581"
                                            "2143F5"
                                            "0008"
                                            "20211332958500"
                                            "03"
                                            "00410042"
                                         << 1 << SMSPduLayout::Deliver << "12345"
                                         << "02/12/31,23:59:58"
                                         << "A";
    // The first stamp is intact and goes into the text, the second is cut and leaves the date
    // blank. With no status octet the last line stays empty instead of reading " hex".
    QTest::newRow("report cut before its status") << "0006000581"
                                                     "2143F5"
                                                     "20211332958500"
                                                     "202113"
                                                  << 0 << SMSPduLayout::StatusReport << "12345" << blanks
                                                  << "SMS STATUS REPORT\n  - 02/12/31,23:59:58\n  - ";
    // First octet 19 requires 7 octets of validity and two are there. The number comes before the
    // gap and is therefore still known.
    QTest::newRow("stored submit cut in the validity period") << "00190005812143F50000"
                                                                 "2021"
                                                              << 2 << SMSPduLayout::StoredSubmit << "12345"
                                                              << ""
                                                              << "";
}

// Each of these decodes as far as it goes, but is not the whole message: the reader
// must leave it in the phone.
void TestSmsPdu::badInput()
{
    compareDecoded();
    QFETCH(QString, pdu);
    QFETCH(int, status);
    QVERIFY(!DecodeSMSPdu(pdu, status).complete);
}

// The codec needs no windows, so this main sets up a QCoreApplication without the GUI and can run
// where there is no display.
QTEST_GUILESS_MAIN(TestSmsPdu)
#include "tst_smspdu.moc"
