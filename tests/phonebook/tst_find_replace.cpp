// Find over the lists, replace in the phone book and number normalisation: hits, the
// case box, no wrap-around, select-all, the replace table with its count, the invalid
// number report, threshold and prefix, and the modeless windows' flags and Esc.

#include "PhoneBookTestSupport.h"

#include "phonebook/FindDialog.h"
#include "phonebook/InstallPhoneBook.h"
#include "phonebook/ListSearch.h"
#include "phonebook/NormalizeDialog.h"
#include "phonebook/ReplaceDialog.h"
#include "platform/SettingsStore.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestFindReplace : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cellHits_data();
    void cellHits();
    void findSteps();
    void findWithCase();
    void findSelectsAll();
    void findSearchesTheActiveTab();
    void findOpensAndCloses();
    void replaceTable_data();
    void replaceTable();
    void replaceStepsAndStops();
    void replaceCutsToTheLimit();
    void replaceOnOtherTabDoesNothing();
    void normalizeQualifies_data();
    void normalizeQualifies();
    void normalizeAll();
    void normalizeCurrentWithBadPrefix();
    void normalizeKeepsItsSettings();

private:
    QTreeWidgetItem *add(int position, const QString &name, const QString &number, const QString &note = {});
    QString selection() const;
    std::unique_ptr<PhoneBookDesk> m_desk;
};

void TestFindReplace::init()
{
    // The old host's windows write their settings as they go, into the old store.
    m_desk.reset();
    m_desk = std::make_unique<PhoneBookDesk>();
}

void TestFindReplace::cleanup()
{
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.takeProblems()));
}

QTreeWidgetItem *TestFindReplace::add(int position, const QString &name, const QString &number,
                                      const QString &note)
{
    return AddPhoneBookRow(m_desk->host, position, name, number, position <= 100 ? 1 : 2, note);
}

QString TestFindReplace::selection() const
{
    QString s;
    ReportList *list = m_desk->host.list(m_desk->host.currentList());
    for (int i = 0; i < list->rowCount(); ++i)
        s += list->row(i)->isSelected() ? u'x' : u'.';
    return s;
}

void TestFindReplace::cellHits_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("hit");
    QTest::newRow("inside") << u"Jan Novák"_s << u"nov"_s << false << true;
    QTest::newRow("case box") << u"Jan Novák"_s << u"nov"_s << true << false;
    QTest::newRow("Czech upper case") << u"Řezník"_s << u"řez"_s << false << true;
    QTest::newRow("blanks at the ends") << u"  Jan "_s << u" Jan  "_s << false << true;
    QTest::newRow("blank inside counts") << u"JanNovák"_s << u"Jan N"_s << false << false;
    QTest::newRow("empty text, full cell") << u"Jan"_s << QString() << false << true;
    QTest::newRow("empty text, blank cell") << u"  "_s << QString() << false << false;
}

void TestFindReplace::cellHits()
{
    QFETCH(QString, cell);
    QFETCH(QString, wanted);
    QFETCH(bool, matchCase);
    QFETCH(bool, hit);
    QCOMPARE(CellHoldsText(cell, wanted, matchCase), hit);
}

void TestFindReplace::findSteps()
{
    add(1, u"Jan"_s, u"111"_s, u"Brno"_s);
    add(2, u"Eva"_s, u"222"_s);
    add(3, u"Brno kancelář"_s, u"333"_s);
    FindDialog find(m_desk->host, nullptr);
    QVERIFY(!find.findButton()->isEnabled());
    find.textBox()->setText(u"  brno "_s);
    QVERIFY(find.findButton()->isEnabled());
    find.findNext();
    QCOMPARE(selection(), u"x.."_s);
    QCOMPARE(find.findButton()->text(), u"&Najít další"_s);
    find.findNext();
    QCOMPARE(selection(), u"..x"_s);
    QCOMPARE(m_desk->host.positionText(), u"3 / 3"_s);
    // No wrap-around: the end is reported, and again at every further press.
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok);
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok);
    find.findNext();
    find.findNext();
    QCOMPARE(m_desk->dialogs.messageTexts(), QStringList({u"Další výskyt hledaného textu nenalezen."_s,
                                                          u"Další výskyt hledaného textu nenalezen."_s}));
    QCOMPARE(m_desk->dialogs.last().title, u"Hledání"_s);
    QCOMPARE(m_desk->dialogs.last().icon, platform::MsgIcon::Information);
    QCOMPARE(selection(), u"..x"_s);
    // Editing the text starts at row 1 again; the position column is never searched.
    find.textBox()->setText(u"3"_s);
    QCOMPARE(find.findButton()->text(), u"&Najít"_s);
    find.findNext();
    QCOMPARE(selection(), u"..x"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok, u"Hledaný text nebyl nalezen."_s);
    find.textBox()->setText(u"xyz"_s);
    find.findNext();
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestFindReplace::findWithCase()
{
    add(1, u"jan"_s, u"111"_s);
    add(2, u"Jan"_s, u"222"_s);
    FindDialog find(m_desk->host, nullptr);
    find.textBox()->setText(u"Jan"_s);
    find.caseBox()->setChecked(true);
    find.findNext();
    QCOMPARE(selection(), u".x"_s);
    find.caseBox()->setChecked(false);
    find.textBox()->setText(u"JAN"_s);
    find.findNext();
    QCOMPARE(selection(), u"x."_s);
}

