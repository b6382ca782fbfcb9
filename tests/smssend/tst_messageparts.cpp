// The pure rules of composing: the cut into parts, recipient lists, group files, the
// recipient history and the texts the SMS list's merge and store produce.

#include "smssend/MessageParts.h"
#include "smssend/RecipientList.h"
#include "smssend/SMSListActions.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestMessageParts : public QObject
{
    Q_OBJECT
private slots:
    void splitting_data();
    void splitting();
    void numberedParts();
    void noPartExceeds160Septets();
    void outgoingText();
    void recipients_data();
    void recipients();
    void joinAndTidy();
    void groupFileRoundTrip();
    void history();
    void mergedAndStoredTexts();
};

void TestMessageParts::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lengths"); // characters of each part

    QTest::newRow("empty") << QString() << QList<int>{};
    QTest::newRow("blanks only") << u"     "_s << QList<int>{};
    QTest::newRow("160") << QString(160, u'a') << QList<int>{160};
    QTest::newRow("161 without a blank") << QString(161, u'a') << QList<int>{160, 1};
    QTest::newRow("blank as character 161")
        << QString(160, u'a') + u' ' + QString(5, u'b') << QList<int>{160, 5};
    QTest::newRow("cut at the last blank")
        << QString(100, u'a') + u' ' + QString(100, u'b') << QList<int>{100, 100};
    QTest::newRow("cut at an LF") << QString(100, u'a') + u'\n' + QString(100, u'b') << QList<int>{100, 100};
    // The rest after the cut begins with a blank: no empty part, the next one is cut hard.
    QTest::newRow("double blank at a cut")
        << QString(160, u'a') + u"  "_s + QString(200, u'b') << QList<int>{160, 160, 40};
    // A blank at the very start never makes an empty first part.
    QTest::newRow("blank first") << u' ' + QString(200, u'a') << QList<int>{160, 41};
    // "€" takes two septets: 80 of them fill a part.
    QTest::newRow("euro signs") << QString(81, QChar(0x20AC)) << QList<int>{80, 1};
    QTest::newRow("brackets and letters") << u"["_s + QString(159, u'a') << QList<int>{159, 1};
    // Czech letters lose their diacritics on the way: one septet each.
    QTest::newRow("czech letters") << QString(161, QChar(0x010D)) << QList<int>{160, 1};
    QTest::newRow("line breaks only after a cut") << QString(160, u'a') + u"\n\n\n"_s << QList<int>{160};
}

void TestMessageParts::splitting()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, lengths);
    const QStringList parts = SplitSMSParts(text, kSMSPartLength);
    QList<int> got;
    for (const QString &p : parts)
        got.append(int(p.size()));
    QCOMPARE(got, lengths);
    QCOMPARE(SMSPartCount(text, kSMSPartLength, true), int(lengths.size()));
    for (const QString &p : parts)
        QVERIFY(!TrimBlanks(p).isEmpty());
}

void TestMessageParts::numberedParts()
{
    const QString text = QString(320, u'x');
    QCOMPARE(SMSPartLengthFor(text, false, true), 160);
    QCOMPARE(SMSPartLengthFor(text, true, true), 152);
    QCOMPARE(SMSPartCount(text, 152, true), 3);
    QCOMPARE(SMSPart(text, 1, 152), u"01/03:\n"_s + QString(152, u'x'));
    QCOMPARE(SMSPart(text, 2, 152), u"02/03:\n"_s + QString(152, u'x'));
    QCOMPARE(SMSPart(text, 3, 152), u"03/03:\n"_s + QString(16, u'x'));
    QCOMPARE(SMSPart(text, 4, 152), u"04/03:\n"_s);
    QCOMPARE(SMSPart(text, 0, 160), QString());
    // One part stays at 160 with numbering on.
    QCOMPARE(SMSPartLengthFor(u"krátká"_s, true, true), 160);
    // Sagem: CR LF counts two, and a part cut at the line break ends with its CR.
    const QString sagem = QString(150, u'a') + u"\r\n"_s + QString(20, u'b');
    QCOMPARE(SplitSMSParts(sagem, 160), QStringList({QString(150, u'a') + u'\r', QString(20, u'b')}));
    // PDU mode counts CR LF as one LF.
    QCOMPARE(SMSPartCount(QString(79, u'a') + u"\r\n"_s + QString(80, u'b'), 160, true), 1);
    QCOMPARE(SMSPartCount(QString(79, u'a') + u"\r\n"_s + QString(80, u'b'), 160, false), 2);
}

void TestMessageParts::noPartExceeds160Septets()
{
    // Mixed extension characters, letters and blanks: every numbered part fits one SMS.
    QString text;
    for (int i = 0; i < 400; ++i)
        text += (i % 7 == 0) ? u"€"_s : (i % 11 == 0 ? u" "_s : (i % 5 == 0 ? u"["_s : u"ř"_s));
    for (int length : {160, 152}) {
        const int count = SMSPartCount(text, length, true);
        QVERIFY(count > 1);
        for (int i = 1; i <= count; ++i) {
            const QString part = SMSPart(text, i, length);
            QVERIFY2(SMSSeptets(part) <= 160, qPrintable(QString::number(SMSSeptets(part))));
            QVERIFY(!TrimBlanks(part).isEmpty());
        }
    }
}

