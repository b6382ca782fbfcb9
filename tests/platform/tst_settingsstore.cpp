#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <unistd.h>

using platform::SettingsStore;
using Pairs = QList<QPair<QString, QString>>;

class TestSettingsStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSettings> m_fresh;
    SettingsStore &store() { return SettingsStore::instance(); }

private Q_SLOTS:
    void init() { m_fresh = std::make_unique<FreshSettings>(); }
    void cleanup() { m_fresh.reset(); }

    void namesIgnoreCaseAndKeepFirstSpelling()
    {
        store().write(u"General"_qs, u"SMSonStartup"_qs, u"True"_qs);
        QCOMPARE(store().read(u"GENERAL"_qs, u"SMSOnStartup"_qs, u"False"_qs), u"True"_qs);
        QVERIFY(store().contains(u"general"_qs, u"smsonstartup"_qs));
        QVERIFY(!store().contains(u"General"_qs, u"SMSOnStartup2"_qs));
        QCOMPARE(store().read(u"General"_qs, u"Missing"_qs, u"def"_qs), u"def"_qs);
        QCOMPARE(store().read(u"NoSuchSection"_qs, u"SMSonStartup"_qs, u"def"_qs), u"def"_qs);

        // Writing under another spelling replaces the value, not the name.
        store().write(u"GENERAL"_qs, u"SMSONSTARTUP"_qs, u"False"_qs);
        m_fresh->reload();
        QCOMPARE(store().listSection(u"general"_qs), (Pairs{{u"SMSonStartup"_qs, u"False"_qs}}));
    }

    void oddTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty value") << u"S"_qs << u"K"_qs << QString();
        QTest::newRow("line breaks") << u"S"_qs << u"K"_qs << u"a\nb\r\nc\r"_qs;
        QTest::newRow("equals and brackets") << u"S"_qs << u"K"_qs << u"=x=[y]\n[Section]\nKey=1"_qs;
        QTest::newRow("comment chars") << u"S"_qs << u"K"_qs << u";not a comment\n# nor this"_qs;
        QTest::newRow("quotes") << u"S"_qs << u"K"_qs << u"\"quoted\" \"\""_qs;
        QTest::newRow("backslashes") << u"S"_qs << u"K"_qs << u"C:\\dir\\n\\x41\\"_qs;
        QTest::newRow("blanks around") << u"S"_qs << u"K"_qs << u"  two blanks each side  "_qs;
        QTest::newRow("only blanks") << u"S"_qs << u"K"_qs << u"   "_qs;
        QTest::newRow("tabs and controls") << u"S"_qs << u"K"_qs << u"\ta\x01\x1a\x7f\t"_qs;
        QTest::newRow("no-break and ideographic spaces") << u"S"_qs << u"K"_qs << u"\u00a0x\u3000"_qs;
        QTest::newRow("czech") << u"S"_qs << u"K"_qs << u"Příliš žluťoučký kůň úpěl ďábelské ódy"_qs;
        QTest::newRow("odd key") << u"S"_qs << u" ;[k=e\\y] "_qs << u"v"_qs;
        QTest::newRow("odd section") << u" [Se]c=t;ion "_qs << u"K"_qs << u"v"_qs;
        QTest::newRow("registry-like path") << u"Tree"_qs << u"Node\\1"_qs << u"\"c:\\a b\\x.tlf\""_qs;
    }
    void oddTextsRoundTrip()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        store().write(u"Before"_qs, u"A"_qs, u"1"_qs);
        store().write(section, key, value);
        store().write(u"After"_qs, u"B"_qs, u"2"_qs);
        m_fresh->reload();
        QVERIFY(store().contains(section, key));
        QCOMPARE(store().read(section, key, u"missing"_qs), value);
        QCOMPARE(store().listSection(section), (Pairs{{key, value}}));
        // Nothing of the odd text leaked into the neighbours.
        QCOMPARE(store().listSection(u"Before"_qs), (Pairs{{u"A"_qs, u"1"_qs}}));
        QCOMPARE(store().listSection(u"After"_qs), (Pairs{{u"B"_qs, u"2"_qs}}));
    }

    void listKeepsInsertionOrderAcrossReload()
    {
        const Pairs expected{{u"Zeta"_qs, u"3"_qs}, {u"alpha"_qs, u"new"_qs}, {u"Mid"_qs, u"2"_qs}};
        store().write(u"SMSRules"_qs, u"Zeta"_qs, u"3"_qs);
        store().write(u"SMSRules"_qs, u"alpha"_qs, u"1"_qs);
        store().write(u"Other"_qs, u"X"_qs, u"x"_qs);
        store().write(u"SMSRules"_qs, u"Mid"_qs, u"2"_qs);
        store().write(u"smsrules"_qs, u"ALPHA"_qs, u"new"_qs); // keeps its place
        QCOMPARE(store().listSection(u"SMSRules"_qs), expected);
        m_fresh->reload();
        QCOMPARE(store().listSection(u"SMSRULES"_qs), expected);
        QVERIFY(store().listSection(u"Empty"_qs).isEmpty());
    }

    void deleteSectionAndKey()
    {
        store().write(u"Tree"_qs, u"A"_qs, u"1"_qs);
        store().write(u"Tree"_qs, u"B"_qs, u"2"_qs);
        store().write(u"Keep"_qs, u"A"_qs, u"k"_qs);
        store().deleteKey(u"tree"_qs, u"a"_qs);
        QVERIFY(!store().contains(u"Tree"_qs, u"A"_qs));
        QCOMPARE(store().listSection(u"Tree"_qs), (Pairs{{u"B"_qs, u"2"_qs}}));

        store().deleteSection(u"TREE"_qs);
        QVERIFY(store().listSection(u"Tree"_qs).isEmpty());
        store().deleteSection(u"NoSuchSection"_qs);
        store().deleteKey(u"NoSuchSection"_qs, u"A"_qs);
        m_fresh->reload();
        QVERIFY(store().listSection(u"Tree"_qs).isEmpty());
        QCOMPARE(store().read(u"Keep"_qs, u"A"_qs), u"k"_qs);

        // A section written again after deletion starts afresh.
        store().write(u"Tree"_qs, u"C"_qs, u"3"_qs);
        QCOMPARE(store().listSection(u"Tree"_qs), (Pairs{{u"C"_qs, u"3"_qs}}));
    }

    void fileIsPrivateAndWrittenOnEveryChange()
    {
        store().write(u"General"_qs, u"PIN2"_qs, u"protected"_qs);
        QVERIFY(QFile::exists(m_fresh->filePath()));
        QCOMPARE(QFile::permissions(m_fresh->filePath()) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                      QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(QFile::permissions(m_fresh->filePath()).testFlag(QFile::WriteOwner));

        // What a crash right now would leave on disk: a copy taken without flush().
        store().write(u"General"_qs, u"Second"_qs, u"2"_qs);
        QTemporaryDir other;
        QVERIFY(QFile::copy(m_fresh->filePath(), other.filePath(u"settings.ini"_qs)));
        SettingsStore::setFolder(other.path());
        QCOMPARE(store().read(u"General"_qs, u"Second"_qs), u"2"_qs);
        QCOMPARE(store().read(u"General"_qs, u"PIN2"_qs), u"protected"_qs);
        SettingsStore::setFolder(m_fresh->folder());
    }

    void foldersAreSeparateStores()
    {
        store().write(u"General"_qs, u"A"_qs, u"first"_qs);
        {
            FreshSettings inner;
            QVERIFY(!store().contains(u"General"_qs, u"A"_qs));
            store().write(u"General"_qs, u"A"_qs, u"inner"_qs);
        }
        QCOMPARE(SettingsStore::folder(), m_fresh->folder());
        QCOMPARE(store().read(u"General"_qs, u"A"_qs), u"first"_qs);
    }

    void missingOrDamagedFileGivesDefaults()
    {
        QFile file(m_fresh->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("garbage without section\nKey=lost\n[Good]\nno separator here\nKey=kept\n"
                   "  Edited =  by hand \t\r\n[Broken\nX=y\n");
        file.close();
        m_fresh->reload();
        QCOMPARE(store().read(u"Good"_qs, u"Key"_qs), u"kept"_qs);
        QCOMPARE(store().read(u"Good"_qs, u"edited"_qs), u"by hand"_qs);
        QCOMPARE(store().read(u"Good"_qs, u"X"_qs), u"y"_qs); // an unclosed header is skipped
        QCOMPARE(store().read(u"General"_qs, u"Key"_qs, u"d"_qs), u"d"_qs);
    }

    // A store file we may not read is the user's data all the same: our writes must not
    // replace it with the little we hold.
    void unreadableFileIsNeverOverwritten()
    {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QFile file(m_fresh->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nPIN2=kept\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::WriteOwner));
        m_fresh->reload();
        store().write(u"General"_qs, u"Other"_qs, u"x"_qs);
        store().flush();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\nPIN2=kept\n"));
    }

    // Their speed is measured in bench/bench_settings.cpp.
    void manyWritesKeepOneValuePerKey()
    {
        for (int i = 0; i < 300; ++i)
            store().write(u"Window"_qs, u"Col%1"_qs.arg(i % 60), QString::number(i));
        store().flush();
        QCOMPARE(store().listSection(u"Window"_qs).size(), 60);
        QCOMPARE(store().read(u"Window"_qs, u"Col59"_qs), u"299"_qs);
    }
};

TELKAVO_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
