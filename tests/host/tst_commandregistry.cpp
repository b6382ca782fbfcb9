#include "host/CommandIds.h"
#include "host/CommandRegistry.h"

#include <QSet>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

class TestCommandRegistry : public QObject
{
    Q_OBJECT

private slots:
    void everyIdHasItsOwnName();
    void namesAsTheSettingsAndObjectNamesHoldThem_data();
    void namesAsTheSettingsAndObjectNamesHoldThem();
    void unknownNamesHaveNoId_data();
    void unknownNamesHaveNoId();
    void idsOutsideTheTablesAreRefused();
    void handlersAreKeptReplacedAndRemoved();
    void keysAndItemsAreSeparateTables();
    void aHandlerMayReplaceItselfWhileRunning();
};

void TestCommandRegistry::everyIdHasItsOwnName()
{
    QSet<QString> keys;
    for (const Command command : AllCommands()) {
        const QStringView key = keyOf(command);
        QVERIFY(!key.isEmpty());
        QCOMPARE(commandOfKey(key), std::optional<Command>(command));
        keys.insert(key.toString());
    }
    QCOMPARE(keys.size(), CommandCount);
    QSet<QString> items;
    for (const MenuItem item : AllMenuItems()) {
        const QStringView name = objectNameOf(item);
        QVERIFY(name.startsWith(u"mnu"));
        QCOMPARE(menuItemOfName(name), std::optional<MenuItem>(item));
        items.insert(name.toString());
    }
    QCOMPARE(items.size(), MenuItemCount);
    // Toolbar order and menu order: the first and the last of each.
    QCOMPARE(AllCommands().front(), Command::NewFile);
    QCOMPARE(AllCommands().back(), Command::Help);
    QCOMPARE(AllMenuItems().front(), MenuItem::FileNew);
    QCOMPARE(AllMenuItems().back(), MenuItem::HelpAbout);
}

void TestCommandRegistry::namesAsTheSettingsAndObjectNamesHoldThem_data()
{
    // The stored toolbar keys and the objectNames the tests and the settings find:
    // Czech, indexed and accented names among them.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("read key") << int(Command::ReadFromPhone) << -1 << u"Nacti"_s;
    QTest::newRow("write key") << int(Command::WriteToPhone) << -1 << u"Odesli"_s;
    QTest::newRow("settings key") << int(Command::Settings) << -1 << u"Nastav"_s;
    QTest::newRow("reply key") << int(Command::ReplyToSMS) << -1 << u"SMSReplay"_s;
    QTest::newRow("indexed item") << -1 << int(MenuItem::HelpEmail) << u"mnuHelp(1)"_s;
    QTest::newRow("accented item") << -1 << int(MenuItem::FileSettings) << u"mnuNastavení"_s;
    QTest::newRow("send to selected") << -1 << int(MenuItem::PhoneBookSendToSelected) << u"mnuSeznamSms"_s;
    QTest::newRow("misspelt as shipped") << -1 << int(MenuItem::FileSynchronize) << u"mnuSynchonize"_s;
}

void TestCommandRegistry::namesAsTheSettingsAndObjectNamesHoldThem()
{
    QFETCH(int, command);
    QFETCH(int, item);
    QFETCH(QString, name);
    if (command >= 0)
        QCOMPARE(keyOf(Command(command)), name);
    else
        QCOMPARE(objectNameOf(MenuItem(item)), name);
}

void TestCommandRegistry::unknownNamesHaveNoId_data()
{
    QTest::addColumn<bool>("asCommand");
    QTest::addColumn<QString>("name");
    // A typo, a case slip, an item name used as a key and the other way round, a
    // separator, a sub-menu, a top menu and nothing at all.
    QTest::newRow("typo item") << false << u"mnuTypo"_s;
    QTest::newRow("case of item") << false << u"mnusmspreview"_s;
    QTest::newRow("key as item") << false << u"SMSPreview"_s;
    QTest::newRow("separator") << false << u"sep99"_s;
    QTest::newRow("sub-menu") << false << u"mnuTelefonZvoneniMain"_s;
    QTest::newRow("top menu") << false << u"mnuSMS"_s;
    QTest::newRow("index out of range") << false << u"mnuHelp(3)"_s;
    QTest::newRow("empty item") << false << QString();
    QTest::newRow("item as key") << true << u"mnuSMSPreview"_s;
    QTest::newRow("case of key") << true << u"newfile"_s;
    QTest::newRow("empty key") << true << QString();
}

