// The operator logo and the own ring tone of the phone-information window against the
// simulated phone: the parts on the wire, byte-exact round trips of a .bmp and a .mid file,
// the failures that must not pass for a saved file or a kept object, the delete question,
// and the logo page's file picker with its preview.

#include "PhoneInfoTestEnv.h"
#include "objectstore/ObjectTransfer.h"
#include "phoneinfo/LogoPage.h"
#include "platform/SettingsStore.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// Every byte value, 10 and 255 among them, in a file of that length.
QByteArray objectBytes(int length)
{
    // The length must be at least 1, as the last byte is overwritten below.
    QByteArray bytes;
    // Steps of 7 starting from 10 give 10, 17, 24 and so on. As 7 and 256 have no common factor, a
    // value does not repeat within 256 bytes, so objects from 257 bytes on hold the full range.
    for (int i = 0; i < length; ++i)
        bytes.append(char((i * 7 + 10) % 256));
    // Ends on FF, so a byte lost or changed at the end shows up in the comparison.
    bytes[length - 1] = char(255);
    return bytes;
}

// A logo: a picture the preview can show, padded with objectBytes() to that length.
QByteArray logoBytes(int length)
{
    // The length has to exceed the size of the saved picture by at least one byte, because
    // objectBytes() needs something to fill.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "BMP");
    // The padding stands behind the picture data. The preview still loads the picture, while the
    // upload has to carry the whole file to its last byte.
    return bmp + objectBytes(length - int(bmp.size()));
}

} // namespace

// Works the window through its buttons and lists, found by object name, while m_env holds the
// phone, the scripted dialogs, the temporary folder and the host. A test starts the phone, often
// with an object already stored, opens the window, queues the answers to the dialogs and clicks.
// The result is then read from three sides: the commands logged by the phone, the object fetched
// back with ReadBinaryObject(), and the texts and error count of the window.
class TestPhoneObjects : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void logoPartsOnTheWire_data();
    void logoPartsOnTheWire();
    void roundTripByteExact_data();
    void roundTripByteExact();
    void failedUploadSaysTheOldObjectIsGone_data();
    void failedUploadSaysTheOldObjectIsGone();
    void uploadsThatSendNothing_data();
    void uploadsThatSendNothing();
    void readsThatAreNotSaved_data();
    void readsThatAreNotSaved();
    void failedSaveIsReported();
    void deleteAsksFirst();
    void pickerFollowsTheFolder();
    void fileThatIsNoPictureIsNotWritten();
    void inaccessibleDriveGoesBack();

private:
    // The lines set the phone's content before the test, for example "object mid 0 4D54" for a
    // ring tone of the two bytes MT.
    void startPhone(const QStringList &stateLines = {});
    // Opens the window with its logo page on this folder and returns the page, or null when page 3
    // is of another type.
    LogoPage *openOnLogoPage(const QString &folder);
    // Needs an open window, as do the two helpers below. An unknown name gives null.
    QPushButton *button(const QString &name) { return m_env->window->findChild<QPushButton *>(name); }
    QString label(const QString &name) { return m_env->window->findChild<QLabel *>(name)->text(); }
    // The list of logo files on the logo page, where the current row is the file that the upload
    // takes.
    QListWidget *files() { return m_env->window->findChild<QListWidget *>(u"File1"_s); }

    std::unique_ptr<PhoneInfoTestEnv> m_env;
};

void TestPhoneObjects::init()
{
    m_env = std::make_unique<PhoneInfoTestEnv>();
}

