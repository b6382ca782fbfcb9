// Names shown for numbers in the SMS and alarm lists: the reference text, its way back,
// and the real number that stays in the row whatever happens to the phone book.

#include "PhoneBookTestSupport.h"

#include "phonebook/InstallPhoneBook.h"
#include "phonebook/NameReferences.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestNameReferences : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numberToName_data();
    void numberToName();
    void nameToNumber_data();
    void nameToNumber();
    void smsNamesShownAndRestored();
    void resortedPhoneBookKeepsTheNumbers();
    void senderThatLooksLikeAReference();
    void showingTwiceNeverDoubles();
    void callAlarmsOnly();
    void tabStepsInstalled();

private:
    void phoneBookRow(const QString &name, const QString &number);
    QTreeWidgetItem *smsRow(const QString &number);
    std::unique_ptr<FakeHost> m_host;
};

void TestNameReferences::init()
{
    Configuration = SettingsRecord();
    m_host = std::make_unique<FakeHost>();
    phoneBookRow(u"Jan"_s, u"603123456"_s);
    phoneBookRow(u"Šéf (Brno)"_s, u"+420777654321"_s);
    phoneBookRow(u"Eva!"_s, u"731555666"_s);
    phoneBookRow(u"Kredit"_s, u"*22"_s);
    phoneBookRow(QString(), u"224123456"_s);
}

void TestNameReferences::cleanup()
{
    m_host.reset();
}

void TestNameReferences::phoneBookRow(const QString &name, const QString &number)
{
    AddPhoneBookRow(*m_host, m_host->list(ListKind::PhoneBook)->rowCount() + 1, name, number, 1);
}

QTreeWidgetItem *TestNameReferences::smsRow(const QString &number)
{
    SMSRow r;
    r.position = u"   1"_s;
    r.number = number;
    r.text = u"Ahoj"_s;
    QTreeWidgetItem *item = makeItem(r);
    m_host->list(ListKind::SMS)->addTopLevelItem(item);
    return item;
}

void TestNameReferences::numberToName_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("international form of a national number") << u"+420603123456"_s << u"Jan (1)"_s;
    QTest::newRow("the number itself") << u"603123456"_s << u"Jan (1)"_s;
    QTest::newRow("only its last six digits") << u"123456"_s << u"123456"_s;
    QTest::newRow("VIP mark kept") << u"00420731555666"_s << u"Eva! (3)"_s;
    QTest::newRow("three characters never match") << u"+420606*22"_s << u"+420606*22"_s;
    QTest::newRow("empty name") << u"+420224123456"_s << u" (5)"_s;
    QTest::newRow("no match") << u"+420111222333"_s << u"+420111222333"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestNameReferences::numberToName()
{
    QFETCH(QString, number);
    QTEST(NumberToName(m_host->list(ListKind::PhoneBook), number), "shown");
}

void TestNameReferences::nameToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::newRow("reference") << u"Jan (1)"_s << u"603123456"_s;
    QTest::newRow("a parenthesis in the name") << u"Šéf (Brno) (2)"_s << u"+420777654321"_s;
    QTest::newRow("row gone: 7 of 5") << u"Jan (7)"_s << QString();
    QTest::newRow("empty name") << u" (5)"_s << u"224123456"_s;
    QTest::newRow("no parenthesis") << u"+420603123456"_s << u"+420603123456"_s;
    QTest::newRow("no number behind it") << u"Info (abc)"_s << u"Info (abc)"_s;
    QTest::newRow("zero") << u"Info (0)"_s << u"Info (0)"_s;
    QTest::newRow("huge index") << u"X (99999999999999999999)"_s << QString();
}

void TestNameReferences::nameToNumber()
{
    QFETCH(QString, text);
    QTEST(NameToNumber(m_host->list(ListKind::PhoneBook), text), "number");
}

void TestNameReferences::smsNamesShownAndRestored()
{
    QTreeWidgetItem *known = smsRow(u"+420603123456"_s);
    QTreeWidgetItem *unknown = smsRow(u"+420111222333"_s);
    ShowSMSNames(*m_host);
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Moment, probíhá substituce čísel ... "_s);
    QCOMPARE(cellText(known, SMSColumn::Number), u"Jan (1)"_s);
    QCOMPARE(realNumberOf(known), u"+420603123456"_s);
    QCOMPARE(cellText(unknown, SMSColumn::Number), u"+420111222333"_s);
    RestoreSMSNumbers(*m_host);
    QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Moment, probíhá substituce jmen ... "_s);
    QCOMPARE(smsRowOf(known).number, u"+420603123456"_s);
    QVERIFY(smsRowOf(known).realNumber.isEmpty());
}

