#include "PhoneMenuCommands.h"

#include "PhoneReplies.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSPhone.h"

#include <QAction>
#include <memory>

#include <functional>

using namespace Qt::StringLiterals;
namespace pr = phonereplies;
using platform::MsgButton;

namespace {

QAction *item(MainWindowHost &host, MenuItem name)
{
    return host.menuItem(name);
}

void setChecked(QAction *action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

constexpr MenuItem RingModeItems[] = {MenuItem::PhoneRingNormal, MenuItem::PhoneRingSilent,
                                      MenuItem::PhoneRingBeep};
constexpr MenuItem ReportItems[] = {MenuItem::PhoneSMSReportOnDisplay, MenuItem::PhoneSMSReportToSIM};

// A command of the menu "Telefon" does nothing while an exchange waits for its reply: the
// menus stay usable during the quick configuration's reads, and a second command on the
// port would get no answer.
std::function<void()> unlessExchangeWaits(std::function<void()> command)
{
    return [command = std::move(command)] {
        if (!ExchangeInProgress())
            command();
    };
}

// Sends a command whose only answer is its success; a failure is the communication error.
void sendOrShowError(const QString &command)
{
    if (!SendATCommand(command).isOk())
        ShowCommError();
}

} // namespace

void AnswerCall(MainWindowHost &host)
{
    host.setStatusPanelText(MainPanel::Message, QString());
    sendOrShowError(u"ATA"_s);
}

void HangUpCall(MainWindowHost &host)
{
    host.setStatusPanelText(MainPanel::Message, QString());
    sendOrShowError(u"ATH"_s);
}

void WhoIsCalling(MainWindowHost &host, bool fromTick)
{
    // A second box must not stack on an open one (the detection tick runs under a box
    // opened by F9).
    if (host.state().WhoIsCallingOpen)
        return;
    if (!fromTick && (host.isBusy() || ExchangeInProgress()))
        return;
    const PhoneReply reply = SendATCommand(u"AT+CLCC"_s);
    if (!reply.isOk()) {
        host.setStatusPanelText(MainPanel::Message, u"Volajícího nelze zjistit !"_s);
        return;
    }
    host.setStatusPanelText(MainPanel::Message, QString());
    // Only a call coming in is offered: the user's own call, active or dialled, is no caller,
    // and rejecting it would end the user's conversation.
    const auto call = pr::CallToOffer(reply.text());
    if (!call) {
        host.setStatusPanelText(MainPanel::Message, u"Žádný volající !"_s);
        return;
    }
    const QString caller = pr::CallerText(call->number, NumberToNameOf(host));

    host.state().WhoIsCallingOpen = true;
    const MsgButton answer = platform::messageBox(
        pr::WhoIsCallingQuestion(caller), u"Kdo Volá ?"_s, MsgButton::Yes | MsgButton::No | MsgButton::Cancel,
        platform::MsgIcon::Information, MsgButton::Yes, host.dialogParent());
    host.state().WhoIsCallingOpen = false;

    // A call waiting beside another one is taken or rejected on its own (AT+CHLD), so the
    // call the user is in is neither hung up nor lost.
    const bool waiting = call->state == 5;
    if (answer == MsgButton::Yes) {
        if (waiting) {
            host.setStatusPanelText(MainPanel::Message, QString());
            sendOrShowError(u"AT+CHLD=2"_s);
        } else {
            AnswerCall(host);
        }
    } else if (answer == MsgButton::No) {
        if (waiting) {
            host.setStatusPanelText(MainPanel::Message, QString());
            sendOrShowError(u"AT+CHLD=0"_s);
        } else {
            HangUpCall(host);
        }
    }
}

void SwitchPhoneOff(MainWindowHost &host)
{
    host.setStatusPanelText(MainPanel::Message, QString());
    const MsgButton answer =
        platform::messageBox(u"Opravdu vypnout telefon ?"_s, u"Varování"_s, MsgButton::Ok | MsgButton::Cancel,
                             platform::MsgIcon::Warning, MsgButton::Cancel, host.dialogParent());
    if (answer != MsgButton::Ok)
        return;
    sendOrShowError(pr::SwitchOffCommand(Configuration.PhoneType));
}

void ToggleKeyLock(MainWindowHost &host)
{
    QAction *lock = item(host, MenuItem::PhoneLockKeys);
    if (!lock)
        return;
    lock->setChecked(!lock->isChecked());
    if (!SendATCommand(pr::KeyLockCommand(lock->isChecked())).isOk()) {
        ShowCommError();
        lock->setChecked(false);
    }
}

void SetRingMode(MainWindowHost &host, pr::RingMode mode)
{
    if (!SendATCommand(pr::RingModeCommand(mode)).isOk()) {
        ShowCommError();
        return;
    }
    static const QString texts[] = {u"Zvonění nastaveno - normální !"_s, u"Zvonění vypnuto !"_s,
                                    u"Zvonění nastaveno - pípnutí !"_s};
    host.setStatusPanelText(MainPanel::Message, texts[static_cast<int>(mode)]);
}

void ToggleVibration(MainWindowHost &host)
{
    host.setStatusPanelText(MainPanel::Message, QString());
    QAction *vibration = item(host, MenuItem::PhoneVibration);
    if (!vibration)
        return;
    const bool was = vibration->isChecked();
    vibration->setChecked(!was);
    // "ERROR" is the phone refusing the setting: the vibration did not change.
    if (!SendATCommand(pr::VibrationCommand(!was)).isOk()) {
        vibration->setChecked(was);
        ShowCommError();
        return;
    }
    host.setStatusPanelText(MainPanel::Message, !was ? u"Vibrace zapnuty !"_s : u"Vibrace vypnuty !"_s);
}

void TestCommunication(MainWindowHost &host)
{
    if (host.isBusy())
        return;
    PhoneReply reply = SendATCommand(pr::CommunicationTestCommand(Configuration.PhoneType));
    if (!reply.isOk())
        reply = SendATCommand(u"AT"_s);
    if (!reply.isOk())
        ShowCommError();
    else
        host.setStatusPanelText(MainPanel::Message, u"Test komunikace : OK"_s);
}

std::optional<bool> QueryPhoneMenuState(MainWindowHost &host)
{
    if (!AnswersStatusQueries(Configuration.PhoneType))
        return std::nullopt;
    // The tray menu opens at any time: no second exchange, and none during a long operation.
    if (host.isBusy() || ExchangeInProgress())
        return std::nullopt;
    for (const MenuItem name : RingModeItems)
        setChecked(item(host, name), false);

    QAction *lock = item(host, MenuItem::PhoneLockKeys);
    const PhoneReply lockReply = SendATCommand(pr::KeyLockQuery());
    if (!lockReply.isOk()) {
        // No answer: nothing can be set, and no message.
        setChecked(lock, false);
        setChecked(item(host, MenuItem::PhoneVibration), false);
        for (const MenuItem name : ReportItems)
            setChecked(item(host, name), false);
        return false;
    }
    setChecked(lock, pr::KeyLockOf(lockReply.text()).value_or(false));

    // 2: reports stored on the SIM, 1: shown on the display, 0: no answer.
    const int routing = SetStatusReportRouting(host, false, false);
    setChecked(item(host, ReportItems[1]), routing == 2);
    setChecked(item(host, ReportItems[0]), routing == 1);

    const PhoneReply ringReply = SendATCommand(pr::RingModeQuery());
    if (ringReply.isOk()) {
        // A mode the menu has no item for checks none.
        const int mode = pr::RingModeOf(ringReply.text()).value_or(-1);
        if (mode >= 0 && mode <= 2)
            setChecked(item(host, RingModeItems[mode]), true);
    }

    const PhoneReply vibrationReply = SendATCommand(pr::VibrationQuery());
    if (vibrationReply.isOk()) {
        if (const auto on = pr::VibrationOf(vibrationReply.text()))
            setChecked(item(host, MenuItem::PhoneVibration), *on);
    }
    return true;
}

void InstallPhoneCommands(MainWindowHost &host)
{
    host.registerMenuItem(MenuItem::PhoneWhoIsCalling, [&host] { WhoIsCalling(host, false); });
    host.registerMenuItem(MenuItem::PhoneAnswerCall, unlessExchangeWaits([&host] { AnswerCall(host); }));
    host.registerMenuItem(MenuItem::PhoneHangUp, unlessExchangeWaits([&host] { HangUpCall(host); }));
    host.registerMenuItem(MenuItem::PhoneSwitchOff, unlessExchangeWaits([&host] { SwitchPhoneOff(host); }));
    host.registerMenuItem(MenuItem::PhoneLockKeys, unlessExchangeWaits([&host] { ToggleKeyLock(host); }));
    for (const pr::RingMode mode : {pr::RingMode::Normal, pr::RingMode::Silent, pr::RingMode::Beep})
        host.registerMenuItem(RingModeItems[static_cast<int>(mode)],
                              unlessExchangeWaits([&host, mode] { SetRingMode(host, mode); }));
    host.registerMenuItem(MenuItem::PhoneVibration, unlessExchangeWaits([&host] { ToggleVibration(host); }));
    // Index 1 shows delivery reports on the display, index 2 stores them on the SIM.
    host.registerMenuItem(ReportItems[0],
                          unlessExchangeWaits([&host] { SetStatusReportRouting(host, true, false); }));
    host.registerMenuItem(ReportItems[1],
                          unlessExchangeWaits([&host] { SetStatusReportRouting(host, true, true); }));
    host.registerMenuItem(MenuItem::PhoneTestCommunication,
                          unlessExchangeWaits([&host] { TestCommunication(host); }));
    host.hooks().registerStep(MainStep::CallQuery, [&host] { WhoIsCalling(host, true); });
    host.hooks().addPhoneFamilyReaction([&host] {
        const bool siemens = IsSiemens(Configuration.PhoneType);
        host.setMenuItemVisible(MenuItem::PhoneLockKeys, siemens);
        host.setMenuItemVisible(MenuItem::PhoneWhoIsCalling, siemens);
        // The sub-menus go as a whole; their items keep their shortcut keys.
        for (const MenuItem inSubMenu : {RingModeItems[0], ReportItems[0]}) {
            if (QAction *subMenu = host.subMenuOf(inSubMenu))
                subMenu->setVisible(siemens);
        }
    });
    // The items that set what the opening asked the phone are offered while it answered;
    // an opening that did not ask leaves them as they are.
    auto answered = std::make_shared<std::optional<bool>>();
    host.hooks().addMenuOpening(TopMenu::Phone, [&host, answered] { *answered = QueryPhoneMenuState(host); });
    for (const MenuItem name : {MenuItem::PhoneLockKeys, RingModeItems[0], RingModeItems[1], RingModeItems[2],
                                MenuItem::PhoneVibration, ReportItems[0], ReportItems[1]})
        host.hooks().registerEnableRule(name, [answered] { return *answered; });
}
