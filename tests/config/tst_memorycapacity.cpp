// The phone's capacity replies and the question of the quick configuration.

#include "config/MemoryCapacity.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsValues.h"
#include "support/TestMain.h"

#include <QLocale>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestMemoryCapacity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The boxes read numbers as the Czech desktop writes them.
    void init() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void capacityReplies_data()
    {
        QTest::addColumn<bool>("phoneBook");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("SIM book") << true << u"AT+CPBR=?\r\r\n+CPBR: (1-250),20,14\r\n\r\nOK\r\n"_s
                                  << QStringList{u"1"_s, u"250"_s, u"20"_s, u"14"_s};
        QTest::newRow("extra field stays in the name slot")
            << true << u"AT+CPBR=?\r\r\n+CPBR: (1-250),20,14,1\r\n\r\nOK\r\n"_s
            << QStringList{u"1"_s, u"250"_s, u"20"_s, u"14,1"_s};
        QTest::newRow("no parenthesis") << true << u"AT+CPBR=?\r\r\n+CPBR: 250\r\n\r\nOK\r\n"_s
                                        << QStringList{QString(), QString(), QString(), QString()};
        QTest::newRow("one comma only") << true << u"AT+CPBR=?\r\r\n+CPBR: (1-250),20\r\n\r\nOK\r\n"_s
                                        << QStringList{u"1"_s, u"250"_s, QString(), QString()};
        QTest::newRow("SMS memory") << false << u"AT+CPMS=\"SM\"\r\r\n+CPMS: 3,10,3,10,3,10\r\n\r\nOK\r\n"_s
                                    << QStringList{u"10"_s, QString(), QString(), QString()};
        QTest::newRow("SMS without commas") << false << u"AT+CPMS=\"SM\"\r\r\nOK\r\n"_s
                                            << QStringList{QString(), QString(), QString(), QString()};
    }
    void capacityReplies()
    {
        QFETCH(bool, phoneBook);
        QFETCH(QString, reply);
        QFETCH(QStringList, found);
        const MemorySlots got = phoneBook ? PhoneBookSlotsOfReply(reply) : SmsSlotsOfReply(reply);
        QCOMPARE(QStringList(got.begin(), got.end()), found);
        QCOMPARE(IntegerFromBox(u"14,1"_s).value(), 14); // what the quick configuration takes
    }

    void quickConfigQuestion()
    {
        SettingsRecord r;
        r.SimMax = 250;
        r.SimName = 14;
        r.SimNumber = 20;
        r.SMSSim = 20;
        r.SpecialMax = 0;
        r.TelMax = 500;
        r.TelName = 16;
        r.TelNumber = 40;
        r.SMSTel = 0;
        const QStringList lines = QuickConfigQuestion(r).split(u'\n');
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines[0], u"Údaje načtené ze SIM karty"_s);
        QCOMPARE(lines[2], u"       počet pozic tel. sezn.\t\t250           "_s);
        QCOMPARE(lines[6], u"       pozice pro spec. sezn.\t\t0"_s);
        QCOMPARE(lines[10], u"       počet pozic tel. sezn.\t\t500"_s);
        QCOMPARE(lines[13], u"       počet pozic pro SMS\t\t0"_s);
        QCOMPARE(lines[15], u"Nastavit konfiguraci dle načtených údajů ?"_s);
    }
};

TELKAVO_TEST_MAIN(TestMemoryCapacity)
#include "tst_memorycapacity.moc"
