/*
 * Translates the typed ids of toolbar keys, menu items and top menus to their names and back, and
 * tells which menu holds an item and which key command it falls back to. An id's number is its
 * index in a name table, so the enums, the tables and the count constants have to change together.
 * Lookups by id check the range and then index; lookups by name scan the same table, so both
 * directions agree. The menu of an item follows from number ranges alone, which ties the grouping
 * to the order of the enum. All tables are constant, so the functions share no changing state.
 */
#include "host/CommandIds.h"

#include <string_view>

namespace {

// Indexed by the ids' numbers, so each table lists its names in the enum's order.
constexpr std::array<std::u16string_view, CommandCount> kCommandKeys = {{
    u"NewFile", u"Open",     u"Save",       u"Print",     u"Nacti",    u"Odesli",    u"Sync",
    u"New",     u"Edit",     u"SMSNew",     u"SMSReplay", u"AlarmNew", u"AlarmEdit", u"Delete",
    u"Find",    u"Calendar", u"SMSSend",    u"Modem",     u"Info",     u"AT",        u"QuickConfig",
    u"Nastav",  u"Navi",     u"SMSPreview", u"Help",
}};

// A missing row still compiles: the names after the gap move up by one id and the last slot stays
// empty. An index such as "(1)" is part of the name and is compared with it.
constexpr std::array<std::u16string_view, MenuItemCount> kMenuItemNames = {{
    u"mnuSouborNew",
    u"mnuOtevriSoubor",
    u"mnuUlozSoubor",
    u"mnuUlozJako",
    u"mnuNactiZTelefonu",
    u"mnuUlozDoTelefonu",
    u"mnuSynchonize",
    u"mnuReadSMSAll",
    u"mnuRulesEdit",
    u"mnuTisk",
    u"mnuNaviPanel",
    u"mnuNastavení",
    u"mnuTelefonQuickConfig",
    u"mnuKonec",
    u"mnuSeznamEdit",
    u"mnuSeznamNew",
    u"mnuSeznamDelete",
    u"mnuSeznamFind",
    u"mnuSeznamReplace",
    u"mnuSeznamNormalized",
    u"mnuSeznamCopy",
    u"mnuSeznamMove",
    u"mnuSeznamInsertEmpty",
    u"mnuSeznamDelEmpty",
    u"mnuSeznamCallOnPCl",
    u"mnuSeznamCall",
    u"mnuSeznamSms",
    u"mnuSeznamNewAlarm",
    u"mnuSeznamSelection(1)",
    u"mnuSeznamSelection(2)",
    u"mnuSeznamSelection(3)",
    u"mnuSeznamSchranka(0)",
    u"mnuSeznamSchranka(1)",
    u"mnuSeznamSchranka(2)",
    u"mnuSeznamPrint",
    u"mnuSeznamRead",
    u"mnuSeznamWrite",
    u"mnuSMSEdit",
    u"mnuSMS_asRead",
    u"mnuSMS_asUnRead",
    u"mnuSMSNew",
    u"mnuSMSUprav",
    u"mnuSMSSave",
    u"mnuSMSDelete",
    u"mnuSMSFind",
    u"mnuSMSUlozCislo",
    u"mnuSMSArchiv(0)",
    u"mnuSMSArchiv(1)",
    u"mnuSMSConcat",
    u"mnuSMSRules",
    u"mnuSMSCallOnPCl",
    u"mnuSMSCall",
    u"mnuSMSSend(0)",
    u"mnuSMSSend(1)",
    u"mnuSMSSend(2)",
    u"mnuSMSSendToMail(0)",
    u"mnuSMSSendToMail(1)",
    u"mnuSMSSelection(1)",
    u"mnuSMSSelection(2)",
    u"mnuSMSSelection(3)",
    u"mnuSMSPreview",
    u"mnuSMSPrint",
    u"mnuSMSReadNew",
    u"mnuVolaniUlozit",
    u"mnuVolaniDel",
    u"mnuVolaniFind",
    u"mnuVolaniModem",
    u"mnuVolaniCall",
    u"mnuVolaniSMS",
    u"mnuVolaniSelection(1)",
    u"mnuVolaniSelection(2)",
    u"mnuVolaniSelection(3)",
    u"mnuVolaniPrint",
    u"mnuVolaniNacti",
    u"mnuAlarmEdit",
    u"mnuAlarmActivate",
    u"mnuAlarmNew",
    u"mnuAlarmDelete",
    u"mnuAlarmFind",
    u"mnuAlarmCalendar",
    u"mnuAlarmCallOnPCl",
    u"mnuAlarmCall",
    u"mnuAlarmSMS",
    u"mnuAlarmSelection(1)",
    u"mnuAlarmSelection(2)",
    u"mnuAlarmSelection(3)",
    u"mnuAlarmPrint",
    u"mnuAlarmRead",
    u"mnuAlarmWrite",
    u"mnuTelefonInfo",
    u"mnuTelefonSyncTime",
    u"mnuTelefonLockKeys",
    u"mnuTelefonZvoneni(0)",
    u"mnuTelefonZvoneni(1)",
    u"mnuTelefonZvoneni(2)",
    u"mnuTelefonVibrace",
    u"mnuTelefonSMSStatus(1)",
    u"mnuTelefonSMSStatus(2)",
    u"mnuTelefonCalendar",
    u"mnuTelefonSMS",
    u"mnuTelefonWhoIsCalling",
    u"mnuTelefonAnswer",
    u"mnuTelefonHangUp",
    u"mnuSwOff",
    u"mnuTelefonTestKomunikace",
    u"mnuAT",
    u"mnuOperators",
    u"mnuTelefonObnovit",
    u"mnuTelefonHideMenu",
    u"mnuTelefonKonec",
    u"mnuPanelOpen",
    u"mnuPanelClearFile",
    u"mnuPanelSync",
    u"mnuPanelColor",
    u"mnuPanelRename",
    u"mnuPanelDelete",
    u"mnuPanelUp",
    u"mnuPanelDown",
    u"mnuPanelExport",
    u"mnuHelp(0)",
    u"mnuHelp(1)",
    u"mnuHelp(2)",
    u"mnuAbout",
}};

// Indexed by TopMenu, as is kFirstItemOfMenu below, so a new menu needs a row at the same place in
// both.
constexpr std::array<std::u16string_view, TopMenuCount> kTopMenuNames = {{
    u"mnuSoubor",
    u"mnuPolozky",
    u"mnuSMS",
    u"mnuVolani",
    u"mnuAlarm",
    u"mnuTelefon",
    u"mnuPanel",
    u"mnuHelpMain",
}};

// The first item of each top menu, in menu order: the items between belong to it.
constexpr std::array<MenuItem, TopMenuCount> kFirstItemOfMenu = {{
    MenuItem::FileNew,
    MenuItem::PhoneBookEdit,
    MenuItem::SMSView,
    MenuItem::CallsSaveToPhoneBook,
    MenuItem::AlarmEdit,
    MenuItem::PhoneInfo,
    MenuItem::PanelOpenFile,
    MenuItem::HelpWebPage,
}};

// One row of the fallback table: the item and the toolbar command that stands in for it.
struct Forwarding
{
    MenuItem item;
    Command command;
};

// Several items may share a command: the Delete entries of four menus all lead to Command::Delete.
// An item without a row, such as FileSaveAs, has no fallback. Row order matters only if an item
// were listed twice, as the first match wins.
constexpr Forwarding kForwardings[] = {
    {MenuItem::FileNew, Command::NewFile},
    {MenuItem::FileOpen, Command::OpenFile},
    {MenuItem::FileSave, Command::SaveFile},
    {MenuItem::FileReadFromPhone, Command::ReadFromPhone},
    {MenuItem::FileWriteToPhone, Command::WriteToPhone},
    {MenuItem::FileSynchronize, Command::Synchronize},
    {MenuItem::FilePrintAll, Command::Print},
    {MenuItem::FileSettings, Command::Settings},
    {MenuItem::FileQuickConfig, Command::QuickConfig},
    {MenuItem::PhoneBookEdit, Command::EditEntry},
    {MenuItem::PhoneBookNew, Command::NewEntry},
    {MenuItem::PhoneBookDelete, Command::Delete},
    {MenuItem::PhoneBookFind, Command::Find},
    {MenuItem::PhoneBookDialOnModem, Command::ModemDial},
    {MenuItem::SMSNew, Command::NewSMS},
    {MenuItem::SMSDelete, Command::Delete},
    {MenuItem::SMSFind, Command::Find},
    {MenuItem::SMSDialOnModem, Command::ModemDial},
    {MenuItem::CallsDelete, Command::Delete},
    {MenuItem::CallsFind, Command::Find},
    {MenuItem::CallsDialOnModem, Command::ModemDial},
    {MenuItem::AlarmEdit, Command::EditAlarm},
    {MenuItem::AlarmNew, Command::NewAlarm},
    {MenuItem::AlarmDelete, Command::Delete},
    {MenuItem::AlarmFind, Command::Find},
    {MenuItem::AlarmDialOnModem, Command::ModemDial},
    {MenuItem::PhoneInfo, Command::PhoneInfo},
    {MenuItem::PhoneSendSMS, Command::SendSMS},
    {MenuItem::PhoneATConsole, Command::ATConsole},
    {MenuItem::HelpAbout, Command::Help},
};

// The view returned points into a string literal, so it stays valid for the whole run and needs no
// copy.
template <typename Id, std::size_t N>
QStringView nameIn(const std::array<std::u16string_view, N> &names, Id id)
{
    // The unsigned cast turns a negative id into a huge index, so the one comparison below rejects
    // both ends.
    const auto index = static_cast<std::size_t>(id);
    if (index >= N)
        return {};
    return QStringView(names[index].data(), qsizetype(names[index].size()));
}

// The reverse of nameIn: the position of the first equal name becomes the id. "Nacti" is found at
// index 4, which is Command::ReadFromPhone.
template <typename Id, std::size_t N>
std::optional<Id> idIn(const std::array<std::u16string_view, N> &names, QStringView name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (QStringView(names[i].data(), qsizetype(names[i].size())) == name)
            return static_cast<Id>(i);
    }
    return std::nullopt;
}

