// The rule store and the rules engine: what a stored section means, what a message meets,
// what gets appended or started, and what the readers are told.
#include "common/ListTypes.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "sms/SMSRuleStore.h"
#include "sms/SMSRulesEngine.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::SettingsStore;

namespace {

// The tests write raw keys into this section as well, to give the loader contents that
// SaveSMSRules would not produce.
const QString Section = u"SMSRules"_s;

// Reads the section key by key and past LoadSMSRules, which ignores keys above the count and would
// therefore hide stale ones.
QMap<QString, QString> storedSection()
{
    QMap<QString, QString> values;
    for (const auto &[key, value] : SettingsStore::instance().listSection(Section))
        values.insert(key, value);
    return values;
}

// Builds an active rule for read and unread messages whose exit and asRead flags are empty, that
// is off. The action numbers used throughout are 0 delete, 1 move, 2 copy and 3 run a program.
// Empty conditions match any message.
SMSRule rule(int action, const QString &target = {}, const QString &number = {}, const QString &textA = {},
             const QString &textB = {})
{
    SMSRule r;
    r.name = u"pravidlo"_s;
    r.activated = true;
    r.number = number;
    r.textA = textA;
    r.textB = textB;
    r.noNew = u"0"_s;
    r.action = action;
    r.target = target;
    return r;
}

// The default message is already read, so a test about unread ones has to pass the icon itself.
SMSRow message(const QString &number = u"+420777123456"_s, const QString &text = u"Ahoj"_s,
               int icon = SMSStatusIcon::Read)
{
    SMSRow row;
    row.position = u"   3"_s;
    row.statusIcon = icon;
    // Derived from the icon, so that the two columns cannot contradict each other.
    row.status = SMSStatusText(icon);
    row.dateTime = u"2026/12/27  17:40"_s;
    row.number = number;
    row.text = text;
    return row;
}

// An engine whose appends are recorded ("path|status|text") and succeed unless the path is
// listed as failing.
struct RecordingEngine
{
    QStringList appended;
    // An append to one of these paths returns false and leaves no entry in the list of appends,
    // like a file that could not be written.
    QStringList failingPaths;
    // One entry for each start: the program first, then its arguments.
    QList<QStringList> started;
    SMSRulesEngine engine{{}};

    RecordingEngine()
    {
        SMSRulesEnvironment &env = engine.environment();
        // The closures keep a pointer to this object, so it must stay where it was created; a
        // copied or moved one would record into the old place.
        env.appendRecord = [this](const SMSRow &row, const QString &path) {
            if (failingPaths.contains(path))
                return false;
            appended << path + u'|' + row.status + u'|' + row.text;
            return true;
        };
        // Reports success without starting anything.
        env.startProgram = [this](const QString &program, const QStringList &arguments) {
            started << (QStringList{program} + arguments);
            return true;
        };
    }
};

// Each argument ends with a NUL, which cannot occur inside one, so line breaks and quotes come
// back unchanged and an empty argument is kept. A file that cannot be opened gives a marker that
// shows up in the failed comparison.
QStringList readRecordedArguments(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {u"<no file>"_s};
    QStringList arguments;
    const QList<QByteArray> parts = file.readAll().split('\0');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) // the last part follows the final NUL
        arguments << QString::fromUtf8(parts.at(i));
    return arguments;
}

} // namespace

// The tests of the first group write the settings section and look at what LoadSMSRules and
// SaveSMSRules make of it. The second group mostly hands its rules straight to the engine and
// watches the appends and starts recorded by RecordingEngine.
class TestSMSRules : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each of its data rows, so the raw keys of
    // one row cannot reach the next.
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    // Takes the settings down before the following init sets up new ones, so two of them do not
    // exist at once.
    void cleanup() { m_settings.reset(); }

    // ---- store ---------------------------------------------------------------------------
    void savingAfterDeletingAMiddleRuleLeavesNoStaleKeys();
    void savingNoRulesLeavesActiveAndCount();
    void untrustedSection_data();
    void untrustedSection();
    void absurdCountIsNoHang();
    void flagTexts_data();
    void flagTexts();

    // ---- engine --------------------------------------------------------------------------
    void matching_data();
    void matching();
    void noRulesLeaveTheRowAlone();
    void stopFlag();
    void markReadBeforeAppending();
    void actionsAndResult_data();
    void actionsAndResult();
    void failedAppendKeepsTheMessage_data();
    void failedAppendKeepsTheMessage();
    void sameMessageOnTwoTicksFiresOnce();
    void runRuleCommandLine_data();
    void runRuleCommandLine();
    void runRulePassesHostileTextAsOneArgument();
    void shellGettingTheSendersFields_data();
    void shellGettingTheSendersFields();
    void engineReadsTheStoreOnEveryCall();

