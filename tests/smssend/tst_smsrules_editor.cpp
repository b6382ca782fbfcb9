// The rules editor "Pravidla pro SMS" and the list command that applies the rules to the
// selected messages, over a fake main window.
#include "common/ListTypes.h"
#include "host/CommandIds.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/SettingsStore.h"
#include "sms/SMSListRules.h"
#include "sms/SMSRuleStore.h"
#include "smssend/InstallSMSRules.h"
#include "smssend/SMSRulesEditor.h"
#include "support/FakeHost.h"
#include "support/FreshSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

SMSRule storedRule(const QString &name, int action, const QString &target = {})
{
    SMSRule r;
    r.name = name;
    r.activated = true;
    r.number = u"+420777"_s;
    r.noNew = u"0"_s;
    r.action = action;
    r.target = target;
    return r;
}

// The editor's widgets by their form names.
struct Editor
{
    explicit Editor(FakeHost &host) : window(host, host.dialogParent())
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    template <typename T> T *get(const char *name)
    {
        T *w = window.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QLineEdit *edit(const char *name) { return get<QLineEdit>(name); }
    QPushButton *button(const char *name) { return get<QPushButton>(name); }
    ReportList *list() { return get<ReportList>("ListView1"); }
    QComboBox *action() { return get<QComboBox>("Combo1"); }
    QStringList descriptions()
    {
        QStringList names;
        for (int i = 0; i < list()->rowCount(); ++i)
            names << list()->row(i)->text(0);
        return names;
    }
    void fill(const QString &description, int actionIndex, const QString &target)
    {
        edit("Text4")->setText(description);
        action()->setCurrentIndex(actionIndex);
        edit("Text3")->setText(target);
    }
    // A click on a row of the rule list.
    void click(int row) { list()->setCurrentItem(list()->row(row)); }

    SMSRulesEditor window;
};

const QString ChangeQuestion = u"Zapsat změny ?"_s;

} // namespace

class TestSMSRulesEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    void cleanup() { m_settings.reset(); }

    void openingWithNoRules();
    void blankTargetDisablesAddAndWrite();
    void shellRuleWarnsWithoutBlocking();
    void addEditAndTheChangeQuestion();
    void reorderKeepsUnwrittenEdits();
    void deleteSelectsTheFollowingRule();
    void deletingTheLastRuleEmptiesTheFrame();
    void loadsStoredRulesAsTheyAre();
    void numbersFieldAndPicker();
    void escapeClosesThePickerFirst();
    void placementIsKeptOnClose();
    void exportSavesFirstAndWritesTheSection();
    void targetChooser();
    void installRegistersBothItems();
    void listCommandAppliesRulesToTheSelection();

private:
    std::unique_ptr<FreshSettings> m_settings;
};

void TestSMSRulesEditor::openingWithNoRules()
{
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    QCOMPARE(e.window.objectName(), u"frmSMSRules"_s);
    QCOMPARE(e.window.windowTitle(), u"Pravidla pro SMS"_s);
    QCOMPARE(e.action()->currentText(), u"Vymazat"_s);
    QVERIFY(e.button("Command1(1)")->isEnabled());
    for (const char *name : {"Command1(0)", "Command1(2)", "Command4", "Command3(0)", "Command3(1)"})
        QVERIFY2(!e.button(name)->isEnabled(), name);
    QVERIFY(!e.edit("Text3")->isEnabled());

    e.button("Command2(1)")->click();
    QVERIFY(!e.window.isVisible());
    QCOMPARE(platform::GetSetting(u"SMSRules"_s, u"_Count"_s), u"0"_s);
    QCOMPARE(platform::GetSetting(u"SMSRules"_s, u"_Active"_s), u"False"_s);
    QCOMPARE(dialogs.asked().size(), 0);
}