// Casts 0 to N-1 in turn, which gives exactly the enum's ids only while they run from 0 without
// gaps and N equals their count.
template <typename Id, std::size_t N> constexpr std::array<Id, N> allIds()
{
    std::array<Id, N> ids{};
    for (std::size_t i = 0; i < N; ++i)
        ids[i] = static_cast<Id>(i);
    return ids;
}

} // namespace

QStringView keyOf(Command command)
{
    return nameIn(kCommandKeys, command);
}

QStringView objectNameOf(MenuItem item)
{
    return nameIn(kMenuItemNames, item);
}

QStringView objectNameOf(TopMenu menu)
{
    return nameIn(kTopMenuNames, menu);
}

// Takes the last menu whose first item does not come after the given one. SMSNew is 40: it passes
// the starts 14 (PhoneBookEdit) and 37 (SMSView) but not 63 (CallsSaveToPhoneBook), so the result
// is TopMenu::SMS.
TopMenu topMenuOf(MenuItem item)
{
    // File is the starting answer, so the loop can begin at 1. There is no range check: a negative
    // id gives File and one past the end gives Help.
    int menu = 0;
    for (int i = 1; i < TopMenuCount; ++i) {
        if (static_cast<int>(item) >= static_cast<int>(kFirstItemOfMenu[i]))
            menu = i;
    }
    return static_cast<TopMenu>(menu);
}

// Looks only at the table; whether the item has a handler of its own, which goes first, is for the
// caller to check.
std::optional<Command> forwardedCommandOf(MenuItem item)
{
    for (const Forwarding &f : kForwardings) {
        if (f.item == item)
            return f.command;
    }
    return std::nullopt;
}

std::optional<Command> commandOfKey(QStringView key)
{
    // An empty name is turned away before the scan, since it would equal a table slot left without
    // a name.
    return key.isEmpty() ? std::nullopt : idIn<Command>(kCommandKeys, key);
}

std::optional<MenuItem> menuItemOfName(QStringView objectName)
{
    return objectName.isEmpty() ? std::nullopt : idIn<MenuItem>(kMenuItemNames, objectName);
}

const std::array<Command, CommandCount> &AllCommands()
{
    // Built at compile time and static, so the returned reference stays valid after the call.
    static constexpr std::array<Command, CommandCount> commands = allIds<Command, CommandCount>();
    return commands;
}

const std::array<MenuItem, MenuItemCount> &AllMenuItems()
{
    static constexpr std::array<MenuItem, MenuItemCount> items = allIds<MenuItem, MenuItemCount>();
    return items;
}