private:
    // Held by pointer because its lifetime is a single test, while the test class lives through
    // the whole run.
    std::unique_ptr<FreshSettings> m_settings;
};

void TestSMSRules::savingAfterDeletingAMiddleRuleLeavesNoStaleKeys()
{
    SMSRuleSet set;
    set.active = true;
    // The remainder of i by 4 spreads the actions: rules 1 to 5 get 1, 2, 3, 0 and 1.
    for (int i = 1; i <= 5; ++i) {
        SMSRule r = rule(i % 4, u"/tmp/t%1.sms"_s.arg(i), u"+4207%1"_s.arg(i));
        r.name = u"R%1"_s.arg(i);
        set.rules << r;
    }
    SaveSMSRules(set);
    // _Active and _Count plus ten keys for each of the five rules, 52 in all. A new stored field
    // changes the factor here and below.
    QCOMPARE(storedSection().size(), 2 + 5 * 10);

    // Index 2 is R3. R4 and R5 move up to the numbers 3 and 4, so their keys have to be written
    // again under new names and those numbered 5 have to go.
    set.rules.removeAt(2);
    SaveSMSRules(set);
    // The checks below are meant for what was stored, not for values still held from the writes.
    m_settings->reload();

    const QMap<QString, QString> stored = storedSection();
    QCOMPARE(stored.value(u"_Count"_s), u"4"_s);
    QCOMPARE(stored.value(u"_Active"_s), u"True"_s);
    QCOMPARE(stored.size(), 2 + 4 * 10);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QVERIFY2(!it.key().endsWith(u'5'), qPrintable(it.key()));
    // Number 3 now carries the name of the former fourth rule, and its action is 4 % 4 = 0. Number
    // 4 carries the phone number of the fifth.
    QCOMPARE(stored.value(u"Name3"_s), u"R4"_s);
    QCOMPARE(stored.value(u"Number4"_s), u"+42075"_s);
    QCOMPARE(stored.value(u"Action3"_s), u"0"_s);

    const SMSRuleSet loaded = LoadSMSRules();
    // The whole set has to come back equal, including its order and the fields not checked one by
    // one.
    QCOMPARE(loaded, set);
}

void TestSMSRules::savingNoRulesLeavesActiveAndCount()
{
    // A key left over from a longer list. Saving has to clear the section, not merely overwrite
    // the numbers in use.
    SettingsStore::instance().write(Section, u"Name7"_s, u"stale"_s);
    SaveSMSRules({});
    const QMap<QString, QString> expected = {{u"_Active"_s, u"False"_s}, {u"_Count"_s, u"0"_s}};
    QCOMPARE(storedSection(), expected);
}

void TestSMSRules::untrustedSection_data()
{
    QTest::addColumn<QStringList>("entries"); // key=value
    QTest::addColumn<int>("rules");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("firstActive");
    QTest::addColumn<int>("firstAction");

    // One complete rule as a base; the rows that follow vary only the count around it.
    const QStringList one = {u"Name1=a"_s, u"Activated1=True"_s, u"Action1=1"_s};
    // The count is an upper limit, not a promise: one rule is stored, so one is loaded.
    QTest::newRow("count beyond the rules present")
        << (one + QStringList{u"_Count=40000000"_s}) << 1 << u"a"_s << true << 1;
    // Rule 2 is complete enough to load but lies above the count, so it is dropped.
    QTest::newRow("entries above the count ignored")
        << (one + QStringList{u"_Count=1"_s, u"Name2=b"_s, u"Action2=0"_s}) << 1 << u"a"_s << true << 1;
    // A negative, unreadable or missing count means no rules, even though rule 1 is there. The
    // last three values are then not compared.
    QTest::newRow("negative count") << (one + QStringList{u"_Count=-3"_s}) << 0 << QString() << false << -1;
    QTest::newRow("count no number") << (one + QStringList{u"_Count=dva"_s}) << 0 << QString() << false << -1;
    QTest::newRow("count missing") << one << 0 << QString() << false << -1;
    // An action outside the known range becomes -1, which the engine carries out as nothing. The
    // rule itself is kept, and without a stored name it is called by its number, "1".
    QTest::newRow("action outside 0-3")
        << QStringList{u"_Count=1"_s, u"Activated1=True"_s, u"Action1=4"_s} << 1 << u"1"_s << true << -1;
    // The action has to be exact: the blank in front makes it invalid, although the flag texts
    // tested further down accept one.
    QTest::newRow("action not a number")
        << QStringList{u"_Count=1"_s, u"Activated1=True"_s, u"Action1= 1"_s} << 1 << u"1"_s << true << -1;
    // A value that is no boolean leaves the rule off, so a damaged entry cannot switch a rule on.
    QTest::newRow("activated no boolean")
        << QStringList{u"_Count=1"_s, u"Activated1=snad"_s, u"Action1=2"_s} << 1 << u"1"_s << false << 2;
    // Keys are found whatever their case, and a missing activation counts as off.
    QTest::newRow("activated missing, keys in other case")
        << QStringList{u"_COUNT=1"_s, u"name1=x"_s, u"ACTION1=3"_s} << 1 << u"x"_s << false << 3;
    // "Name01" does not belong to rule 1. If it did, rules could share a number under two
    // spellings.
    QTest::newRow("leading zero is no rule number")
        << QStringList{u"_Count=5"_s, u"Name01=x"_s} << 0 << QString() << false << -1;
}

