#include "platform/CodePage.h"
#include "support/TestMain.h"

#include <QtTest>

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void czechLettersHaveTheirBytes()
    {
        // The bytes a Czech Windows writes for these letters.
        const QString text = u"Příliš žluťoučký kůň úpěl ďábelské ódy ŠČŘŽÝÁÍÉŮÚĎŤŇĚ"_qs;
        const QByteArray bytes = platform::toCodePage(text);
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(bytes.left(6), QByteArray("P\xf8\xedli\x9a"));
        QCOMPARE(bytes.right(14), QByteArray("\x8a\xc8\xd8\x8e\xdd\xc1\xcd\xc9\xd9\xda\xcf\x8d\xd2\xcc"));
        QCOMPARE(platform::fromCodePage(bytes), text);
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(static_cast<char>(i));
        const QString text = platform::fromCodePage(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0x80), QChar(0x20ac)); // euro sign
        QCOMPARE(text.at(0x9e), QChar(0x017e)); // ž
        QCOMPARE(platform::toCodePage(text), all);
    }

    void unmappableBecomesQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cyrillic") << u"Ж"_qs << QByteArray("?");
        QTest::newRow("german a-umlaut is in, ae-ligature is not") << u"äæ"_qs << QByteArray("\xe4?");
        QTest::newRow("cjk between ascii") << u"a中b"_qs << QByteArray("a?b");
        QTest::newRow("emoji is one character") << u"x😀y"_qs << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << QByteArray("?");
        QTest::newRow("above the table") << QString(QChar(0xfffd)) << QByteArray("?");
        QTest::newRow("nul stays") << QString(QChar(0)) + u"A"_qs << QByteArray("\0A", 2);
    }
    void unmappableBecomesQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(platform::toCodePage(text), bytes);
    }
};

TELKAVO_TEST_MAIN(TestCodePage)
#include "tst_codepage.moc"