void TestPhoneObjects::cleanup()
{
    // Collected before the environment is destroyed and checked after it, so a failing row still
    // leaves nothing behind.
    const QString problems = m_env->finish();
    m_env.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPhoneObjects::startPhone(const QStringList &stateLines)
{
    QVERIFY(m_env->startPhone(stateLines));
}

LogoPage *TestPhoneObjects::openOnLogoPage(const QString &folder)
{
    // Saved before the window is opened, because the page takes its drive and folder from these
    // settings.
    platform::SaveSetting(u"General"_s, u"PictureDrive"_s, u"/"_s);
    platform::SaveSetting(u"General"_s, u"PicturePath"_s, folder);
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->window->showPage(3);
    return qobject_cast<LogoPage *>(m_env->window->page(3));
}

void TestPhoneObjects::logoPartsOnTheWire_data()
{
    QTest::addColumn<int>("length");
    // The hexadecimal digits of each part, two per byte and at most 200. The last part is shorter
    // than 200, so an exact multiple needs an empty one after it: 100 bytes give 200 and 0, and
    // 150 bytes give 200 and 100. The number of parts is length / 100 + 1.
    QTest::addColumn<QList<int>>("digits");
    QTest::newRow("99 bytes: one part of 198") << 99 << QList<int>{198};
    QTest::newRow("100 bytes: a last part of Ctrl-Z alone") << 100 << QList<int>{200, 0};
    QTest::newRow("150 bytes: 200 and 100") << 150 << QList<int>{200, 100};
}

void TestPhoneObjects::logoPartsOnTheWire()
{
    QFETCH(int, length);
    QFETCH(QList<int>, digits);
    startPhone();
    const QString folder = m_env->dir.filePath(u"logos"_s);
    QVERIFY(QDir().mkpath(folder));
    const QByteArray logo = logoBytes(length);
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(QDir(folder).filePath(u"logo.bmp"_s), logo));
    LogoPage *page = openOnLogoPage(folder);
    QVERIFY(page);
    // The one file in the folder is selected as soon as the page opens, without a click.
    QCOMPARE(page->selectedFile(), QDir(folder).filePath(u"logo.bmp"_s));
    // Drops what opening the window may have sent, so the log starts with the upload.
    m_env->phone->newCommands();
    button(u"Command17"_s)->click();

    // The upload starts with a probe of the link and then deletes the stored logo, before its
    // first part is sent.
    QStringList expected{u"AT"_s, u"AT^SBNW=bmp,0,0"_s};
    const QString hex = objectstore::HexOfBytes(logo);
    // Checks the test data itself: it must hold a byte that needs a leading zero, and end on FF.
    QVERIFY(hex.contains(u"0A"_s) && hex.endsWith(u"FF"_s));
    qsizetype at = 0;
    // Each part is a header with its number and the total, then its digits ended by Ctrl-Z, which
    // the log shows as \x1a. For 150 bytes that is "AT^SBNW=bmp,0,1,2" with digits 0 to 199 and
    // "AT^SBNW=bmp,0,2,2" with the other 100.
    for (qsizetype k = 0; k < digits.size(); ++k) {
        expected << u"AT^SBNW=bmp,0,%1,%2"_s.arg(k + 1).arg(digits.size());
        expected << hex.mid(at, digits[k]) + u"\\x1a"_s;
        at += digits[k];
    }
    QCOMPARE(m_env->phone->newCommands(), expected);
    QCOMPARE(m_env->window->statusText(), u"O.K."_s);
    // The bar is back at its start after the transfer and does not stay full.
    QCOMPARE(m_env->window->progressBar()->value(), 0);
    QCOMPARE(m_env->host.state().LastDialogFile, QDir(folder).filePath(u"logo.bmp"_s));
    // Fetched without the window, so the check does not depend on its own reading code.
    QCOMPARE(objectstore::ReadBinaryObject(u"bmp"_s).bytes, logo);
}

void TestPhoneObjects::roundTripByteExact_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("length");
    // Both lengths need several parts: 326 bytes go out in 4 and 850 bytes in 9, by the rule of
    // the test above.
    QTest::newRow("operator logo") << u"bmp"_s << 326;
    QTest::newRow("own ring tone") << u"mid"_s << 850;
}

