#pragma once
// A page that shows settings the phone holds (the settings page and the security page).
// Each showing reads the phone anew; a value the phone does not report is shown as
// unknown (a grey check box, the entry "?"), never as off, and unknown values are never
// sent back.

#include "InfoPage.h"

#include <optional>

class QCheckBox;

class PhoneInfoWindow;

class StatePage : public InfoPage
{
    Q_OBJECT
public:
    using InfoPage::InfoPage;

    // Every state control of the page shows unknown.
    virtual void showUnknownState() = 0;
    // The page's own queries, after the probe answered.
    virtual void readState() = 0;
    // The control that gets the focus after the read.
    virtual QWidget *firstControl() const = 0;
};

// The read of a state page when it is shown: the window takes no input meanwhile; a probe
// "AT" first, and without an answer both state pages show unknown and nothing else is sent.
void ReadPageState(PhoneInfoWindow &window, StatePage &page);

// A value read from the phone into a check box: 0 off, 1 on; any other value (2 included)
// or none leaves the box grey.
void ShowCheckValue(QCheckBox *box, std::optional<int> value);
// When `watched` loses the focus, `next` (the page's first control) gets it.
void MoveFocusOnLeave(QWidget *watched, QWidget *next);
