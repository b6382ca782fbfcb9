#pragma once
// The keys of the settings store, each spelt once: its section, its name and the text a
// missing key reads as. A fixed key is a Setting, one row of the table in SettingKeys.cpp;
// the settings record's keys are the rows of its field table (SettingsRecord.cpp), which
// takes its sections from here. A key made at run time (a rule's, a tree node's, a
// gateway's, a window's frame or columns) comes from the one function of its section below.

#include "common/ListTypes.h"
#include "platform/StoredWindowFrame.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>

namespace SettingsSection {
inline constexpr QStringView General = u"General";
inline constexpr QStringView CommPort = u"CommPort";
inline constexpr QStringView Modem = u"Modem";
inline constexpr QStringView Window = u"Window";
inline constexpr QStringView EMail = u"EMail";
inline constexpr QStringView SMSRules = u"SMSRules";
inline constexpr QStringView Tree = u"Tree";
inline constexpr QStringView About = u"About";
} // namespace SettingsSection

struct SettingKey
{
    QString section;
    QString name;
    QString defaultValue; // what ReadSetting gives while the store lacks the key

    friend bool operator==(const SettingKey &, const SettingKey &) = default;
};

// The fixed keys that are no field of the settings record.
enum class Setting {
    // "General": the list files open at the last exit.
    LastPhoneBookFile, // "LastTelBook"
    LastSMSFile,       // "LastSMS"
    LastAlarmFile,     // "LastAlarm"
    StartupPassword,   // "Password": salted hash, "" none
    // "General": older versions kept PIN2 here, in "Window" the key it was XORed with.
    OldStoredPin2,    // "PIN2"
    OldStoredPin2Key, // "Window"/"PIN2Key"
    // "General": switches and texts the phone-book dialogs keep.
    NormaliseLength,   // "NormalLen": numbers longer than this are normalised
    NormalisePrefix,   // "NormalText": what a normalised number starts with
    CopyShowsFreeOnly, // "ShowOnlyEmpty"
    // "General": the read dialog reads SMS into a new list ("EmptySMS").
    ReadIntoNewSMSList,
    // "General": the alarm editor and the calendar.
    AlarmEditorShowsCalendar, // "ShowCalendar"
    CalendarShowsAlarms,      // "ShowAlarmInCalendar"
    // "General": the phone-information window's cell scan and picture folder.
    CellLogToFile,      // "BTSLog"
    CellLogOnlyChanges, // "BTSOnlyChange"
    CellLogFile,        // "BTSLogName"
    CellScanInterval,   // "BTSInterval", seconds
    PictureDrive,       // "PictureDrive"
    PictureFolder,      // "PicturePath"
    // "General": the SMS window and the preview of the parts.
    SMSViewShowsMail,      // "SMSViewMail"
    PartPreviewLineBreaks, // "SMSPrevNoCRLF": the parts show CR LF line ends
    PartPreviewWraps,      // "SMSPrevText2"
    // "General": the compose window's options.
    ComposeAsksToSave,         // "WndSendSaveSMS"
    ComposeFlash,              // "SplashSMS"
    ComposeDeliveryReport,     // "AckSMS"
    ComposeSigns,              // "Sign"
    ComposeSignature,          // "SignText"
    ComposeIgnoresDiacritics,  // "IgnoreDiakr"
    ComposeClosesAfterSend,    // "CloseWndSendSMS"
    ComposePreviewsBeforeSend, // "SMSPreviewBeforeSend"
    ComposeNumbersParts,       // "SMSMultiSMSNumber"
    ComposeReportToSIM,        // "SMSStatusToSIM"
    // "Window": the main window (twips, except the state and the preview switch).
    MainWindowState,      // "State": at the last exit 0 normal, 1 minimised, 2 maximised
    MainWindowTop,        // "Top"
    MainWindowLeft,       // "Left"
    MainWindowHeight,     // "Height"
    MainWindowWidth,      // "Width"
    NavigationPanelWidth, // "ResPos"
    SMSPreviewHeight,     // "ResPos2"
    SMSPreviewShown,      // "SMSPreview"
    // "Window": the font of the preview of the parts.
    PartPreviewFontName,   // "SMSPrevFontName"
    PartPreviewFontBold,   // "SMSPrevFontBold"
    PartPreviewFontItalic, // "SMSPrevFontItalic"
    PartPreviewFontSize,   // "SMSPrevFontSize", points in the locale's form
    // "Window": the synchronisation window.
    SyncReadsOnOpen, // "SyncReadOnStart"
    SyncShownMarks,  // "SyncWhatView": bit mask of the marks shown
    // A serial device named in place of a COM number ("Device" of "CommPort", "Modem").
    PhonePortDevice,
    ModemPortDevice,
    // "EMail": the gateway the compose window chose last ("LastSelected").
    LastEmailGateway,
    // "SMSRules": the rules' switch ("_Active") and how many were written ("_Count").
    SMSRulesActive,
    SMSRuleCount,
    // "Tree": how many nodes were written ("Count"), the panel shown ("Visible").
    TreeNodeCount,
    NavigationPanelShown,
    // "About": the addresses the About box opens.
    AuthorWebPage, // "WebPage"
    AuthorEmail,   // "Email"
    UpgradePage,   // "Upgrade"

