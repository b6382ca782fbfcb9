// The link in the main window: the keys "AT" and "Modem" open the two windows, and the
// dialler starts with the number of the selected row of the active list.

#include "console/ATConsoleWindow.h"
#include "console/InstallConsole.h"
#include "console/ModemDialWindow.h"
#include "host/CommandIds.h"
#include "link/PhonePorts.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A phone book whose row 3 is "Jan" with +420603000333; a reference to row 9 names a row
// that is gone.
void fillPhoneBook(ReportList *book)
{
    // The first field stays empty, so it is the order of adding alone that makes Jan row 3: Eva is
    // 1, Ivo 2. Adding a name before Jan would break the cases that expect "Jan (3)" to give his
    // number.
    for (const auto &[name, number] :
         {std::pair{u"Eva"_s, u"+420601000111"_s}, std::pair{u"Ivo"_s, u"+420601000222"_s},
          std::pair{u"Jan"_s, u"+420603000333"_s}})
        book->addTopLevelItem(makeItem(PhoneBookRow{QString(), 0, name, number, QString(), QString()}));
}

// Works for each row type that makeItem accepts. The item has to be in the list before it is made
// current and selected, because Qt keeps both in the view, and an item without a view has neither.
template <typename Row> void addSelected(ReportList *list, const Row &row)
{
    QTreeWidgetItem *item = makeItem(row);
    list->addTopLevelItem(item);
    list->setCurrentItem(item);
    item->setSelected(true);
}

} // namespace

// Each test gets its own session, dialogs and fake host, so a row selected in one test cannot be
// seen by the next. The tests reach the console code through the host: by its commands, its lists
// and its state.
class TestInstallConsole : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysAreRegistered();
    void numberOfTheSelectedRow_data();
    void numberOfTheSelectedRow();
    void modemKeyOpensTheDiallerPrefilled();
    void atKeyOpensTheConsole();

private:
    QString windowOpenedBy(Command key, const std::function<void(QWidget *)> &inspect);

    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeHost> m_host;
};

void TestInstallConsole::init()
{
    m_fresh = std::make_unique<FreshSession>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_host = std::make_unique<FakeHost>();
    // Registers the commands on this host. The tests run or look up keys on m_host, so this has to
    // be done before any of them starts.
    InstallConsole(*m_host);
}

void TestInstallConsole::cleanup()
{
    // Taken down in the reverse order of init: the host goes first, while the session and the
    // dialogs it was built after still exist.
    m_host.reset();
    m_dialogs.reset();
    m_fresh.reset();
}

void TestInstallConsole::keysAreRegistered()
{
    QVERIFY(m_host->hasCommand(Command::ATConsole));
    QVERIFY(m_host->hasCommand(Command::ModemDial));
}

void TestInstallConsole::numberOfTheSelectedRow_data()
{
    // The kind is the number of a ListKind, cast back in the test: 0 is the phone book, 1 SMS, 2
    // calls and 3 alarms. "shown" is the text of the row, "real" the number kept behind it, and
    // "number" what the dialler should get.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("real");
    QTest::addColumn<bool>("bookFilled");
    QTest::addColumn<QString>("number");

    QTest::newRow("phone book") << 0 << u"+420777111222"_s << QString() << true << u"+420777111222"_s;
    QTest::newRow("sms number") << 1 << u"0603111222"_s << QString() << true << u"0603111222"_s;
    // The shown text looks like a reference to row 1, yet the real number kept with the message
    // wins over it.
    QTest::newRow("sms real number behind a name")
        << 1 << u"Anna (1)"_s << u"+420602000111"_s << true << u"+420602000111"_s;
    QTest::newRow("sms reference turned back")
        << 1 << u"Jan (3)"_s << QString() << true << u"+420603000333"_s;
    // The filled book has three rows, so row 9 is not there and the answer is empty rather than
    // some other row's number.
    QTest::newRow("sms reference to a row gone") << 1 << u"Petr (9)"_s << QString() << true << QString();
    QTest::newRow("sms reference, empty phone book") << 1 << u"Jan (3)"_s << QString() << false << QString();
    QTest::newRow("call list") << 2 << u"224123456"_s << QString() << true << u"224123456"_s;
    QTest::newRow("alarm with a number")
        << 3 << u"+420602111222"_s << QString() << true << u"+420602111222"_s;
    QTest::newRow("alarm with a reference") << 3 << u"Jan (3)"_s << QString() << true << u"+420603000333"_s;
    // A note that is neither a number nor a reference gives nothing, so the dialler never starts
    // with words.
    QTest::newRow("alarm with free text") << 3 << u"Koupit mléko"_s << QString() << true << QString();
    QTest::newRow("alarm reference, empty phone book")
        << 3 << u"Jan (3)"_s << QString() << false << QString();
}

