#include "config/MemoryCapacity.h"

#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsValues.h"

#include <optional>

namespace {

// The tab control and the toolbar disabled under the hourglass for the length of a scope;
// the menus stay usable.
class TabsAndToolbarHeld
{
public:
    explicit TabsAndToolbarHeld(MainWindowHost &host) : m_host(host)
    {
        m_host.setTabsAndToolbarEnabled(false);
    }
    ~TabsAndToolbarHeld() { m_host.setTabsAndToolbarEnabled(true); }
    TabsAndToolbarHeld(const TabsAndToolbarHeld &) = delete;
    TabsAndToolbarHeld &operator=(const TabsAndToolbarHeld &) = delete;

private:
    MainWindowHost &m_host;
    const platform::WaitCursor m_hourglass;
};

// The text from `from` up to the next `end` (or the end of the reply); -1 when `from` is
// past the end. `next` is set past the end marker.
QString cut(const QString &reply, qsizetype from, QStringView end, qsizetype *next)
{
    if (from < 0 || from > reply.size()) {
        *next = -1;
        return QString();
    }
    const qsizetype stop = reply.indexOf(end, from);
    if (stop < 0) {
        *next = -1;
        return QString();
    }
    *next = stop + end.size();
    return reply.mid(from, stop - from);
}

// The field a slot of one read (in the order of kCapacityReads) goes into; nullptr where
// it has none.
int SettingsRecord::*memberOf(std::size_t read, std::size_t slot)
{
    using R = SettingsRecord;
    switch (read) {
    case 0: {
        int R::*sim[] = {&R::SimMin, &R::SimMax, &R::SimNumber, &R::SimName};
        return sim[slot];
    }
    case 1: {
        int R::*tel[] = {&R::TelMin, &R::TelMax, &R::TelNumber, &R::TelName};
        return tel[slot];
    }
    case 2:
        return slot == 0 ? &R::SMSSim : nullptr;
    case 3:
        return slot == 0 ? &R::SMSTel : nullptr;
    case 4:
        return slot == 1 ? &R::SpecialMax : nullptr;
    default:
        return nullptr;
    }
}

QString indented(const char16_t *label, int value, const QString &after = QString())
{
    return QString(7, u' ') + QString::fromUtf16(label) + QStringLiteral("\t\t") + QString::number(value) +
           after;
}

} // namespace

MemorySlots PhoneBookSlotsOfReply(const QString &reply)
{
    MemorySlots found;
    // Any reply that lacks a mark leaves the found from there on empty.
    qsizetype at = reply.indexOf(u'(');
    if (at < 0)
        return found;
    qsizetype next = 0;
    found[0] = cut(reply, at + 1, u"-", &next);
    if (next < 0)
        return found;
    found[1] = cut(reply, next, u")", &next);
    if (next < 0)
        return found;
    at = reply.indexOf(u',', next);
    if (at < 0)
        return found;
    found[2] = cut(reply, at + 1, u",", &next);
    if (next < 0)
        return found;
    found[3] = cut(reply, next, u"\r\n", &next);
    return found;
}

MemorySlots SmsSlotsOfReply(const QString &reply)
{
    MemorySlots found;
    const qsizetype first = reply.indexOf(u',');
    if (first < 0)
        return found;
    qsizetype next = 0;
    found[0] = cut(reply, first + 1, u",", &next);
    return found;
}

bool ReadPositions(bool phoneBook, const QString &memory, MemorySlots &found)
{
    found = MemorySlots();
    // A refusal is an answer (the memory is not there); silence says nothing of it.
    const auto answered = [](const PhoneReply &reply) { return reply.isOk() || reply.isError(); };
    const QString quoted = u'"' + memory + u'"';
    if (!phoneBook) {
        const PhoneReply reply = SendATCommand(QStringLiteral("AT+CPMS=") + quoted);
        if (reply.isOk())
            found = SmsSlotsOfReply(reply.text());
        return answered(reply);
    }
    const PhoneReply selected = SendATCommand(QStringLiteral("AT+CPBS=") + quoted);
    if (!selected.isOk())
        return answered(selected);
    const PhoneReply reply = SendATCommand(QStringLiteral("AT+CPBR=?"));
    if (reply.isOk())
        found = PhoneBookSlotsOfReply(reply.text());
    return answered(reply);
}

QString QuickConfigQuestion(const SettingsRecord &v)
{
    const QStringList lines = {
        QStringLiteral("Údaje načtené ze SIM karty"),
        QString(),
        indented(u"počet pozic tel. sezn.", v.SimMax, QString(11, u' ')),
        indented(u"max. délka jména", v.SimName),
        indented(u"max. délka čísla", v.SimNumber),
        indented(u"počet pozic pro SMS", v.SMSSim),
        indented(u"pozice pro spec. sezn.", v.SpecialMax),
        QString(),
        QStringLiteral("Údaje načtené z telefonu"),
        QString(),
        indented(u"počet pozic tel. sezn.", v.TelMax),
        indented(u"max. délka jména", v.TelName),
        indented(u"max. délka čísla", v.TelNumber),
        indented(u"počet pozic pro SMS", v.SMSTel),
        QString(),
        QStringLiteral("Nastavit konfiguraci dle načtených údajů ?"),
    };
    // The message boxes break lines at LF.
    return lines.join(u'\n');
}

void QuickReadConfiguration(MainWindowHost &host)
{
    // The key exists for Siemens phones only; its shortcut must not reach a Sagem.
    if (!AnswersStatusQueries(Configuration.PhoneType) || host.isBusy() || ExchangeInProgress())
        return;
    const TabsAndToolbarHeld held(host);
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, načítám údaje ..."));
    if (!SendATCommand(QStringLiteral("AT")).isOk()) {
        ShowCommError();
        return;
    }

    // Only the fields read here are copied back, so a change that something else made
    // while the reads waited (a status-panel double click) survives. A value that does
    // not fit its 16-bit field keeps the field as it was.
    SettingsRecord values = Configuration;
    std::array<std::array<std::optional<int>, 4>, kCapacityReads.size()> read{};
    MemorySlots found;
    for (std::size_t r = 0; r < kCapacityReads.size(); ++r) {
        // A phone that fell silent told nothing of this memory: its sizes are not 0, they
        // are unknown, and a half-read configuration is not offered.
        if (!ReadPositions(kCapacityReads[r].phoneBook, QString::fromLatin1(kCapacityReads[r].memory),
                           found)) {
            host.setStatusPanelText(MainPanel::Message, QString());
            ShowCommError();
            return;
        }
        for (std::size_t s = 0; s < found.size(); ++s) {
            int SettingsRecord::*field = memberOf(r, s);
            if (!field)
                continue;
            read[r][s] = IntegerFromBox(found[s]);
            if (read[r][s])
                values.*field = *read[r][s];
        }
    }
    host.setStatusPanelText(MainPanel::Message, QString());

    bool apply = Configuration.NoQuickConfigDlg;
    if (!apply) {
        apply = platform::messageBox(
                    QuickConfigQuestion(values), QStringLiteral("Rychlé načtení údajů pro konfiguraci"),
                    platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Information,
                    platform::MsgButton::Yes, host.dialogParent()) == platform::MsgButton::Yes;
    }
    if (!apply)
        return;
    for (std::size_t r = 0; r < kCapacityReads.size(); ++r) {
        for (std::size_t s = 0; s < 4; ++s) {
            if (read[r][s])
                Configuration.*memberOf(r, s) = *read[r][s];
        }
    }
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Konfigurace byla nastavena ! "));
}