void TestPhoneObjects::roundTripByteExact()
{
    QFETCH(QString, type);
    QFETCH(int, length);
    startPhone();
    const QByteArray object = type == u"bmp" ? logoBytes(length) : objectBytes(length);
    const QString source = m_env->dir.filePath(u"source."_s + type);
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(source, object));
    // The saved object replaces a longer file and leaves nothing of it behind.
    const QString target = m_env->dir.filePath(u"back."_s + type);
    // With 4000 bytes it is longer than either object, so a save that did not cut the file would
    // leave x characters at its end.
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(target, QByteArray(4000, 'x')));
    const bool logo = type == u"bmp";
    if (logo) {
        openOnLogoPage(m_env->dir.path());
        // Chosen by name, because back.bmp lies in the same folder, and without this the selection
        // could be on that file, which is no picture.
        files()->setCurrentRow(files()->row(files()->findItems(u"source.bmp"_s, Qt::MatchExactly).value(0)));
        button(u"Command17"_s)->click();
    } else {
        m_env->window = PhoneInfoWindow::Open(m_env->host);
        // A ring tone is chosen in a file dialog. Its answer has to be queued first, since the
        // click below opens the dialog and waits for it.
        m_env->dialogs.expectOpenFile(source);
        button(u"Command14(2)"_s)->click();
        QCOMPARE(m_env->dialogs.last().title, u"Otevřít soubor"_s);
    }
    QCOMPARE(m_env->window->statusText(), u"O.K."_s);
    m_env->dialogs.expectSaveFile(target);
    button(logo ? u"Command20(0)"_s : u"Command20(1)"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, logo ? u"Uložit logo operátora"_s : u"Uložit melodii"_s);
    // Compares the beginning alone, as further filters may follow the first.
    QVERIFY(m_env->dialogs.last().filter.startsWith(logo ? u"Logo operátora (*.bmp)"_s
                                                         : u"Vyzváněcí melodie (*.mid)"_s));
    // Equal content proves the way there and back in one go, and that nothing of the 4000 bytes is
    // left.
    QCOMPARE(PhoneInfoTestEnv::ReadWholeFile(target), object);
    // The file just saved replaces the uploaded one as the last file used.
    QCOMPARE(m_env->host.state().LastDialogFile, target);
    QCOMPARE(m_env->commErrors(), 0);
    QVERIFY(!m_env->window->isBusy());
}

void TestPhoneObjects::failedUploadSaysTheOldObjectIsGone_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("sentParts");
    // The 150 bytes of the test make two parts. Here the first is turned down, so the second must
    // not be sent.
    QTest::newRow("the first part refused") << u"object refuse data 0 1"_s << 1;
    // The limit of 100 bytes is passed with the second part, so both go out before the phone
    // refuses.
    QTest::newRow("larger than the phone takes") << u"object limit mid 100"_s << 2;
}

void TestPhoneObjects::failedUploadSaysTheOldObjectIsGone()
{
    QFETCH(QString, control);
    QFETCH(int, sentParts);
    // There must be a stored object first, since the point is that the upload deletes it before
    // the new one has arrived.
    startPhone({u"object mid 0 4D546864"_s});
    const QString source = m_env->dir.filePath(u"tone.mid"_s);
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(source, objectBytes(150)));
    QVERIFY(m_env->phone->control(control));
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->phone->newCommands();
    m_env->dialogs.expectOpenFile(source);
    // The text is a fragment that the box must contain. It tells the user that the phone now has
    // no tone at all, not just that writing failed.
    m_env->dialogs.expectMessage(MsgButton::Ok, u"žádná melodie není"_s);
    button(u"Command14(2)"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, u"Chyba zápisu"_s);
    // After the refused part nothing more is sent.
    const QStringList sent = m_env->phone->newCommands();
    // Two commands come ahead of the parts, the probe and the delete, and then a header and its
    // data for each part: 4 lines after one part, 6 after two.
    QCOMPARE(sent.size(), 2 + 2 * sentParts);
    QCOMPARE(sent.mid(0, 3), (QStringList{u"AT"_s, u"AT^SBNW=mid,0,0"_s, u"AT^SBNW=mid,0,1,2"_s}));
    QCOMPARE(m_env->window->statusText(), u"Chyba zápisu !!!"_s);
    QCOMPARE(m_env->commErrors(), 1);
    // Confirms what the box says: neither the old tone nor a piece of the new one is stored.
    QVERIFY(!objectstore::ReadBinaryObject(u"mid"_s).stored);
}

