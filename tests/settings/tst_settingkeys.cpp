#include "platform/SettingsStore.h"
#include "settings/SettingKeys.h"
#include "support/FreshSettings.h"

#include <QSet>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::SettingsStore;
using Edge = platform::StoredWindowFrame::Edge;

namespace {

struct Expected
{
    Setting setting;
    const char16_t *section;
    const char16_t *name;
    const char16_t *defaultValue;
};

// Every fixed key as files written by earlier versions hold it, with the text a missing
// key has always read as.
const Expected kFixedKeys[] = {
    {Setting::LastPhoneBookFile, u"General", u"LastTelBook", u""},
    {Setting::LastSMSFile, u"General", u"LastSMS", u""},
    {Setting::LastAlarmFile, u"General", u"LastAlarm", u""},
    {Setting::StartupPassword, u"General", u"Password", u""},
    {Setting::OldStoredPin2, u"General", u"PIN2", u""},
    {Setting::OldStoredPin2Key, u"Window", u"PIN2Key", u""},
    {Setting::NormaliseLength, u"General", u"NormalLen", u"4"},
    {Setting::NormalisePrefix, u"General", u"NormalText", u"+42"},
    {Setting::CopyShowsFreeOnly, u"General", u"ShowOnlyEmpty", u"1"},
    {Setting::ReadIntoNewSMSList, u"General", u"EmptySMS", u""},
    {Setting::AlarmEditorShowsCalendar, u"General", u"ShowCalendar", u"1"},
    {Setting::CalendarShowsAlarms, u"General", u"ShowAlarmInCalendar", u"1"},
    {Setting::CellLogToFile, u"General", u"BTSLog", u"0"},
    {Setting::CellLogOnlyChanges, u"General", u"BTSOnlyChange", u"0"},
    {Setting::CellLogFile, u"General", u"BTSLogName", u""},
    {Setting::CellScanInterval, u"General", u"BTSInterval", u"30"},
    {Setting::PictureDrive, u"General", u"PictureDrive", u""},
    {Setting::PictureFolder, u"General", u"PicturePath", u""},
    {Setting::SMSViewShowsMail, u"General", u"SMSViewMail", u"True"},
    {Setting::PartPreviewLineBreaks, u"General", u"SMSPrevNoCRLF", u"0"},
    {Setting::PartPreviewWraps, u"General", u"SMSPrevText2", u"0"},
    {Setting::ComposeAsksToSave, u"General", u"WndSendSaveSMS", u"1"},
    {Setting::ComposeFlash, u"General", u"SplashSMS", u"0"},
    {Setting::ComposeDeliveryReport, u"General", u"AckSMS", u"0"},
    {Setting::ComposeSigns, u"General", u"Sign", u"0"},
    {Setting::ComposeSignature, u"General", u"SignText", u""},
    {Setting::ComposeIgnoresDiacritics, u"General", u"IgnoreDiakr", u"0"},
    {Setting::ComposeClosesAfterSend, u"General", u"CloseWndSendSMS", u"0"},
    {Setting::ComposePreviewsBeforeSend, u"General", u"SMSPreviewBeforeSend", u"0"},
    {Setting::ComposeNumbersParts, u"General", u"SMSMultiSMSNumber", u"0"},
    {Setting::ComposeReportToSIM, u"General", u"SMSStatusToSIM", u"0"},
    {Setting::MainWindowState, u"Window", u"State", u"0"},
    {Setting::MainWindowTop, u"Window", u"Top", u"500"},
    {Setting::MainWindowLeft, u"Window", u"Left", u"200"},
    {Setting::MainWindowHeight, u"Window", u"Height", u"6500"},
    {Setting::MainWindowWidth, u"Window", u"Width", u"9500"},
    {Setting::NavigationPanelWidth, u"Window", u"ResPos", u"2500"},
    {Setting::SMSPreviewHeight, u"Window", u"ResPos2", u"800"},
    {Setting::SMSPreviewShown, u"Window", u"SMSPreview", u"True"},
    {Setting::PartPreviewFontName, u"Window", u"SMSPrevFontName", u"MS Serif"},
    {Setting::PartPreviewFontBold, u"Window", u"SMSPrevFontBold", u"False"},
    {Setting::PartPreviewFontItalic, u"Window", u"SMSPrevFontItalic", u"False"},
    {Setting::PartPreviewFontSize, u"Window", u"SMSPrevFontSize", u"8"},
    {Setting::SyncReadsOnOpen, u"Window", u"SyncReadOnStart", u"False"},
    {Setting::SyncShownMarks, u"Window", u"SyncWhatView", u"31"},
    {Setting::PhonePortDevice, u"CommPort", u"Device", u""},
    {Setting::ModemPortDevice, u"Modem", u"Device", u""},
    {Setting::LastEmailGateway, u"EMail", u"LastSelected", u"1"},
    {Setting::SMSRulesActive, u"SMSRules", u"_Active", u"False"},
    {Setting::SMSRuleCount, u"SMSRules", u"_Count", u""},
    {Setting::TreeNodeCount, u"Tree", u"Count", u""},
    {Setting::NavigationPanelShown, u"Tree", u"Visible", u"True"},
    {Setting::AuthorWebPage, u"About", u"WebPage", u""},
    {Setting::AuthorEmail, u"About", u"Email", u""},
    {Setting::UpgradePage, u"About", u"Upgrade", u""},
};

SettingKey key(const char16_t *section, const QString &name, const QString &defaultValue = QString())
{
    return {QString::fromUtf16(section), name, defaultValue};
}

} // namespace

