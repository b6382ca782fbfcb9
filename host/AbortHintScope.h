#pragma once

class MainWindowHost;

// The Esc hint (status panel 2) shown for the length of a scope and at its end as it was
// before, so an operation run inside another one leaves the outer one's hint standing.
class AbortHintScope
{
public:
    explicit AbortHintScope(MainWindowHost &host);
    ~AbortHintScope();
    AbortHintScope(const AbortHintScope &) = delete;
    AbortHintScope &operator=(const AbortHintScope &) = delete;

private:
    MainWindowHost &m_host;
    bool m_wasShown;
};