void TestPhoneObjects::uploadsThatSendNothing_data()
{
    QTest::addColumn<bool>("logo");
    // Negative values are no lengths but choose another kind of file, which the test creates in
    // place of the usual one.
    QTest::addColumn<int>("length"); // -1: a folder of that name, -2: a FIFO
    QTest::addColumn<QString>("message");
    for (const bool logo : {false, true}) {
        const char *type = logo ? "logo" : "ring tone";
        QTest::addRow("%s: empty", type) << logo << 0 << u"je prázdný"_s;
        // 65537 bytes, one more than 64 KiB.
        QTest::addRow("%s: too large", type) << logo << 64 * 1024 + 1 << u"je příliš velký"_s;
        QTest::addRow("%s: a folder", type) << logo << -1 << u"není obyčejný soubor"_s;
        QTest::addRow("%s: a FIFO", type) << logo << -2 << u"není obyčejný soubor"_s;
    }
}

void TestPhoneObjects::uploadsThatSendNothing()
{
    QFETCH(bool, logo);
    QFETCH(int, length);
    QFETCH(QString, message);
    // Both objects are stored, so a delete sent for either type would be noticed at the end.
    startPhone({u"object mid 0 4D54"_s, u"object bmp 0 424D"_s});
    const QString folder = m_env->dir.filePath(u"objects"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString source = QDir(folder).filePath(logo ? u"logo.bmp"_s : u"tone.mid"_s);
    // The logo page lists regular files alone: the file turns into the odd one after it was
    // picked (replaced behind the program's back).
    if (logo) {
        // A proper logo at first, or the page would not offer it for writing.
        QVERIFY(PhoneInfoTestEnv::WriteWholeFile(source, logoBytes(60)));
        QVERIFY(openOnLogoPage(folder));
        QCOMPARE(qobject_cast<LogoPage *>(m_env->window->page(3))->selectedFile(), source);
        QVERIFY(QFile::remove(source));
    } else {
        m_env->window = PhoneInfoWindow::Open(m_env->host);
    }
    // The path stays the one picked before; just what lies there changes. Opening a FIFO that has
    // no writer would block, so the kind of file has to be found out before it is opened for
    // reading.
    if (length == -1)
        QVERIFY(QDir().mkpath(source));
    else if (length == -2)
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    else
        QVERIFY(PhoneInfoTestEnv::WriteWholeFile(source, QByteArray(length, 'M')));
    m_env->phone->newCommands();
    // The logo was already picked in the list. A file dialog belongs to the ring tone alone.
    if (!logo)
        m_env->dialogs.expectOpenFile(source);
    m_env->dialogs.expectMessage(MsgButton::Ok, message);
    button(logo ? u"Command17"_s : u"Command14(2)"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, u"Zápis do telefonu"_s);
    QVERIFY(m_env->dialogs.last().text.contains(source));
    // The probe only: the objects the phone holds stay, and the panel tells no transfer.
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT"_s});
    QCOMPARE(objectstore::ReadBinaryObject(u"mid"_s).bytes, QByteArray("MT"));
    QCOMPARE(objectstore::ReadBinaryObject(u"bmp"_s).bytes, QByteArray("BM"));
    QCOMPARE(m_env->window->statusText(), QString());
    QVERIFY(!m_env->window->isBusy());
}

void TestPhoneObjects::readsThatAreNotSaved_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("message");
    // Bad data gives a box and no communication error. A refused read is the other way round: it
    // counts as an error and brings no box.
    QTest::addColumn<int>("errors");
    QTest::newRow("cut short") << QStringList{u"fault cut"_s} << u"neúplné nebo poškozené"_s << 0;
    QTest::newRow("a part that is not hexadecimal")
        << QStringList{u"inside ^SBNR: bmp,0,1,1\\r\\nZZ41\\r\\n"_s} << u"neúplné nebo poškozené"_s << 0;
    QTest::newRow("refused") << QStringList{u"object refuse read any"_s} << QString() << 1;
    // This row differs by its start: the test recognises it by its name and gives the phone no
    // logo, so the message says that none is stored.
    QTest::newRow("nothing stored") << QStringList{u"object refuse off"_s}
                                    << u"V telefonu není uloženo žádné logo.  "_s << 0;
}