void TestSMSRules::untrustedSection()
{
    QFETCH(QStringList, entries);
    QFETCH(int, rules);
    // The second section() takes everything behind the first "=", so a value may contain further
    // equal signs.
    for (const QString &entry : entries)
        SettingsStore::instance().write(Section, entry.section(u'=', 0, 0), entry.section(u'=', 1));
    const SMSRuleSet set = LoadSMSRules();
    QCOMPARE(set.rules.size(), qsizetype(rules));
    // front() must not be called on an empty list, so the remaining columns are compared just when
    // a rule was loaded.
    if (rules > 0) {
        QTEST(set.rules.front().name, "firstName");
        QTEST(set.rules.front().activated, "firstActive");
        QTEST(set.rules.front().action, "firstAction");
    }
}

void TestSMSRules::absurdCountIsNoHang()
{
    // The engine reads the section for every message: a hand-edited count must cost nothing.
    SettingsStore::instance().write(Section, u"_Count"_s, u"2147483647"_s);
    // The numbers may have gaps: there is no rule 1, and rule 2 has to be found nevertheless.
    SettingsStore::instance().write(Section, u"Activated2"_s, u"True"_s);
    SettingsStore::instance().write(Section, u"Action2"_s, u"0"_s);
    QElapsedTimer timer;
    timer.start();
    RecordingEngine r;
    SMSRow row = message();
    const SMSRulesResult result = r.engine.apply(row);
    // The limit is far above the time a lookup of the stored keys needs, so a slow machine passes,
    // while stepping through two billion numbers would not.
    QVERIFY2(timer.elapsed() < 5000, "a large _Count was walked rule by rule");
    // Only the rules present are loaded: rule 2, which deletes.
    QVERIFY(result.consumed);
    QCOMPARE(LoadSMSRules().rules.size(), 1);

    // A count beyond any number and one rule numbered in the millions: one rule, at once.
    SettingsStore::instance().write(Section, u"_Count"_s, u"9000000000000000000"_s);
    SettingsStore::instance().write(Section, u"Name3000000"_s, u"x"_s);
    timer.restart();
    const SMSRuleSet set = LoadSMSRules();
    QVERIFY2(timer.elapsed() < 5000, "the rules up to the highest number were made");
    // Rules 2 and 3000000 and nothing for the numbers between them, in ascending order.
    QCOMPARE(set.rules.size(), 2);
    QCOMPARE(set.rules.last().name, u"x"_s);
}

void TestSMSRules::flagTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noNewOn");  // numeric value 1
    QTest::addColumn<bool>("wholeOne"); // Exit / AsRead: the whole number 1

    QTest::newRow("1") << u"1"_s << true << true;
    QTest::newRow("0") << u"0"_s << false << false;
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("blank then 1") << u" 1"_s << true << true;
    // The two readings differ here: noNew takes the number at the start of the text, exit and
    // asRead need the whole text to be a number.
    QTest::newRow("1 then letters") << u"1x"_s << true << false;
    QTest::newRow("1.0") << u"1.0"_s << true << true;
    QTest::newRow("2") << u"2"_s << false << false;
    // These flags are numbers, unlike the Activated key, so the word does not switch them on.
    QTest::newRow("True") << u"True"_s << false << false;
}

