/*
 * Checks the settings store in memory and on disk: what is written must come back after the file
 * is loaded again, and what the store did not write must stay as it was. Each test gets a folder
 * of its own from FreshSettings, and m_fresh->reload() makes the store read the file anew, so
 * checks after it test the file and not the memory. The store is reached through static functions
 * and shared by the whole process, which makes its folder and failure reporter shared state too.
 * Tests of refused access put bytes and permissions in place by hand and then let a less
 * privileged process try to save.
 */
#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SettingsStore;
using Pairs = QList<QPair<QString, QString>>;

namespace {

// Root may write where nobody else may, so a permission test runs its body in a child
// process as the unprivileged user "nobody" when we are root; the exit code carries
// the verdict. The folders it works in must be open to that user.
bool asUnprivileged(const std::function<bool()> &body)
{
    // Without root's rights the permissions already apply, so the body can run in this process.
    if (::geteuid() != 0)
        return body();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to go first: once the user is no longer root, the process may not change
        // its group. _exit leaves out the exit handlers and buffered output that the child
        // inherited from its parent. Code 3 tells a failed change of user from a body that
        // returned false.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal fails the check, just as exit codes 1 and 3 do.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The marker makes an unreadable file differ from an empty one, so a comparison fails with a
    // telling text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// As the unprivileged user: the writes into the store of that folder, then a flush; true
// when the flush is refused with one report that holds `expected`.
bool flushRefusedWithOneReport(const QString &folder, const Pairs &writes, const QString &expected)
{
    // Capturing by reference is fine because the body has finished before this function returns.
    return asUnprivileged([&] {
        QStringList reports;
        SettingsStore::setFailureReporter([&reports](const QString &m) { reports << m; });
        // Set inside the body, after root's rights are gone, so that the store meets the folder
        // and the file as the unprivileged user does.
        SettingsStore::setFolder(folder);
        // The tests pass two writes, and a flush follows, yet a single report is expected: one
        // cause must not be reported for each attempt.
        for (const auto &[key, value] : writes)
            SettingsStore::instance().write(u"General"_qs, key, value);
        // flush() comes first so that its own report would be counted, and the size is checked
        // before reports[0] is touched.
        return !SettingsStore::instance().flush() && reports.size() == 1 && reports[0].contains(expected);
    });
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failure here returns from this helper alone; the calling test is marked as failed but goes
    // on. Opening for writing drops any earlier content, and the file is closed by the time the
    // helper returns.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Mode 0757. Other users may enter the folder and create files in it, so a save refused there is
// due to the file and not to the folder.
constexpr QFile::Permissions kOpenFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::WriteOther | QFile::ExeOther;

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSettings> m_fresh;
    SettingsStore &store() { return SettingsStore::instance(); }

private Q_SLOTS:
    void init() { m_fresh = std::make_unique<FreshSettings>(); }
    // Runs after a failed test too, so a check that returns early does not leave its folder to the
    // next test.
    void cleanup() { m_fresh.reset(); }

    void namesIgnoreCaseAndKeepFirstSpelling()
    {
        // The spelling of this first write is the one that must survive; the reads below vary the
        // capitals of both section and key.
        store().write(u"General"_qs, u"SMSonStartup"_qs, u"True"_qs);
        QCOMPARE(store().read(u"GENERAL"_qs, u"SMSOnStartup"_qs, u"False"_qs), u"True"_qs);
        QVERIFY(store().contains(u"general"_qs, u"smsonstartup"_qs));
        QVERIFY(!store().contains(u"General"_qs, u"SMSOnStartup2"_qs));
        QCOMPARE(store().read(u"General"_qs, u"Missing"_qs, u"def"_qs), u"def"_qs);
        QCOMPARE(store().read(u"NoSuchSection"_qs, u"SMSonStartup"_qs, u"def"_qs), u"def"_qs);

        // Writing under another spelling replaces the value, not the name.
        store().write(u"GENERAL"_qs, u"SMSONSTARTUP"_qs, u"False"_qs);
        m_fresh->reload();
        // One entry, with the first spelling and the second value: the write in capitals made no
        // second key.
        QCOMPARE(store().listSection(u"general"_qs), (Pairs{{u"SMSonStartup"_qs, u"False"_qs}}));
    }

    void oddTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // An empty value is still a value: contains() must find the key after the reload.
        QTest::newRow("empty value") << u"S"_qs << u"K"_qs << QString();
        QTest::newRow("line breaks") << u"S"_qs << u"K"_qs << u"a\nb\r\nc\r"_qs;
        // Contains lines that look like a section header and a key. Written as they are, they
        // would become real ones at the next load.
        QTest::newRow("equals and brackets") << u"S"_qs << u"K"_qs << u"=x=[y]\n[Section]\nKey=1"_qs;
        QTest::newRow("comment chars") << u"S"_qs << u"K"_qs << u";not a comment\n# nor this"_qs;
        QTest::newRow("quotes") << u"S"_qs << u"K"_qs << u"\"quoted\" \"\""_qs;
        // Holds backslash followed by n and by x41, which must come back as these characters and
        // not as a line break or the letter A. It also ends in a backslash.
        QTest::newRow("backslashes") << u"S"_qs << u"K"_qs << u"C:\\dir\\n\\x41\\"_qs;
        // Blanks at either end would be lost if the file held them bare, since a hand-edited line
        // is trimmed on loading.
        QTest::newRow("blanks around") << u"S"_qs << u"K"_qs << u"  two blanks each side  "_qs;
        QTest::newRow("only blanks") << u"S"_qs << u"K"_qs << u"   "_qs;
        QTest::newRow("tabs and controls") << u"S"_qs << u"K"_qs << u"\ta\x01\x1a\x7f\t"_qs;
        // These two count as white space in Unicode, so a general trim would remove them.
        QTest::newRow("no-break and ideographic spaces") << u"S"_qs << u"K"_qs << u"\u00a0x\u3000"_qs;
        QTest::newRow("czech") << u"S"_qs << u"K"_qs << u"Příliš žluťoučký kůň úpěl ďábelské ódy"_qs;
        // The key carries the characters that have a meaning in the file: blank, semicolon,
        // bracket, equals sign and backslash.
        QTest::newRow("odd key") << u"S"_qs << u" ;[k=e\\y] "_qs << u"v"_qs;
        QTest::newRow("odd section") << u" [Se]c=t;ion "_qs << u"K"_qs << u"v"_qs;
        QTest::newRow("registry-like path") << u"Tree"_qs << u"Node\\1"_qs << u"\"c:\\a b\\x.tlf\""_qs;
    }
    void oddTextsRoundTrip()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Sections before and after the odd one catch a value that spills over: a stray header or
        // key line would change one of the lists compared below.
        store().write(u"Before"_qs, u"A"_qs, u"1"_qs);
        store().write(section, key, value);
        store().write(u"After"_qs, u"B"_qs, u"2"_qs);
        m_fresh->reload();
        QVERIFY(store().contains(section, key));
        // No row uses "missing" as its value, so a lost key cannot pass for an empty one.
        QCOMPARE(store().read(section, key, u"missing"_qs), value);
        QCOMPARE(store().listSection(section), (Pairs{{key, value}}));
        // Nothing of the odd text leaked into the neighbours.
        QCOMPARE(store().listSection(u"Before"_qs), (Pairs{{u"A"_qs, u"1"_qs}}));
        QCOMPARE(store().listSection(u"After"_qs), (Pairs{{u"B"_qs, u"2"_qs}}));
    }