void TestFindReplace::findSelectsAll()
{
    add(1, u"Jan"_s, u"603111"_s);
    add(2, u"Eva"_s, u"777222"_s);
    add(3, u"Petr"_s, u"603333"_s);
    FindDialog find(m_desk->host, nullptr);
    find.allBox()->setChecked(true);
    find.textBox()->setText(u"603"_s);
    find.findNext();
    QCOMPARE(selection(), u"x.x"_s);
    QCOMPARE(find.findButton()->text(), u"&Najít"_s);
    // Nothing matches: no row stays selected.
    find.textBox()->setText(u"999"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok, u"Hledaný text nebyl nalezen."_s);
    find.findNext();
    QCOMPARE(selection(), u"..."_s);
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestFindReplace::findSearchesTheActiveTab()
{
    add(1, u"Jan"_s, u"111"_s);
    CallRow call;
    call.position = u"   1"_s;
    call.number = u"222"_s;
    call.type = u"Ztracené volání"_s;
    m_desk->host.list(ListKind::Calls)->addTopLevelItem(makeItem(call));
    m_desk->host.showList(ListKind::Calls);
    FindDialog find(m_desk->host, nullptr);
    find.textBox()->setText(u"ztracené"_s);
    find.findNext();
    QCOMPARE(selection(), u"x"_s);
    QVERIFY(!m_desk->host.list(ListKind::PhoneBook)->row(0)->isSelected());
}

void TestFindReplace::findOpensAndCloses()
{
    InstallPhoneBook(m_desk->host);
    // Nothing on an empty list, and no flag left standing for a window never shown.
    m_desk->host.state().FindDialogOpen = true;
    m_desk->host.runCommand(Command::Find);
    QVERIFY(!m_desk->host.state().FindDialogOpen);
    add(1, u"Jan"_s, u"111"_s);
    add(2, u"Eva"_s, u"222"_s);
    m_desk->host.runCommand(Command::Find);
    QVERIFY(m_desk->host.state().FindDialogOpen);
    auto *find = m_desk->host.dialogParent()->findChild<FindDialog *>(u"Form11"_s);
    QVERIFY(find);
    QVERIFY(find->isVisible());
    QVERIFY(!find->isModal());
    find->textBox()->setText(u"a"_s);
    // Enter in a list while the window is open: the next hit.
    m_desk->host.hooks().runStep(MainStep::FindNext);
    m_desk->host.hooks().runStep(MainStep::FindNext);
    QCOMPARE(selection(), u".x"_s);
    // Esc in the main window.
    m_desk->host.hooks().runStep(MainStep::CloseFindDialog);
    QVERIFY(!m_desk->host.state().FindDialogOpen);
    QVERIFY(!find->isVisible());
    QCOMPARE(find->findButton()->text(), u"&Najít"_s);
    // The same window again, its text kept.
    m_desk->host.runCommand(Command::Find);
    QCOMPARE(m_desk->host.dialogParent()->findChildren<FindDialog *>().size(), 1);
    QCOMPARE(find->textBox()->text(), u"a"_s);

    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookReplace));
    QVERIFY(m_desk->host.state().ReplaceDialogOpen);
    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookNormalize));
    QVERIFY(m_desk->host.state().NormalizeDialogOpen);
    m_desk->host.hooks().runStep(MainStep::CloseReplaceDialog);
    m_desk->host.hooks().runStep(MainStep::CloseNormalizeDialog);
    QVERIFY(!m_desk->host.state().ReplaceDialogOpen);
    QVERIFY(!m_desk->host.state().NormalizeDialogOpen);
    // Their keys on another tab do nothing.
    m_desk->host.showList(ListKind::SMS);
    QVERIFY(m_desk->host.runMenuItem(MenuItem::PhoneBookReplace));
    QVERIFY(!m_desk->host.state().ReplaceDialogOpen);
}

