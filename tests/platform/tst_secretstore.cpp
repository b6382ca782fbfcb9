// The PIN2 in the secret store, and the session-only fallback where none answers.

#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using platform::Pin2Place;

class TestSecretStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSettings> m_settings;

private Q_SLOTS:
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    void cleanup() { m_settings.reset(); }

    void keptInTheStore()
    {
        QCOMPARE(platform::LoadPin2(), QString());
        QCOMPARE(platform::CurrentPin2Place(), Pin2Place::None);
        QCOMPARE(platform::StorePin2(u"0042"_s), Pin2Place::SecretStore);
        QCOMPARE(m_settings->secrets().secrets.size(), 1);
        QCOMPARE(*m_settings->secrets().secrets.cbegin(), u"0042"_s);
        // Another settings folder (the demo's) has a PIN2 of its own.
        {
            FreshSettings other;
            QCOMPARE(platform::LoadPin2(), QString());
        }
        QCOMPARE(platform::LoadPin2(), u"0042"_s);
        platform::ForgetPin2();
        QVERIFY(m_settings->secrets().secrets.isEmpty());
        QCOMPARE(platform::LoadPin2(), QString());
    }

    void sessionOnlyWithoutAStore()
    {
        m_settings->secrets().available = false;
        QCOMPARE(platform::StorePin2(u"1234"_s), Pin2Place::SessionOnly);
        QCOMPARE(platform::LoadPin2(), u"1234"_s);
        QCOMPARE(platform::CurrentPin2Place(), Pin2Place::SessionOnly);
        // The store comes back (unlocked): the next save puts it there.
        m_settings->secrets().available = true;
        QCOMPARE(platform::LoadPin2(), u"1234"_s);
        QCOMPARE(platform::StorePin2(u"1234"_s), Pin2Place::SecretStore);
        platform::StorePin2(QString());
        QCOMPARE(platform::CurrentPin2Place(), Pin2Place::None);
    }

    // The desktop's own store, wherever the tests run: it answers or is unavailable
    // within its time limit, and never leaves the secret in a file of ours.
    void desktopStoreAnswersOrStepsAside()
    {
        const std::unique_ptr<platform::SecretStore> desktop = platform::createKeychainSecretStore(5000);
        const QString key = u"Telkavo test %1"_s.arg(QCoreApplication::applicationPid());
        QElapsedTimer timer;
        timer.start();
        const platform::SecretStatus written = desktop->write(key, u"9876"_s);
        if (written == platform::SecretStatus::Ok) {
            const platform::SecretResult read = desktop->read(key);
            QCOMPARE(read.status, platform::SecretStatus::Ok);
            QCOMPARE(read.value, u"9876"_s);
            QCOMPARE(desktop->remove(key), platform::SecretStatus::Ok);
            QCOMPARE(desktop->read(key).status, platform::SecretStatus::NotFound);
        } else {
            QCOMPARE(written, platform::SecretStatus::Unavailable);
            QCOMPARE(desktop->read(key).status, platform::SecretStatus::Unavailable);
        }
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
        QDirIterator files(m_settings->folder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains("9876"));
        }
    }
};

TELKAVO_TEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
