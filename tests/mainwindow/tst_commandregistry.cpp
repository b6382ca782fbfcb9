/*
 * Tests the registry that ties command keys and menu item names to handlers, without any window.
 * Each name has to be one the header lists, and a handler set under it can be fetched, replaced,
 * removed with a null one and called. Keys and item names live in two tables that must not affect
 * each other. A name outside the lists ends in UnknownCommandName, so a misspelt one cannot go
 * unnoticed. The tests share no registry: those that need one build their own.
 */
#include "host/CommandIds.h"
#include "host/CommandRegistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestCommandRegistry : public QObject
{
    Q_OBJECT

private slots:
    void knowsEveryNameOfTheHeader();
    void unknownNamesAreRefused_data();
    void unknownNamesAreRefused();
    void handlersAreKeptReplacedAndRemoved();
    void keysAndItemsAreSeparateTables();
    void aHandlerMayReplaceItselfWhileRunning();
};

void TestCommandRegistry::knowsEveryNameOfTheHeader()
{
    // The view is rebuilt from pointer and length because a string view need not end in a null.
    for (std::u16string_view key : AllCommandKeys)
        QVERIFY(CommandRegistry::isCommandKey(QStringView(key.data(), qsizetype(key.size()))));
    for (std::u16string_view item : AllMenuItemNames)
        QVERIFY(CommandRegistry::isMenuItemName(QStringView(item.data(), qsizetype(item.size()))));
    QVERIFY(CommandRegistry::isMenuItemName(MenuItemName::mnuHelp_1));
    // An identifier cannot hold brackets, so the constant is spelt mnuHelp_1 while its text is
    // "mnuHelp(1)". Lookups go by the text.
    QCOMPARE(QStringView(MenuItemName::mnuHelp_1), u"mnuHelp(1)"_s);
}

void TestCommandRegistry::unknownNamesAreRefused_data()
{
    // True sends the name to the command table, false to the menu item table, so the same text can
    // be tried against the table it does not belong to.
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

void TestCommandRegistry::unknownNamesAreRefused()
{
    QFETCH(bool, asCommand);
    QFETCH(QString, name);
    CommandRegistry registry;
    bool ran = false;
    // Shared by the calls below; the flag must still be false at the end, as neither storing nor
    // refusing a handler may run it.
    const auto handler = [&ran] { ran = true; };
    if (asCommand) {
        QVERIFY_THROWS_EXCEPTION(UnknownCommandName, registry.setCommand(name, handler));
        QVERIFY(!registry.hasCommand(name));
        QVERIFY(!registry.command(name));
    } else {
        QVERIFY_THROWS_EXCEPTION(UnknownCommandName, registry.setMenuItem(name, handler));
        QVERIFY(!registry.hasMenuItem(name));
        QVERIFY(!registry.menuItem(name));
    }
    // A refused name is refused even when removing.
    QVERIFY_THROWS_EXCEPTION(UnknownCommandName, asCommand ? registry.setCommand(name, nullptr)
                                                           : registry.setMenuItem(name, nullptr));
    QVERIFY(!ran);

    try {
        // The checks above swallow the exception they expect, so the call is made once more to get
        // at its text. For mnuTypo the message must contain "mnuTypo" with the quotes.
        asCommand ? registry.setCommand(name, handler) : registry.setMenuItem(name, handler);
    } catch (const UnknownCommandName &error) {
        // The message names what was refused, so the stop says where to look.
        QVERIFY2(QString::fromUtf8(error.what()).contains(u'"' + name + u'"'), error.what());
    }
}

void TestCommandRegistry::handlersAreKeptReplacedAndRemoved()
{
    CommandRegistry registry;
    QStringList ran;
    QVERIFY(!registry.hasCommand(CommandKey::Open));
    QVERIFY(!registry.command(CommandKey::Open));

    registry.setCommand(CommandKey::Open, [&] { ran << u"first"_s; });
    QVERIFY(registry.hasCommand(CommandKey::Open));
    registry.command(CommandKey::Open)();
    registry.setCommand(CommandKey::Open, [&] { ran << u"second"_s; });
    registry.command(CommandKey::Open)();
    // One entry per key: had the second handler been added beside the first, "first" would show up
    // twice.
    QCOMPARE(ran, (QStringList{u"first"_s, u"second"_s}));

    registry.setCommand(CommandKey::Open, nullptr);
    QVERIFY(!registry.hasCommand(CommandKey::Open));
    QVERIFY(!registry.command(CommandKey::Open));
    // Removing what is not there is harmless.
    registry.setCommand(CommandKey::Open, nullptr);
    QVERIFY(!registry.hasCommand(CommandKey::Open));

    registry.setMenuItem(MenuItemName::mnuSeznamSelection_2, [&] { ran << u"item"_s; });
    // Stored through the constant and looked up by literal text; both spell the same name, so they
    // reach the same entry.
    QVERIFY(registry.hasMenuItem(u"mnuSeznamSelection(2)"_s));
    registry.menuItem(u"mnuSeznamSelection(2)"_s)();
    QCOMPARE(ran.last(), u"item"_s);
}

void TestCommandRegistry::keysAndItemsAreSeparateTables()
{
    CommandRegistry registry;
    // "mnuSMSPreview" is an item, "SMSPreview" the key it runs: wiring one is not
    // wiring the other.
    registry.setMenuItem(MenuItemName::mnuSMSPreview, [] {});
    QVERIFY(registry.hasMenuItem(MenuItemName::mnuSMSPreview));
    QVERIFY(!registry.hasCommand(CommandKey::SMSPreview));
    registry.setCommand(CommandKey::SMSPreview, [] {});
    // The other direction: with both wired, removing the item must leave the key's handler in
    // place.
    registry.setMenuItem(MenuItemName::mnuSMSPreview, nullptr);
    QVERIFY(registry.hasCommand(CommandKey::SMSPreview));
    QVERIFY(!registry.hasMenuItem(MenuItemName::mnuSMSPreview));
}

void TestCommandRegistry::aHandlerMayReplaceItselfWhileRunning()
{
    CommandRegistry registry;
    int runs = 0;
    registry.setCommand(CommandKey::Sync, [&] {
        ++runs;
        // The running copy stays alive while the table entry changes under it.
        registry.setCommand(CommandKey::Sync, nullptr);
        // Reads a captured reference after the entry was removed, which works as long as the
        // closure being run has not been destroyed with it.
        QCOMPARE(runs, 1);
    });
    registry.command(CommandKey::Sync)();
    QCOMPARE(runs, 1);
    QVERIFY(!registry.hasCommand(CommandKey::Sync));
}

QTEST_GUILESS_MAIN(TestCommandRegistry)
#include "tst_commandregistry.moc"
