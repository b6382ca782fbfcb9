#pragma once
// The phone-family switch: brings the user interface into line with
// Configuration.PhoneType (1 Siemens, every other value Sagem).

#include <QObject>
#include <functional>

// Applies the switch to the main window and to every window that registered its part.
// Asks nothing, talks to no phone, changes no setting and never the current tab.
void ApplyPhoneType();

// A window adds its family-dependent controls here; the part runs on every
// ApplyPhoneType until owner is destroyed.
void AddPhoneTypeSwitch(QObject *owner, std::function<void()> applyPart);