void TestPhoneObjects::readsThatAreNotSaved()
{
    QFETCH(QStringList, controls);
    QFETCH(QString, message);
    QFETCH(int, errors);
    const bool stored = !QTest::currentDataTag() || QByteArray(QTest::currentDataTag()) != "nothing stored";
    // 300 bytes, so there is something to cut off or damage in the rows that need it.
    startPhone(stored ? QStringList{u"object bmp 0 "_s + objectstore::HexOfBytes(objectBytes(300))}
                      : QStringList{});
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    // Set once the window is open, so that the faults meet the read and not the opening.
    for (const QString &line : controls)
        QVERIFY(m_env->phone->control(line));
    if (!message.isEmpty())
        m_env->dialogs.expectMessage(MsgButton::Ok, message);
    // No save dialog is asked for: ScriptedDialogs would report it.
    button(u"Command20(0)"_s)->click();
    if (!message.isEmpty())
        QCOMPARE(m_env->dialogs.last().title, u"Načtení dat"_s);
    QCOMPARE(m_env->commErrors(), errors);
    // The status stays empty and the window is free again, so a failed read does not look like a
    // finished one.
    QCOMPARE(m_env->window->statusText(), QString());
    QVERIFY(!m_env->window->isBusy());
}

void TestPhoneObjects::failedSaveIsReported()
{
    startPhone({u"object bmp 0 424D"_s});
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    // The folder does not exist, so the file cannot be created although the read from the phone
    // succeeds.
    const QString target = m_env->dir.filePath(u"no such folder/logo.bmp"_s);
    m_env->dialogs.expectSaveFile(target);
    // The box has to name the path, so the user can see which file was not written.
    m_env->dialogs.expectMessage(MsgButton::Ok, target);
    button(u"Command20(0)"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, u"Chyba"_s);
    // No file is left that could be taken for a saved logo.
    QVERIFY(!QFile::exists(target));
}

void TestPhoneObjects::deleteAsksFirst()
{
    startPhone({u"object mid 0 4D54"_s});
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->phone->newCommands();
    m_env->dialogs.expectMessage(MsgButton::No, u"Opravdu vymazat vlastní melodii uloženou v telefonu ?"_s);
    button(u"Command14(3)"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, u"Pozor"_s);
    QCOMPARE(m_env->dialogs.last().defaultButton, MsgButton::No);
    // After No nothing goes out, not even the probe that an upload starts with.
    QCOMPARE(m_env->phone->newCommands(), QStringList());

    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu vymazat vlastní melodii"_s);
    button(u"Command14(3)"_s)->click();
    // Deleting is the bare command with 0,0, the same one that an upload sends after its probe,
    // and here no probe comes before it.
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT^SBNW=mid,0,0"_s});
    QVERIFY(!objectstore::ReadBinaryObject(u"mid"_s).stored);

    // The logo's delete names the logo; a refused delete is a communication error.
    QVERIFY(m_env->phone->control(u"refuse ^SBNW"_s));
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu vymazat logo operátora uložené v telefonu ?"_s);
    button(u"Command14(1)"_s)->click();
    // The first error of the whole test, so the ring tone's delete above went through without one.
    QCOMPARE(m_env->commErrors(), 1);
}