void TestNameReferences::resortedPhoneBookKeepsTheNumbers()
{
    QTreeWidgetItem *fromJan = smsRow(u"+420603123456"_s);
    QTreeWidgetItem *fromEva = smsRow(u"+420731555666"_s);
    ShowSMSNames(*m_host);
    QCOMPARE(cellText(fromEva, SMSColumn::Number), u"Eva! (3)"_s);
    // The phone book is re-sorted (reversed) while the SMS list shows references.
    ReportList *book = m_host->list(ListKind::PhoneBook);
    QList<QTreeWidgetItem *> rows;
    while (book->rowCount() > 0)
        rows.prepend(book->takeTopLevelItem(0));
    book->addTopLevelItems(rows);
    QCOMPARE(NameToNumber(book, u"Jan (1)"_s), u"224123456"_s); // the text alone now names another row
    RestoreSMSNumbers(*m_host);
    QCOMPARE(realNumberOf(fromJan), u"+420603123456"_s);
    QCOMPARE(realNumberOf(fromEva), u"+420731555666"_s);
    // Shown again, each names its own row in the new order.
    ShowSMSNames(*m_host);
    QCOMPARE(cellText(fromJan, SMSColumn::Number), u"Jan (5)"_s);
    QCOMPARE(realNumberOf(fromJan), u"+420603123456"_s);
}

void TestNameReferences::senderThatLooksLikeAReference()
{
    QTreeWidgetItem *info = smsRow(u"Info (1)"_s);
    ShowSMSNames(*m_host);
    RestoreSMSNumbers(*m_host);
    QCOMPARE(cellText(info, SMSColumn::Number), u"Info (1)"_s);
    QCOMPARE(realNumberOf(info), u"Info (1)"_s);
}

void TestNameReferences::showingTwiceNeverDoubles()
{
    QTreeWidgetItem *row = smsRow(u"+420603123456"_s);
    ShowSMSNames(*m_host);
    ShowSMSNames(*m_host);
    QCOMPARE(cellText(row, SMSColumn::Number), u"Jan (1)"_s);
    // The phone book lost the row: the real number shows again.
    delete m_host->list(ListKind::PhoneBook)->takeTopLevelItem(0);
    ShowSMSNames(*m_host);
    QCOMPARE(cellText(row, SMSColumn::Number), u"+420603123456"_s);
    QVERIFY(smsRowOf(row).realNumber.isEmpty());
}

void TestNameReferences::callAlarmsOnly()
{
    ReportList *alarms = m_host->list(ListKind::Alarms);
    AlarmRow call;
    call.position = u"1"_s;
    call.typeIcon = int(AlarmType::Call);
    call.note = u"+420603123456"_s;
    AlarmRow meeting = call;
    meeting.position = u"2"_s;
    meeting.typeIcon = int(AlarmType::Meeting);
    alarms->addTopLevelItem(makeItem(call));
    alarms->addTopLevelItem(makeItem(meeting));
    ShowAlarmNames(*m_host);
    QCOMPARE(cellText(alarms->row(0), AlarmColumn::Note), u"Jan (1)"_s);
    QCOMPARE(realNoteOf(alarms->row(0)), u"+420603123456"_s);
    QCOMPARE(cellText(alarms->row(1), AlarmColumn::Note), u"+420603123456"_s);
    RestoreAlarmNumbers(*m_host);
    QCOMPARE(alarmRowOf(alarms->row(0)).note, u"+420603123456"_s);
    QVERIFY(alarmRowOf(alarms->row(0)).realNote.isEmpty());
}

void TestNameReferences::tabStepsInstalled()
{
    InstallPhoneBook(*m_host);
    QCOMPARE(NumberToName(*m_host, u"+420603123456"_s), u"Jan (1)"_s);
    QCOMPARE(NameToNumber(*m_host, u"Jan (1)"_s), u"603123456"_s);
    // The alarm tab shows the references, the phone book's tab undoes them again.
    AlarmRow call;
    call.position = u"1"_s;
    call.typeIcon = int(AlarmType::Call);
    call.note = u"+420603123456"_s;
    m_host->list(ListKind::Alarms)->addTopLevelItem(makeItem(call));
    m_host->hooks().runTabShownSteps(ListKind::Alarms);
    QCOMPARE(cellText(m_host->list(ListKind::Alarms)->row(0), AlarmColumn::Note), u"Jan (1)"_s);
    m_host->hooks().runTabShownSteps(ListKind::PhoneBook);
    QCOMPARE(cellText(m_host->list(ListKind::Alarms)->row(0), AlarmColumn::Note), u"+420603123456"_s);
    // The call tab names a call without a name by the row its number ends.
    // A call with a name, or with a number nobody has, keeps its name.
    ReportList *calls = m_host->list(ListKind::Calls);
    calls->addTopLevelItem(makeItem(CallRow{u"1"_s, 0, QString(), u"+420603123456"_s, QString()}));
    calls->addTopLevelItem(makeItem(CallRow{u"2"_s, 0, u"Šéf"_s, u"603123456"_s, QString()}));
    calls->addTopLevelItem(makeItem(CallRow{u"3"_s, 0, u"  "_s, u"800100100"_s, QString()}));
    m_host->hooks().runTabShownSteps(ListKind::Calls);
    QCOMPARE(cellText(calls->row(0), CallColumn::Name), u"Jan "_s);
    QCOMPARE(cellText(calls->row(0), CallColumn::Number), u"+420603123456"_s);
    QCOMPARE(cellText(calls->row(1), CallColumn::Name), u"Šéf"_s);
    QCOMPARE(cellText(calls->row(2), CallColumn::Name), u"  "_s);
    QVERIFY(m_host->hasMenuItem(MenuItem::PhoneBookInsertEmpty));
}

TELKAVO_TEST_MAIN(TestNameReferences)
#include "tst_namereferences.moc"
