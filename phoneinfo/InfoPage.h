#pragma once
// One page of the phone-information window. The window holds its pages by their number
// (0 identity and own numbers, 5 networks ...), shows each on its tab and runs the page's
// own step of the page switch whenever the page is shown.

#include <QString>
#include <QWidget>

class InfoPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The caption of the page's tab ("&Informace / Vlastní čísla").
    virtual QString caption() const = 0;
    // The page switch's step for this page: the focus, and what the page shows afresh.
    virtual void pageShown() = 0;
    // At loading: which controls the phone family enables (true: Siemens).
    virtual void applyPhoneFamily(bool siemens) { Q_UNUSED(siemens) }
    // At loading, after the phone information was read: what the page keeps in the
    // settings store. A value that cannot be applied leaves the control as it is.
    virtual void loadSettings() {}
    // At unloading: what the page keeps in the settings store.
    virtual void saveSettings() {}
    // The closing test of the window beyond its busy state: false keeps the window open.
    virtual bool mayClose() { return true; }
};
