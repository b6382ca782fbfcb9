// How the settings dialog reads its boxes.

#include "settings/SettingsValues.h"
#include "support/TestMain.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

// Feeds typed texts to the functions behind the boxes and compares the resulting number or pass
// mark and the text left in the box. The Czech locale is set for each row, as time-outs are typed
// and shown with a comma.
class TestSettingsValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The two columns show the same text read in two ways. The integer reading rounds and sends
    // ties to the even number: 2.5 gives 2 and 3.5 gives 4. The minutes reading cuts the fraction
    // off, so 2.9 gives 2. Both take only a point as decimal separator, whatever the locale.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer"); // kind N; -99999 = does not fit 16 bits
        QTest::addColumn<int>("minutes"); // kind D
        QTest::newRow("plain") << u"12"_s << 12 << 12;
        QTest::newRow("letters after") << u"12ab"_s << 12 << 12;
        QTest::newRow("letters only") << u"abc"_s << 0 << 0;
        QTest::newRow("empty") << QString() << 0 << 0;
        QTest::newRow("2.5 to even") << u"2.5"_s << 2 << 2;
        QTest::newRow("3.5 to even") << u"3.5"_s << 4 << 3;
        QTest::newRow("2.9 minutes") << u"2.9"_s << 3 << 2;
        QTest::newRow("comma stops") << u"45,7"_s << 45 << 45;
        QTest::newRow("blanks skipped") << u" 1 2 "_s << 12 << 12;
        QTest::newRow("negative") << u"-7"_s << -7 << -7;
        QTest::newRow("16-bit limit") << u"32767"_s << 32767 << 32767;
        QTest::newRow("beyond 16 bits") << u"32768"_s << -99999 << -99999;
        QTest::newRow("huge") << u"99999999999999999999"_s << -99999 << -99999;
    }
    void numberBoxes()
    {
        QFETCH(QString, text);
        QFETCH(int, integer);
        QFETCH(int, minutes);
        // An empty optional stands for a number that does not fit. The substitute -99999 lies
        // outside the 16-bit range, so it cannot be mistaken for a real result.
        QCOMPARE(IntegerFromBox(text).value_or(-99999), integer);
        QCOMPARE(WholeMinutesFromBox(text).value_or(-99999), minutes);
    }

    // "after" is the text the box shows once checked, which can differ from what was typed. A
    // time-out is rounded to one decimal before it is judged, and must then be above 0,2: 0,25
    // becomes 0,2 and fails, while 0,26 becomes 0,3 and passes.
    void valueChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("after");
        QTest::newRow("interval 0") << u"interval"_s << u"0"_s << false << u"0"_s;
        QTest::newRow("interval 1") << u"interval"_s << u"1"_s << true << u"1"_s;
        QTest::newRow("interval 65") << u"interval"_s << u"65"_s << true << u"65"_s;
        QTest::newRow("interval 66") << u"interval"_s << u"66"_s << false << u"66"_s;
        QTest::newRow("n-th 0") << u"nth"_s << u"0"_s << false << u"0"_s;
        QTest::newRow("n-th 1") << u"nth"_s << u"1"_s << true << u"1"_s;
        QTest::newRow("timeout 0,2") << u"timeout"_s << u"0,2"_s << false << u"0,2"_s;
        QTest::newRow("timeout 0,25 rounds to 0,2") << u"timeout"_s << u"0,25"_s << false << u"0,2"_s;
        QTest::newRow("timeout 0,35 rounds to 0,4") << u"timeout"_s << u"0,35"_s << true << u"0,4"_s;
        QTest::newRow("timeout 0,26") << u"timeout"_s << u"0,26"_s << true << u"0,3"_s;
        QTest::newRow("timeout 30") << u"timeout"_s << u"30"_s << true << u"30"_s;
        QTest::newRow("timeout 31") << u"timeout"_s << u"31"_s << false << u"31"_s;
        QTest::newRow("timeout letters") << u"timeout"_s << u"abc"_s << false << u"abc"_s;
        QTest::newRow("maxtime 29") << u"maxtime"_s << u"29"_s << false << u"29"_s;
        QTest::newRow("maxtime 45,7") << u"maxtime"_s << u"45,7"_s << true << u"45"_s;
        QTest::newRow("maxtime 61") << u"maxtime"_s << u"61"_s << false << u"61"_s;
        QTest::newRow("minutes 1") << u"minutes"_s << u"1"_s << false << u"1"_s;
        QTest::newRow("minutes 2") << u"minutes"_s << u"2"_s << true << u"2"_s;
        QTest::newRow("minutes 600") << u"minutes"_s << u"600"_s << true << u"600"_s;
        QTest::newRow("minutes 601") << u"minutes"_s << u"601"_s << false << u"601"_s;
    }
    // The last branch takes any other name, so a misspelt box in the table would be checked as
    // alarm minutes.
    void valueChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, passed);
        QFETCH(QString, after);
        BoxCheck check;
        if (box == u"interval")
            check = CheckIntervalBox(text);
        else if (box == u"nth")
            check = CheckEveryNthBox(text);
        else if (box == u"timeout")
            check = CheckTimeOutBox(text);
        else if (box == u"maxtime")
            check = CheckMaxTimeBox(text);
        else
            check = CheckAlarmMinutesBox(text);
        QCOMPARE(check.passed, passed);
        QCOMPARE(check.text, after);
        // What the box shows afterwards always gets the same answer again.
        if (box == u"timeout")
            QCOMPARE(CheckTimeOutBox(check.text).passed, passed);
    }

    // OffsetText adds one to a number and gives an empty text for zero or a word. QtFileFilter
    // turns pairs of label and pattern into Qt's form, adding the pattern only if the label does
    // not show it already. "*.*" becomes "*", since the former as a glob needs a dot in the name.
    void offsetAndFilter()
    {
        QCOMPARE(OffsetText(u"200"_s), u"201"_s);
        QCOMPARE(OffsetText(u"0"_s), QString());
        QCOMPARE(OffsetText(u"bez"_s), QString());
        QCOMPARE(QtFileFilter(u"WAV soubory (*.wav)|*.wav|Všechny soubory (*.*)|*.*|"_s),
                 u"WAV soubory (*.wav);;Všechny soubory (*)"_s);
        QCOMPARE(QtFileFilter(u"SMS seznam|*.sms|"_s), u"SMS seznam (*.sms)"_s);
    }

    // A stored colour keeps red in its lowest byte, then green, then blue, the reverse of the
    // usual RRGGBB order. So 192, or 0xC0, is a dark red.
    void colours()
    {
        QCOMPARE(ColorOfSetting(192), QColor(192, 0, 0));
        QCOMPARE(SettingOfColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
        QCOMPARE(SettingOfColor(Qt::black), 0);
        // The high bit marks a system colour; this number is -2147483633 as a signed value, the
        // default of "AlmNoActiveColor". Its real shade may vary with the desktop, so only
        // validity is checked.
        QVERIFY(ColorOfSetting(qint32(0x8000000FU)).isValid());
    }
};

TELKAVO_TEST_MAIN(TestSettingsValues)
#include "tst_settingsvalues.moc"