void TestSMSRulesEditor::blankTargetDisablesAddAndWrite()
{
    SaveSMSRules({false, {storedRule(u"A"_s, 0)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    e.action()->setCurrentIndex(1);
    e.edit("Text3")->setText(u"   "_s);
    QVERIFY(!e.button("Command1(1)")->isEnabled());
    QVERIFY(!e.button("Command1(0)")->isEnabled());
    QCOMPARE(e.edit("Text3")->toolTip(), u"Specifikace cílového souboru "_s);
    e.edit("Text3")->setText(u"a.sms"_s);
    QVERIFY(e.button("Command1(1)")->isEnabled() && e.button("Command1(0)")->isEnabled());
    e.action()->setCurrentIndex(3);
    QVERIFY(e.edit("Text3")->toolTip().startsWith(u"Specifikace aplikace + Parametry"_s));
}

void TestSMSRulesEditor::shellRuleWarnsWithoutBlocking()
{
    // A stored rule that runs a shell with the message text: shown, it carries the warning.
    SaveSMSRules({false,
                  {storedRule(u"Zápis"_s, 3, u"/bin/sh -c \"echo %4 >> /tmp/sms.log\""_s),
                   storedRule(u"Smazat"_s, 0)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    auto *warning = e.get<QLabel>("ShellWarning");
    e.click(0);
    QVERIFY(!warning->isHidden());
    QCOMPARE(warning->text(), u"Pozor: „sh“ je příkazový interpret a %4 (text zprávy) určuje odesílatel SMS: "
                              u"příkazy v něm by se spustily."_s);
    // Shown whole: the window makes room for it.
    QTRY_VERIFY(warning->height() >= warning->heightForWidth(warning->width()));
    e.edit("Text3")->setText(u"bash -c \"notify %3 %4\""_s);
    QVERIFY(warning->text().contains(u"„bash“"_s));
    QVERIFY(
        warning->text().contains(u"%3 (číslo) a %4 (text zprávy) určují odesílatel SMS: příkazy v nich"_s));
    // A program that is no shell, and another action, carry none.
    e.edit("Text3")->setText(u"/usr/bin/notify-send %4"_s);
    QVERIFY(warning->isHidden());
    e.edit("Text3")->setText(u"sh -c \"echo %4\""_s);
    QVERIFY(!warning->isHidden());
    e.action()->setCurrentIndex(1);
    QVERIFY(warning->isHidden());

    // The warning asks nothing: the rule is added and saved as the user wrote it.
    e.fill(u"Shell"_s, 3, u"zsh -c \"say %4\""_s);
    QVERIFY(!warning->isHidden());
    e.button("Command1(1)")->click();
    e.button("Command2(1)")->click();
    QVERIFY(dialogs.asked().isEmpty());
    const SMSRuleSet saved = LoadSMSRules();
    QCOMPARE(saved.rules.size(), 3);
    QCOMPARE(saved.rules.at(2).target, u"zsh -c \"say %4\""_s);
}

void TestSMSRulesEditor::addEditAndTheChangeQuestion()
{
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    e.fill(u"první"_s, 1, u"/tmp/archiv.sms"_s);
    e.edit("Text1")->setText(u"+420777"_s);
    e.button("Command1(1)")->click();
    e.fill(u"druhé"_s, 0, u"zůstane jen v poli"_s);
    e.button("Command1(1)")->click();
    QCOMPARE(e.descriptions(), (QStringList{u"první"_s, u"druhé"_s}));
    QCOMPARE(e.window.shownRuleIndex(), 2);
    QCOMPARE(e.list()->row(1)->text(6), QString()); // a delete rule keeps no target
    QCOMPARE(e.list()->row(1)->checkState(0), Qt::Checked);

    // Showing another rule without edits asks nothing.
    e.click(0);
    QCOMPARE(dialogs.asked().size(), 0);
    QCOMPARE(e.edit("Text4")->text(), u"první"_s);
    QCOMPARE(e.action()->currentText(), u"Přesunout"_s);

    // Cancel keeps the edited rule shown with its edits.
    e.edit("Text4")->setText(u"první upravené"_s);
    dialogs.expectMessage(MsgButton::Cancel, ChangeQuestion);
    e.click(1);
    QCOMPARE(dialogs.last().title, u"SMS pravidla"_s);
    QCOMPARE(dialogs.last().text,
             u"Specifikace vybraného pravidla byla změněna !     \r\n\r\nZapsat změny ?     "_s);
    QCOMPARE(dialogs.last().icon, platform::MsgIcon::Warning);
    QCOMPARE(dialogs.last().defaultButton, MsgButton::Yes);
    QCOMPARE(e.list()->currentItem(), e.list()->row(0));
    QCOMPARE(e.edit("Text4")->text(), u"první upravené"_s);

    // No drops the edits; Yes writes them first.
    dialogs.expectMessage(MsgButton::No, ChangeQuestion);
    e.click(1);
    QCOMPARE(e.edit("Text4")->text(), u"druhé"_s);
    QCOMPARE(e.list()->row(0)->text(0), u"první"_s);
    e.edit("Text2(0)")->setText(u"akce"_s);
    dialogs.expectMessage(MsgButton::Yes, ChangeQuestion);
    e.click(0);
    QCOMPARE(e.list()->row(1)->text(2), u"akce"_s);

    // Only the active mark changed: no question, saved by OK.
    e.list()->row(1)->setCheckState(0, Qt::Unchecked);
    e.get<QCheckBox>("Check1")->setChecked(true);
    e.button("Command2(1)")->click();
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    const SMSRuleSet saved = LoadSMSRules();
    QVERIFY(saved.active);
    QCOMPARE(saved.rules.size(), 2);
    QCOMPARE(saved.rules[0].action, 1);
    QCOMPARE(saved.rules[0].target, u"/tmp/archiv.sms"_s);
    QCOMPARE(saved.rules[0].number, u"+420777"_s);
    QCOMPARE(saved.rules[1].textA, u"akce"_s);
    QVERIFY(!saved.rules[1].activated);
}

void TestSMSRulesEditor::reorderKeepsUnwrittenEdits()
{
    SaveSMSRules({false, {storedRule(u"A"_s, 0), storedRule(u"B"_s, 2, u"b.sms"_s), storedRule(u"C"_s, 0)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    QVERIFY(!e.button("Command3(0)")->isEnabled());
    e.click(1);
    e.edit("Text4")->setText(u"B nové"_s);
    e.button("Command3(0)")->click();
    QCOMPARE(e.descriptions(), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    QCOMPARE(e.list()->row(0)->text(5), u"Kopírovat"_s);
    QCOMPARE(e.list()->currentItem(), e.list()->row(0));
    QCOMPARE(e.window.shownRuleIndex(), 1);
    QVERIFY(!e.button("Command3(0)")->isEnabled() && e.button("Command3(1)")->isEnabled());
    QCOMPARE(e.edit("Text4")->text(), u"B nové"_s);
    e.button("Command1(0)")->click();
    QCOMPARE(e.list()->row(0)->text(0), u"B nové"_s);

    // Ctrl+Down moves it back down.
    QTest::keyClick(e.list(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(e.descriptions(), (QStringList{u"A"_s, u"B nové"_s, u"C"_s}));
    e.button("Command2(1)")->click();
    QCOMPARE(LoadSMSRules().rules[1].name, u"B nové"_s);
    QCOMPARE(dialogs.asked().size(), 0);
}

void TestSMSRulesEditor::deleteSelectsTheFollowingRule()
{
    SaveSMSRules({false, {storedRule(u"A"_s, 0), storedRule(u"B"_s, 0), storedRule(u"C"_s, 0)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    e.click(1);
    e.edit("Text4")->setText(u"edited, then deleted"_s);
    dialogs.expectMessage(MsgButton::Yes, u"Opravdu pravidlo odstranit ?"_s);
    e.button("Command1(2)")->click();
    QCOMPARE(dialogs.last().title, u"SMS pravidla "_s);
    QCOMPARE(dialogs.last().defaultButton, MsgButton::Yes);
    QCOMPARE(e.descriptions(), (QStringList{u"A"_s, u"C"_s}));
    QCOMPARE(e.list()->currentItem(), e.list()->row(1));
    QCOMPARE(e.edit("Text4")->text(), u"C"_s);

    // Del in the list asks as well; the last of several leaves the new last one selected.
    dialogs.expectMessage(MsgButton::Yes, u"Opravdu pravidlo odstranit ?"_s);
    e.list()->setFocus();
    QTest::keyClick(e.list(), Qt::Key_Delete);
    QCOMPARE(e.descriptions(), QStringList{u"A"_s});
    QCOMPARE(e.edit("Text4")->text(), u"A"_s);
    // No keeps it.
    dialogs.expectMessage(MsgButton::No);
    e.button("Command1(2)")->click();
    QCOMPARE(e.descriptions(), QStringList{u"A"_s});
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
}

void TestSMSRulesEditor::deletingTheLastRuleEmptiesTheFrame()
{
    SaveSMSRules({true, {storedRule(u"A"_s, 3, u"prog %4"_s)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    QCOMPARE(e.action()->currentText(), u"Spustit aplikaci"_s);
    dialogs.expectMessage(MsgButton::Yes);
    e.button("Command1(2)")->click();
    QCOMPARE(e.list()->rowCount(), 0);
    for (const char *name : {"Text4", "Text1", "Text2(0)", "Text2(1)", "Text3"})
        QVERIFY2(e.edit(name)->text().isEmpty(), name);
    QCOMPARE(e.action()->currentText(), u"Vymazat"_s);
    QCOMPARE(e.window.shownRuleIndex(), 0);
    e.button("Command2(1)")->click();
    QVERIFY(LoadSMSRules().rules.isEmpty());
    QVERIFY(LoadSMSRules().active);
}

void TestSMSRulesEditor::loadsStoredRulesAsTheyAre()
{
    // A hand-edited section: an absurd count, an action outside 0-3, odd flag texts.
    platform::SettingsStore &store = platform::SettingsStore::instance();
    store.write(u"SMSRules"_s, u"_Count"_s, u"99999999"_s);
    store.write(u"SMSRules"_s, u"Activated1"_s, u"True"_s);
    store.write(u"SMSRules"_s, u"Action1"_s, u"7"_s);
    store.write(u"SMSRules"_s, u"Exit1"_s, u"x"_s);
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    QCOMPARE(e.descriptions(), QStringList{u"1"_s}); // the number stands for a missing name
    QCOMPARE(e.list()->row(0)->text(5), QString());
    QCOMPARE(e.list()->row(0)->text(7), u"x"_s);
    QCOMPARE(e.list()->row(0)->text(4), u"1"_s);
    QCOMPARE(e.action()->currentText(), u"Vymazat"_s);
    // The frame shows "Vymazat" for a rule without an action: OK asks, and No keeps the rule
    // without one (it is not turned into a delete rule behind the user's back).
    dialogs.expectMessage(MsgButton::No, ChangeQuestion);
    e.button("Command2(1)")->click();
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    QVERIFY(!store.contains(u"SMSRules"_s, u"Action1"_s));
    QCOMPARE(store.read(u"SMSRules"_s, u"Exit1"_s), u"x"_s);
}

void TestSMSRulesEditor::numbersFieldAndPicker()
{
    FakeHost host;
    ReportList *book = host.list(ListKind::PhoneBook);
    book->addTopLevelItem(makeItem(PhoneBookRow{u"1"_s, 1, u"Zdeněk"_s, u"+420601"_s, {}, {}}));
    book->addTopLevelItem(makeItem(PhoneBookRow{u"2"_s, 1, QString(), QString(), {}, {}}));
    book->addTopLevelItem(
        makeItem(PhoneBookRow{u"3"_s, 1, u"Adam s velmi dlouhým jménem"_s, u"5550"_s, {}, {}}));
    book->addTopLevelItem(makeItem(PhoneBookRow{u"4"_s, 1, u"Čeněk"_s, u"444"_s, {}, {}}));
    ScriptedDialogs dialogs;
    Editor e(host);
    auto *picker = e.get<QListWidget>("List1");
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->item(0)->text(), u"Adam s velmi dlouhým jménem (3)"_s);
    QCOMPARE(picker->item(1)->text(), u"Čeněk                (4)"_s);
    QCOMPARE(picker->item(2)->text(), u"Zdeněk               (1)"_s);

    QLineEdit *numbers = e.edit("Text1");
    numbers->setFocus();
    QTest::keyClicks(numbers, u"111a;"_s);
    QCOMPARE(numbers->text(), u"111;"_s);
    QCOMPARE(numbers->toolTip(), u"111"_s);

    // F2 opens the picker, Enter takes the entry ("OK" is the default button).
    QTest::keyRelease(numbers, Qt::Key_F2);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->currentRow(), 0);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QVERIFY(e.window.isVisible());
    QCOMPARE(numbers->text(), u"111; 5550; "_s);
    QCOMPARE(numbers->toolTip(), u"111, Adam s velmi dlouhým jménem"_s);

    // Leaving the field joins the numbers by "; ".
    numbers->setText(u"1 2;3;   4"_s);
    e.edit("Text4")->setFocus();
    QCOMPARE(numbers->text(), u"12; 3; 4"_s);
}

void TestSMSRulesEditor::escapeClosesThePickerFirst()
{
    SaveSMSRules({false, {storedRule(u"A"_s, 0)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    e.edit("Text4")->setText(u"changed"_s);
    e.get<QWidget>("Toolbar2")->setFocus();
    QMetaObject::invokeMethod(e.get<QWidget>("Toolbar2"), "click");
    auto *picker = e.get<QListWidget>("List1");
    QVERIFY(picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QVERIFY(e.window.isVisible());
    QTest::keyClick(e.edit("Text1"), Qt::Key_Escape);
    QVERIFY(!e.window.isVisible());
    QCOMPARE(LoadSMSRules().rules.front().name, u"A"_s);
    QCOMPARE(dialogs.asked().size(), 0);
}

void TestSMSRulesEditor::placementIsKeptOnClose()
{
    FakeHost host;
    host.setStatusPanelText(MainPanel::Message, u"něco"_s);
    ScriptedDialogs dialogs;
    {
        Editor e(host);
        e.window.resize(900, 600);
        e.list()->setColumnWidth(1, 150);
        e.button("Command2(0)")->click();
    }
    QCOMPARE(host.statusPanelText(MainPanel::Message), QString());
    const auto stored = [](const char *key) {
        return platform::GetSetting(u"Window"_s, QLatin1String(key)).toDouble();
    };
    QCOMPARE(platform::GetSetting(u"Window"_s, u"RulesWindowState"_s), u"0"_s);
    QCOMPARE(stored("RulesWidth"), 900 * 15.0);
    QCOMPARE(stored("RulesHeight"), 600 * 15.0);
    QCOMPARE(stored("RulesColumn2"), 150 * 15.0);
    Editor again(host);
    QCOMPARE(again.window.size(), QSize(900, 600));
    QCOMPARE(again.list()->columnWidth(1), 150);
}

void TestSMSRulesEditor::exportSavesFirstAndWritesTheSection()
{
    SaveSMSRules({false, {storedRule(u"A"_s, 0)}});
    FakeHost host;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString regFile = dir.filePath(u"pravidla.reg"_s);
    {
        Editor e(host);
        QVERIFY(e.button("Command4")->isEnabled());
        e.edit("Text4")->setText(u"B"_s);
        // The change question first, then the save dialog; Cancel there keeps the rules saved.
        dialogs.expectMessage(MsgButton::Yes, ChangeQuestion);
        dialogs.expectSaveFile(QString());
        e.button("Command4")->click();
        QCOMPARE(dialogs.last().title, u"Export pravidel"_s);
        QCOMPARE(LoadSMSRules().rules.front().name, u"B"_s);
        e.list()->row(0)->setText(0, u"C"_s);
        dialogs.expectMessage(MsgButton::No, ChangeQuestion);
        dialogs.expectSaveFile(regFile);
        e.button("Command4")->click();
        // Storno afterwards leaves what the export saved.
        e.button("Command2(0)")->click();
    }
    QCOMPARE(LoadSMSRules().rules.front().name, u"C"_s);
    QFile file(regFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[HKEY_CURRENT_USER") && text.contains("SMSRules]"), text.constData());
    QVERIFY(text.contains("\"Name1\"=\"C\""));
    QCOMPARE(host.state().LastDialogFile, regFile);
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
}

void TestSMSRulesEditor::targetChooser()
{
    FakeHost host;
    ScriptedDialogs dialogs;
    Editor e(host);
    e.action()->setCurrentIndex(1);
    dialogs.expectSaveFile(u"/tmp/archiv.sms"_s);
    QMetaObject::invokeMethod(e.get<QWidget>("Toolbar1"), "click");
    QCOMPARE(dialogs.last().title, u"Zadej jméno souboru"_s);
    QVERIFY2(dialogs.last().filter.contains(u"*.sms"_s), qPrintable(dialogs.last().filter));
    QCOMPARE(e.edit("Text3")->text(), u"/tmp/archiv.sms"_s);

    // A program path with blanks stays one program on the command line.
    e.action()->setCurrentIndex(3);
    dialogs.expectSaveFile(u"/opt/my tools/notify"_s);
    QTest::keyRelease(e.edit("Text3"), Qt::Key_F2);
    QCOMPARE(e.edit("Text3")->text(), u"\"/opt/my tools/notify\""_s);
    // Cancel keeps the field.
    dialogs.expectSaveFile(QString());
    QTest::keyRelease(e.edit("Text3"), Qt::Key_F2);
    QCOMPARE(e.edit("Text3")->text(), u"\"/opt/my tools/notify\""_s);
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
}

void TestSMSRulesEditor::installRegistersBothItems()
{
    FakeHost host;
    InstallSMSRules(host);
    QVERIFY(host.hasMenuItem(MenuItem::FileSMSRules));
    QVERIFY(host.hasMenuItem(MenuItem::SMSRules));
}

void TestSMSRulesEditor::listCommandAppliesRulesToTheSelection()
{
    SMSRule toss = storedRule(u"pryč"_s, 0);
    toss.number = u"777"_s;
    SMSRule markOnly = storedRule(u"kopie"_s, 2, u"/nonexistent/dir/kopie.sms"_s);
    markOnly.number = u"888"_s;
    SaveSMSRules({false, {toss, markOnly}});

    FakeHost host;
    ReportList *list = host.list(ListKind::SMS);
    auto add = [list](const QString &number, const QString &status, int icon) {
        QTreeWidgetItem *item =
            makeItem(SMSRow{u"   1"_s, icon, status, u"2026/12/27  18:00"_s, number, {}, u"text"_s});
        list->addTopLevelItem(item);
        return item;
    };
    QTreeWidgetItem *deleted = add(u"+420777"_s, u"Nová"_s, SMSStatusIcon::New);
    QTreeWidgetItem *notSelected = add(u"+420777"_s, u"Nová"_s, SMSStatusIcon::New);
    QTreeWidgetItem *failedCopy = add(u"+420888"_s, u"Nová"_s, SMSStatusIcon::New);
    deleted->setSelected(true);
    failedCopy->setSelected(true);
    Q_UNUSED(notSelected);

    ScriptedDialogs dialogs;
    const auto engine = MakeSMSRulesEngine(host);
    engine->environment().appendRecord = [](const SMSRow &, const QString &) { return false; };
    dialogs.expectMessage(MsgButton::Yes, u"aplikovat SMS pravidla na vybrané"_s);
    ApplySMSRulesToSelection(host, *engine);
    QCOMPARE(dialogs.last().title, u"Aplikovat SMS pravidla"_s);
    QCOMPARE(dialogs.last().text, u"Označit jako přečtené  +  aplikovat SMS pravidla na vybrané ?   \r\n\r\n"
                                  u"Ne  =  aplikovat pouze pravidla "_s);
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(cellText(list->row(0), SMSColumn::Status), u"Nová"_s);     // not selected
    QCOMPARE(cellText(list->row(1), SMSColumn::Status), u"Přečtena"_s); // kept: its copy failed
    QVERIFY(host.state().SMSModified || *host.modifiedFlag(ListKind::SMS));
    QCOMPARE(host.statusPanelText(MainPanel::Message), QString());

    // Cancel does nothing.
    list->row(0)->setSelected(true);
    dialogs.expectMessage(MsgButton::Cancel);
    ApplySMSRulesToSelection(host, *engine);
    QCOMPARE(list->rowCount(), 2);
    QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
}

TELKAVO_TEST_MAIN(TestSMSRulesEditor)
#include "tst_smsrules_editor.moc"