void TestMessageParts::outgoingText()
{
    QCOMPARE(OutgoingSMSText(u"a\r\nb"_s, false, u"Jan"_s, true), u"a\nb"_s);
    QCOMPARE(OutgoingSMSText(u"a\r\nb"_s, false, u"Jan"_s, false), u"a\r\nb"_s);
    QCOMPARE(OutgoingSMSText(u"ahoj"_s, true, u"Jan"_s, true), u"ahoj Jan"_s);
    // After a final line break the signature follows directly.
    QCOMPARE(OutgoingSMSText(u"ahoj\r\n"_s, true, u"Jan"_s, true), u"ahoj\nJan"_s);
}

void TestMessageParts::recipients_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("two with separators") << u"111; 222; "_s << QStringList{u"111"_s, u"222"_s};
    QTest::newRow("blanks inside") << u"12 34;5"_s << QStringList{u"1234"_s, u"5"_s};
    QTest::newRow("only separators") << u" ; ;; "_s << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("not checked here") << u"abc;?1"_s << QStringList{u"abc"_s, u"?1"_s};
}

void TestMessageParts::recipients()
{
    QFETCH(QString, list);
    QFETCH(QStringList, entries);
    QCOMPARE(RecipientCount(list), int(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(RecipientAt(list, i + 1), entries.at(i));
    QCOMPARE(RecipientAt(list, 0), QString());
    QCOMPARE(RecipientAt(list, int(entries.size()) + 1), QString());
}

void TestMessageParts::joinAndTidy()
{
    QCOMPARE(JoinRecipients(QString(), u"123; "_s), u"123; "_s);
    QCOMPARE(JoinRecipients(u"111"_s, u"123; "_s), u"111; 123; "_s);
    QCOMPARE(JoinRecipients(u"111; "_s, u"222;333"_s), u"111; 222;333"_s);
    QCOMPARE(TidyRecipients(u"1;2; 3"_s), u"1; 2; 3"_s);
    // More than 255 recipients are counted as they are.
    QString many;
    for (int i = 0; i < 300; ++i)
        many += QString::number(600000000 + i) + u"; "_s;
    QCOMPARE(RecipientCount(many), 300);
    QCOMPARE(RecipientAt(many, 300), u"600000299"_s);
}

void TestMessageParts::groupFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"skupina.sgr"_s);
    QVERIFY(WriteGroupFile(path, u"+420603111222; 604333444; "_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("+420603111222; 604333444; \r\n"));
    file.close();
    QString line;
    QVERIFY(ReadGroupFile(path, &line));
    QCOMPARE(line, u"+420603111222; 604333444; "_s);
    // Only the first line counts.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("111;\r\n222;\r\n");
    file.close();
    QVERIFY(ReadGroupFile(path, &line));
    QCOMPARE(line, u"111;"_s);
    QVERIFY(!ReadGroupFile(dir.filePath(u"missing.sgr"_s), &line));
}

void TestMessageParts::history()
{
    FreshSettings settings;
    int last = 0;
    QCOMPARE(RecallRecipientHistory(last), QString());
    PushRecipientHistory(u"   "_s);
    QCOMPARE(RecallRecipientHistory(last), QString());
    PushRecipientHistory(u"333"_s);
    PushRecipientHistory(u"222;"_s);
    PushRecipientHistory(u"111"_s);
    last = 0;
    QCOMPARE(RecallRecipientHistory(last), u"111; "_s);
    QCOMPARE(RecallRecipientHistory(last), u"222; "_s);
    QCOMPARE(RecallRecipientHistory(last), u"333; "_s);
    QCOMPARE(RecallRecipientHistory(last), u"111; "_s);
    for (int i = 0; i < 5; ++i)
        PushRecipientHistory(QString::number(i));
    last = 0;
    QCOMPARE(RecallRecipientHistory(last), u"4; "_s);
}

void TestMessageParts::mergedAndStoredTexts()
{
    QCOMPARE(MergedSMSText({u"A"_s, u"B"_s}), u"A\n\nB"_s);
    QCOMPARE(MergedSMSText({u"A"_s, QString(), u"B"_s}), u"A\n\n\n\nB"_s);
    QCOMPARE(MergedSMSText({QString(), u"A"_s, u" B "_s}), u"A\n\nB"_s);
    // LF -> CR LF first, then the cut: the stored text never exceeds 160.
    const QString text = QString(100, u'a') + QString(80, u'\n');
    const QString stored = StoredTextOfListSMS(text);
    QCOMPARE(stored.size(), 160);
    QVERIFY(stored.endsWith(u"\r\n"_s));
}

TELKAVO_TEST_MAIN(TestMessageParts)
#include "tst_messageparts.moc"
