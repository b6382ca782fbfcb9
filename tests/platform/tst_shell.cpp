#include "platform/Shell.h"
#include "support/TestMain.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Stands in for the desktop: records what would have been opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class TestShell : public QObject
{
    Q_OBJECT

    UrlCatcher m_catcher;
    const QStringList m_schemes{u"file"_qs, u"http"_qs, u"https"_qs, u"mailto"_qs};

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, &m_catcher, "open");
    }
    void cleanupTestCase()
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init() { m_catcher.opened.clear(); }

    void opensFilesAndAddresses()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"seznam #1 a%20b.tlf"_qs);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        QCOMPARE(platform::openWithAssociation(file), platform::kOpenSucceeded);
        QCOMPARE(platform::openWithAssociation(u"https://example.org/telkavo?a=1&b=2"_qs),
                 platform::kOpenSucceeded);
        QCOMPARE(platform::openWithAssociation(u"mailto:someone@example.org?Subject=RE: Ahoj"_qs),
                 platform::kOpenSucceeded);
        QCOMPARE(platform::openWithAssociation(QUrl::fromLocalFile(file).toString()),
                 platform::kOpenSucceeded);

        QCOMPARE(m_catcher.opened.size(), 4);
        // A file name with '#' and '%' is a file, not an address with a fragment.
        QVERIFY(m_catcher.opened[0].isLocalFile());
        QCOMPARE(m_catcher.opened[0].toLocalFile(), file);
        QCOMPARE(m_catcher.opened[1].host(), u"example.org"_qs);
        QCOMPARE(m_catcher.opened[1].query(), u"a=1&b=2"_qs);
        QCOMPARE(m_catcher.opened[2].scheme(), u"mailto"_qs);
        QCOMPARE(m_catcher.opened[2].path(), u"someone@example.org"_qs);
        QCOMPARE(m_catcher.opened[3].toLocalFile(), file);
    }

    void failuresGiveTheirCodes()
    {
        QTemporaryDir dir;
        QCOMPARE(platform::openWithAssociation(dir.filePath(u"missing.tlf"_qs)), platform::kOpenFileNotFound);
        QCOMPARE(platform::openWithAssociation(dir.filePath(u"no/such/folder/x.tlf"_qs)),
                 platform::kOpenPathNotFound);
        QCOMPARE(platform::openWithAssociation(QUrl::fromLocalFile(dir.filePath(u"gone.txt"_qs)).toString()),
                 platform::kOpenFileNotFound);
        QCOMPARE(platform::openWithAssociation(QString()), platform::kOpenFileNotFound);
        // Another scheme is only a (missing) file name, never handed to a handler.
        QCOMPARE(platform::openWithAssociation(u"javascript:alert(1)"_qs), platform::kOpenFileNotFound);
        QVERIFY(m_catcher.opened.isEmpty());
    }

    void startProgramPassesArgumentsLiterally()
    {
        QTemporaryDir dir;
        const QString odd = dir.filePath(u"a;b $(echo x) 'c'"_qs);
        QVERIFY(platform::startProgram(u"touch"_qs, {odd}));
        QTRY_VERIFY(QFile::exists(odd));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(!platform::startProgram(dir.filePath(u"no-such-program"_qs), {}));
        QVERIFY(!platform::startProgram(QString(), {}));
    }

    void playSoundNeedsAFile()
    {
        QTemporaryDir dir;
        QVERIFY(!platform::playSound(dir.filePath(u"missing.wav"_qs)));
        QVERIFY(!platform::playSound(dir.path()));
        QVERIFY(!platform::playSound(QString()));
    }
};

TELKAVO_TEST_MAIN(TestShell)
#include "tst_shell.moc"
