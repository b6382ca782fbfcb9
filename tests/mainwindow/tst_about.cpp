/*
 * Checks the version line, which stored addresses may be opened, what the user is told when one
 * can't be, and the modal About box itself. Addresses go in through setAddress() and are read back
 * by AboutBox, where index 0, 1 and 2 stand for the keys WebPage, Email and Upgrade. A test that
 * stores an address creates its FreshSettings before the first setAddress() call and holds it to
 * the end.
 */
#include "mainwindow/AboutBox.h"
#include "mainwindow/StartWindow.h"
#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

void setAddress(const QString &key, const QString &value)
{
    platform::SaveSetting(u"About"_s, key, value);
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void versionText();
    void addresses_data();
    void addresses();
    void unsetOrUnusableAddressIsExplained();
    void boxShowsVersionButtonsAndClosesOnEsc();
};

void TestAbout::versionText()
{
    // The minor number is padded to two digits, so 8 gives 3.08 and 10 gives 2.10. The revision is
    // not printed: 0 selects "ßeta", while 1 and 5 select "release".
    QCOMPARE(AboutVersionText(3, 8, 1), u"verze programu   :        3.08     \"release\""_s);
    QCOMPARE(AboutVersionText(3, 8, 0), u"verze programu   :        3.08     \"ßeta\""_s);
    QCOMPARE(AboutVersionText(2, 10, 5), u"verze programu   :        2.10     \"release\""_s);
}

// An empty "opened" means that no link may come out of the stored value.
void TestAbout::addresses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened");

    QTest::newRow("nothing built in") << 0 << QString() << QString();
    // The spaces around the stored address must be gone from the result.
    QTest::newRow("web page") << 0 << u" https://example.org/telkavo/ "_s
                              << u"https://example.org/telkavo/"_s;
    QTest::newRow("upgrade over http")
        << 2 << u"http://example.org/telkavo.tar.gz"_s << u"http://example.org/telkavo.tar.gz"_s;
    QTest::newRow("e-mail gets the program as subject")
        << 1 << u"autor@example.org"_s << u"mailto:autor@example.org?Subject=Telkavo"_s;
    // A stored value must not start a local program nor add to the mail it starts.
    QTest::newRow("local program") << 0 << u"/usr/bin/xterm"_s << QString();
    QTest::newRow("file address") << 2 << u"file:///usr/bin/xterm"_s << QString();
    QTest::newRow("script address") << 0 << u"javascript:alert(1)"_s << QString();
    QTest::newRow("mail with extra headers") << 1 << u"a@example.org?cc=b@example.org"_s << QString();
    QTest::newRow("mail of two addresses") << 1 << u"a@example.org,b@example.org"_s << QString();
    QTest::newRow("not a mail address") << 1 << u"example.org"_s << QString();
    // The address is a good one, so only the index can cause the empty result.
    QTest::newRow("index outside the three") << 3 << u"https://example.org"_s << QString();
}

void TestAbout::addresses()
{
    FreshSettings fresh;
    QFETCH(int, index);
    QFETCH(QString, stored);
    // The fourth entry serves the row with index 3, which still needs a key to store its value
    // under.
    const char16_t *keys[] = {u"WebPage", u"Email", u"Upgrade", u"WebPage"};
    setAddress(QString::fromUtf16(keys[index]), stored);
    QTEST(AboutBox::LinkAddress(index), "opened");
}

void TestAbout::unsetOrUnusableAddressIsExplained()
{
    FreshSettings fresh;
    ScriptedDialogs dialogs;
    setAddress(u"Upgrade"_s, u"file:///etc/passwd"_s);
    // Both answers are set up before the calls that ask: one for the unset Email, one for the
    // refused Upgrade.
    dialogs.expectMessage(platform::MsgButton::Ok);
    dialogs.expectMessage(platform::MsgButton::Ok);
    AboutBox::OpenLink(1);
    AboutBox::OpenLink(2);
    AboutBox::OpenLink(-1); // does nothing
    AboutBox::OpenLink(3);
    // Four calls give two messages, so -1 and 3 stayed silent.
    QCOMPARE(dialogs.asked().size(), 2);
    QCOMPARE(dialogs.asked()[0].text, u"Adresa není nastavena (nastavení \"About\", klíč \"Email\")."_s);
    QCOMPARE(dialogs.asked()[1].text,
             u"Adresa \"file:///etc/passwd\" v nastavení \"About\", klíč \"Upgrade\" není platná."_s);
    QCOMPARE(dialogs.asked()[1].title, u"Telkavo"_s);
}

void TestAbout::boxShowsVersionButtonsAndClosesOnEsc()
{
    FreshSettings fresh;
    // Only WebPage is stored, so the tool tips below show both cases, an address and the "not set"
    // text.
    setAddress(u"WebPage"_s, u"https://example.org/"_s);
    const ProgramVersion v = CurrentProgramVersion();

    // A failed check inside the lambda returns from the lambda alone, so this flag tells the outer
    // function whether the checks were all passed.
    bool checked = false;
    // Queued before the box opens because ShowAboutBox() blocks; the box's own event loop then
    // runs the checks.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        QVERIFY2(box != nullptr, "the About box is not up");
        QCOMPARE(box->windowTitle(), u"O aplikaci ..."_s);
        QCOMPARE(box->versionLabel()->text(), AboutVersionText(v.major, v.minor, v.revision));
        QCOMPARE(box->versionShadow()->text(), box->versionLabel()->text());
        QCOMPARE(box->linkButtons()[0]->text(), u"&WWW stránka"_s);
        QCOMPARE(box->linkButtons()[1]->text(), u"&Email kontakt"_s);
        QCOMPARE(box->linkButtons()[2]->text(), u"Stažení &upgrade"_s);
        QCOMPARE(box->linkButtons()[0]->toolTip(), u"https://example.org/"_s);
        QCOMPARE(box->linkButtons()[1]->toolTip(), u"Adresa není nastavena."_s);
        checked = true;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QWidget owner;
    owner.show();
    ShowAboutBox(&owner); // returns only when Esc closed it
    QVERIFY(checked);
}

TELKAVO_TEST_MAIN(TestAbout)
#include "tst_about.moc"
