#include "InstallRunningWindow.h"

#include "RunningWindow.h"

RunningWindow *InstallRunningWindow(MainWindowHost &host)
{
    return new RunningWindow(host);
}
