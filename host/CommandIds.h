#pragma once
// The names of the toolbar keys (the program's commands) and of the menu items, in one
// place: a subsystem registers its handlers by these, and the registry refuses any other
// name loudly, so a typo never turns into an item that silently does nothing.

#include <array>
#include <string_view>

namespace CommandKey {
inline constexpr char16_t NewFile[] = u"NewFile";
inline constexpr char16_t Open[] = u"Open";
inline constexpr char16_t Save[] = u"Save";
inline constexpr char16_t Print[] = u"Print";
inline constexpr char16_t Nacti[] = u"Nacti";
inline constexpr char16_t Odesli[] = u"Odesli";
inline constexpr char16_t Sync[] = u"Sync";
inline constexpr char16_t New[] = u"New";
inline constexpr char16_t Edit[] = u"Edit";
inline constexpr char16_t SMSNew[] = u"SMSNew";
inline constexpr char16_t SMSReplay[] = u"SMSReplay";
inline constexpr char16_t AlarmNew[] = u"AlarmNew";
inline constexpr char16_t AlarmEdit[] = u"AlarmEdit";
inline constexpr char16_t Delete[] = u"Delete";
inline constexpr char16_t Find[] = u"Find";
inline constexpr char16_t Calendar[] = u"Calendar";
inline constexpr char16_t SMSSend[] = u"SMSSend";
inline constexpr char16_t Modem[] = u"Modem";
inline constexpr char16_t Info[] = u"Info";
inline constexpr char16_t AT[] = u"AT";
inline constexpr char16_t QuickConfig[] = u"QuickConfig";
inline constexpr char16_t Nastav[] = u"Nastav";
inline constexpr char16_t Navi[] = u"Navi";
inline constexpr char16_t SMSPreview[] = u"SMSPreview";
inline constexpr char16_t Help[] = u"Help";
} // namespace CommandKey