Q_DECLARE_METATYPE(SettingKey)
Q_DECLARE_METATYPE(FramedWindow)

class TestSettingKeys : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings = std::make_unique<FreshSettings>(); }
    void cleanup() { m_settings.reset(); }

    void everyFixedKeyKeepsItsPlace();
    void readsAndWritesGoToTheKey();
    void runTimeKeys_data();
    void runTimeKeys();
    void windowFrames_data();
    void windowFrames();

private:
    std::unique_ptr<FreshSettings> m_settings;
};

void TestSettingKeys::everyFixedKeyKeepsItsPlace()
{
    QSet<int> seen;
    QSet<QString> spelt;
    for (const Expected &e : kFixedKeys) {
        const SettingKey actual = KeyOf(e.setting);
        const SettingKey expected =
            key(e.section, QString::fromUtf16(e.name), QString::fromUtf16(e.defaultValue));
        QVERIFY2(actual == expected,
                 qPrintable(expected.section + u'/' + expected.name + u" is "_s + actual.section + u'/' +
                            actual.name + u" \""_s + actual.defaultValue + u'"'));
        seen.insert(int(e.setting));
        // Two names for one key would let two places disagree on it again.
        const QString where = (actual.section + u'/' + actual.name).toCaseFolded();
        QVERIFY2(!spelt.contains(where), qPrintable(where + u" twice"_s));
        spelt.insert(where);
    }
    // A new key is added here too.
    QCOMPARE(seen.size(), SettingCount);
}

void TestSettingKeys::readsAndWritesGoToTheKey()
{
    SettingsStore &store = SettingsStore::instance();
    QCOMPARE(ReadSetting(Setting::NormaliseLength), u"4"_s);
    QCOMPARE(ReadSetting(Setting::NormalisePrefix), u"+42"_s);
    QVERIFY(!HasSetting(Setting::NormaliseLength));
    // Reading a default writes nothing.
    QVERIFY(store.listSection(u"General"_s).isEmpty());

    WriteSetting(Setting::NormaliseLength, u"7"_s);
    QCOMPARE(store.read(u"General"_s, u"NormalLen"_s), u"7"_s);
    QVERIFY(HasSetting(Setting::NormaliseLength));
    // A stored empty text is what is stored, not the default.
    store.write(u"General"_s, u"NormalText"_s, QString());
    QCOMPARE(ReadSetting(Setting::NormalisePrefix), QString());

    // Keys keep the store's indifference to letter case.
    store.write(u"modem"_s, u"device"_s, u"/dev/ttyUSB1"_s);
    QCOMPARE(ReadSetting(Setting::ModemPortDevice), u"/dev/ttyUSB1"_s);
    QCOMPARE(ReadSetting(Setting::PhonePortDevice), QString());
    DeleteSetting(Setting::ModemPortDevice);
    QVERIFY(!store.contains(u"Modem"_s, u"Device"_s));
}