    void listKeepsInsertionOrderAcrossReload()
    {
        // The order is that of the first writes. "alpha" is written again later under another
        // spelling but stays second and keeps its name; only its value becomes "new".
        const Pairs expected{{u"Zeta"_qs, u"3"_qs}, {u"alpha"_qs, u"new"_qs}, {u"Mid"_qs, u"2"_qs}};
        store().write(u"SMSRules"_qs, u"Zeta"_qs, u"3"_qs);
        store().write(u"SMSRules"_qs, u"alpha"_qs, u"1"_qs);
        // A write to another section in between must not split or reorder this one.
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
        // Deleting ignores letter case as reading does. B must stay, and so must the key A of the
        // section Keep.
        store().deleteKey(u"tree"_qs, u"a"_qs);
        QVERIFY(!store().contains(u"Tree"_qs, u"A"_qs));
        QCOMPARE(store().listSection(u"Tree"_qs), (Pairs{{u"B"_qs, u"2"_qs}}));

        store().deleteSection(u"TREE"_qs);
        QVERIFY(store().listSection(u"Tree"_qs).isEmpty());
        // Deleting a section or a key that does not exist changes nothing.
        store().deleteSection(u"NoSuchSection"_qs);
        store().deleteKey(u"NoSuchSection"_qs, u"A"_qs);
        m_fresh->reload();
        QVERIFY(store().listSection(u"Tree"_qs).isEmpty());
        QCOMPARE(store().read(u"Keep"_qs, u"A"_qs), u"k"_qs);

        // A section written again after deletion starts afresh.
        store().write(u"Tree"_qs, u"C"_qs, u"3"_qs);
        // Neither A nor B may return with the new section.
        QCOMPARE(store().listSection(u"Tree"_qs), (Pairs{{u"C"_qs, u"3"_qs}}));
    }