void TestCommandRegistry::unknownNamesHaveNoId()
{
    QFETCH(bool, asCommand);
    QFETCH(QString, name);
    if (asCommand)
        QCOMPARE(commandOfKey(name), std::nullopt);
    else
        QCOMPARE(menuItemOfName(name), std::nullopt);
}

void TestCommandRegistry::idsOutsideTheTablesAreRefused()
{
    // A number cast to an id (from a stored setting, say) has no table entry: no name,
    // and the registry refuses it loudly instead of keeping a handler nobody can run.
    CommandRegistry registry;
    const auto strayCommand = static_cast<Command>(CommandCount);
    const auto strayItem = static_cast<MenuItem>(-1);
    QVERIFY(keyOf(strayCommand).isEmpty());
    QVERIFY(objectNameOf(strayItem).isEmpty());
    bool ran = false;
    const auto handler = [&ran] { ran = true; };
    QVERIFY_THROWS_EXCEPTION(UnknownCommandName, registry.setCommand(strayCommand, handler));
    QVERIFY_THROWS_EXCEPTION(UnknownCommandName, registry.setMenuItem(strayItem, handler));
    QVERIFY_THROWS_EXCEPTION(UnknownCommandName, registry.setCommand(strayCommand, nullptr));
    QVERIFY(!registry.hasCommand(strayCommand));
    QVERIFY(!registry.hasMenuItem(strayItem));
    QVERIFY(!registry.command(strayCommand));
    QVERIFY(!registry.menuItem(strayItem));
    QVERIFY(!ran);
    try {
        registry.setCommand(strayCommand, handler);
    } catch (const UnknownCommandName &error) {
        // The message names the id, so the stop says where to look.
        QVERIFY2(QString::fromUtf8(error.what()).contains(QString::number(CommandCount)), error.what());
    }
}

void TestCommandRegistry::handlersAreKeptReplacedAndRemoved()
{
    CommandRegistry registry;
    QStringList ran;
    QVERIFY(!registry.hasCommand(Command::OpenFile));
    QVERIFY(!registry.command(Command::OpenFile));

    registry.setCommand(Command::OpenFile, [&] { ran << u"first"_s; });
    QVERIFY(registry.hasCommand(Command::OpenFile));
    registry.command(Command::OpenFile)();
    registry.setCommand(Command::OpenFile, [&] { ran << u"second"_s; });
    registry.command(Command::OpenFile)();
    QCOMPARE(ran, (QStringList{u"first"_s, u"second"_s}));

    registry.setCommand(Command::OpenFile, nullptr);
    QVERIFY(!registry.hasCommand(Command::OpenFile));
    QVERIFY(!registry.command(Command::OpenFile));
    // Removing what is not there is harmless.
    registry.setCommand(Command::OpenFile, nullptr);
    QVERIFY(!registry.hasCommand(Command::OpenFile));

    registry.setMenuItem(MenuItem::PhoneBookInvertSelection, [&] { ran << u"item"_s; });
    QVERIFY(registry.hasMenuItem(MenuItem::PhoneBookInvertSelection));
    registry.menuItem(MenuItem::PhoneBookInvertSelection)();
    QCOMPARE(ran.last(), u"item"_s);
}

void TestCommandRegistry::keysAndItemsAreSeparateTables()
{
    CommandRegistry registry;
    // "mnuSMSPreview" is an item, "SMSPreview" the key it runs: wiring one is not
    // wiring the other.
    registry.setMenuItem(MenuItem::SMSPreview, [] {});
    QVERIFY(registry.hasMenuItem(MenuItem::SMSPreview));
    QVERIFY(!registry.hasCommand(Command::SMSPreview));
    registry.setCommand(Command::SMSPreview, [] {});
    registry.setMenuItem(MenuItem::SMSPreview, nullptr);
    QVERIFY(registry.hasCommand(Command::SMSPreview));
    QVERIFY(!registry.hasMenuItem(MenuItem::SMSPreview));
}

void TestCommandRegistry::aHandlerMayReplaceItselfWhileRunning()
{
    CommandRegistry registry;
    int runs = 0;
    registry.setCommand(Command::Synchronize, [&] {
        ++runs;
        // The running copy stays alive while the table entry changes under it.
        registry.setCommand(Command::Synchronize, nullptr);
        QCOMPARE(runs, 1);
    });
    registry.command(Command::Synchronize)();
    QCOMPARE(runs, 1);
    QVERIFY(!registry.hasCommand(Command::Synchronize));
}

QTEST_GUILESS_MAIN(TestCommandRegistry)
#include "tst_commandregistry.moc"
