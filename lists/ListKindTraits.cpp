#include "lists/ListKindTraits.h"

#include "common/ListRows.h"
#include "lists/ListKinds.h"
#include "settings/SettingsRecord.h"

#include <algorithm>
#include <array>

namespace {

// In tab order: the table is indexed by the kind's number.
constexpr std::array<ListKindTraits, ListKindCount> kTraits = {{
    {ListKind::PhoneBook,
     u"*.tlf",
     u"Telefonní seznam (*.tlf);;Všechny soubory (*)",
     u"Údaje v telefonním seznamu byly změněny !",
     &SettingsRecord::AutoSaveTel,
     u"#;Jméno;Telefonní číslo;VIP;Poznámka;",
     PhoneBookColumnCount,
     TopMenu::PhoneBook,
     u"&Telefonní seznam",
     &SettingsRecord::EmptyAtTheEnd,
     {Command::NewEntry, Command::EditEntry},
     false},
    {ListKind::SMS,
     u"*.sms",
     u"SMS seznam (*.sms);;Všechny soubory (*)",
     u"Údaje v SMS seznamu byly změněny !",
     &SettingsRecord::AutoSaveSMS,
     u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;",
     SMSColumnCount,
     TopMenu::SMS,
     u"S&MS Seznam",
     nullptr,
     {Command::NewSMS, Command::ReplyToSMS},
     false},
    {ListKind::Calls,
     u"*.svo",
     u"Seznam volání (*.svo);;Všechny soubory (*)",
     u"",
     nullptr,
     u"#;Jméno;Telefonní číslo;Typ;",
     CallColumnCount,
     TopMenu::Calls,
     nullptr,
     nullptr,
     // The phone book's keys, which stay greyed here.
     {Command::NewEntry, Command::EditEntry},
     false},
    {ListKind::Alarms,
     u"*.alm",
     u"Seznam alarmů (*.alm);;Všechny soubory (*)",
     u"Údaje v seznamu alarmů byly změněny !",
     &SettingsRecord::AutoSaveAlm,
     u"#;Datum a čas;Aktivní;Opakování;Poznámka / Tel. číslo;Typ;",
     AlarmColumnCount,
     TopMenu::Alarms,
     u"Seznam &alarmů",
     &SettingsRecord::AlmEmptyAtTheEnd,
     {Command::NewAlarm, Command::EditAlarm},
     true},
}};

static_assert(kTraits[0].kind == ListKind::PhoneBook && kTraits[1].kind == ListKind::SMS &&
              kTraits[2].kind == ListKind::Calls && kTraits[3].kind == ListKind::Alarms);

} // namespace

const ListKindTraits &traitsOf(ListKind kind)
{
    return kTraits.at(indexOf(kind));
}

QString ListFileExtension(ListKind kind)
{
    return QString::fromUtf16(traitsOf(kind).filePattern).mid(1);
}

bool AutoSaves(ListKind kind)
{
    const auto setting = traitsOf(kind).autoSave;
    return setting && Configuration.*setting;
}

bool KeepsEmptyRowsLast(ListKind kind)
{
    const auto setting = traitsOf(kind).emptyRowsLast;
    return setting && Configuration.*setting;
}

bool TabShowsKey(ListKind kind, Command key)
{
    const std::array<Command, 2> &keys = traitsOf(kind).tabKeys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