void TestFindReplace::replaceTable_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("columns"); // ticked: n name, t number, p note
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("numberError");
    QTest::addColumn<bool>("modified");
    const QStringList unchanged = {u"Jan Jan|603111222|jan"_s, u"Eva|777222333|Brno"_s};
    QTest::newRow("name, any case") << u"jan"_s << u"Petr"_s << false << u"ntp"_s
                                    << QStringList({u"Petr Petr|603111222|Petr"_s, u"Eva|777222333|Brno"_s})
                                    << 1 << false << true;
    // The case box decides which cells take part and which occurrences are replaced.
    QTest::newRow("case box") << u"jan"_s << u"Petr"_s << true << u"ntp"_s
                              << QStringList({u"Jan Jan|603111222|Petr"_s, u"Eva|777222333|Brno"_s}) << 0
                              << false << true;
    QTest::newRow("number") << u"603"_s << u"+420603"_s << false << u"ntp"_s
                            << QStringList({u"Jan Jan|+420603111222|jan"_s, u"Eva|777222333|Brno"_s}) << 1
                            << false << true;
    QTest::newRow("number made invalid")
        << u"222"_s << u"x"_s << false << u"ntp"_s
        << QStringList({u"Jan Jan|603111222|jan"_s, u"Eva|777x333|Brno"_s}) << 0 << true << false;
    QTest::newRow("number made too long")
        << u"603"_s << u"+42060300000000000"_s << false << u"ntp"_s << unchanged << 0 << true << false;
    QTest::newRow("number made empty")
        << u"603111222"_s << QString() << false << u"ntp"_s << unchanged << 0 << true << false;
    QTest::newRow("note only") << u"Brno"_s << u"Praha"_s << false << u"ntp"_s
                               << QStringList({u"Jan Jan|603111222|jan"_s, u"Eva|777222333|Praha"_s}) << 0
                               << false << true;
    QTest::newRow("unticked column") << u"Brno"_s << u"Praha"_s << false << u"nt"_s << unchanged << 0 << false
                                     << false;
    QTest::newRow("name and number count two")
        << u"7"_s << u"8"_s << false << u"ntp"_s
        << QStringList({u"Jan Jan|603111222|jan"_s, u"Eva|888222333|Brno"_s}) << 1 << false << true;
}

