#pragma once
// Counts the communication errors shown while it lives (the error picture of the port
// panel), for tests on a host that shows no status of its own.

#include "link/StatusSink.h"

class CommErrorCount : public StatusSink
{
public:
    CommErrorCount() { setStatusSink(this); }
    ~CommErrorCount() override { setStatusSink(nullptr); }
    CommErrorCount(const CommErrorCount &) = delete;
    CommErrorCount &operator=(const CommErrorCount &) = delete;
    void setPortPicture(PortPicture picture) override { errors += picture == PortPicture::Error ? 1 : 0; }
    void setStatusText(const QString &) override {}
    void setTrayBusy(bool) override {}
    int errors = 0;
};
