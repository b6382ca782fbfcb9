// The radio-cell scan of the phone-information window: the log line and the interval as
// pure text, and against the simulated phone on a fake clock the scan of three steps into
// the log box and the ".bts" file (every step, or only the changes with "Jen změny BTS"),
// the existing-file question, a log file that cannot be opened or that fills up part-way
// through a line, and the close test.

#include "PhoneInfoTestEnv.h"
#include "phoneinfo/CellScanLog.h"
#include "phoneinfo/ScanPage.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

const QDateTime Start(QDate(2026, 1, 15), QTime(9, 5, 7));
// An operator code of this test alone: the description file lies in the shared data folder.
const QString Operator = u"23097"_s;

} // namespace

class TestCellScan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void logLines_data();
    void logLines();
    void interval_data();
    void interval();
    void threeStepsOnAFakeClock_data();
    void threeStepsOnAFakeClock();
    void existingLogFile_data();
    void existingLogFile();
    void logFileThatCannotBeOpened();
    void logFileThatFillsUp_data();
    void logFileThatFillsUp();
    void closeDuringAStepIsRefused();

private:
    void startPhone();
    ScanPage *openOnScanPage(bool logToFile, bool onlyChanges);
    int cellQueries() { return int(m_env->phone->receivedCommands().count(u"AT+CREG?"_s)); }
    QStringList boxLines() const
    {
        return m_env->window->findChild<QPlainTextEdit *>(u"Text15"_s)
            ->toPlainText()
            .split(u'\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<PhoneInfoTestEnv> m_env;
    std::unique_ptr<FakeClock> m_clock;
    QString m_logPath;
};

void TestCellScan::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

void TestCellScan::init()
{
    m_env = std::make_unique<PhoneInfoTestEnv>();
    m_logPath = m_env->dir.filePath(u"cells.bts"_s);
    m_clock = std::make_unique<FakeClock>(1000, Start);
}

void TestCellScan::cleanup()
{
    if (m_env->window) {
        if (auto *page = qobject_cast<ScanPage *>(m_env->window->page(4)); page && page->scanning()) {
            QTRY_VERIFY(!page->stepRunning());
            page->stop();
        }
    }
    const QString problems = m_env->finish();
    m_env.reset();
    m_clock.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestCellScan::logLines_data()
{
    QTest::addColumn<QString>("cellId");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("line");
    QTest::newRow("a cell") << u"9897"_s << u"-79 dBm"_s
                            << u"15.01.26 9:05:07  23001 T-Mobile CZ  9897 3407 ( -79 dBm)  [ Praha ]"_s;
    QTest::newRow("a signal that was not read")
        << u"9897"_s << u"??? dBm"_s
        << u"15.01.26 9:05:07  23001 T-Mobile CZ  9897 3407 ( ??? dBm)  [ Praha ]"_s;
    QTest::newRow("no answer: no cell") << QString() << QString() << u"15.01.26 9:05:07  ???"_s;
}

void TestCellScan::logLines()
{
    QFETCH(QString, cellId);
    QFETCH(QString, signal);
    QFETCH(QString, line);
    const cellscan::CellStep step{u"23001"_s, u"T-Mobile CZ"_s, cellId, u"3407"_s, signal, u"Praha"_s};
    QCOMPARE(cellscan::ScanLogLine(Start, step), line);
    QCOMPARE(cellscan::StopLine(Start), u"15.01.26 9:05:07   ----- stop scan ------"_s);
    QCOMPARE(cellscan::OperatorText(u"23001"_s, u"T-Mobile CZ"_s), u"230 01 T-Mobile CZ"_s);
    // The cell's and the area's numbers are taken out of the description; not found shows "???".
    QCOMPARE(cellscan::ShownDescription(u"9897     ???"_s, u"9897"_s, u"3407"_s), u"???"_s);
    QCOMPARE(cellscan::ShownDescription(u"Praha 3407 - Anděl"_s, u"9897"_s, u"3407 "_s), u"Praha  - Anděl"_s);
}

void TestCellScan::interval_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds"); // 0: refused
    QTest::newRow("two and nine tenths") << u"2.9"_s << 2;
    QTest::newRow("with a comma") << u"2,9"_s << 2;
    QTest::newRow("thirty") << u" 30 "_s << 30;
    QTest::newRow("one is too short") << u"1"_s << 0;
    QTest::newRow("no number") << u"abc"_s << 0;
}

void TestCellScan::interval()
{
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    QCOMPARE(cellscan::IntervalSeconds(typed).value_or(0), seconds);
}

void TestCellScan::startPhone()
{
    QVERIFY(m_env->startPhone({u"operator %1 \"Test Net\" TN"_s.arg(Operator), u"cell 0D4F 26A9"_s}));
    // The information read leaves the phone reporting its cell.
    QVERIFY(SendATCommand(u"AT+CREG=2"_s).isOk());
}

ScanPage *TestCellScan::openOnScanPage(bool logToFile, bool onlyChanges)
{
    platform::SaveSetting(u"General"_s, u"BTSLog"_s, logToFile ? u"1"_s : u"0"_s);
    platform::SaveSetting(u"General"_s, u"BTSOnlyChange"_s, onlyChanges ? u"1"_s : u"0"_s);
    platform::SaveSetting(u"General"_s, u"BTSLogName"_s, m_logPath);
    platform::SaveSetting(u"General"_s, u"BTSInterval"_s, u"5"_s);
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->window->showPage(4);
    return qobject_cast<ScanPage *>(m_env->window->page(4));
}

void TestCellScan::threeStepsOnAFakeClock_data()
{
    QTest::addColumn<bool>("onlyChanges");
    QTest::newRow("every step") << false;
    QTest::newRow("only changes of the cell") << true;
}

void TestCellScan::threeStepsOnAFakeClock()
{
    QFETCH(bool, onlyChanges);
    startPhone();
    const QString data = m_env->settings.dataFolder();
    const QString descriptions = QDir(data).filePath(Operator + u".dat"_s);
    {
        QFile f(descriptions);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::toCodePage(u"9897 Praha - Žižkov\r\n"_s));
    }
    // Two steps in one cell, the third in the next one.
    QVERIFY(m_env->phone->control(u"cells 0D4F 26A9 0D4F 26A9 0D4F 26AA"_s));
    ScanPage *page = openOnScanPage(true, onlyChanges);
    QVERIFY(page);
    auto *startStop = m_env->window->findChild<QPushButton *>(u"Command18"_s);
    startStop->click();
    QCOMPARE(startStop->text(), u"Stop"_s);
    auto *tabs = m_env->window->findChild<QTabWidget *>(u"SSTab1"_s);
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->isTabEnabled(i), i == 4);

    QTRY_COMPARE(cellQueries(), 1);
    QTRY_VERIFY(!page->stepRunning());
    QTRY_COMPARE(m_env->window->statusText(), u"Pauza : 5 [sec]"_s);
    // The phone cannot measure the signal for a while: the last value stays in the line.
    QVERIFY(m_env->phone->control(u"signal 99"_s));
    m_clock->advance(5000);
    QTRY_COMPARE(cellQueries(), 2);
    QTRY_VERIFY(!page->stepRunning());
    m_clock->advance(5000);
    QTRY_COMPARE(cellQueries(), 3);
    QTRY_VERIFY(!page->stepRunning());
    QFile::remove(descriptions);

    const QString known = u"  %1 Test Net  9897 3407 ( -71 dBm)  [ Praha - Žižkov ]"_s.arg(Operator);
    QStringList lines{u"15.01.26 9:05:07"_s + known};
    if (!onlyChanges)
        lines << u"15.01.26 9:05:12"_s + known;
    lines << u"15.01.26 9:05:17  %1 Test Net  9898 3407 ( -71 dBm)  [ ??? ]"_s.arg(Operator);
    // Newest on top in the box.
    QStringList newestFirst(lines.rbegin(), lines.rend());
    QCOMPARE(boxLines(), newestFirst);

    // Closing asks first; No keeps the window scanning, Yes stops the scan and closes.
    m_env->dialogs.expectMessage(MsgButton::No, u"Opravdu ukončit scanování BTS ?"_s);
    m_env->window->close();
    QCOMPARE(m_env->dialogs.last().title, u"Pozor"_s);
    QCOMPARE(m_env->dialogs.last().defaultButton, MsgButton::Yes);
    QVERIFY(m_env->window->isVisible());
    QVERIFY(page->scanning());
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu ukončit scanování BTS ?"_s);
    m_env->window->close();
    QTRY_VERIFY(!m_env->window);
    lines << u"15.01.26 9:05:17   ----- stop scan ------"_s;
    QCOMPARE(platform::fromCodePage(PhoneInfoTestEnv::ReadWholeFile(m_logPath)),
             lines.join(u"\r\n"_s) + u"\r\n"_s);
    QCOMPARE(platform::GetSetting(u"General"_s, u"BTSOnlyChange"_s, QString()),
             onlyChanges ? u"1"_s : u"0"_s);
}

