// Every file the program writes, written onto a "full disk" (a child process whose files
// may not grow past a few bytes): the writer says it failed and the old file stays byte
// for byte, with no temporary file left beside it.

#include "FilesFixture.h"
#include "config/ExportSettings.h"
#include "files/ListFileFormat.h"
#include "files/ListFileIO.h"
#include "mainwindow/RunningWindow.h"
#include "platform/CodePage.h"
#include "platform/FileAccess.h"
#include "platform/SettingsStore.h"
#include "smssend/RecipientList.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// Small enough that any new content overflows it, large enough for the old files.
constexpr long long kLimit = 64;

// A content that stays in Qt's write buffer until the flush (where the failure shows)
// and one that goes past it at once.
QString textOfSize(qsizetype size)
{
    return QString(size, u'x');
}

using Writer = std::function<bool(const QString &path, const QString &text)>;

} // namespace

// The limited part of each test runs in RunWithFileSizeLimit, which hands back a text: empty when
// all went as expected, otherwise what went wrong. The parent then compares the bytes on disk with
// those from before.
class TestFailedWrites : public QObject
{
    Q_OBJECT

private slots:
    void writerFailsAndKeepsOldFile_data();
    void writerFailsAndKeepsOldFile();
    void failedAppendIsCutBackSoRetryWritesOnce();
    void settingsStoreKeepsOldFileAndSaysWhy();
    void listSaveAsksRetryAndStaysModified();
    void exportSaysItFailed();
};

// Each writer is wrapped to the same shape, a path and a text in and success out, so one test body
// serves them all. Every writer runs with both sizes.
void TestFailedWrites::writerFailsAndKeepsOldFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("size");

    const Writer atomic = [](const QString &path, const QString &text) {
        return platform::WriteTextFileAtomically(path, text).ok();
    };
    const Writer list = [](const QString &path, const QString &text) {
        // The text is placed inside a phone book record, so the file holds more than the text
        // itself.
        return WriteListFile(path, ListKind::PhoneBook, {u"   1;"_s + text + u";1;;;"_s}, nullptr);
    };
    const Writer basket = [](const QString &path, const QString &text) {
        return EmptySMSBasket(path, {u"#"_s, text}, nullptr);
    };
    const Writer group = [](const QString &path, const QString &text) { return WriteGroupFile(path, text); };

    // 1000 characters wait in the write buffer and fail at the flush; 100000 overflow it and fail
    // during the write. A writer that checks only one of the two would report success for the
    // other.
    for (int size : {1000, 100000}) {
        QTest::addRow("atomic, %d", size) << atomic << size;
        QTest::addRow("list file, %d", size) << list << size;
        QTest::addRow("SMS basket, %d", size) << basket << size;
        QTest::addRow("group file, %d", size) << group << size;
    }
}

