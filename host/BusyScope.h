#pragma once

class MainWindowHost;

// The busy state for the length of a scope: controls disabled and the hourglass, both
// back as they were at its end.
class BusyScope
{
public:
    explicit BusyScope(MainWindowHost &host);
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    MainWindowHost &m_host;
    bool m_wasBusy;
};
