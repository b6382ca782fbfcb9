#pragma once
// The frame "Přesměrování" of the settings page: asks whether calls of one kind are
// forwarded for one reason, registers a forwarding to a number (typed, or a phone-book
// name picked from the list) and erases it.

#include <QGroupBox>

class PhoneInfoWindow;
class QComboBox;
class QPushButton;

class ForwardingFrame : public QGroupBox
{
    Q_OBJECT
public:
    ForwardingFrame(PhoneInfoWindow &window, QWidget *parent);

    // At loading: the name reference of every phone-book row that has a name.
    void fillPickList();

    void reasonChosen();
    // The shown state is forgotten: no delay, number "???".
    void reset();
    void query();
    void registerForwarding();
    void erase();

    // The frame's last control in the Tab order, which is the page's last one too.
    QWidget *lastControl() const;

private:
    int reason() const;
    int callClass() const;

    PhoneInfoWindow &m_window;
    QComboBox *m_reason;
    QComboBox *m_callType;
    QComboBox *m_number;
    QComboBox *m_delay;
    QPushButton *m_register;
    QPushButton *m_erase;
    QPushButton *m_query;
};