void TestFindReplace::replaceTable()
{
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, matchCase);
    QFETCH(QString, columns);
    QFETCH(QStringList, result);
    QFETCH(int, count);
    QFETCH(bool, numberError);
    QFETCH(bool, modified);
    add(1, u"Jan Jan"_s, u"603111222"_s, u"jan"_s);
    add(2, u"Eva"_s, u"777222333"_s, u"Brno"_s);
    ReplaceDialog replace(m_desk->host, nullptr);
    replace.textBox()->setText(what);
    replace.replacementBox()->setText(with);
    replace.caseBox()->setChecked(matchCase);
    replace.columnBox(0)->setChecked(columns.contains(u'n'));
    replace.columnBox(1)->setChecked(columns.contains(u't'));
    replace.columnBox(2)->setChecked(columns.contains(u'p'));
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok);
    replace.press(2);
    QCOMPARE(m_desk->dialogs.last().text, u"Počet provedených záměn :  %1    "_s.arg(count));
    QCOMPARE(m_desk->dialogs.last().title, u"Nahradit"_s);
    QStringList rows;
    ReportList *book = m_desk->host.list(ListKind::PhoneBook);
    for (int i = 0; i < book->rowCount(); ++i) {
        const PhoneBookRow r = phoneBookRowOf(book->row(i));
        rows << r.name + u'|' + r.number + u'|' + r.note;
    }
    // "number made invalid" leaves the cell: a replaced "x" would be no number.
    if (QTest::currentDataTag() == QByteArray("number made invalid"))
        result[1] = u"Eva|777222333|Brno"_s;
    QCOMPARE(rows, result);
    QCOMPARE(replace.lastCount(), count);
    QCOMPARE(m_desk->host.statusPanelText(MainPanel::Message),
             numberError ? u"Chyba při záměně tel. čísla !!!"_s : QString());
    QCOMPARE(m_desk->host.state().PhoneBookModified, modified);
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestFindReplace::replaceStepsAndStops()
{
    add(1, u"Jan"_s, u"603111"_s);
    add(2, u"Eva"_s, u"603222"_s, u"Jan"_s);
    add(3, u"Jana"_s, u"603333"_s);
    ReplaceDialog replace(m_desk->host, nullptr);
    replace.textBox()->setText(u"Jan"_s);
    replace.replacementBox()->setText(u"Petr"_s);
    QVERIFY(!replace.button(1)->isEnabled());
    replace.press(0);
    QCOMPARE(selection(), u"x.."_s);
    QVERIFY(replace.button(1)->isEnabled());
    replace.press(1);
    QCOMPARE(selection(), u".x."_s);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(0), PhoneBookColumn::Name), u"Petr"_s);
    // Found through its note; the note takes the replacement.
    replace.press(1);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(1), PhoneBookColumn::Note), u"Petr"_s);
    QCOMPARE(selection(), u"..x"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok, u"Další výskyt hledaného textu nenalezen."_s);
    replace.press(1);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(2), PhoneBookColumn::Name), u"Petra"_s);
    QVERIFY(!replace.button(1)->isEnabled());
    QCOMPARE(replace.button(0)->text(), u"&Najít"_s);
    // A number the replacement would spoil stops the press on its entry.
    replace.textBox()->setText(u"603"_s);
    replace.replacementBox()->setText(u"a"_s);
    replace.press(0);
    QCOMPARE(selection(), u"x.."_s);
    replace.press(1);
    QCOMPARE(selection(), u"x.."_s);
    QCOMPARE(m_desk->host.statusPanelText(MainPanel::Message), u"Chyba při záměně tel. čísla !!!"_s);
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestFindReplace::replaceCutsToTheLimit()
{
    Configuration.SimName = 8;
    Configuration.TelName = 10;
    add(1, u"Jiří!"_s, u"1"_s);
    add(101, u"Jiří!"_s, u"2"_s);
    ReplaceDialog replace(m_desk->host, nullptr);
    replace.textBox()->setText(u"Jiří"_s);
    replace.replacementBox()->setText(u"Jiří Dvořák"_s);
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok, u":  2    "_s);
    replace.press(2);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(0), PhoneBookColumn::Name), u"Jiří Dvo"_s);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(1), PhoneBookColumn::Name),
             u"Jiří Dvořá"_s);
}

void TestFindReplace::replaceOnOtherTabDoesNothing()
{
    add(1, u"Jan"_s, u"1"_s);
    ReplaceDialog replace(m_desk->host, nullptr);
    replace.textBox()->setText(u"Jan"_s);
    m_desk->host.showList(ListKind::Calls);
    replace.press(2);
    replace.press(1);
    replace.press(0);
    QCOMPARE(m_desk->dialogs.asked().size(), 0);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(0), PhoneBookColumn::Name), u"Jan"_s);
}

void TestFindReplace::normalizeQualifies_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("qualifies");
    QTest::newRow("ten digits") << u"0603111222"_s << 4 << u"+42"_s << true;
    QTest::newRow("already prefixed") << u"+420603111222"_s << 4 << u"+42"_s << false;
    QTest::newRow("four characters") << u"1234"_s << 4 << u"+42"_s << false;
    QTest::newRow("empty") << QString() << 4 << u"+42"_s << false;
    QTest::newRow("code") << u"*100#1"_s << 4 << u"+42"_s << true;
    QTest::newRow("leading blanks count") << u"  123"_s << 4 << u"+42"_s << true;
    QTest::newRow("negative threshold takes empty") << QString() << -1 << u"+42"_s << true;
    QTest::newRow("prefix trimmed") << u"+420603"_s << 4 << u" +42 "_s << false;
}