void TestInstallConsole::numberOfTheSelectedRow()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(QString, real);
    QFETCH(bool, bookFilled);
    QFETCH(QString, number);
    const auto listKind = static_cast<ListKind>(kind);
    // The phone book is left empty when it is the list under test, otherwise the check below for
    // an empty list would run against three rows.
    if (bookFilled && listKind != ListKind::PhoneBook)
        fillPhoneBook(m_host->list(ListKind::PhoneBook));
    ReportList *list = m_host->list(listKind);
    m_host->showList(listKind);
    QCOMPARE(ModemNumberOfSelectedRow(*m_host), QString()); // an empty list gives nothing
    switch (listKind) {
    case ListKind::PhoneBook:
        addSelected(list, PhoneBookRow{u"1"_s, 0, u"Jana"_s, shown, QString(), QString()});
        break;
    case ListKind::SMS: {
        SMSRow row;
        row.position = u"1"_s;
        row.number = shown;
        row.realNumber = real;
        row.text = u"Ahoj"_s;
        addSelected(list, row);
        break;
    }
    case ListKind::Calls:
        addSelected(list, CallRow{u"1"_s, 0, u"Jana"_s, shown, QString()});
        break;
    // An alarm has no number field; the number, if there is one, is read out of the note.
    case ListKind::Alarms: {
        AlarmRow row;
        row.position = u"1"_s;
        row.note = shown;
        row.realNote = real;
        addSelected(list, row);
        break;
    }
    }
    QCOMPARE(ModemNumberOfSelectedRow(*m_host), number);
    // Another tab's row is never taken.
    m_host->showList(listKind == ListKind::PhoneBook ? ListKind::Calls : ListKind::PhoneBook);
    // The list now shown has no selected row: Calls is empty, and the phone book's filling rows
    // were added without being selected. The row under test is still selected in its own list, so
    // a number here would mean that the hidden list was read.
    QCOMPARE(ModemNumberOfSelectedRow(*m_host), QString());
}

// Runs the key and answers for the window it opens: its object name and, through
// `inspect`, whatever the test wants of it; the window is then closed.
QString TestInstallConsole::windowOpenedBy(Command key, const std::function<void(QWidget *)> &inspect)
{
    QString objectName;
    // Queued before the key runs, because runCommand does not return until the modal window is
    // closed. The timer fires inside that window's own event loop, the only place where the test
    // can look at it.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        objectName = dialog->objectName();
        // The remark is added to the name, so a window with the wrong parent fails the caller's
        // comparison and the failure message says why. With no modal window at all the name stays
        // empty, which fails it too.
        if (dialog->parentWidget() != m_host->dialogParent())
            objectName += u" (not owned by the main window)"_s;
        if (inspect)
            inspect(dialog);
        // Ends the modal loop, which lets runCommand below return.
        dialog->close();
    });
    m_host->runCommand(key);
    return objectName;
}

void TestInstallConsole::modemKeyOpensTheDiallerPrefilled()
{
    addSelected(m_host->list(ListKind::PhoneBook),
                PhoneBookRow{u"1"_s, 0, u"Jana"_s, u"+420603123456"_s, {}, {}});
    QString shownNumber;
    // The number goes through the modem filter on its way to the box: "+420603123456" loses its
    // leading "+42" and "0603123456" is left.
    QCOMPARE(windowOpenedBy(Command::ModemDial,
                            [&](QWidget *w) { shownNumber = w->findChild<QLineEdit *>(u"Text1"_s)->text(); }),
             u"Form12"_s);
    QCOMPARE(shownNumber, u"0603123456"_s);
}

void TestInstallConsole::atKeyOpensTheConsole()
{
    // The console counts as open while it is shown, and no longer once it is closed.
    QVERIFY(!m_host->state().ATConsoleOpen);
    // Starts as false, so the check below also fails when the window never opened and the lambda
    // was not called.
    bool openInside = false;
    QCOMPARE(
        windowOpenedBy(Command::ATConsole, [&](QWidget *) { openInside = m_host->state().ATConsoleOpen; }),
        u"Form2"_s);
    QVERIFY(openInside);
    QVERIFY(!m_host->state().ATConsoleOpen);
}

TELKAVO_TEST_MAIN(TestInstallConsole)
#include "tst_installconsole.moc"
