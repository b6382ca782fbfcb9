// Parsing the text-mode AT+CMGL listing.

#include "sms/TextModeSMS.h"
#include "support/FreshSettings.h"

#include <QTest>

#include <memory>

class TestTextModeSms : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    void cleanup() { m_settings.reset(); }

    void singleEntry_data();
    void singleEntry();
    void wholeListing();
    void noEntries();

private:
    std::unique_ptr<FreshSettings> m_settings;
};

void TestTextModeSms::singleEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("hasTimeStamp");
    QTest::addColumn<QString>("timeStamp");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");

    QTest::newRow("received")
        << "+CMGL: 1,\"REC UNREAD\",\"+420123456789\",\"02/12/31,23:59:58+04\",5\r\nhello\r\n"
        << "1"
        << "\"REC UNREAD\""
        << "+420123456789" << true << "02/12/31  23:59:58" << 5 << "hello";
    QTest::newRow("status and number are upper-cased and trimmed")
        << "+CMGL:  12 , \"rec read\" , \"abc\" ,\"02/12/31,23:59:58+04\",3\r\nxyz"
        << "12"
        << "\"REC READ\""
        << "ABC" << true << "02/12/31  23:59:58" << 3 << "xyz";
    QTest::newRow("stored with number") << "+CMGL: 3,\"STO UNSENT\",\"555\",3\r\nabc\r\n"
                                        << "3"
                                        << "\"STO UNSENT\""
                                        << "555" << false << "" << 3 << "abc";
    QTest::newRow("text keeps line breaks and no mapping")
        << "+CMGL: 2,\"REC READ\",\"0123\",\"03/01/02,10:11:12+04\",11\r\nab\r\ncd@$_\r\n"
        << "2"
        << "\"REC READ\""
        << "0123" << true << "03/01/02  10:11:12" << 11 << "ab\r\ncd@$_\r\n";
    QTest::newRow("text is cut at the announced length")
        << "+CMGL: 7,\"REC READ\",\"1\",\"03/01/02,10:11:12+04\",2\r\nabcdef"
        << "7"
        << "\"REC READ\""
        << "1" << true << "03/01/02  10:11:12" << 2 << "ab";
    QTest::newRow("text shorter than announced") << "+CMGL: 7,\"REC READ\",\"1\",9\r\nabc"
                                                 << "7"
                                                 << "\"REC READ\""
                                                 << "1" << false << "" << 9 << "abc";
    QTest::newRow("length that is no number") << "+CMGL: 7,\"REC READ\",\"1\",x5\r\nabc"
                                              << "7"
                                              << "\"REC READ\""
                                              << "1" << false << "" << 0 << "";
    // SENT followed by a quote and two commas gains a third comma: the empty field moves the
    // length one field on, so it reads 0.
    QTest::newRow("SENT followed by two commas") << "+CMGL: 4,\"STO SENT\",,4\r\nabcd"
                                                 << "4"
                                                 << "\"STO SENT\""
                                                 << "" << false << "" << 0 << "";
    QTest::newRow("UNSENT followed by two commas") << "+CMGL: 4,\"STO UNSENT\",,\"x\",4\r\nabcd"
                                                   << "4"
                                                   << "\"STO UNSENT\""
                                                   << "" << false << "" << 0 << "";
    QTest::newRow("received followed by two commas") << "+CMGL: 5,\"REC READ\",,4\r\nabcd"
                                                     << "5"
                                                     << "\"REC READ\""
                                                     << "" << false << "" << 4 << "abcd";
    QTest::newRow("the rule leaves the text alone") << "+CMGL: 6,\"REC READ\",\"1\",8\r\nSENT\",,x"
                                                    << "6"
                                                    << "\"REC READ\""
                                                    << "1" << false << "" << 8 << "SENT\",,x";
    QTest::newRow("time stamp without its end") << "+CMGL: 8,\"REC READ\",\"1\",\"02/12/31\r\nabc"
                                                << "8"
                                                << "\"REC READ\""
                                                << "1" << false << "" << 0 << "";
    QTest::newRow("short time stamp") << "+CMGL: 8,\"REC READ\",\"1\",\"+04\",1\r\nabc"
                                      << "8"
                                      << "\"REC READ\""
                                      << "1" << true << "" << 1 << "a";
    QTest::newRow("index only") << "+CMGL: 9"
                                << "9"
                                << ""
                                << "" << false << "" << 0 << "";
    QTest::newRow("huge length") << "+CMGL: 9,\"REC READ\",\"1\",99999999999999999999\r\nab"
                                 << "9"
                                 << "\"REC READ\""
                                 << "1" << false << "" << 1'000'000'000 << "ab";
}

void TestTextModeSms::singleEntry()
{
    QFETCH(QString, entry);
    const QList<TextModeSMSEntry> entries = ParseTextModeSMSList(entry);
    QCOMPARE(entries.size(), 1);
    const TextModeSMSEntry &e = entries.first();
    QTEST(e.index, "index");
    QTEST(e.status, "status");
    QTEST(e.number, "number");
    QTEST(e.hasTimeStamp, "hasTimeStamp");
    QTEST(e.timeStamp, "timeStamp");
    QTEST(e.length, "length");
    QTEST(e.text, "text");
}

void TestTextModeSms::wholeListing()
{
    const QString reply =
        QStringLiteral("AT+CMGL\r\r\n"
                       "+CMGL: 1,\"REC UNREAD\",\"+420123\",\"02/12/31,23:59:58+04\",5\r\nhello\r\n"
                       "+CMGL: 2,\"STO SENT\",\"555\",2\r\nok\r\n"
                       "+CMGL: 3,\"REC READ\",\"777\",\"03/01/02,10:11:12+04\",4\r\nlast\r\n"
                       "\r\nOK\r\n");
    const QList<TextModeSMSEntry> entries = ParseTextModeSMSList(reply);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).text, "hello");
    QCOMPARE(entries.at(1).status, "\"STO SENT\"");
    QCOMPARE(entries.at(1).number, "555");
    QCOMPARE(entries.at(1).text, "ok");
    QCOMPARE(entries.at(2).index, "3");
    QCOMPARE(entries.at(2).timeStamp, "03/01/02  10:11:12");
    // The final OK is not part of the last text.
    QCOMPARE(entries.at(2).text, "last");
}

void TestTextModeSms::noEntries()
{
    QVERIFY(ParseTextModeSMSList(QString()).isEmpty());
    QVERIFY(ParseTextModeSMSList(QStringLiteral("AT+CMGL\r\r\nOK\r\n")).isEmpty());
    // A tag at the very end makes one empty entry, nothing read past it.
    const QList<TextModeSMSEntry> last = ParseTextModeSMSList(QStringLiteral("+CMGL:"));
    QCOMPARE(last.size(), 1);
    QCOMPARE(last.first().index, "");
    QCOMPARE(last.first().text, "");
}

QTEST_GUILESS_MAIN(TestTextModeSms)
#include "tst_textmodesms.moc"