void TestCellScan::existingLogFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("oldLineKept");
    QTest::newRow("Cancel starts nothing") << int(MsgButton::Cancel) << false << true;
    QTest::newRow("No appends") << int(MsgButton::No) << true << true;
    QTest::newRow("Yes empties the file") << int(MsgButton::Yes) << true << false;
}

void TestCellScan::existingLogFile()
{
    QFETCH(int, answer);
    QFETCH(bool, started);
    QFETCH(bool, oldLineKept);
    startPhone();
    {
        QFile f(m_logPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old line\r\n");
    }
    ScanPage *page = openOnScanPage(true, false);
    m_env->phone->newCommands();
    m_env->dialogs.expectMessage(MsgButton(answer),
                                 u"Log soubor existuje.\r\n\r\nVymazat původní záznamy ?"_s);
    page->start();
    QCOMPARE(m_env->dialogs.last().defaultButton, MsgButton::Yes);
    QCOMPARE(page->scanning(), started);
    if (started) {
        QTRY_COMPARE(cellQueries(), 1);
        QTRY_VERIFY(!page->stepRunning());
        page->stop();
    } else {
        QCOMPARE(m_env->phone->newCommands(), QStringList());
    }
    const QByteArray log = PhoneInfoTestEnv::ReadWholeFile(m_logPath);
    QCOMPARE(log.startsWith("old line\r\n"), oldLineKept);
    QCOMPARE(log.contains("----- stop scan ------\r\n"), started);
}

void TestCellScan::logFileThatCannotBeOpened()
{
    startPhone();
    // A folder where the file should be.
    m_logPath = m_env->dir.filePath(u"folder.bts"_s);
    QVERIFY(QDir().mkpath(m_logPath));
    ScanPage *page = openOnScanPage(true, false);
    m_env->dialogs.expectMessage(MsgButton::Ok, u"nelze otevřít"_s);
    page->start();
    // The scan runs all the same, into the box alone.
    QVERIFY(page->scanning());
    QTRY_COMPARE(cellQueries(), 1);
    QTRY_VERIFY(!page->stepRunning());
    QCOMPARE(boxLines().size(), 1);
    page->stop();
    QCOMPARE(boxLines().size(), 2);
    QVERIFY(boxLines().first().endsWith(u"   ----- stop scan ------"_s));
}

void TestCellScan::logFileThatFillsUp_data()
{
    QTest::addColumn<bool>("smallDisk"); // else a file-size limit of the process
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk") << true << u"nedostatek místa"_s;
    QTest::newRow("a file-size limit") << false << u"chyba při zápisu do souboru"_s;
}

void TestCellScan::logFileThatFillsUp()
{
    QFETCH(bool, smallDisk);
    QFETCH(QString, reason);
    // One page of a small in-memory disk (or that size allowed), nearly full of whole lines:
    // the next line fits only in part.
    constexpr qint64 Room = 4096;
    const QByteArray old = QByteArray("old line\r\n").repeated(int(Room / 10) - 2);
    const QString folder = m_env->dir.filePath(u"disk"_s);
    QVERIFY(QDir().mkpath(folder));
    struct Unmount
    {
        QByteArray path;
        ~Unmount()
        {
            if (!path.isEmpty())
                ::umount2(path.constData(), MNT_DETACH);
        }
    } unmount;
    if (smallDisk) {
        const QByteArray where = QFile::encodeName(folder);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=4k") != 0)
            QSKIP("a small tmpfs cannot be mounted here (needs root)");
        unmount.path = where;
    }
    m_logPath = QDir(folder).filePath(u"cells.bts"_s);
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(m_logPath, old));
    startPhone();
    ScanPage *page = openOnScanPage(true, false);
    m_env->dialogs.expectMessage(MsgButton::No, u"Log soubor existuje."_s);
    m_env->dialogs.expectMessage(MsgButton::Ok, u"nelze zapisovat"_s);

    // The limit holds for the one step alone (and is lifted whatever the checks say).
    struct SizeLimit
    {
        rlimit before{};
        void (*handler)(int) = SIG_DFL;
        bool active = false;
        bool set(rlim_t bytes)
        {
            if (::getrlimit(RLIMIT_FSIZE, &before) != 0)
                return false;
            handler = std::signal(SIGXFSZ, SIG_IGN);
            active = true;
            rlimit limit = before;
            limit.rlim_cur = bytes;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        void lift()
        {
            if (!std::exchange(active, false))
                return;
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, handler);
        }
        ~SizeLimit() { lift(); }
    } sizeLimit;
    if (!smallDisk)
        QVERIFY(sizeLimit.set(rlim_t(Room)));
    page->start();
    QVERIFY(page->scanning());
    QTRY_COMPARE(cellQueries(), 1);
    QTRY_VERIFY(!page->stepRunning());
    sizeLimit.lift();

    // The reason in words, and the file as it was: its last whole line, no piece of the new one.
    const QString shown = m_env->dialogs.last().text;
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    QVERIFY2(shown.contains(m_logPath), qPrintable(shown));
    QCOMPARE(PhoneInfoTestEnv::ReadWholeFile(m_logPath), old);
    // The scan goes on into the box alone; the stop line no longer reaches the file.
    QCOMPARE(boxLines().size(), 1);
    page->stop();
    QCOMPARE(boxLines().size(), 2);
    QCOMPARE(PhoneInfoTestEnv::ReadWholeFile(m_logPath), old);
}

void TestCellScan::closeDuringAStepIsRefused()
{
    startPhone();
    ScanPage *page = openOnScanPage(false, false);
    page->start();
    QTRY_COMPARE(cellQueries(), 1);
    QTRY_VERIFY(!page->stepRunning());
    // The next step waits for the phone's answer; a close meanwhile neither asks nor closes.
    QVERIFY(m_env->phone->control(u"hold"_s));
    bool tried = false;
    bool closed = true;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (tried || !page->stepRunning())
            return;
        tried = true;
        closed = m_env->window->close();
        m_env->phone->control(u"release"_s);
    });
    watch.start(5);
    m_clock->advance(5000);
    QTRY_VERIFY(tried);
    QTRY_VERIFY(!page->stepRunning());
    QVERIFY(!closed);
    QVERIFY(m_env->window && m_env->window->isVisible());
    QVERIFY(page->scanning());
    QVERIFY(m_env->dialogs.asked().isEmpty());
}

TELKAVO_TEST_MAIN(TestCellScan)
#include "tst_cellscan.moc"