void TestPhoneObjects::pickerFollowsTheFolder()
{
    startPhone();
    const QString folder = m_env->dir.filePath(u"pictures"_s);
    // Creates the outer folder together with the empty one inside it.
    QVERIFY(QDir().mkpath(folder + u"/empty"_s));
    // The extension in capitals must be listed too, while notes.txt below must not, which leaves
    // two files.
    QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(folder + u"/a.BMP"_s, "BMP"));
    QVERIFY(QImage(72, 14, QImage::Format_RGB32).save(folder + u"/b.bmp"_s, "BMP"));
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(folder + u"/notes.txt"_s, "x"));
    LogoPage *page = openOnLogoPage(folder);
    QCOMPARE(page->currentFolder(), folder);
    QCOMPARE(files()->count(), 2);
    QCOMPARE(files()->currentItem()->text(), u"a.BMP"_s);
    // The first file is selected on opening, and its preview and sizes are filled in without a
    // click.
    QCOMPARE(label(u"Label28"_s), u"10 x 10"_s);
    files()->setCurrentRow(1);
    QCOMPARE(label(u"Label28"_s), u"72 x 14"_s);
    // The second label shows the size of the file in bytes, not a measure of the picture.
    QCOMPARE(label(u"Label29"_s), QString::number(QFileInfo(folder + u"/b.bmp"_s).size()));
    QVERIFY(m_env->window->findChild<QLabel *>(u"Picture1"_s)->isVisible());
    QVERIFY(button(u"Command16"_s)->isEnabled());

    // A folder without logos: no preview, no sizes, nothing to write or open.
    auto *folders = m_env->window->findChild<QListWidget *>(u"Dir1"_s);
    // Matches the end of the text, so the entry is found whatever stands before the name. Exactly
    // one may fit.
    const QList<QListWidgetItem *> empty = folders->findItems(u"empty"_s, Qt::MatchEndsWith);
    QCOMPARE(empty.size(), 1);
    // Stands for a double click or Enter on the folder, since the test sends no real mouse events.
    emit folders->itemActivated(empty[0]);
    QCOMPARE(page->currentFolder(), folder + u"/empty"_s);
    QCOMPARE(files()->count(), 0);
    QCOMPARE(label(u"Label28"_s), QString());
    QCOMPARE(label(u"Label29"_s), QString());
    QVERIFY(!m_env->window->findChild<QLabel *>(u"Picture1"_s)->isVisible());
    QVERIFY(!button(u"Command17"_s)->isEnabled());
    QVERIFY(!button(u"Command16"_s)->isEnabled());

    // Back up; a file deleted meanwhile: a click in the folder list keeps a file that exists.
    QVERIFY(page->openFolder(folder));
    // Selects b.bmp, which then vanishes from the disk while the list still shows it.
    files()->setCurrentRow(1);
    QVERIFY(QFile::remove(folder + u"/b.bmp"_s));
    // Reads the folder again. The selected file is gone, so the selection has to move to one that
    // is still there.
    page->folderClicked();
    QCOMPARE(files()->count(), 1);
    QCOMPARE(page->selectedFile(), folder + u"/a.BMP"_s);

    // Closing stores the drive and the folder shown last, which is the outer folder again and not
    // the empty one visited in between.
    m_env->window->close();
    QCOMPARE(platform::GetSetting(u"General"_s, u"PictureDrive"_s, QString()), u"/"_s);
    QCOMPARE(platform::GetSetting(u"General"_s, u"PicturePath"_s, QString()), folder);
}

