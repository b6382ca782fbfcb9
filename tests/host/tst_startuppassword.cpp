// The start-up password as the store keeps it: a salted key, never the clear text, and a
// damaged key that lets nobody in.

#include "host/StartupPassword.h"
#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString storedPassword()
{
    return platform::GetSetting(u"General"_s, u"Password"_s);
}

} // namespace

class TestStartupPassword : public QObject
{
    Q_OBJECT

private slots:
    void passwordIsStoredAsSaltedKey();
    void passwordCheck_data();
    void passwordCheck();
    void clearTextPasswordIsReplacedByItsKey();
    void damagedStoredKeyLetsNobodyIn_data();
    void damagedStoredKeyLetsNobodyIn();
};

void TestStartupPassword::passwordIsStoredAsSaltedKey()
{
    FreshSettings fresh;
    QVERIFY(!IsStartupPasswordSet());
    SetStartupPassword(u"Tajné heslo"_s);
    const QString first = storedPassword();
    QVERIFY(IsStartupPasswordSet());
    QVERIFY2(first.startsWith(u"pbkdf2-sha256$"_s), qPrintable(first));
    QVERIFY(startup_password::IsEncoded(first));
    QVERIFY(!first.contains(u"Tajné"_s));
    QCOMPARE(first.split(u'$').at(1).toInt(), startup_password::DefaultIterations);

    // The same password again gets a fresh salt, so equal passwords do not show.
    SetStartupPassword(u"Tajné heslo"_s);
    QVERIFY(storedPassword() != first);
    QVERIFY(storedPassword().split(u'$').at(2) != first.split(u'$').at(2));

    // Survives a restart of the store.
    fresh.reload();
    QVERIFY(CheckStartupPassword(u"Tajné heslo"_s));

    SetStartupPassword(QString());
    QVERIFY(!IsStartupPasswordSet());
    QVERIFY(!CheckStartupPassword(QString()));
}

void TestStartupPassword::passwordCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exact") << u"Žluťoučký kůň"_s << true;
    QTest::newRow("letter case differs") << u"žluťoučký kůň"_s << false;
    QTest::newRow("without diacritics") << u"Zlutoucky kun"_s << false;
    QTest::newRow("trailing blank") << u"Žluťoučký kůň "_s << false;
    QTest::newRow("prefix") << u"Žluťoučký"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestStartupPassword::passwordCheck()
{
    FreshSettings fresh;
    // A stored key of our form with a small count keeps the table quick; the count is
    // read from the stored value, as for a key made by an older build.
    platform::SaveSetting(u"General"_s, u"Password"_s,
                          startup_password::Encode(u"Žluťoučký kůň"_s, "0123456789abcdef", 1000));
    QFETCH(QString, typed);
    QTEST(CheckStartupPassword(typed), "accepted");
}

void TestStartupPassword::clearTextPasswordIsReplacedByItsKey()
{
    FreshSettings fresh;
    platform::SaveSetting(u"General"_s, u"Password"_s, u"stare"_s);
    QVERIFY(IsStartupPasswordSet());
    QVERIFY(MigrateStartupPassword());
    QVERIFY2(startup_password::IsEncoded(storedPassword()), qPrintable(storedPassword()));
    QFile file(fresh.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("stare"));
    fresh.reload();
    QVERIFY(!CheckStartupPassword(u"Stare"_s));
    QVERIFY(CheckStartupPassword(u"stare"_s));
    QVERIFY(!MigrateStartupPassword());
}

void TestStartupPassword::damagedStoredKeyLetsNobodyIn_data()
{
    QTest::addColumn<QString>("stored");
    const QString good = startup_password::Encode(u"x"_s, "0123456789abcdef", 1000);
    const QStringList parts = good.split(u'$');
    QTest::newRow("too few iterations") << QStringList{parts[0], u"10"_s, parts[2], parts[3]}.join(u'$');
    QTest::newRow("iterations that would stall the start")
        << QStringList{parts[0], u"2000000000"_s, parts[2], parts[3]}.join(u'$');
    QTest::newRow("iterations not a number")
        << QStringList{parts[0], u"many"_s, parts[2], parts[3]}.join(u'$');
    QTest::newRow("salt not base64") << QStringList{parts[0], parts[1], u"***"_s, parts[3]}.join(u'$');
    QTest::newRow("key cut short") << QStringList{parts[0], parts[1], parts[2], parts[3].left(8)}.join(u'$');
    QTest::newRow("missing part") << QStringList{parts[0], parts[1], parts[2]}.join(u'$');
    QTest::newRow("scheme only") << u"pbkdf2-sha256$"_s;
}

void TestStartupPassword::damagedStoredKeyLetsNobodyIn()
{
    FreshSettings fresh;
    QFETCH(QString, stored);
    platform::SaveSetting(u"General"_s, u"Password"_s, stored);
    QVERIFY(IsStartupPasswordSet());
    // Not mistaken for an old clear-text password: it stays as it is and matches nothing.
    QVERIFY(!MigrateStartupPassword());
    QCOMPARE(storedPassword(), stored);
    for (const QString &typed : {QString(), u"x"_s, stored})
        QVERIFY2(!CheckStartupPassword(typed), qPrintable(typed));
}

TELKAVO_TEST_MAIN(TestStartupPassword)
#include "tst_startuppassword.moc"