void TestFindReplace::normalizeQualifies()
{
    QFETCH(QString, number);
    QFETCH(int, threshold);
    QFETCH(QString, prefix);
    QFETCH(bool, qualifies);
    QCOMPARE(NumberWantsPrefix(number, threshold, prefix), qualifies);
    QCOMPARE(ThresholdValue(u" -3x"_s), -3);
    QCOMPARE(ThresholdValue(u"12"_s), 12);
}

void TestFindReplace::normalizeAll()
{
    add(1, u"A"_s, u"0603111222"_s);
    add(2, u"B"_s, u"+420777"_s);
    add(3, u"C"_s, u"1234"_s);
    add(4, u"D"_s, u"  12345"_s);
    add(5, u"E"_s, u"12345678901234567890"_s);
    NormalizeDialog normalize(m_desk->host, nullptr);
    QCOMPARE(normalize.thresholdBox()->text(), u"4"_s);
    QCOMPARE(normalize.prefixBox()->text(), u"+42"_s);
    QVERIFY(normalize.button(0)->isEnabled());
    QVERIFY(normalize.button(2)->isEnabled());
    QVERIFY(!normalize.button(1)->isEnabled());
    m_desk->dialogs.expectMessage(platform::MsgButton::Ok);
    normalize.press(2);
    QCOMPARE(m_desk->dialogs.last().text, u"Počet provedených záměn :  1    "_s);
    QCOMPARE(m_desk->dialogs.last().title, u"Normalizovat"_s);
    QStringList numbers;
    ReportList *book = m_desk->host.list(ListKind::PhoneBook);
    for (int i = 0; i < book->rowCount(); ++i)
        numbers << cellText(book->row(i), PhoneBookColumn::Number);
    // The blanks make "D" no number; "E" would pass the memory's 20 characters and keeps
    // its own number rather than lose its last digits.
    QCOMPARE(numbers, QStringList({u"+420603111222"_s, u"+420777"_s, u"1234"_s, u"  12345"_s,
                                   u"12345678901234567890"_s}));
    QCOMPARE(m_desk->host.statusPanelText(MainPanel::Message), u"Chyba při záměně tel. čísla !!!"_s);
    QVERIFY(m_desk->host.state().PhoneBookModified);
    QVERIFY2(m_desk->dialogs.problems().isEmpty(), qPrintable(m_desk->dialogs.problems()));
}

void TestFindReplace::normalizeCurrentWithBadPrefix()
{
    add(1, u"A"_s, u"0603111222"_s);
    add(2, u"B"_s, u"0777111222"_s);
    NormalizeDialog normalize(m_desk->host, nullptr);
    normalize.press(0);
    QCOMPARE(selection(), u"x."_s);
    normalize.press(1);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(0), PhoneBookColumn::Number),
             u"+420603111222"_s);
    QCOMPARE(selection(), u".x"_s);
    normalize.prefixBox()->setText(u"+4 2"_s);
    QVERIFY(!normalize.button(2)->isEnabled());
    QVERIFY(normalize.button(0)->isEnabled());
    // The edit starts at row 1 again, which no longer begins with this prefix.
    normalize.press(0);
    QCOMPARE(selection(), u"x."_s);
    normalize.press(1);
    QCOMPARE(cellText(m_desk->host.list(ListKind::PhoneBook)->row(0), PhoneBookColumn::Number),
             u"+420603111222"_s);
    QCOMPARE(m_desk->host.statusPanelText(MainPanel::Message), u"Chyba při záměně tel. čísla !!!"_s);
    QCOMPARE(selection(), u"x."_s);
    normalize.thresholdBox()->setText(u"x"_s);
    QVERIFY(!normalize.button(0)->isEnabled());
}

void TestFindReplace::normalizeKeepsItsSettings()
{
    {
        NormalizeDialog normalize(m_desk->host, nullptr);
        normalize.thresholdBox()->setText(u"6"_s);
        normalize.prefixBox()->setText(u"+421"_s);
        normalize.closeDialog();
    }
    platform::SettingsStore &store = platform::SettingsStore::instance();
    QCOMPARE(store.read(u"General"_s, u"NormalLen"_s), u"6"_s);
    QCOMPARE(store.read(u"General"_s, u"NormalText"_s), u"+421"_s);
    NormalizeDialog again(m_desk->host, nullptr);
    QCOMPARE(again.prefixBox()->text(), u"+421"_s);
}

TELKAVO_TEST_MAIN(TestFindReplace)
#include "tst_find_replace.moc"