void TestSMSRules::flagTexts()
{
    QFETCH(QString, text);
    SMSRule r;
    // One text goes into all three fields, so a row shows side by side how each of them reads it.
    r.noNew = r.exit = r.asRead = text;
    QTEST(r.skipsUnread(), "noNewOn");
    QTEST(r.stopsProcessing(), "wholeOne");
    QTEST(r.marksRead(), "wholeOne");
}

void TestSMSRules::matching_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("textA");
    QTest::addColumn<QString>("textB");
    QTest::addColumn<QString>("noNew");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("rowNumber"); // what the list shows
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<int>("rowIcon");
    QTest::addColumn<bool>("applies");

    const QString n = u"+420777123456"_s;
    const int read = SMSStatusIcon::Read;
    const int unread = SMSStatusIcon::New;
    // QtTest turns plain literals into QString values from UTF-8, so the accented texts further
    // down need no suffix. An empty condition is no condition.
    QTest::newRow("empty rule, any message") << ""
                                             << ""
                                             << ""
                                             << "0" << true << n << "x" << read << true;
    QTest::newRow("inactive rule") << ""
                                   << ""
                                   << ""
                                   << "0" << false << n << "x" << read << false;
    // An entry only has to occur somewhere in the number: "123456" is found at the end of
    // +420777123456, so prefixes can be left out.
    QTest::newRow("last digits") << "123456"
                                 << ""
                                 << ""
                                 << "0" << true << n << "x" << read << true;
    // One fitting entry is enough. The semicolon at the end leaves an empty entry, which must not
    // count as one.
    QTest::newRow("second of the list") << "111; 777123;"
                                        << ""
                                        << ""
                                        << "0" << true << n << "x" << read << true;
    QTest::newRow("no entry occurs") << "111; 222"
                                     << ""
                                     << ""
                                     << "0" << true << n << "x" << read << false;
    // Not the same as an empty field: something was entered, but no entry is left, so the rule
    // fits nobody instead of everybody.
    QTest::newRow("separators only match nothing") << " ; ;"
                                                   << ""
                                                   << ""
                                                   << "0" << true << n << "x" << read << false;
    // "777 123" is searched as "777123", which occurs in the number.
    QTest::newRow("blanks inside entry ignored") << "777 123"
                                                 << ""
                                                 << ""
                                                 << "0" << true << n << "x" << read << true;
    // The list shows a name with a reference instead of the number. The engine has to resolve it
    // first, as "777123" does not occur in "Jana (4)".
    QTest::newRow("name reference resolved") << "777123"
                                             << ""
                                             << ""
                                             << "0" << true << "Jana (4)"
                                             << "x" << read << true;
    // The reference resolves to an empty number, and a rule that asks for digits cannot match
    // that.
    QTest::newRow("unknown reference is no number") << "777"
                                                    << ""
                                                    << ""
                                                    << "0" << true << "Petr (9)"
                                                    << "x" << read << false;
    QTest::newRow("text case ignored") << ""
                                       << "akce"
                                       << ""
                                       << "0" << true << n << "Velká AKCE dnes" << read << true;
    QTest::newRow("text blanks trimmed") << ""
                                         << "  sleva "
                                         << ""
                                         << "0" << true << n << "Sleva 20 %" << read << true;
    // Case is ignored but accents count: "žluť" is not found in "ZLUT", while the next row finds
    // it in "ŽLUŤ".
    QTest::newRow("accents not folded") << ""
                                        << "žluť"
                                        << ""
                                        << "0" << true << n << "ZLUT" << read << false;
    QTest::newRow("accented capitals") << ""
                                       << "žluť"
                                       << ""
                                       << "0" << true << n << "ŽLUŤ" << read << true;
    // Both texts have to occur, each anywhere in the message; the next row leaves out the second.
    QTest::newRow("both texts") << ""
                                << "a1"
                                << "b2"
                                << "0" << true << n << "xx A1 yy B2" << read << true;
    QTest::newRow("second text missing") << ""
                                         << "a1"
                                         << "b2"
                                         << "0" << true << n << "xx A1 yy" << read << false;
    // The flag looks at the status of the row, so the same rule that skips this unread message
    // takes the read one in the next case.
    QTest::newRow("NoNew skips unread") << ""
                                        << ""
                                        << ""
                                        << "1" << true << n << "x" << unread << false;
    QTest::newRow("NoNew leaves read") << ""
                                       << ""
                                       << ""
                                       << "1" << true << n << "x" << read << true;
    QTest::newRow("NoNew off takes unread") << ""
                                            << ""
                                            << ""
                                            << "0" << true << n << "x" << unread << true;
}

