#pragma once
// The program's commands (the toolbar keys) and its menu items, as typed ids: a subsystem
// registers its handlers by these, so a misspelt id does not compile. Each id has one
// name, in the tables of CommandIds.cpp: the toolbar key's name (the settings and the
// toolbar's objectNames use it) or the menu item's objectName.

#include <QStringView>

#include <array>
#include <optional>

// In toolbar order.
enum class Command : int {
    NewFile,         // "NewFile"
    OpenFile,        // "Open"
    SaveFile,        // "Save"
    Print,           // "Print"
    ReadFromPhone,   // "Nacti"
    WriteToPhone,    // "Odesli"
    Synchronize,     // "Sync"
    NewEntry,        // "New"
    EditEntry,       // "Edit"
    NewSMS,          // "SMSNew"
    ReplyToSMS,      // "SMSReplay"
    NewAlarm,        // "AlarmNew"
    EditAlarm,       // "AlarmEdit"
    Delete,          // "Delete"
    Find,            // "Find"
    Calendar,        // "Calendar"
    SendSMS,         // "SMSSend"
    ModemDial,       // "Modem"
    PhoneInfo,       // "Info"
    ATConsole,       // "AT"
    QuickConfig,     // "QuickConfig"
    Settings,        // "Nastav"
    NavigationPanel, // "Navi"
    SMSPreview,      // "SMSPreview"
    Help,            // "Help"
};
inline constexpr int CommandCount = 25;

// In menu order: Soubor, Seznam, SMS, Volání, Alarmy, Telefon, Navigace, Nápověda.
enum class MenuItem : int {
    FileNew,                  // "mnuSouborNew"
    FileOpen,                 // "mnuOtevriSoubor"
    FileSave,                 // "mnuUlozSoubor"
    FileSaveAs,               // "mnuUlozJako"
    FileReadFromPhone,        // "mnuNactiZTelefonu"
    FileWriteToPhone,         // "mnuUlozDoTelefonu"
    FileSynchronize,          // "mnuSynchonize"
    FileReadAllSMS,           // "mnuReadSMSAll"
    FileSMSRules,             // "mnuRulesEdit"
    FilePrintAll,             // "mnuTisk"
    FileNavigationPanel,      // "mnuNaviPanel"
    FileSettings,             // "mnuNastavení"
    FileQuickConfig,          // "mnuTelefonQuickConfig"
    FileExit,                 // "mnuKonec"
    PhoneBookEdit,            // "mnuSeznamEdit"
    PhoneBookNew,             // "mnuSeznamNew"
    PhoneBookDelete,          // "mnuSeznamDelete"
    PhoneBookFind,            // "mnuSeznamFind"
    PhoneBookReplace,         // "mnuSeznamReplace"
    PhoneBookNormalize,       // "mnuSeznamNormalized"
    PhoneBookCopyToPosition,  // "mnuSeznamCopy"
    PhoneBookMoveToPosition,  // "mnuSeznamMove"
    PhoneBookInsertEmpty,     // "mnuSeznamInsertEmpty"
    PhoneBookRemoveEmpty,     // "mnuSeznamDelEmpty"
    PhoneBookDialOnModem,     // "mnuSeznamCallOnPCl"
    PhoneBookDialOnPhone,     // "mnuSeznamCall"
    PhoneBookSendToSelected,  // "mnuSeznamSms"
    PhoneBookNewAlarm,        // "mnuSeznamNewAlarm"
    PhoneBookSelectAll,       // "mnuSeznamSelection(1)"
    PhoneBookInvertSelection, // "mnuSeznamSelection(2)"
    PhoneBookClearSelection,  // "mnuSeznamSelection(3)"
    PhoneBookCopy,            // "mnuSeznamSchranka(0)"
    PhoneBookCut,             // "mnuSeznamSchranka(1)"
    PhoneBookPaste,           // "mnuSeznamSchranka(2)"
    PhoneBookPrintSelected,   // "mnuSeznamPrint"
    PhoneBookRereadSelected,  // "mnuSeznamRead"
    PhoneBookWriteSelected,   // "mnuSeznamWrite"
    SMSView,                  // "mnuSMSEdit"
    SMSMarkRead,              // "mnuSMS_asRead"
    SMSMarkUnread,            // "mnuSMS_asUnRead"
    SMSNew,                   // "mnuSMSNew"
    SMSNewFromSelected,       // "mnuSMSUprav"
    SMSStoreInPhone,          // "mnuSMSSave"
    SMSDelete,                // "mnuSMSDelete"
    SMSFind,                  // "mnuSMSFind"
    SMSSaveToPhoneBook,       // "mnuSMSUlozCislo"
    SMSCopyToFile,            // "mnuSMSArchiv(0)"
    SMSMoveToFile,            // "mnuSMSArchiv(1)"
    SMSJoinSelected,          // "mnuSMSConcat"
    SMSRules,                 // "mnuSMSRules"
    SMSDialOnModem,           // "mnuSMSCallOnPCl"
    SMSDialOnPhone,           // "mnuSMSCall"
    SMSReplyToSender,         // "mnuSMSSend(0)"
    SMSForwardText,           // "mnuSMSSend(1)"
    SMSSendAgain,             // "mnuSMSSend(2)"
    SMSReplyToMail,           // "mnuSMSSendToMail(0)"
    SMSMailToAddress,         // "mnuSMSSendToMail(1)"
    SMSSelectAll,             // "mnuSMSSelection(1)"
    SMSInvertSelection,       // "mnuSMSSelection(2)"
    SMSClearSelection,        // "mnuSMSSelection(3)"
    SMSPreview,               // "mnuSMSPreview"
    SMSPrintSelected,         // "mnuSMSPrint"
    SMSReadNew,               // "mnuSMSReadNew"
    CallsSaveToPhoneBook,     // "mnuVolaniUlozit"
    CallsDelete,              // "mnuVolaniDel"
    CallsFind,                // "mnuVolaniFind"
    CallsDialOnModem,         // "mnuVolaniModem"
    CallsDialOnPhone,         // "mnuVolaniCall"
    CallsSendToSelected,      // "mnuVolaniSMS"
    CallsSelectAll,           // "mnuVolaniSelection(1)"
    CallsInvertSelection,     // "mnuVolaniSelection(2)"
    CallsClearSelection,      // "mnuVolaniSelection(3)"
    CallsPrintSelected,       // "mnuVolaniPrint"
    CallsReadAll,             // "mnuVolaniNacti"
    AlarmEdit,                // "mnuAlarmEdit"
    AlarmActivate,            // "mnuAlarmActivate"
    AlarmNew,                 // "mnuAlarmNew"
    AlarmDelete,              // "mnuAlarmDelete"
    AlarmFind,                // "mnuAlarmFind"
    AlarmCalendar,            // "mnuAlarmCalendar"
    AlarmDialOnModem,         // "mnuAlarmCallOnPCl"
    AlarmDialOnPhone,         // "mnuAlarmCall"
    AlarmSendSMS,             // "mnuAlarmSMS"
    AlarmSelectAll,           // "mnuAlarmSelection(1)"
    AlarmInvertSelection,     // "mnuAlarmSelection(2)"
    AlarmClearSelection,      // "mnuAlarmSelection(3)"
    AlarmPrintSelected,       // "mnuAlarmPrint"
    AlarmRereadSelected,      // "mnuAlarmRead"
    AlarmWriteSelected,       // "mnuAlarmWrite"
    PhoneInfo,                // "mnuTelefonInfo"
    PhoneSyncTime,            // "mnuTelefonSyncTime"
    PhoneLockKeys,            // "mnuTelefonLockKeys"
    PhoneRingNormal,          // "mnuTelefonZvoneni(0)"
    PhoneRingSilent,          // "mnuTelefonZvoneni(1)"
    PhoneRingBeep,            // "mnuTelefonZvoneni(2)"
    PhoneVibration,           // "mnuTelefonVibrace"
    PhoneSMSReportOnDisplay,  // "mnuTelefonSMSStatus(1)"
    PhoneSMSReportToSIM,      // "mnuTelefonSMSStatus(2)"
    PhoneCalendar,            // "mnuTelefonCalendar"
    PhoneSendSMS,             // "mnuTelefonSMS"
    PhoneWhoIsCalling,        // "mnuTelefonWhoIsCalling"
    PhoneAnswerCall,          // "mnuTelefonAnswer"
    PhoneHangUp,              // "mnuTelefonHangUp"
    PhoneSwitchOff,           // "mnuSwOff"
    PhoneTestCommunication,   // "mnuTelefonTestKomunikace"
    PhoneATConsole,           // "mnuAT"
    PhoneOperators,           // "mnuOperators"
    PhoneRestoreWindow,       // "mnuTelefonObnovit"
    PhoneCloseMenu,           // "mnuTelefonHideMenu"
    PhoneExitProgram,         // "mnuTelefonKonec"
    PanelOpenFile,            // "mnuPanelOpen"
    PanelClearFile,           // "mnuPanelClearFile"
    PanelSynchronize,         // "mnuPanelSync"
    PanelColor,               // "mnuPanelColor"
    PanelRename,              // "mnuPanelRename"
    PanelRemove,              // "mnuPanelDelete"
    PanelMoveUp,              // "mnuPanelUp"
    PanelMoveDown,            // "mnuPanelDown"
    PanelExport,              // "mnuPanelExport"
    HelpWebPage,              // "mnuHelp(0)"
    HelpEmail,                // "mnuHelp(1)"
    HelpDownloadUpgrade,      // "mnuHelp(2)"
    HelpAbout,                // "mnuAbout"
};
inline constexpr int MenuItemCount = 123;

