#pragma once
// The commands of the main menu "Telefon" that act on the phone at once: who is calling
// with its answer or reject, answer, hang up, switch off, key lock, ring mode, vibration,
// the communication test, and the state query run when the menu opens. Every exchange
// goes through SendATCommand; texts go to status panel 1 of the main window.

#include "phoneinfo/PhoneReplies.h"

#include <optional>

class MainWindowHost;

// Asks the phone for its current calls and offers a call that rings or waits in the box
// "Kdo Volá ?": Yes answers it, No rejects it, Cancel leaves it ringing. fromTick: the
// detection tick runs it inside its own busy state; from a key or the menu it does
// nothing while the window is busy or an exchange waits. Never two boxes at once.
void WhoIsCalling(MainWindowHost &host, bool fromTick);
void AnswerCall(MainWindowHost &host);
void HangUpCall(MainWindowHost &host);
// Asks "Opravdu vypnout telefon ?" first.
void SwitchPhoneOff(MainWindowHost &host);
void ToggleKeyLock(MainWindowHost &host);
void SetRingMode(MainWindowHost &host, phonereplies::RingMode mode);
void ToggleVibration(MainWindowHost &host);
void TestCommunication(MainWindowHost &host);
// The opening of the menu "Telefon" (also before the tray menu pops up): key lock,
// delivery-report routing, ring mode and vibration read from a Siemens phone into the
// check marks of their items. Skipped while busy or during an exchange (no value); false
// when the phone did not answer, and the items that set these are then not offered.
std::optional<bool> QueryPhoneMenuState(MainWindowHost &host);

// Registers the items of the menu "Telefon" above and the menu's opening query.
void InstallPhoneCommands(MainWindowHost &host);
