// The simulated phone judged by an AT client that was written for real phones: gammu
// must identify it as a Siemens and read its phone book and its SMS. Skipped when gammu
// is not installed.

#include "support/PhoneFixture.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestPhonesimGammu : public QObject
{
    Q_OBJECT

    QString gammu;

    // Runs one gammu command against a fresh simulator and returns what it printed.
    QString runGammu(const QStringList &command)
    {
        PhoneFixture phone;
        if (!phone.isReady())
            return u"simulator did not start"_s;
        QTemporaryDir dir;
        const QString rc = dir.filePath(u"gammurc"_s);
        QFile file(rc);
        if (!file.open(QIODevice::WriteOnly))
            return u"cannot write gammurc"_s;
        file.write("[gammu]\ndevice = " + phone.devicePath().toUtf8() + "\nconnection = at19200\n");
        file.close();
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(gammu, QStringList{u"-c"_s, rc} + command);
        if (!process.waitForFinished(60000)) {
            process.kill();
            return u"gammu did not finish"_s;
        }
        return QString::fromUtf8(process.readAll());
    }

private Q_SLOTS:
    void initTestCase()
    {
        gammu = QStandardPaths::findExecutable(u"gammu"_s);
        if (gammu.isEmpty())
            QSKIP("gammu is not installed");
    }

    void identifiesAsSiemens()
    {
        const QString out = runGammu({u"identify"_s});
        QVERIFY2(out.contains(u"Siemens"_s) && out.contains(u"S55"_s), qPrintable(out));
        QVERIFY2(out.contains(u"350462001234564"_s), qPrintable(out));
    }

    void readsThePhoneBook()
    {
        const QString out = runGammu({u"getallmemory"_s, u"SM"_s});
        for (const QString &expected :
             {u"Jan Novák"_s, u"Petra Šťastná"_s, u"Čeněk Řezník"_s, u"+420603123456"_s})
            QVERIFY2(out.contains(expected), qPrintable(expected + u"\n"_s + out));
    }

    void readsTheSMS()
    {
        const QString out = runGammu({u"getallsms"_s});
        QVERIFY2(out.contains(u"Ahoj, zitra v 8 u kina?"_s), qPrintable(out));
        QVERIFY2(out.contains(u"Prijedu v pondeli."_s), qPrintable(out));
        QVERIFY2(out.contains(u"4 SMS parts in 4 SMS sequences"_s), qPrintable(out));
    }
};

TELKAVO_TEST_MAIN(TestPhonesimGammu)
#include "tst_phonesim_gammu.moc"