void TestSMSRules::matching()
{
    QFETCH(QString, numbers);
    QFETCH(QString, textA);
    QFETCH(QString, textB);
    QFETCH(QString, noNew);
    QFETCH(bool, active);
    QFETCH(QString, rowNumber);
    QFETCH(QString, rowText);
    QFETCH(int, rowIcon);

    RecordingEngine r;
    // Stands in for the lookup of names: one known reference gives a number, any other text ending
    // in a bracket gives nothing, and a plain number comes back unchanged.
    r.engine.environment().nameToNumber = [](const QString &text) {
        return text == u"Jana (4)"_s ? u"+420777123456"_s : text.endsWith(u')') ? QString() : text;
    };
    // A copy is used because it leaves exactly one append and does not take the message out of the
    // list, so a match can be seen without side effects.
    SMSRule copy = rule(2, u"kopie.sms"_s, numbers, textA, textB);
    copy.noNew = noNew;
    copy.activated = active;
    SMSRow row = message(rowNumber, rowText, rowIcon);
    const SMSRulesResult result = r.engine.apply({copy}, row);
    QTEST(result.applied, "applies");
    QCOMPARE(r.appended.size(), result.applied ? 1 : 0);
    QVERIFY(!result.consumed);
}

void TestSMSRules::noRulesLeaveTheRowAlone()
{
    RecordingEngine r;
    SMSRow row = message(u"+420777"_s, u"x"_s, SMSStatusIcon::New);
    const SMSRow before = row;
    // The section exists but holds no rule, and the row must come back equal in each column,
    // unread status included.
    SettingsStore::instance().write(Section, u"_Count"_s, u"0"_s);
    const SMSRulesResult result = r.engine.apply(row);
    QVERIFY(!result.applied && !result.consumed);
    QCOMPARE(row, before);
}

void TestSMSRules::stopFlag()
{
    RecordingEngine r;
    // Rules that do not apply must not stop the others, whether they are inactive like this one or
    // ask for another number like the next.
    SMSRule inactiveStop = rule(2, u"a.sms"_s);
    inactiveStop.activated = false;
    inactiveStop.exit = u"1"_s;
    SMSRule failingStop = rule(2, u"b.sms"_s, u"999"_s);
    failingStop.exit = u"1"_s;
    SMSRule stop = rule(2, u"c.sms"_s);
    stop.exit = u"1"_s;
    // Deletes any message. If it ran after the stop, the result would say consumed.
    const SMSRule after = rule(0);

    SMSRow row = message();
    const SMSRulesResult result = r.engine.apply({inactiveStop, failingStop, stop, after}, row);
    QCOMPARE(r.appended, QStringList{u"c.sms|Přečtena|Ahoj"_s});
    QVERIFY2(!result.consumed, "the delete rule after the stop ran");
}

void TestSMSRules::markReadBeforeAppending()
{
    RecordingEngine r;
    // Wants to mark the message read but skips unread ones. The skip has to be judged first, or
    // the rule would remove its own obstacle.
    SMSRule skipUnread = rule(2, u"never.sms"_s);
    skipUnread.noNew = u"1"_s;
    skipUnread.asRead = u"1"_s;
    SMSRule markAndMove = rule(1, u"archiv.sms"_s);
    markAndMove.asRead = u"1"_s;

    SMSRow row = message(u"+420777"_s, u"Nová zpráva"_s, SMSStatusIcon::New);
    const SMSRulesResult result = r.engine.apply({skipUnread, markAndMove}, row);
    // The archive holds the status after marking. Appended before that, the record would say Nová
    // for good.
    QCOMPARE(r.appended, QStringList{u"archiv.sms|Přečtena|Nová zpráva"_s});
    QVERIFY(result.markedRead && result.consumed);
    QCOMPARE(row.statusIcon, SMSStatusIcon::Read);
    QCOMPARE(row.status, u"Přečtena"_s);

    // A message already read is not changed.
    SMSRow answered = message(u"+420777"_s, u"x"_s, SMSStatusIcon::ReadAnswered);
    // markedRead reports a change, not a state. A read message with the answered mark gives false
    // and keeps its "+".
    QVERIFY(!r.engine.apply({markAndMove}, answered).markedRead);
    QCOMPARE(answered.status, u"Přečtena+"_s);
}

