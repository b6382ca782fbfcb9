// The texts of the SMS preview pane: the header line, the message and its character count.

#include "common/PhoneFamily.h"
#include "sms/SMSPreviewText.h"
#include "support/TestMain.h"

#include <QtTest>

// Data-driven checks of three functions that build plain strings for the preview, so no phone or
// window is needed. One table feeds the header built from a date and a number; the other feeds the
// character count, which depends on the phone family, and its texts also pass through the preview
// conversion.
class TestSMSPreviewText : public QObject
{
    Q_OBJECT

private slots:
    void previewHeader_data();
    void previewHeader();
    void characterCount_data();
    void characterCount();
};

void TestSMSPreviewText::previewHeader_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("header");

    const QString eight(8, QLatin1Char(' '));
    // The phone's year/month/day is turround into day.month.year with 20 put before the year, and
    // the part after the comma becomes the time.
    QTest::newRow("date and number") << QStringLiteral("03/05/12,10:11:12") << QStringLiteral("+420602111222")
                                     << QStringLiteral("     12.05.2003  10:11:12") + eight +
                                            QStringLiteral("+420602111222");
    // A blank date is replaced by 44 spaces, which is more than the 33 characters that a full date
    // takes up with its margins.
    QTest::newRow("blank date") << QStringLiteral("   ") << QStringLiteral("602111222")
                                << QString(44, QLatin1Char(' ')) + QStringLiteral("602111222");
    // Only the last bracket is cut off, so the one inside the name stays, as does the space before
    // the cut.
    QTest::newRow("name reference") << QStringLiteral("04/01/31,23:59:00")
                                    << QStringLiteral("Jan (Honza) Novák (12)")
                                    << QStringLiteral("     31.01.2004  23:59:00") + eight +
                                           QStringLiteral("Jan (Honza) Novák ");
    // Without a comma the whole date string also lands in the place of the time.
    QTest::newRow("date without comma")
        << QStringLiteral("04/01/31") << QString() << QStringLiteral("     31.01.2004  04/01/31") + eight;
    // Missing month and day stay empty between their dots; a short date must not break the header.
    QTest::newRow("short date") << QStringLiteral("04") << QStringLiteral("1")
                                << QStringLiteral("     ..2004  04") + eight + QStringLiteral("1");
}

void TestSMSPreviewText::previewHeader()
{
    QFETCH(QString, date);
    QFETCH(QString, number);
    QFETCH(QString, header);
    QCOMPARE(SMSPreviewHeader(date, number), header);
}

void TestSMSPreviewText::characterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("count");

    // The phone type is the numeric PhoneFamily value, 1 for Siemens and 0 for Sagem in these
    // rows. The same six characters count as 5 or 6, depending on whether CR LF is taken as one.
    QTest::newRow("Siemens, CR LF is one") << QStringLiteral("ab\r\ncd") << 1 << QStringLiteral("5 zn.");
    QTest::newRow("Sagem, CR LF is two") << QStringLiteral("ab\r\ncd") << 0 << QStringLiteral("6 zn.");
    QTest::newRow("LF alone") << QStringLiteral("ab\ncd") << 1 << QStringLiteral("5 zn.");
    QTest::newRow("empty") << QString() << 1 << QStringLiteral("0 zn.");
}

void TestSMSPreviewText::characterCount()
{
    QFETCH(QString, text);
    QFETCH(int, phoneType);
    QFETCH(QString, count);
    QCOMPARE(SMSCharacterCountText(text, PhoneFamily(phoneType)), count);
    // The preview text must hold no carriage return for any row, whichever way the family counts
    // it.
    QCOMPARE(SMSPreviewText(text).count(QLatin1Char('\r')), 0);
}

TELKAVO_TEST_MAIN(TestSMSPreviewText)
#include "tst_smspreviewtext.moc"
