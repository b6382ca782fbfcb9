#include "settings/SettingKeys.h"

#include "platform/SettingsStore.h"

#include <cstddef>

namespace {

using platform::SettingsStore;

struct Row
{
    Setting setting;
    QStringView section;
    QStringView name;
    QStringView defaultValue;
};

using namespace SettingsSection;

// In the order of Setting; each row names its Setting so that a row out of place fails
// to compile.
constexpr Row kTable[] = {
    {Setting::LastPhoneBookFile, General, u"LastTelBook", u""},
    {Setting::LastSMSFile, General, u"LastSMS", u""},
    {Setting::LastAlarmFile, General, u"LastAlarm", u""},
    {Setting::StartupPassword, General, u"Password", u""},
    {Setting::OldStoredPin2, General, u"PIN2", u""},
    {Setting::OldStoredPin2Key, Window, u"PIN2Key", u""},
    {Setting::NormaliseLength, General, u"NormalLen", u"4"},
    {Setting::NormalisePrefix, General, u"NormalText", u"+42"},
    {Setting::CopyShowsFreeOnly, General, u"ShowOnlyEmpty", u"1"},
    {Setting::ReadIntoNewSMSList, General, u"EmptySMS", u""},
    {Setting::AlarmEditorShowsCalendar, General, u"ShowCalendar", u"1"},
    {Setting::CalendarShowsAlarms, General, u"ShowAlarmInCalendar", u"1"},
    {Setting::CellLogToFile, General, u"BTSLog", u"0"},
    {Setting::CellLogOnlyChanges, General, u"BTSOnlyChange", u"0"},
    {Setting::CellLogFile, General, u"BTSLogName", u""},
    {Setting::CellScanInterval, General, u"BTSInterval", u"30"},
    {Setting::PictureDrive, General, u"PictureDrive", u""},
    {Setting::PictureFolder, General, u"PicturePath", u""},
    {Setting::SMSViewShowsMail, General, u"SMSViewMail", u"True"},
    {Setting::PartPreviewLineBreaks, General, u"SMSPrevNoCRLF", u"0"},
    {Setting::PartPreviewWraps, General, u"SMSPrevText2", u"0"},
    {Setting::ComposeAsksToSave, General, u"WndSendSaveSMS", u"1"},
    {Setting::ComposeFlash, General, u"SplashSMS", u"0"},
    {Setting::ComposeDeliveryReport, General, u"AckSMS", u"0"},
    {Setting::ComposeSigns, General, u"Sign", u"0"},
    {Setting::ComposeSignature, General, u"SignText", u""},
    {Setting::ComposeIgnoresDiacritics, General, u"IgnoreDiakr", u"0"},
    {Setting::ComposeClosesAfterSend, General, u"CloseWndSendSMS", u"0"},
    {Setting::ComposePreviewsBeforeSend, General, u"SMSPreviewBeforeSend", u"0"},
    {Setting::ComposeNumbersParts, General, u"SMSMultiSMSNumber", u"0"},
    {Setting::ComposeReportToSIM, General, u"SMSStatusToSIM", u"0"},
    {Setting::MainWindowState, Window, u"State", u"0"},
    {Setting::MainWindowTop, Window, u"Top", u"500"},
    {Setting::MainWindowLeft, Window, u"Left", u"200"},
    {Setting::MainWindowHeight, Window, u"Height", u"6500"},
    {Setting::MainWindowWidth, Window, u"Width", u"9500"},
    {Setting::NavigationPanelWidth, Window, u"ResPos", u"2500"},
    {Setting::SMSPreviewHeight, Window, u"ResPos2", u"800"},
    {Setting::SMSPreviewShown, Window, u"SMSPreview", u"True"},
    {Setting::PartPreviewFontName, Window, u"SMSPrevFontName", u"MS Serif"},
    {Setting::PartPreviewFontBold, Window, u"SMSPrevFontBold", u"False"},
    {Setting::PartPreviewFontItalic, Window, u"SMSPrevFontItalic", u"False"},
    {Setting::PartPreviewFontSize, Window, u"SMSPrevFontSize", u"8"},
    {Setting::SyncReadsOnOpen, Window, u"SyncReadOnStart", u"False"},
    {Setting::SyncShownMarks, Window, u"SyncWhatView", u"31"},
    {Setting::PhonePortDevice, CommPort, u"Device", u""},
    {Setting::ModemPortDevice, Modem, u"Device", u""},
    {Setting::LastEmailGateway, EMail, u"LastSelected", u"1"},
    {Setting::SMSRulesActive, SMSRules, u"_Active", u"False"},
    {Setting::SMSRuleCount, SMSRules, u"_Count", u""},
    {Setting::TreeNodeCount, Tree, u"Count", u""},
    {Setting::NavigationPanelShown, Tree, u"Visible", u"True"},
    {Setting::AuthorWebPage, About, u"WebPage", u""},
    {Setting::AuthorEmail, About, u"Email", u""},
    {Setting::UpgradePage, About, u"Upgrade", u""},
};
static_assert(std::size(kTable) == std::size_t(SettingCount), "one row per Setting");

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        if (kTable[i].setting != Setting(i))
            return false;
    }
    return true;
}
static_assert(inOrder(), "the rows in the order of Setting");