void TestSMSRules::actionsAndResult_data()
{
    QTest::addColumn<QList<int>>("actions"); // each rule: its action, target "t<i>.sms"
    QTest::addColumn<bool>("basket");
    QTest::addColumn<QStringList>("appendedTo");
    QTest::addColumn<bool>("consumed");

    QTest::newRow("delete, basket off") << QList<int>{0} << false << QStringList{} << true;
    // With the basket on, deleting means moving to the basket file, so an append appears although
    // the rule names no basket itself.
    QTest::newRow("delete, basket on") << QList<int>{0} << true << QStringList{u"kos.sms"_s} << true;
    QTest::newRow("copy alone stays") << QList<int>{2} << false << QStringList{u"t0.sms"_s} << false;
    QTest::newRow("copy then delete") << QList<int>{2, 0} << false << QStringList{u"t0.sms"_s} << true;
    // A move does not end the processing: the copy behind it still runs, and the message stays
    // marked as consumed.
    QTest::newRow("move then copy") << QList<int>{1, 2} << false << QStringList{u"t0.sms"_s, u"t1.sms"_s}
                                    << true;
    // What the loader makes of an invalid action: the rule is met, but nothing is appended and the
    // message stays.
    QTest::newRow("unknown action") << QList<int>{-1} << false << QStringList{} << false;
}

void TestSMSRules::actionsAndResult()
{
    QFETCH(QList<int>, actions);
    QFETCH(bool, basket);
    QFETCH(QStringList, appendedTo);

    RecordingEngine r;
    r.engine.environment().basketOn = basket;
    r.engine.environment().basketPath = u"kos.sms"_s;
    QList<SMSRule> rules;
    // Targets are numbered from 0, so the second rule of a row writes to t1.sms.
    for (qsizetype i = 0; i < actions.size(); ++i)
        rules << rule(actions.at(i), u"t%1.sms"_s.arg(i));
    SMSRow row = message();
    const SMSRulesResult result = r.engine.apply(rules, row);
    QStringList paths;
    for (const QString &a : std::as_const(r.appended))
        paths << a.section(u'|', 0, 0);
    QCOMPARE(paths, appendedTo);
    QTEST(result.consumed, "consumed");
    // Holds in all of these cases, because no append has failed; whether the message was consumed
    // makes no difference.
    QVERIFY(result.mayDeleteInPhone());
}

void TestSMSRules::failedAppendKeepsTheMessage_data()
{
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<QString>("failing");

    QTest::newRow("move") << QList<int>{1} << u"t0.sms"_s;
    // The delete that follows succeeds and puts the message into the basket. The failed copy still
    // wins, since one of the two wanted records is missing.
    QTest::newRow("copy, then delete") << QList<int>{2, 0} << u"t0.sms"_s;
    QTest::newRow("delete into a failing basket") << QList<int>{0} << u"kos.sms"_s;
    // A later success does not cancel the earlier failure.
    QTest::newRow("move fails, second move kept") << QList<int>{1, 1} << u"t0.sms"_s;
}

void TestSMSRules::failedAppendKeepsTheMessage()
{
    QFETCH(QList<int>, actions);
    QFETCH(QString, failing);

    RecordingEngine r;
    r.failingPaths << failing;
    r.engine.environment().basketOn = true;
    r.engine.environment().basketPath = u"kos.sms"_s;
    QList<SMSRule> rules;
    for (qsizetype i = 0; i < actions.size(); ++i)
        rules << rule(actions.at(i), u"t%1.sms"_s.arg(i));
    SMSRow row = message();
    const SMSRulesResult result = r.engine.apply(rules, row);
    QVERIFY2(!result.consumed, "a message whose append failed left the list");
    // appendFailed is what a reader needs to tell a message that no rule took from one that could
    // not be stored; both leave it in the list.
    QVERIFY(result.appendFailed);
    QVERIFY2(!result.mayDeleteInPhone(), "the reader would delete a message that is kept nowhere");
}