    void fileIsPrivateAndWrittenOnEveryChange()
    {
        store().write(u"General"_qs, u"PIN2"_qs, u"protected"_qs);
        // There was no flush(): a single write outside a batch already puts the file on disk.
        QVERIFY(QFile::exists(m_fresh->filePath()));
        // Masks out the bits that must not be set: reading and writing for group and others, and
        // executing for anybody. The owner's read and write bits are left out of the mask.
        QCOMPARE(QFile::permissions(m_fresh->filePath()) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                      QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(QFile::permissions(m_fresh->filePath()).testFlag(QFile::WriteOwner));

        // What a crash right now would leave on disk: a copy taken without flush().
        store().write(u"General"_qs, u"Second"_qs, u"2"_qs);
        QTemporaryDir other;
        // The copy keeps the name settings.ini, under which the store finds it in the other
        // folder.
        QVERIFY(QFile::copy(m_fresh->filePath(), other.filePath(u"settings.ini"_qs)));
        SettingsStore::setFolder(other.path());
        QCOMPARE(store().read(u"General"_qs, u"Second"_qs), u"2"_qs);
        QCOMPARE(store().read(u"General"_qs, u"PIN2"_qs), u"protected"_qs);
        // Goes back before the temporary folder is removed at the end of the test, so the store
        // does not stay pointed at a folder that is gone.
        SettingsStore::setFolder(m_fresh->folder());
    }

    void foldersAreSeparateStores()
    {
        store().write(u"General"_qs, u"A"_qs, u"first"_qs);
        {
            FreshSettings inner;
            // The inner folder starts empty, although the outer one already holds the same key.
            QVERIFY(!store().contains(u"General"_qs, u"A"_qs));
            store().write(u"General"_qs, u"A"_qs, u"inner"_qs);
        }
        // The end of the inner object has to bring the outer folder back by itself.
        QCOMPARE(SettingsStore::folder(), m_fresh->folder());
        QCOMPARE(store().read(u"General"_qs, u"A"_qs), u"first"_qs);
    }

    void missingOrDamagedFileGivesDefaults()
    {
        QFile file(m_fresh->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each line is a case of its own. "Key=lost" stands before any section and belongs to
        // none, so General gives the default. The line without an equals sign is passed over.
        // "Edited" loses the blanks around its name and its value. "[Broken" opens no section, so
        // X still belongs to Good.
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
        const QByteArray original("[General]\nPIN2=kept\n");
        writeBytes(m_fresh->filePath(), original);
        QVERIFY(QFile::setPermissions(m_fresh->folder(), kOpenFolder));
        // Write permission without read permission: the store could replace the file but cannot
        // know what is in it. This is the case where a save would succeed and lose the old
        // content.
        QVERIFY(QFile::setPermissions(m_fresh->filePath(), QFile::WriteOwner | QFile::WriteOther));
        const QString folder = m_fresh->folder();
        // Both writes fail for the same reason, and the one report has to say that the file cannot
        // be read.
        QVERIFY(flushRefusedWithOneReport(folder, {{u"Other"_qs, u"x"_qs}, {u"Third"_qs, u"y"_qs}},
                                          u"nelze přečíst"_qs));
        // Reading is allowed again so that the bytes can be compared when the test does not run as
        // root.
        QVERIFY(QFile::setPermissions(m_fresh->filePath(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(fileBytes(m_fresh->filePath()), original);
    }

    // What root cannot read either: a folder where the file should be.
    void directoryInPlaceOfTheFile()
    {
        QVERIFY(QDir().mkpath(m_fresh->filePath()));
        m_fresh->reload();
        // Found at loading, before the program could show anything: told when it can.
        QStringList reports;
        SettingsStore::setFailureReporter([&reports](const QString &m) { reports << m; });
        // The reporter is installed after the load that failed, so it must be handed the waiting
        // report at once, before any write.
        QCOMPARE(reports.size(), 1);
        store().write(u"General"_qs, u"A"_qs, u"1"_qs);
        QVERIFY(!store().flush());
        QVERIFY(!store().lastError().isEmpty());
        // The refused write and flush add no second report.
        QCOMPARE(reports.size(), 1);
        // The reporter refers to the local list, which ends with this test, so it has to be
        // removed first.
        SettingsStore::setFailureReporter({});
        QVERIFY(QFileInfo(m_fresh->filePath()).isDir());
        // The folder must be neither replaced by a file nor used to hold one.
        QVERIFY(QDir(m_fresh->filePath()).isEmpty());
        QDir(m_fresh->filePath()).removeRecursively();
    }

    // A FIFO in place of the file would hang the start; it is refused like a folder.
    void fifoInPlaceOfTheFile()
    {
        // Made before the reload, so that loading itself runs into it.
        QCOMPARE(::mkfifo(QFile::encodeName(m_fresh->filePath()).constData(), 0600), 0);
        m_fresh->reload();
        QStringList reports;
        SettingsStore::setFailureReporter([&reports](const QString &m) { reports << m; });
        // Getting this far already shows that the load did not wait for a writer at the other end.
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].contains(u"není obyčejný soubor"_qs), qPrintable(reports[0]));
        store().write(u"General"_qs, u"A"_qs, u"1"_qs);
        QVERIFY(!store().flush());
        SettingsStore::setFailureReporter({});
        // The refused save must not have put a regular file in place of the FIFO.
        QVERIFY(!QFileInfo(m_fresh->filePath()).isFile());
        QFile::remove(m_fresh->filePath());
    }

    void readOnlyFileOrFolderIsLeftAlone_data()
    {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void readOnlyFileOrFolderIsLeftAlone()
    {
        QFETCH(bool, folderReadOnly);
        // The leading comment line makes any rewriting visible, since all bytes are compared
        // afterwards.
        const QByteArray original("; mine\n[General]\nA=1\n");
        writeBytes(m_fresh->filePath(), original);
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        // The read-only folder is 0555: it can be entered and the file in it read, but nothing can
        // be created or renamed there. In the other row the folder is the open 0757, so only the
        // file stands in the way.
        const QFile::Permissions folderPermissions =
            folderReadOnly ? (readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther) : kOpenFolder;
        // The file is 0644 in the read-only folder and 0444 in the open one.
        QVERIFY(QFile::setPermissions(m_fresh->filePath(),
                                      folderReadOnly ? (readOnly | QFile::WriteOwner) : readOnly));
        QVERIFY(QFile::setPermissions(m_fresh->folder(), folderPermissions));
        const QString folder = m_fresh->folder();
        QVERIFY(flushRefusedWithOneReport(folder, {{u"B"_qs, u"2"_qs}, {u"C"_qs, u"3"_qs}},
                                          u"nastavení nebylo uloženo"_qs));
        // Neither the file nor the folder was widened or replaced.
        QCOMPARE(fileBytes(m_fresh->filePath()), original);
        // The User bits describe whoever runs the test, so they are masked out; the folder's own
        // bits must be unchanged.
        QCOMPARE(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 folderPermissions);
        // The rights are given back so that the folder can be emptied and removed after the test.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(m_fresh->filePath(), QFile::ReadOwner | QFile::WriteOwner));
        m_fresh->reload();
    }

    // A save never narrows what the user set: their folder and their file keep their
    // permissions; only a file the store creates is private.
    void permissionsStayTheUsers()
    {
        // 0750, wider than a private folder, so that a save which narrowed it would be noticed.
        const QFile::Permissions userFolder =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
        QVERIFY(QFile::setPermissions(m_fresh->folder(), userFolder));
        store().write(u"General"_qs, u"A"_qs, u"1"_qs);
        const QFile::Permissions mask = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QCOMPARE(QFile::permissions(m_fresh->folder()) & mask, userFolder);
        // The store created this file itself, so it has to be 0600 although the folder is open to
        // the group.
        QCOMPARE(QFile::permissions(m_fresh->filePath()) & mask, QFile::ReadOwner | QFile::WriteOwner);

        const QFile::Permissions shared =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(m_fresh->filePath(), shared));
        store().write(u"General"_qs, u"A"_qs, u"2"_qs);
        // The file now exists with the user's 0644, and a second save must keep that mode, not go
        // back to 0600.
        QCOMPARE(QFile::permissions(m_fresh->filePath()) & mask, shared);
        QCOMPARE(QFile::permissions(m_fresh->folder()) & mask, userFolder);
    }

    // A hand-edited or older file: what the store does not understand, and every line it
    // does not change, is written back as it stood, also Windows-1250 bytes.
    void rewriteKeepsWhatItDoesNotUnderstand()
    {
        // \xF8, \xE9 and \xED are ř, é and í in Windows-1250 and are not valid UTF-8 here. The
        // doubled backslashes of the path are in the file itself and are read as single ones.
        // Comments, the line without an equals sign, the blank line and the key before any section
        // all have to survive.
        const QByteArray original = "; my own notes\n"
                                    "Orphan=before any section\n"
                                    "[General]\n"
                                    "# a comment\n"
                                    "PathReadSMS=C:\\\\SMS\\\\p\xF8ijat\xE9.sms\n"
                                    "just some words\n"
                                    "Name=Ji\xF8\xED\n"
                                    "\n"
                                    "[Tree]\n"
                                    "Node=x\n";
        writeBytes(m_fresh->filePath(), original);
        m_fresh->reload();
        QCOMPARE(store().read(u"General"_qs, u"Name"_qs), u"Jiří"_qs);
        QCOMPARE(store().read(u"General"_qs, u"PathReadSMS"_qs), u"C:\\SMS\\přijaté.sms"_qs);
        QVERIFY(!store().read(u"General"_qs, u"Name"_qs).contains(QChar::ReplacementCharacter));
        // One line is changed in the last section and one is added to the first, so everything
        // else in the file has to be carried over.
        store().write(u"Tree"_qs, u"Node"_qs, u"y"_qs);
        store().write(u"General"_qs, u"New"_qs, u"č"_qs);
        QVERIFY(store().flush());
        // Node changes in place, and New goes to the end of its section, after the blank line. New
        // is written as UTF-8, C4 8D for č, while the old lines keep their Windows-1250 bytes.
        const QByteArray expected = "; my own notes\n"
                                    "Orphan=before any section\n"
                                    "[General]\n"
                                    "# a comment\n"
                                    "PathReadSMS=C:\\\\SMS\\\\p\xF8ijat\xE9.sms\n"
                                    "just some words\n"
                                    "Name=Ji\xF8\xED\n"
                                    "\n"
                                    "New=\xC4\x8D\n"
                                    "[Tree]\n"
                                    "Node=y\n";
        QCOMPARE(fileBytes(m_fresh->filePath()), expected);
        m_fresh->reload();
        // The file now mixes two encodings, and both values must still read correctly, so the
        // encoding cannot be chosen once for the whole file.
        QCOMPARE(store().read(u"General"_qs, u"Name"_qs), u"Jiří"_qs);
        QCOMPARE(store().read(u"General"_qs, u"New"_qs), u"č"_qs);
    }

    // Line ends of another editor: a rewrite keeps every line it does not change as it stood,
    // and the values read the same before and after it.
    void handEditedLineEndsSurviveRewrite_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("value"); // of [General] A
        QTest::newRow("CR LF") << QByteArray("[General]\r\nA=1\r\nB=2\r\n") << u"1"_qs;
        // The last CR LF ends the line, while the CR before it belongs to the value. The two
        // blanks in front of that CR are then no longer at the end and stay as well.
        QTest::newRow("CR before the CR LF") << QByteArray("[General]\r\nA=value  \r\r\n") << u"value  \r"_qs;
        // A line break has to be added before the new key, or the two would run together as
        // "A=1New=x".
        QTest::newRow("no line end at all") << QByteArray("[General]\nA=1") << u"1"_qs;
    }
    void handEditedLineEndsSurviveRewrite()
    {
        QFETCH(QByteArray, original);
        QFETCH(QString, value);
        writeBytes(m_fresh->filePath(), original);
        m_fresh->reload();
        QCOMPARE(store().read(u"General"_qs, u"A"_qs), value);
        store().write(u"General"_qs, u"New"_qs, u"x"_qs);
        QVERIFY(store().flush());
        // General is the last section, so the new key follows the old text, and the old bytes must
        // form the start of the file. A missing final line end is the one addition allowed.
        QVERIFY2(
            fileBytes(m_fresh->filePath()).startsWith(original.endsWith('\n') ? original : original + '\n'),
            fileBytes(m_fresh->filePath()).constData());
        m_fresh->reload();
        // Read once more because the text now comes from the rewritten file.
        QCOMPARE(store().read(u"General"_qs, u"A"_qs), value);
        QCOMPARE(store().read(u"General"_qs, u"New"_qs), u"x"_qs);
    }

    // A file of 100,000 keys loads whole, the last key found in any letter case. (How long
    // it takes is measured by BM_LoadSettingsFile in bench/bench_settings.cpp.)
    void largeFileLoads()
    {
        QByteArray text = "[General]\n";
        for (int i = 0; i < 100000; ++i)
            text += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + '\n';
        writeBytes(m_fresh->filePath(), text);
        m_fresh->reload();
        // The keys are numbered from 0, so 99999 is the last. It is asked for in lower case,
        // although the file has "Key99999".
        QCOMPARE(store().read(u"General"_qs, u"key99999"_qs), u"value 99999"_qs);
        // The full count shows that no keys were dropped or merged.
        QCOMPARE(store().listSection(u"General"_qs).size(), 100000);
    }

    void batchWritesOnce()
    {
        // The count of file writes is taken from this reload on.
        m_fresh->reload();
        {
            // While the batch lives, changes stay in memory; the end of the block saves all 85 in
            // one go.
            SettingsStore::Batch batch;
            for (int i = 0; i < 85; ++i)
                store().write(u"General"_qs, u"K%1"_qs.arg(i), u"v"_qs);
            QCOMPARE(store().fileWrites(), 0);
        }
        QCOMPARE(store().fileWrites(), 1);
        store().write(u"General"_qs, u"K1"_qs, u"w"_qs);
        // With the batch gone, a single change is again a write of its own.
        QCOMPARE(store().fileWrites(), 2);
    }

    // Their speed is measured in bench/bench_settings.cpp.
    void manyWritesKeepOneValuePerKey()
    {
        // i % 60 spreads 300 writes over 60 keys, five for each. Col59 gets 59, 119, 179, 239 and
        // finally 299, the value that must remain.
        for (int i = 0; i < 300; ++i)
            store().write(u"Window"_qs, u"Col%1"_qs.arg(i % 60), QString::number(i));
        store().flush();
        QCOMPARE(store().listSection(u"Window"_qs).size(), 60);
        QCOMPARE(store().read(u"Window"_qs, u"Col59"_qs), u"299"_qs);
    }
};

TELKAVO_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