void TestPhoneObjects::fileThatIsNoPictureIsNotWritten()
{
    // The upload deletes the phone's logo before it writes: a file that is no picture is
    // never written, and the sizes of the picture shown before do not stay beside it.
    startPhone({u"object bmp 0 424D"_s});
    const QString folder = m_env->dir.filePath(u"pictures"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QImage(72, 14, QImage::Format_RGB32).save(folder + u"/a.bmp"_s, "BMP"));
    // The name fits the list but the content is no picture, so the check has to look into the file
    // and not at its extension.
    QVERIFY(PhoneInfoTestEnv::WriteWholeFile(folder + u"/b.bmp"_s,
                                             QByteArray("no picture") + QByteArray(300, 'x')));
    openOnLogoPage(folder);
    QCOMPARE(label(u"Label28"_s), u"72 x 14"_s);
    QVERIFY(button(u"Command17"_s)->isEnabled());
    m_env->phone->newCommands();
    // Moves from the good picture to the bad file, so sizes and preview left over from the first
    // would show here.
    files()->setCurrentRow(1);
    QCOMPARE(label(u"Label28"_s), QString());
    QCOMPARE(label(u"Label29"_s), QString());
    QVERIFY(!m_env->window->findChild<QLabel *>(u"Picture1"_s)->isVisible());
    QVERIFY(!button(u"Command17"_s)->isEnabled());
    // Just the writing is blocked. The file can still be opened.
    QVERIFY(button(u"Command16"_s)->isEnabled());
    QCOMPARE(m_env->window->statusText(), QString());
    // Neither the button nor a double click in the list writes it.
    button(u"Command17"_s)->click();
    // A disabled button ignores the click, but a double click takes another way to the upload and
    // has to be stopped separately.
    emit files()->itemDoubleClicked(files()->item(1));
    QCOMPARE(m_env->phone->newCommands(), QStringList());
    QCOMPARE(objectstore::ReadBinaryObject(u"bmp"_s).bytes, QByteArray("BM"));

    // The picture selected again can be written.
    files()->setCurrentRow(0);
    QCOMPARE(label(u"Label28"_s), u"72 x 14"_s);
    QCOMPARE(label(u"Label29"_s), QString::number(QFileInfo(folder + u"/a.bmp"_s).size()));
    QVERIFY(button(u"Command17"_s)->isEnabled());
    button(u"Command17"_s)->click();
    QCOMPARE(m_env->window->statusText(), u"O.K."_s);
    QCOMPARE(objectstore::ReadBinaryObject(u"bmp"_s).bytes,
             PhoneInfoTestEnv::ReadWholeFile(folder + u"/a.bmp"_s));
}

void TestPhoneObjects::inaccessibleDriveGoesBack()
{
    startPhone();
    LogoPage *page = openOnLogoPage(m_env->dir.path());
    auto *drives = m_env->window->findChild<QComboBox *>(u"Drive1"_s);
    // The root and the home folder come first.
    QCOMPARE(drives->itemData(0).toString(), u"/"_s);
    // Where the home folder is the root itself there is no second entry for it to check.
    if (QDir::homePath() != u"/")
        QCOMPARE(drives->itemData(1).toString(), QDir::cleanPath(QDir::homePath()));
    QCOMPARE(drives->currentData().toString(), u"/"_s);
    // A volume that went away after the list was made.
    drives->addItem(u"/media/gone"_s, m_env->dir.filePath(u"gone"_s));
    drives->setCurrentIndex(drives->count() - 1);
    m_env->dialogs.expectMessage(MsgButton::Ok, u"Jednotka  /media/gone  je nepřístupná !"_s);
    // Changing the index in code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it.
    emit drives->activated(drives->count() - 1);
    QCOMPARE(m_env->dialogs.last().title, u"Chyba zařízení"_s);
    // The box returns to the last drive that worked, and the folder shown does not change, so the
    // two still belong together.
    QCOMPARE(drives->currentData().toString(), u"/"_s);
    QCOMPARE(page->currentFolder(), m_env->dir.path());
}

TELKAVO_TEST_MAIN(TestPhoneObjects)
#include "tst_phoneobjects.moc"