void TestSMSRules::sameMessageOnTwoTicksFiresOnce()
{
    RecordingEngine r;
    SMSRule move = rule(1, u"archiv.sms"_s);
    move.asRead = u"1"_s;
    const SMSRule run = rule(3, u"notify %4"_s);
    // The memory and the index in it. Passing a place is what lets the engine recognise a message
    // it has already handled.
    const SMSMessagePlace place{u"SM"_s, 3};

    SMSRow first = message(u"+420777"_s, u"Ahoj"_s, SMSStatusIcon::New);
    const SMSRulesResult one = r.engine.apply({move, run}, first, place);
    QVERIFY(one.consumed && !one.repeated);

    // The next tick reads the same unread message at the same place again.
    SMSRow again = message(u"+420777"_s, u"Ahoj"_s, SMSStatusIcon::New);
    // Such a second reading happens when the message has remained in the phone after the rules
    // took it.
    const SMSRulesResult two = r.engine.apply({move, run}, again, place);
    QVERIFY(two.repeated);
    QVERIFY2(two.consumed, "the repeated message would come back into the list");
    // The row is a fresh one and says Nová again, so the mark has to be set on it a second time,
    // while the append and the program are left out.
    QCOMPARE(again.status, u"Přečtena"_s);
    QCOMPARE(r.appended.size(), 1);
    QCOMPARE(r.started.size(), 1);

    // A new message at the freed position is handled.
    SMSRow other = message(u"+420777"_s, u"Jiná zpráva"_s, SMSStatusIcon::New);
    // Place and content together make the same message. A phone hands out freed positions again,
    // so the place alone would suppress new messages.
    QVERIFY(!r.engine.apply({move, run}, other, place).repeated);
    QCOMPARE(r.appended.size(), 2);
    // The same text at another position is another message too.
    SMSRow elsewhere = message(u"+420777"_s, u"Ahoj"_s, SMSStatusIcon::New);
    QVERIFY(!r.engine.apply({move, run}, elsewhere, {u"ME"_s, 3}).repeated);
    // The list command (no place) always applies the rules afresh.
    SMSRow listed = message(u"+420777"_s, u"Ahoj"_s, SMSStatusIcon::New);
    r.engine.apply({move, run}, listed);
    r.engine.apply({move, run}, listed);
    // The first message, the other text and the other place gave three appends, the two calls
    // without a place two more; the repeated one added none.
    QCOMPARE(r.appended.size(), 5);
}

void TestSMSRules::shellGettingTheSendersFields_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shell"); // "" no warning
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("text");
    QTest::newRow("sh -c with the text") << u"sh -c \"echo %4 >> log\""_s << u"sh"_s << false << true;
    // The shell is reported by its file name without the folder, and both fields the sender
    // controls are noted.
    QTest::newRow("bash by its path") << u"/bin/bash -c \"notify %3: %4\""_s << u"bash"_s << true << true;
    QTest::newRow("quoted path, the number only")
        << u"\"/usr/local/bin/zsh\" x.zsh %3"_s << u"zsh"_s << true << false;
    // A placeholder counts wherever it stands in an argument, not just as an argument of its own.
    QTest::newRow("inside an argument") << u"dash -c x%4y"_s << u"dash"_s << false << true;
    QTest::newRow("no sender's field") << u"bash /home/a/log.sh %1 %2"_s << QString() << false << false;
    // The text goes to the program as one argument and no shell reads it, so there is nothing to
    // report.
    QTest::newRow("no shell") << u"/usr/bin/notify-send %4"_s << QString() << false << false;
    // The whole file name is compared, and of a path just its last part; the next row has "sh" as
    // a folder.
    QTest::newRow("names that only look alike") << u"bashful %4"_s << QString() << false << false;
    QTest::newRow("a folder named sh") << u"/opt/sh/tool %4"_s << QString() << false << false;
    // The first word is the program. Here that is "%4", and the "sh" behind it is an ordinary
    // argument.
    QTest::newRow("the field as the program") << u"%4 sh"_s << QString() << false << false;
    QTest::newRow("nothing") << QString() << QString() << false << false;
}

void TestSMSRules::shellGettingTheSendersFields()
{
    QFETCH(QString, target);
    QFETCH(QString, shell);
    QFETCH(bool, number);
    QFETCH(bool, text);
    const ShellFieldUse use = RuleCommandShellFields(target);
    QCOMPARE(use.shell, shell);
    // Without a shell the two flags carry no meaning, so they are not compared.
    if (!shell.isEmpty()) {
        QCOMPARE(use.number, number);
        QCOMPARE(use.text, text);
    }
}