namespace MenuItemName {
inline constexpr char16_t mnuSouborNew[] = u"mnuSouborNew";
inline constexpr char16_t mnuOtevriSoubor[] = u"mnuOtevriSoubor";
inline constexpr char16_t mnuUlozSoubor[] = u"mnuUlozSoubor";
inline constexpr char16_t mnuUlozJako[] = u"mnuUlozJako";
inline constexpr char16_t mnuNactiZTelefonu[] = u"mnuNactiZTelefonu";
inline constexpr char16_t mnuUlozDoTelefonu[] = u"mnuUlozDoTelefonu";
inline constexpr char16_t mnuSynchonize[] = u"mnuSynchonize";
inline constexpr char16_t mnuReadSMSAll[] = u"mnuReadSMSAll";
inline constexpr char16_t mnuRulesEdit[] = u"mnuRulesEdit";
inline constexpr char16_t mnuTisk[] = u"mnuTisk";
inline constexpr char16_t mnuNaviPanel[] = u"mnuNaviPanel";
inline constexpr char16_t mnuNastaveni[] = u"mnuNastavení";
inline constexpr char16_t mnuTelefonQuickConfig[] = u"mnuTelefonQuickConfig";
inline constexpr char16_t mnuKonec[] = u"mnuKonec";
inline constexpr char16_t mnuSeznamEdit[] = u"mnuSeznamEdit";
inline constexpr char16_t mnuSeznamNew[] = u"mnuSeznamNew";
inline constexpr char16_t mnuSeznamDelete[] = u"mnuSeznamDelete";
inline constexpr char16_t mnuSeznamFind[] = u"mnuSeznamFind";
inline constexpr char16_t mnuSeznamReplace[] = u"mnuSeznamReplace";
inline constexpr char16_t mnuSeznamNormalized[] = u"mnuSeznamNormalized";
inline constexpr char16_t mnuSeznamCopy[] = u"mnuSeznamCopy";
inline constexpr char16_t mnuSeznamMove[] = u"mnuSeznamMove";
inline constexpr char16_t mnuSeznamInsertEmpty[] = u"mnuSeznamInsertEmpty";
inline constexpr char16_t mnuSeznamDelEmpty[] = u"mnuSeznamDelEmpty";
inline constexpr char16_t mnuSeznamCallOnPCl[] = u"mnuSeznamCallOnPCl";
inline constexpr char16_t mnuSeznamCall[] = u"mnuSeznamCall";
inline constexpr char16_t mnuSeznamSms[] = u"mnuSeznamSms";
inline constexpr char16_t mnuSeznamNewAlarm[] = u"mnuSeznamNewAlarm";
inline constexpr char16_t mnuSeznamSelection_1[] = u"mnuSeznamSelection(1)";
inline constexpr char16_t mnuSeznamSelection_2[] = u"mnuSeznamSelection(2)";
inline constexpr char16_t mnuSeznamSelection_3[] = u"mnuSeznamSelection(3)";
inline constexpr char16_t mnuSeznamSchranka_0[] = u"mnuSeznamSchranka(0)";
inline constexpr char16_t mnuSeznamSchranka_1[] = u"mnuSeznamSchranka(1)";
inline constexpr char16_t mnuSeznamSchranka_2[] = u"mnuSeznamSchranka(2)";
inline constexpr char16_t mnuSeznamPrint[] = u"mnuSeznamPrint";
inline constexpr char16_t mnuSeznamRead[] = u"mnuSeznamRead";
inline constexpr char16_t mnuSeznamWrite[] = u"mnuSeznamWrite";
inline constexpr char16_t mnuSMSEdit[] = u"mnuSMSEdit";
inline constexpr char16_t mnuSMS_asRead[] = u"mnuSMS_asRead";
inline constexpr char16_t mnuSMS_asUnRead[] = u"mnuSMS_asUnRead";
inline constexpr char16_t mnuSMSNew[] = u"mnuSMSNew";
inline constexpr char16_t mnuSMSUprav[] = u"mnuSMSUprav";
inline constexpr char16_t mnuSMSSave[] = u"mnuSMSSave";
inline constexpr char16_t mnuSMSDelete[] = u"mnuSMSDelete";
inline constexpr char16_t mnuSMSFind[] = u"mnuSMSFind";
inline constexpr char16_t mnuSMSUlozCislo[] = u"mnuSMSUlozCislo";
inline constexpr char16_t mnuSMSArchiv_0[] = u"mnuSMSArchiv(0)";
inline constexpr char16_t mnuSMSArchiv_1[] = u"mnuSMSArchiv(1)";
inline constexpr char16_t mnuSMSConcat[] = u"mnuSMSConcat";
inline constexpr char16_t mnuSMSRules[] = u"mnuSMSRules";
inline constexpr char16_t mnuSMSCallOnPCl[] = u"mnuSMSCallOnPCl";
inline constexpr char16_t mnuSMSCall[] = u"mnuSMSCall";
inline constexpr char16_t mnuSMSSend_0[] = u"mnuSMSSend(0)";
inline constexpr char16_t mnuSMSSend_1[] = u"mnuSMSSend(1)";
inline constexpr char16_t mnuSMSSend_2[] = u"mnuSMSSend(2)";
inline constexpr char16_t mnuSMSSendToMail_0[] = u"mnuSMSSendToMail(0)";
inline constexpr char16_t mnuSMSSendToMail_1[] = u"mnuSMSSendToMail(1)";
inline constexpr char16_t mnuSMSSelection_1[] = u"mnuSMSSelection(1)";
inline constexpr char16_t mnuSMSSelection_2[] = u"mnuSMSSelection(2)";
inline constexpr char16_t mnuSMSSelection_3[] = u"mnuSMSSelection(3)";
inline constexpr char16_t mnuSMSPreview[] = u"mnuSMSPreview";
inline constexpr char16_t mnuSMSPrint[] = u"mnuSMSPrint";
inline constexpr char16_t mnuSMSReadNew[] = u"mnuSMSReadNew";
inline constexpr char16_t mnuVolaniUlozit[] = u"mnuVolaniUlozit";
inline constexpr char16_t mnuVolaniDel[] = u"mnuVolaniDel";
inline constexpr char16_t mnuVolaniFind[] = u"mnuVolaniFind";
inline constexpr char16_t mnuVolaniModem[] = u"mnuVolaniModem";
inline constexpr char16_t mnuVolaniCall[] = u"mnuVolaniCall";
inline constexpr char16_t mnuVolaniSMS[] = u"mnuVolaniSMS";
inline constexpr char16_t mnuVolaniSelection_1[] = u"mnuVolaniSelection(1)";
inline constexpr char16_t mnuVolaniSelection_2[] = u"mnuVolaniSelection(2)";
inline constexpr char16_t mnuVolaniSelection_3[] = u"mnuVolaniSelection(3)";
inline constexpr char16_t mnuVolaniPrint[] = u"mnuVolaniPrint";
inline constexpr char16_t mnuVolaniNacti[] = u"mnuVolaniNacti";
inline constexpr char16_t mnuAlarmEdit[] = u"mnuAlarmEdit";
inline constexpr char16_t mnuAlarmActivate[] = u"mnuAlarmActivate";
inline constexpr char16_t mnuAlarmNew[] = u"mnuAlarmNew";
inline constexpr char16_t mnuAlarmDelete[] = u"mnuAlarmDelete";
inline constexpr char16_t mnuAlarmFind[] = u"mnuAlarmFind";
inline constexpr char16_t mnuAlarmCalendar[] = u"mnuAlarmCalendar";
inline constexpr char16_t mnuAlarmCallOnPCl[] = u"mnuAlarmCallOnPCl";
inline constexpr char16_t mnuAlarmCall[] = u"mnuAlarmCall";
inline constexpr char16_t mnuAlarmSMS[] = u"mnuAlarmSMS";
inline constexpr char16_t mnuAlarmSelection_1[] = u"mnuAlarmSelection(1)";
inline constexpr char16_t mnuAlarmSelection_2[] = u"mnuAlarmSelection(2)";
inline constexpr char16_t mnuAlarmSelection_3[] = u"mnuAlarmSelection(3)";
inline constexpr char16_t mnuAlarmPrint[] = u"mnuAlarmPrint";
inline constexpr char16_t mnuAlarmRead[] = u"mnuAlarmRead";
inline constexpr char16_t mnuAlarmWrite[] = u"mnuAlarmWrite";
inline constexpr char16_t mnuTelefonInfo[] = u"mnuTelefonInfo";
inline constexpr char16_t mnuTelefonSyncTime[] = u"mnuTelefonSyncTime";
inline constexpr char16_t mnuTelefonLockKeys[] = u"mnuTelefonLockKeys";
inline constexpr char16_t mnuTelefonZvoneni_0[] = u"mnuTelefonZvoneni(0)";
inline constexpr char16_t mnuTelefonZvoneni_1[] = u"mnuTelefonZvoneni(1)";
inline constexpr char16_t mnuTelefonZvoneni_2[] = u"mnuTelefonZvoneni(2)";
inline constexpr char16_t mnuTelefonVibrace[] = u"mnuTelefonVibrace";
inline constexpr char16_t mnuTelefonSMSStatus_1[] = u"mnuTelefonSMSStatus(1)";
inline constexpr char16_t mnuTelefonSMSStatus_2[] = u"mnuTelefonSMSStatus(2)";
inline constexpr char16_t mnuTelefonCalendar[] = u"mnuTelefonCalendar";
inline constexpr char16_t mnuTelefonSMS[] = u"mnuTelefonSMS";
inline constexpr char16_t mnuTelefonWhoIsCalling[] = u"mnuTelefonWhoIsCalling";
inline constexpr char16_t mnuTelefonAnswer[] = u"mnuTelefonAnswer";
inline constexpr char16_t mnuTelefonHangUp[] = u"mnuTelefonHangUp";
inline constexpr char16_t mnuSwOff[] = u"mnuSwOff";
inline constexpr char16_t mnuTelefonTestKomunikace[] = u"mnuTelefonTestKomunikace";
inline constexpr char16_t mnuAT[] = u"mnuAT";
inline constexpr char16_t mnuOperators[] = u"mnuOperators";
inline constexpr char16_t mnuTelefonObnovit[] = u"mnuTelefonObnovit";
inline constexpr char16_t mnuTelefonHideMenu[] = u"mnuTelefonHideMenu";
inline constexpr char16_t mnuTelefonKonec[] = u"mnuTelefonKonec";
inline constexpr char16_t mnuPanelOpen[] = u"mnuPanelOpen";
inline constexpr char16_t mnuPanelClearFile[] = u"mnuPanelClearFile";
inline constexpr char16_t mnuPanelSync[] = u"mnuPanelSync";
inline constexpr char16_t mnuPanelColor[] = u"mnuPanelColor";
inline constexpr char16_t mnuPanelRename[] = u"mnuPanelRename";
inline constexpr char16_t mnuPanelDelete[] = u"mnuPanelDelete";
inline constexpr char16_t mnuPanelUp[] = u"mnuPanelUp";
inline constexpr char16_t mnuPanelDown[] = u"mnuPanelDown";
inline constexpr char16_t mnuPanelExport[] = u"mnuPanelExport";
inline constexpr char16_t mnuHelp_0[] = u"mnuHelp(0)";
inline constexpr char16_t mnuHelp_1[] = u"mnuHelp(1)";
inline constexpr char16_t mnuHelp_2[] = u"mnuHelp(2)";
inline constexpr char16_t mnuAbout[] = u"mnuAbout";
} // namespace MenuItemName