// The top menus, in menu-bar order.
enum class TopMenu : int {
    File,       // "mnuSoubor"
    PhoneBook,  // "mnuPolozky" ("Seznam")
    SMS,        // "mnuSMS"
    Calls,      // "mnuVolani"
    Alarms,     // "mnuAlarm"
    Phone,      // "mnuTelefon", which is also the tray menu
    Navigation, // "mnuPanel"
    Help,       // "mnuHelpMain"
};
inline constexpr int TopMenuCount = 8;

// The top menu's objectName.
QStringView objectNameOf(TopMenu menu);
// The top menu that holds the item (its sub-menus included).
TopMenu topMenuOf(MenuItem item);
// The toolbar key an item forwards to when it has no handler of its own ("Nový ..." of
// "Soubor" runs "NewFile"); none for most items.
std::optional<Command> forwardedCommandOf(MenuItem item);

// The toolbar key's name ("Nacti") and the menu item's objectName ("mnuSeznamSms").
// An id outside the tables (a cast from a stray number) gives an empty name.
QStringView keyOf(Command command);
QStringView objectNameOf(MenuItem item);

// The id of a name, exactly as the tables hold it (case counts); none for any other.
std::optional<Command> commandOfKey(QStringView key);
std::optional<MenuItem> menuItemOfName(QStringView objectName);

// Every command in toolbar order, every menu item in menu order.
const std::array<Command, CommandCount> &AllCommands();
const std::array<MenuItem, MenuItemCount> &AllMenuItems();