    Count // not a key: the number of them
};
inline constexpr int SettingCount = static_cast<int>(Setting::Count);

SettingKey KeyOf(Setting setting);

QString ReadSetting(const SettingKey &key);
void WriteSetting(const SettingKey &key, const QString &value);
bool HasSetting(const SettingKey &key);
void DeleteSetting(const SettingKey &key);
inline QString ReadSetting(Setting setting)
{
    return ReadSetting(KeyOf(setting));
}
inline void WriteSetting(Setting setting, const QString &value)
{
    WriteSetting(KeyOf(setting), value);
}
inline bool HasSetting(Setting setting)
{
    return HasSetting(KeyOf(setting));
}
inline void DeleteSetting(Setting setting)
{
    DeleteSetting(KeyOf(setting));
}

// ---- "Window": keys made at run time ------------------------------------------------------

// The windows that keep their frame: each key is the window's prefix and the edge
// ("SyncLeft", "SyncTop", "SyncWidth", "SyncHeight") or "WindowState" ("SyncWindowState").
enum class FramedWindow {
    Compose,     // "SMS"
    SMSView,     // "SMSView"
    PartPreview, // "SMSPrev"
    SMSRules,    // "Rules"
    Sync,        // "Sync"
    PhoneInfo,   // "Info": position only, no state
    Calendar,    // "Cal": position only, no state
};
struct FrameEdge
{
    platform::StoredWindowFrame::Edge edge;
    double defaultTwips;
};
// The window's stored frame of the edges listed, written in that order, with its state
// key where the window keeps one.
platform::StoredWindowFrame StoredFrameOf(FramedWindow window, const QList<FrameEdge> &edges);
SettingKey WindowStateKey(FramedWindow window); // default "0"

// The column widths in twips, by the column counted from 0: "TelColumn1", "SMSColumn1",
// "CallColumn1", "AlmColumn1", "RulesColumn1", "SyncColumn1" (default "").
enum class ColumnWidths { PhoneBook, SMS, Calls, Alarms, SMSRules, Sync }; // the lists by ListKind
ColumnWidths ColumnWidthsOf(ListKind kind);
SettingKey ColumnWidthKey(ColumnWidths table, int column);

// The recipients sent to last, 1 the latest .. 5: "SMSWindowLastNum1" (default "").
SettingKey RecipientHistoryKey(int entry);

// ---- "SMSRules": the entries of rule n ("Name3", "Activated3" ...) ---------------------------

// In the order the rules are written.
enum class SMSRuleField { Name, Activated, Number, TextA, TextB, NoNew, Action, Target, Exit, AsRead };
inline constexpr std::array<SMSRuleField, 10> AllSMSRuleFields = {
    SMSRuleField::Name,  SMSRuleField::Activated, SMSRuleField::Number, SMSRuleField::TextA,
    SMSRuleField::TextB, SMSRuleField::NoNew,     SMSRuleField::Action, SMSRuleField::Target,
    SMSRuleField::Exit,  SMSRuleField::AsRead,
};
QString SMSRuleFieldName(SMSRuleField field);
// Defaults: the rule's number for its name, "1" NoNew, "0" Exit and AsRead, else "".
SettingKey SMSRuleKey(SMSRuleField field, long long rule);

// ---- "Tree": the navigation panel's entries ------------------------------------------------

enum class TreeEntry {
    GroupColor, // "Color N0" .. "Color N3", by the group's list kind
    NodeText,   // "Node 1": the node's kind, a blank and its alias
    NodeColor,  // "Color 1"
    NodeFile,   // "File 1"
};
SettingKey TreeKey(TreeEntry entry, int number); // default ""

// ---- "EMail": the SMS-to-e-mail gateways 1..3 ---------------------------------------------

enum class EmailGatewayField {
    StartText, // "1_StartText": what a message of the gateway starts with
    Number,    // "1_Number": where replies go
    Text,      // "1_Text": the reply's pattern
};
// Defaults: the gateway's own ("Z emailu", "999111", "EML adr text" for gateway 1); "" for
// a number outside 1..3.
SettingKey EmailGatewayKey(int gateway, EmailGatewayField field);
