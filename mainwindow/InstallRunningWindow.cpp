#include "InstallRunningWindow.h"

#include "MainWindow.h"
#include "RunningWindow.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "settings/SettingsRecord.h"

RunningWindow *InstallRunningWindow(MainWindowHost &host)
{
    auto *window = dynamic_cast<MainWindow *>(&host);
    if (!window)
        return nullptr;
    RunningWindowParts parts;
    parts.window = window;
    parts.detectionTimer = window->detectionTimer();
    parts.alarmTimer = window->alarmTimer();
    parts.statusBar = window->mainStatusBar();
    parts.phoneMenu = window->phoneMenu();
    parts.saveWindowKeys = [window] {
        SaveMainWindowKeys(window->CurrentWindowKeys());
        const struct
        {
            ReportList *list;
            const char *prefix;
        } columns[] = {{window->phoneBookList(), "TelColumn"},
                       {window->smsList(), "SMSColumn"},
                       {window->callList(), "CallColumn"},
                       {window->alarmList(), "AlmColumn"}};
        for (const auto &c : columns) {
            for (int column = 0; column < c.list->columnCount(); ++column)
                SaveColumnWidth(QLatin1String(c.prefix) + QString::number(column + 1),
                                PixelsToTwips(c.list->columnWidth(column)));
        }
    };
    return new RunningWindow(host, std::move(parts));
}
