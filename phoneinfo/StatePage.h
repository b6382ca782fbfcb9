#pragma once
// A page that shows settings the phone holds (the settings page and the security page).
// Each showing reads the phone anew; a value the phone does not report is shown as
// unknown (a grey check box, the entry "?"), never as off, and unknown values are never
// sent back.

#include "InfoPage.h"

#include <QCheckBox>

#include <optional>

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

// A check box of a state page. Grey is the phone's "unknown" alone: a click of the user
// toggles between ticked and unticked (a grey box becomes ticked), never back to grey.
class StateCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    // Back to what the box showed before the user's last click (a choice not taken).
    void undoClick() { setCheckState(m_beforeClick); }

protected:
    void nextCheckState() override;

private:
    Qt::CheckState m_beforeClick = Qt::Unchecked;
};

// A value read from the phone into a check box: 0 off, 1 on; any other value (2 included)
// or none leaves the box grey.
void ShowCheckValue(QCheckBox *box, std::optional<int> value);
// Tab in `last`, the page's last control, goes on to `first`, so that Tab cycles through
// the page. Only Tab: a click elsewhere or Shift+Tab moves the focus as usual.
void WrapTabFocus(QWidget *last, QWidget *first);
