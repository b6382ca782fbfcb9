#include "link/StatusSink.h"

namespace {

// Shows nothing: the engine runs before the main window exists, and in tests.
class SilentSink final : public StatusSink
{
public:
    void setPortPicture(PortPicture) override {}
    void setStatusText(const QString &) override {}
    void setTrayBusy(bool) override {}
};

SilentSink silentSink;
StatusSink *installedSink = nullptr;

} // namespace

StatusSink &statusSink()
{
    return installedSink ? *installedSink : static_cast<StatusSink &>(silentSink);
}

void setStatusSink(StatusSink *sink)
{
    installedSink = sink;
}
