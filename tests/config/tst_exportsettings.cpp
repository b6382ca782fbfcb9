// "E&xport": the REGEDIT4 file of the stored settings.

#include "config/ExportSettings.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using platform::SettingsStore;

namespace {

void store(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::instance().write(section, key, value);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExportSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSession> m_fresh;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() { m_fresh = std::make_unique<FreshSession>(); }
    void cleanup() { m_fresh.reset(); }

    void allSectionsAsStored()
    {
        store(u"General"_s, u"PathReadSMS"_s, u"C:\\SMS\\\\přijaté.sms"_s);
        store(u"General"_s, u"Quote"_s, u"say \"hi\""_s);
        store(u"General"_s, u"Password"_s, u"pbkdf2-sha256$310000$c2FsdA==$a2V5"_s);
        store(u"General"_s, u"PIN2"_s, u"AAAA"_s);
        store(u"Window"_s, u"PIN2Key"_s, u"a2V5a2V5a2V5a2V5"_s);
        store(u"Window"_s, u"Width"_s, u"9500"_s);
        store(u"CommPort"_s, u"PortNumber"_s, u"3"_s);
        store(u"Tree"_s, u"Node\\1"_s, u"x"_s);
        store(u"EMail"_s, u"SMTPPassword"_s, u"tajné"_s);

        QString lastFile = u"before"_s;
        const QString path = m_dir.filePath(u"nastaveni.reg"_s);
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(path);
        QVERIFY(ExportSettings(kExportAllSections, QString(), lastFile));
        QCOMPARE(dialogs.last().title, u"Export pravidel"_s);
        QVERIFY(dialogs.last().filter.contains(u"*.reg"_s));
        QCOMPARE(lastFile, path);

        const QByteArray expected = "REGEDIT4\r\n\r\n"
                                    "[HKEY_CURRENT_USER\\Software\\Telkavo]\r\n"
                                    "\r\n[HKEY_CURRENT_USER\\Software\\Telkavo\\CommPort]\r\n"
                                    "\"PortNumber\"=\"3\"\r\n"
                                    "\r\n[HKEY_CURRENT_USER\\Software\\Telkavo\\General]\r\n"
                                    "\"PathReadSMS\"=\"C:\\\\SMS\\\\\\\\p\xF8ijat\xE9.sms\"\r\n"
                                    "\"Quote\"=\"say \\\"hi\\\"\"\r\n"
                                    "\r\n[HKEY_CURRENT_USER\\Software\\Telkavo\\Tree]\r\n"
                                    "\"Node\\1\"=\"x\"\r\n";
        QCOMPARE(readFile(path), expected);
    }

    void oneSectionOrNone()
    {
        store(u"SMSRules"_s, u"Rule1"_s, u"a"_s);
        store(u"General"_s, u"SimMax"_s, u"100"_s);
        QCOMPARE(ExportSettingsText(4),
                 QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Telkavo]\r\n"
                            "\r\n[HKEY_CURRENT_USER\\Software\\Telkavo\\SMSRules]\r\n"
                            "\"Rule1\"=\"a\"\r\n"));
        QCOMPARE(ExportSettingsText(7),
                 QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Telkavo]\r\n"));
    }

    void cancelWritesNothing()
    {
        const QTemporaryDir empty;
        QString lastFile = u"before"_s;
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(QString());
        QVERIFY(!ExportSettings(kExportAllSections, empty.filePath(u"x.reg"_s), lastFile));
        QCOMPARE(dialogs.last().initialPath, empty.filePath(u"x.reg"_s));
        QCOMPARE(lastFile, u"before"_s);
        QVERIFY(QDir(empty.path()).isEmpty());
    }

    void failedWriteSaysSoInCzech()
    {
        // A folder that is a file: no user, root included, can create the export there.
        const QString blocker = m_dir.filePath(u"soubor"_s);
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString lastFile;
        ScriptedDialogs dialogs;
        dialogs.expectSaveFile(blocker + u"/export.reg"_s);
        dialogs.expectMessage(platform::MsgButton::Ok, u"nelze zapsat"_s);
        QVERIFY(!ExportSettings(kExportAllSections, QString(), lastFile));
        QCOMPARE(dialogs.last().icon, platform::MsgIcon::Critical);
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }
};

TELKAVO_TEST_MAIN(TestExportSettings)
#include "tst_exportsettings.moc"