SettingKey windowKey(const QString &name, const QString &defaultValue = QString())
{
    return {Window.toString(), name, defaultValue};
}

struct FrameKeys
{
    QStringView prefix;
    bool keepsState;
};

FrameKeys frameKeysOf(FramedWindow window)
{
    switch (window) {
    case FramedWindow::Compose:
        return {u"SMS", true};
    case FramedWindow::SMSView:
        return {u"SMSView", true};
    case FramedWindow::PartPreview:
        return {u"SMSPrev", true};
    case FramedWindow::SMSRules:
        return {u"Rules", true};
    case FramedWindow::Sync:
        return {u"Sync", true};
    case FramedWindow::PhoneInfo:
        return {u"Info", false};
    case FramedWindow::Calendar:
        return {u"Cal", false};
    }
    return {};
}

QStringView edgeName(platform::StoredWindowFrame::Edge edge)
{
    using Edge = platform::StoredWindowFrame::Edge;
    switch (edge) {
    case Edge::Left:
        return u"Left";
    case Edge::Top:
        return u"Top";
    case Edge::Width:
        return u"Width";
    case Edge::Height:
        return u"Height";
    }
    return {};
}

} // namespace

SettingKey KeyOf(Setting setting)
{
    const Row &row = kTable[static_cast<std::size_t>(setting)];
    return {row.section.toString(), row.name.toString(), row.defaultValue.toString()};
}

QString ReadSetting(const SettingKey &key)
{
    return SettingsStore::instance().read(key.section, key.name, key.defaultValue);
}

void WriteSetting(const SettingKey &key, const QString &value)
{
    SettingsStore::instance().write(key.section, key.name, value);
}

bool HasSetting(const SettingKey &key)
{
    return SettingsStore::instance().contains(key.section, key.name);
}

void DeleteSetting(const SettingKey &key)
{
    SettingsStore::instance().deleteKey(key.section, key.name);
}

platform::StoredWindowFrame StoredFrameOf(FramedWindow window, const QList<FrameEdge> &edges)
{
    const FrameKeys keys = frameKeysOf(window);
    QList<platform::StoredWindowFrame::Key> frameKeys;
    for (const FrameEdge &edge : edges)
        frameKeys.append(
            {edge.edge, keys.prefix.toString() + edgeName(edge.edge).toString(), edge.defaultTwips});
    return platform::StoredWindowFrame(Window.toString(), frameKeys,
                                       keys.keepsState ? WindowStateKey(window).name : QString());
}

SettingKey WindowStateKey(FramedWindow window)
{
    return windowKey(frameKeysOf(window).prefix.toString() + QStringLiteral("WindowState"),
                     QStringLiteral("0"));
}

ColumnWidths ColumnWidthsOf(ListKind kind)
{
    static_assert(int(ColumnWidths::Alarms) == int(ListKind::Alarms), "the four lists by their number");
    return static_cast<ColumnWidths>(kind);
}

SettingKey ColumnWidthKey(ColumnWidths table, int column)
{
    static constexpr QStringView prefixes[] = {u"TelColumn", u"SMSColumn",   u"CallColumn",
                                               u"AlmColumn", u"RulesColumn", u"SyncColumn"};
    return windowKey(prefixes[static_cast<std::size_t>(table)].toString() + QString::number(column + 1));
}

SettingKey RecipientHistoryKey(int entry)
{
    return windowKey(QStringLiteral("SMSWindowLastNum") + QString::number(entry));
}

QString SMSRuleFieldName(SMSRuleField field)
{
    static constexpr QStringView names[] = {u"Name",  u"Activated", u"Number", u"TextA", u"TextB",
                                            u"NoNew", u"Action",    u"Target", u"Exit",  u"AsRead"};
    return names[static_cast<std::size_t>(field)].toString();
}

SettingKey SMSRuleKey(SMSRuleField field, long long rule)
{
    const QString number = QString::number(rule);
    QString defaultValue;
    switch (field) {
    case SMSRuleField::Name:
        defaultValue = number;
        break;
    case SMSRuleField::NoNew:
        defaultValue = QStringLiteral("1");
        break;
    case SMSRuleField::Exit:
    case SMSRuleField::AsRead:
        defaultValue = QStringLiteral("0");
        break;
    default:
        break;
    }
    return {SMSRules.toString(), SMSRuleFieldName(field) + number, defaultValue};
}

SettingKey TreeKey(TreeEntry entry, int number)
{
    static constexpr QStringView prefixes[] = {u"Color N", u"Node ", u"Color ", u"File "};
    return {Tree.toString(), prefixes[static_cast<std::size_t>(entry)].toString() + QString::number(number),
            QString()};
}

SettingKey EmailGatewayKey(int gateway, EmailGatewayField field)
{
    static constexpr QStringView names[] = {u"StartText", u"Number", u"Text"};
    static constexpr QStringView defaults[3][3] = {
        {u"Z emailu", u"999111", u"EML adr text"},
        {u"F:", u"4616", u"#adr (predmet) text"},
        {u"Od ", u"2255", u"adr text"},
    };
    const auto f = static_cast<std::size_t>(field);
    const QString defaultValue =
        gateway >= 1 && gateway <= 3 ? defaults[gateway - 1][f].toString() : QString();
    return {EMail.toString(), QString::number(gateway) + u'_' + names[f].toString(), defaultValue};
}