void TestFailedWrites::writerFailsAndKeepsOldFile()
{
    QFETCH(Writer, writer);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.txt"_s);
    // Six bytes, well under kLimit, so the old file itself never meets the limit.
    const QByteArray old = "old;\r\n";
    FilesFixture::writeBytes(path, old);

    const QString problem = RunWithFileSizeLimit(
        kLimit, [&] { return writer(path, textOfSize(size)) ? u"the write reported success"_s : QString(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(FilesFixture::bytesOf(path), old);
    // Hidden files are listed too, so a leftover temporary file with a leading dot is also caught.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"old.txt"_s});

    // Without the limit the same writer works: the failure was the disk's.
    QVERIFY(writer(path, textOfSize(size)));
    // Looks for the text inside the file instead of comparing the whole, since some writers put
    // their own lines or fields around it.
    QVERIFY(FilesFixture::bytesOf(path).contains(QByteArray(size, 'x')));
}

void TestFailedWrites::failedAppendIsCutBackSoRetryWritesOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"přijaté.sms"_s);
    // Encoded through the same code page as the program's files, so that the comparisons can be
    // made byte by byte.
    const QByteArray old = platform::toCodePage(ListFileHeaderLine(ListKind::SMS) + u"\r\n"_s);
    FilesFixture::writeBytes(path, old);
    const QString record = u";Nová;26/12/27,10:00:00;777;"_s + textOfSize(300);

    // Room for 100 more bytes while the record needs over 300: the append can begin but not
    // finish. The part that was written has to be cut off again.
    const QString problem = RunWithFileSizeLimit(qint64(old.size()) + 100, [&] {
        QString error;
        if (AppendRecordsToListFile(path, ListKind::SMS, {record}, &error))
            return u"the append reported success"_s;
        if (!error.contains(u"Chyba "_s))
            return u"no Czech error text: "_s + error;
        return QString();
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(FilesFixture::bytesOf(path), old);

    // The retry, with room again, leaves the record exactly once.
    QVERIFY(AppendRecordsToListFile(path, ListKind::SMS, {record}, nullptr));
    // A piece left from the failed attempt would stand between the header and the record and break
    // this comparison.
    QCOMPARE(FilesFixture::bytesOf(path), old + platform::toCodePage(record + u"\r\n"_s));
}

void TestFailedWrites::settingsStoreKeepsOldFileAndSaysWhy()
{
    FreshSettings settings;
    platform::SaveSetting(u"General"_s, u"Old"_s, u"1"_s);
    // Puts the first value on disk now, so there is an old file to compare with after the failure.
    QVERIFY(platform::SettingsStore::instance().flush());
    const QByteArray old = FilesFixture::bytesOf(settings.filePath());
    QVERIFY(!old.isEmpty());

    const QString problem = RunWithFileSizeLimit(qint64(old.size()) + 10, [&] {
        // The failure is expected, so the reporter is replaced by one that does nothing and the
        // text is read from lastError instead.
        platform::SettingsStore::setFailureReporter([](const QString &) {});
        // Holds the change back until commit(), whose result then tells whether the write worked.
        platform::SettingsStore::Batch batch;
        platform::SaveSetting(u"General"_s, u"New"_s, textOfSize(2000));
        if (batch.commit())
            return u"the save reported success"_s;
        if (!platform::SettingsStore::instance().lastError().contains(u"nastavení nebylo uloženo"_s))
            return u"no Czech error text: "_s + platform::SettingsStore::instance().lastError();
        return QString();
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(FilesFixture::bytesOf(settings.filePath()), old);
}

void TestFailedWrites::listSaveAsksRetryAndStaysModified()
{
    FilesFixture f;
    const QString file = f.path(u"kontakty.tlf"_s);
    const QByteArray old = "#;\r\n";
    FilesFixture::writeBytes(file, old);
    f.addRow(ListKind::PhoneBook,
             PhoneBookRow{u"   1"_s, MemoryIcon::Sim, u"Doma"_s, u"777"_s, {}, textOfSize(200)});
    // Set by hand, so the check below can tell whether a failed save wrongly clears it.
    f.host->state().PhoneBookModified = true;

    const QString problem = RunWithFileSizeLimit(kLimit, [&] {
        // Cancel ends the retrying, so exactly one box is expected; Retry would meet the same
        // limit again.
        f.dialogs.expectMessage(MsgButton::Cancel, u"Chyba "_s);
        if (f.save(ListKind::PhoneBook, file))
            return u"the save reported success"_s;
        QString found = f.dialogs.takeProblems();
        if (f.dialogs.asked().size() != 1 || f.dialogs.last().title != u"Uložit soubor"_s)
            found += u"no \"Uložit soubor\" box"_s;
        // Checked inside the limited run, because the child process has its own copy of the state
        // and changes made there do not reach the parent.
        if (!f.host->state().PhoneBookModified)
            found += u"the list counts as saved"_s;
        return found;
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(FilesFixture::bytesOf(file), old);
}

void TestFailedWrites::exportSaysItFailed()
{
    FilesFixture f;
    platform::SaveSetting(u"SMSRules"_s, u"_Count"_s, u"1"_s);
    // 500 characters in one value are enough to take the exported file far past the limit of 64
    // bytes.
    platform::SaveSetting(u"SMSRules"_s, u"Name1"_s, textOfSize(500));
    const QString file = f.path(u"pravidla.reg"_s);
    const QByteArray old = "REGEDIT4\r\n";
    FilesFixture::writeBytes(file, old);

    const QString problem = RunWithFileSizeLimit(kLimit, [&] {
        // Expected in the order they appear: first the choice of the file, then the message that
        // it cannot be written.
        f.dialogs.expectSaveFile(file);
        f.dialogs.expectMessage(MsgButton::Ok, u"nelze zapsat"_s);
        QString lastFile;
        if (ExportSettings(4, file, lastFile))
            return u"the export reported success"_s;
        // Reports a dialog that did not come or did not match, so a silent failure of the export
        // also fails the test.
        return f.dialogs.takeProblems();
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(FilesFixture::bytesOf(file), old);
}

TELKAVO_TEST_MAIN(TestFailedWrites)
#include "tst_failedwrites.moc"