void TestSettingKeys::runTimeKeys_data()
{
    QTest::addColumn<SettingKey>("actual");
    QTest::addColumn<SettingKey>("expected");

    QTest::newRow("phone-book column 1")
        << ColumnWidthKey(ColumnWidthsOf(ListKind::PhoneBook), 0) << key(u"Window", u"TelColumn1"_s);
    QTest::newRow("SMS column 3") << ColumnWidthKey(ColumnWidthsOf(ListKind::SMS), 2)
                                  << key(u"Window", u"SMSColumn3"_s);
    QTest::newRow("call column 4") << ColumnWidthKey(ColumnWidthsOf(ListKind::Calls), 3)
                                   << key(u"Window", u"CallColumn4"_s);
    QTest::newRow("alarm column 6") << ColumnWidthKey(ColumnWidthsOf(ListKind::Alarms), 5)
                                    << key(u"Window", u"AlmColumn6"_s);
    QTest::newRow("rules column 2") << ColumnWidthKey(ColumnWidths::SMSRules, 1)
                                    << key(u"Window", u"RulesColumn2"_s);
    QTest::newRow("sync column 6") << ColumnWidthKey(ColumnWidths::Sync, 5)
                                   << key(u"Window", u"SyncColumn6"_s);
    QTest::newRow("compose state") << WindowStateKey(FramedWindow::Compose)
                                   << key(u"Window", u"SMSWindowState"_s, u"0"_s);
    QTest::newRow("history 1") << RecipientHistoryKey(1) << key(u"Window", u"SMSWindowLastNum1"_s);
    QTest::newRow("history 5") << RecipientHistoryKey(5) << key(u"Window", u"SMSWindowLastNum5"_s);

    const struct
    {
        SMSRuleField field;
        const char16_t *name;
        const char16_t *defaultValue;
    } rules[] = {
        {SMSRuleField::Name, u"Name12", u"12"},   {SMSRuleField::Activated, u"Activated12", u""},
        {SMSRuleField::Number, u"Number12", u""}, {SMSRuleField::TextA, u"TextA12", u""},
        {SMSRuleField::TextB, u"TextB12", u""},   {SMSRuleField::NoNew, u"NoNew12", u"1"},
        {SMSRuleField::Action, u"Action12", u""}, {SMSRuleField::Target, u"Target12", u""},
        {SMSRuleField::Exit, u"Exit12", u"0"},    {SMSRuleField::AsRead, u"AsRead12", u"0"},
    };
    for (const auto &r : rules) {
        QTest::addRow("rule %s", qPrintable(QString::fromUtf16(r.name)))
            << SMSRuleKey(r.field, 12)
            << key(u"SMSRules", QString::fromUtf16(r.name), QString::fromUtf16(r.defaultValue));
    }
    QCOMPARE(qsizetype(std::size(rules)), qsizetype(AllSMSRuleFields.size()));

    QTest::newRow("tree group colour") << TreeKey(TreeEntry::GroupColor, 3) << key(u"Tree", u"Color N3"_s);
    QTest::newRow("tree node") << TreeKey(TreeEntry::NodeText, 7) << key(u"Tree", u"Node 7"_s);
    QTest::newRow("tree node colour") << TreeKey(TreeEntry::NodeColor, 7) << key(u"Tree", u"Color 7"_s);
    QTest::newRow("tree node file") << TreeKey(TreeEntry::NodeFile, 7) << key(u"Tree", u"File 7"_s);

    const struct
    {
        int gateway;
        EmailGatewayField field;
        const char16_t *name;
        const char16_t *defaultValue;
    } gateways[] = {
        {1, EmailGatewayField::StartText, u"1_StartText", u"Z emailu"},
        {1, EmailGatewayField::Number, u"1_Number", u"999111"},
        {1, EmailGatewayField::Text, u"1_Text", u"EML adr text"},
        {2, EmailGatewayField::StartText, u"2_StartText", u"F:"},
        {2, EmailGatewayField::Number, u"2_Number", u"4616"},
        {2, EmailGatewayField::Text, u"2_Text", u"#adr (predmet) text"},
        {3, EmailGatewayField::StartText, u"3_StartText", u"Od "},
        {3, EmailGatewayField::Number, u"3_Number", u"2255"},
        {3, EmailGatewayField::Text, u"3_Text", u"adr text"},
        {4, EmailGatewayField::Number, u"4_Number", u""},
    };
    for (const auto &g : gateways) {
        QTest::addRow("gateway %d %d", g.gateway, int(g.field))
            << EmailGatewayKey(g.gateway, g.field)
            << key(u"EMail", QString::fromUtf16(g.name), QString::fromUtf16(g.defaultValue));
    }
}