// Every toolbar key in toolbar order, and every menu item in menu order.
inline constexpr std::array<std::u16string_view, 25> AllCommandKeys = {{
    CommandKey::NewFile,     CommandKey::Open,   CommandKey::Save,      CommandKey::Print,
    CommandKey::Nacti,       CommandKey::Odesli, CommandKey::Sync,      CommandKey::New,
    CommandKey::Edit,        CommandKey::SMSNew, CommandKey::SMSReplay, CommandKey::AlarmNew,
    CommandKey::AlarmEdit,   CommandKey::Delete, CommandKey::Find,      CommandKey::Calendar,
    CommandKey::SMSSend,     CommandKey::Modem,  CommandKey::Info,      CommandKey::AT,
    CommandKey::QuickConfig, CommandKey::Nastav, CommandKey::Navi,      CommandKey::SMSPreview,
    CommandKey::Help,
}};
inline constexpr std::array<std::u16string_view, 123> AllMenuItemNames = {{
    MenuItemName::mnuSouborNew,
    MenuItemName::mnuOtevriSoubor,
    MenuItemName::mnuUlozSoubor,
    MenuItemName::mnuUlozJako,
    MenuItemName::mnuNactiZTelefonu,
    MenuItemName::mnuUlozDoTelefonu,
    MenuItemName::mnuSynchonize,
    MenuItemName::mnuReadSMSAll,
    MenuItemName::mnuRulesEdit,
    MenuItemName::mnuTisk,
    MenuItemName::mnuNaviPanel,
    MenuItemName::mnuNastaveni,
    MenuItemName::mnuTelefonQuickConfig,
    MenuItemName::mnuKonec,
    MenuItemName::mnuSeznamEdit,
    MenuItemName::mnuSeznamNew,
    MenuItemName::mnuSeznamDelete,
    MenuItemName::mnuSeznamFind,
    MenuItemName::mnuSeznamReplace,
    MenuItemName::mnuSeznamNormalized,
    MenuItemName::mnuSeznamCopy,
    MenuItemName::mnuSeznamMove,
    MenuItemName::mnuSeznamInsertEmpty,
    MenuItemName::mnuSeznamDelEmpty,
    MenuItemName::mnuSeznamCallOnPCl,
    MenuItemName::mnuSeznamCall,
    MenuItemName::mnuSeznamSms,
    MenuItemName::mnuSeznamNewAlarm,
    MenuItemName::mnuSeznamSelection_1,
    MenuItemName::mnuSeznamSelection_2,
    MenuItemName::mnuSeznamSelection_3,
    MenuItemName::mnuSeznamSchranka_0,
    MenuItemName::mnuSeznamSchranka_1,
    MenuItemName::mnuSeznamSchranka_2,
    MenuItemName::mnuSeznamPrint,
    MenuItemName::mnuSeznamRead,
    MenuItemName::mnuSeznamWrite,
    MenuItemName::mnuSMSEdit,
    MenuItemName::mnuSMS_asRead,
    MenuItemName::mnuSMS_asUnRead,
    MenuItemName::mnuSMSNew,
    MenuItemName::mnuSMSUprav,
    MenuItemName::mnuSMSSave,
    MenuItemName::mnuSMSDelete,
    MenuItemName::mnuSMSFind,
    MenuItemName::mnuSMSUlozCislo,
    MenuItemName::mnuSMSArchiv_0,
    MenuItemName::mnuSMSArchiv_1,
    MenuItemName::mnuSMSConcat,
    MenuItemName::mnuSMSRules,
    MenuItemName::mnuSMSCallOnPCl,
    MenuItemName::mnuSMSCall,
    MenuItemName::mnuSMSSend_0,
    MenuItemName::mnuSMSSend_1,
    MenuItemName::mnuSMSSend_2,
    MenuItemName::mnuSMSSendToMail_0,
    MenuItemName::mnuSMSSendToMail_1,
    MenuItemName::mnuSMSSelection_1,
    MenuItemName::mnuSMSSelection_2,
    MenuItemName::mnuSMSSelection_3,
    MenuItemName::mnuSMSPreview,
    MenuItemName::mnuSMSPrint,
    MenuItemName::mnuSMSReadNew,
    MenuItemName::mnuVolaniUlozit,
    MenuItemName::mnuVolaniDel,
    MenuItemName::mnuVolaniFind,
    MenuItemName::mnuVolaniModem,
    MenuItemName::mnuVolaniCall,
    MenuItemName::mnuVolaniSMS,
    MenuItemName::mnuVolaniSelection_1,
    MenuItemName::mnuVolaniSelection_2,
    MenuItemName::mnuVolaniSelection_3,
    MenuItemName::mnuVolaniPrint,
    MenuItemName::mnuVolaniNacti,
    MenuItemName::mnuAlarmEdit,
    MenuItemName::mnuAlarmActivate,
    MenuItemName::mnuAlarmNew,
    MenuItemName::mnuAlarmDelete,
    MenuItemName::mnuAlarmFind,
    MenuItemName::mnuAlarmCalendar,
    MenuItemName::mnuAlarmCallOnPCl,
    MenuItemName::mnuAlarmCall,
    MenuItemName::mnuAlarmSMS,
    MenuItemName::mnuAlarmSelection_1,
    MenuItemName::mnuAlarmSelection_2,
    MenuItemName::mnuAlarmSelection_3,
    MenuItemName::mnuAlarmPrint,
    MenuItemName::mnuAlarmRead,
    MenuItemName::mnuAlarmWrite,
    MenuItemName::mnuTelefonInfo,
    MenuItemName::mnuTelefonSyncTime,
    MenuItemName::mnuTelefonLockKeys,
    MenuItemName::mnuTelefonZvoneni_0,
    MenuItemName::mnuTelefonZvoneni_1,
    MenuItemName::mnuTelefonZvoneni_2,
    MenuItemName::mnuTelefonVibrace,
    MenuItemName::mnuTelefonSMSStatus_1,
    MenuItemName::mnuTelefonSMSStatus_2,
    MenuItemName::mnuTelefonCalendar,
    MenuItemName::mnuTelefonSMS,
    MenuItemName::mnuTelefonWhoIsCalling,
    MenuItemName::mnuTelefonAnswer,
    MenuItemName::mnuTelefonHangUp,
    MenuItemName::mnuSwOff,
    MenuItemName::mnuTelefonTestKomunikace,
    MenuItemName::mnuAT,
    MenuItemName::mnuOperators,
    MenuItemName::mnuTelefonObnovit,
    MenuItemName::mnuTelefonHideMenu,
    MenuItemName::mnuTelefonKonec,
    MenuItemName::mnuPanelOpen,
    MenuItemName::mnuPanelClearFile,
    MenuItemName::mnuPanelSync,
    MenuItemName::mnuPanelColor,
    MenuItemName::mnuPanelRename,
    MenuItemName::mnuPanelDelete,
    MenuItemName::mnuPanelUp,
    MenuItemName::mnuPanelDown,
    MenuItemName::mnuPanelExport,
    MenuItemName::mnuHelp_0,
    MenuItemName::mnuHelp_1,
    MenuItemName::mnuHelp_2,
    MenuItemName::mnuAbout,
}};