void TestSMSRules::runRuleCommandLine_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("expected"); // program, then arguments; empty: nothing started

    // %1 is the status, %2 the time, %3 the number and %4 the text. The quotes and the "%1" inside
    // the text arrive unchanged.
    QTest::newRow("placeholders in order")
        << u"prog %1 %2 %3 %4"_s << QStringList{u"prog"_s, u"Nová"_s, u"D %3"_s, u"+420"_s, u"a \"b\" %1"_s};
    QTest::newRow("placeholder inside an argument")
        << u"prog --text=%4 x"_s << QStringList{u"prog"_s, u"--text=a \"b\" %1"_s, u"x"_s};
    // Quotes in the target group words and are removed. The line is split before the fields are
    // put in, so quotes and blanks of the message cannot split it again.
    QTest::newRow("quoted program path")
        << u"\"/opt/my app/run\" \"%4\""_s << QStringList{u"/opt/my app/run"_s, u"a \"b\" %1"_s};
    // The program name is left as written, so a message cannot choose what gets started.
    QTest::newRow("placeholder never in the program") << u"%4 x"_s << QStringList{u"%4"_s, u"x"_s};
    // A percent sign without a known digit stays. In "%%1" the first sign is kept and "%1" after
    // it replaced, which gives "%Nová".
    QTest::newRow("other percent signs kept")
        << u"prog 100% %5 %%1"_s << QStringList{u"prog"_s, u"100%"_s, u"%5"_s, u"%Nová"_s};
    QTest::newRow("empty target") << u"  "_s << QStringList{};
}

void TestSMSRules::runRuleCommandLine()
{
    QFETCH(QString, target);
    QFETCH(QStringList, expected);
    // Text put in for one placeholder is not searched again ("%3" in the date, "%1" in the text).
    const QStringList fields = {u"Nová"_s, u"D %3"_s, u"+420"_s, u"a \"b\" %1"_s};
    QString program;
    QStringList arguments;
    const bool built = BuildRuleCommand(target, fields, &program, &arguments);
    // Building fails for a blank target alone; the program and the arguments are then not looked
    // at.
    QCOMPARE(built, !expected.isEmpty());
    if (built)
        QCOMPARE(QStringList{program} + arguments, expected);
}

void TestSMSRules::runRulePassesHostileTextAsOneArgument()
{
    QTemporaryDir dir;
    const QString output = dir.filePath(u"argv.bin"_s);
    // Quotes, a line break, command substitutions and backslashes, each of which a shell would act
    // on. Passed as an argument they are plain characters.
    const QString hostile = u"\"; rm -rf ~\nsecond line $(id) `id` \\\" \\"_s;

    SMSRulesEngine engine({});
    // The real start function, unlike in the other engine tests, because what counts is what a
    // separate process receives.
    engine.environment().startProgram = platform::startProgram;
    engine.environment().nameToNumber = [](const QString &text) {
        return text == u"Jana (4)"_s ? u"+420777123456"_s : text;
    };
    // Both paths are quoted, since either may contain blanks. The recorder writes to the file
    // named first, and the three arguments after it are the ones compared.
    const QString target = u'"' + QStringLiteral(ARGV_RECORDER) + u"\" \""_s + output + u"\" %4 %3 stav=%1"_s;
    const SMSRule run = rule(3, target);
    SMSRow row = message(u"Jana (4)"_s, hostile);
    const SMSRulesResult result = engine.apply({run}, row);
    QVERIFY(result.applied && !result.consumed);

    // The program runs on its own after apply has returned, so the test waits for its file.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 30000);
    // "%3" is the number column as the list shows it: the name reference stays.
    const QStringList expected = {hostile, u"Jana (4)"_s, u"stav=Přečtena"_s};
    QCOMPARE(readRecordedArguments(output), expected);
    QVERIFY2(!QFile::exists(dir.filePath(u"~"_s)), "a shell ran the text");
}

void TestSMSRules::engineReadsTheStoreOnEveryCall()
{
    RecordingEngine r;
    SMSRow row = message();
    // The store is still empty. This call would also fill a cache, if the engine kept one.
    QVERIFY(!r.engine.apply(row).applied);
    SaveSMSRules({true, {rule(1, u"a.sms"_s)}});
    SMSRow next = message();
    // The same engine finds the rule saved in between, so changed settings work without creating
    // it anew.
    QVERIFY(r.engine.apply(next).consumed);
    QCOMPARE(r.appended, QStringList{u"a.sms|Přečtena|Ahoj"_s});
}

TELKAVO_TEST_MAIN(TestSMSRules)
#include "tst_smsrules.moc"