void TestSettingKeys::runTimeKeys()
{
    QFETCH(SettingKey, actual);
    QFETCH(SettingKey, expected);
    QCOMPARE(actual.section, expected.section);
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.defaultValue, expected.defaultValue);
}

void TestSettingKeys::windowFrames_data()
{
    QTest::addColumn<FramedWindow>("window");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("keepsState");

    QTest::newRow("compose") << FramedWindow::Compose << u"SMS"_s << true;
    QTest::newRow("SMS view") << FramedWindow::SMSView << u"SMSView"_s << true;
    QTest::newRow("part preview") << FramedWindow::PartPreview << u"SMSPrev"_s << true;
    QTest::newRow("rules") << FramedWindow::SMSRules << u"Rules"_s << true;
    QTest::newRow("sync") << FramedWindow::Sync << u"Sync"_s << true;
    QTest::newRow("phone information") << FramedWindow::PhoneInfo << u"Info"_s << false;
    QTest::newRow("calendar") << FramedWindow::Calendar << u"Cal"_s << false;
}

// The frame's keys as the window writes them: in the order its edges are listed, the
// state key last and only where the window keeps one.
void TestSettingKeys::windowFrames()
{
    QFETCH(FramedWindow, window);
    QFETCH(QString, prefix);
    QFETCH(bool, keepsState);

    QWidget widget;
    widget.setGeometry(100, 100, 400, 300);
    const platform::StoredWindowFrame frame = StoredFrameOf(
        window, {{Edge::Height, 4500}, {Edge::Width, 5850}, {Edge::Top, 100}, {Edge::Left, 120}});
    // The frame is read from the keys it writes: a stored width of twice the default
    // doubles the width.
    const int defaultWidth = frame.storedFrame(QRect()).width();
    SettingsStore::instance().write(u"Window"_s, prefix + u"Width"_s, u"11700"_s);
    QVERIFY(qAbs(frame.storedFrame(QRect()).width() - 2 * defaultWidth) <= 1);
    SettingsStore::instance().deleteKey(u"Window"_s, prefix + u"Width"_s);

    frame.save(widget);
    frame.saveState(widget);

    QStringList names;
    for (const auto &[name, value] : SettingsStore::instance().listSection(u"Window"_s))
        names << name;
    QStringList expected = {prefix + u"Height"_s, prefix + u"Width"_s, prefix + u"Top"_s, prefix + u"Left"_s};
    if (keepsState)
        expected << prefix + u"WindowState"_s;
    QCOMPARE(names, expected);
    QCOMPARE(WindowStateKey(window), key(u"Window", prefix + u"WindowState"_s, u"0"_s));
}

QTEST_MAIN(TestSettingKeys)
#include "tst_settingkeys.moc"
