#include "InstallRunningWindow.h"

#include "Form1.h"
#include "ReportList.h"
#include "RunningWindow.h"
#include "Twips.h"
#include "config/SettingsRecord.h"

RunningWindow *InstallRunningWindow(MainWindowHost &host)
{
    auto *window = dynamic_cast<Form1 *>(&host);
    if (!window)
        return nullptr;
    RunningWindowParts parts;
    parts.window = window;
    parts.detectionTimer = window->Timer1;
    parts.alarmTimer = window->Timer2;
    parts.statusBar = window->StatusBar1;
    parts.phoneMenu = window->mnuTelefon;
    parts.saveWindowKeys = [window] {
        SaveMainWindowKeys(window->CurrentWindowKeys());
        const struct
        {
            ReportList *list;
            const char *prefix;
        } columns[] = {{window->ListView1, "TelColumn"},
                       {window->ListView2, "SMSColumn"},
                       {window->ListView3, "CallColumn"},
                       {window->ListView4, "AlmColumn"}};
        for (const auto &c : columns) {
            for (int column = 0; column < c.list->columnCount(); ++column)
                SaveColumnWidth(QLatin1String(c.prefix) + QString::number(column + 1),
                                PixelsToTwips(c.list->columnWidth(column)));
        }
    };
    return new RunningWindow(host, std::move(parts));
}
