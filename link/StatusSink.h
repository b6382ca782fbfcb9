#pragma once
// What the AT engine shows while it works: the port picture of status panel 7,
// the text of status panel 1 and the busy picture of the tray icon. The main
// window implements it; until one is installed nothing is shown.

#include <QString>

enum class PortPicture { Closed, Open, Busy, Error };

class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void setPortPicture(PortPicture picture) = 0;
    virtual void setStatusText(const QString &text) = 0; // status panel 1
    virtual void setTrayBusy(bool busy) = 0;
};

StatusSink &statusSink();
void setStatusSink(StatusSink *sink); // not owned; nullptr: show nothing
