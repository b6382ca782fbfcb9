#include "InstallRunningWindow.h"

#include "MainWindow.h"
#include "RunningWindow.h"
#include "StatusBarPanels.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "settings/SettingsRecord.h"

#include <QMenu>
#include <QTimer>

RunningWindow *InstallRunningWindow(MainWindowHost &host)
{
    auto *window = dynamic_cast<MainWindow *>(&host);
    if (!window)
        return nullptr;
    RunningWindowParts parts;
    parts.window = window;
    parts.detectionTimer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    parts.alarmTimer = window->findChild<QTimer *>(QStringLiteral("Timer2"));
    parts.statusBar = window->findChild<StatusPanelBar *>(QStringLiteral("StatusBar1"));
    parts.phoneMenu = host.topMenu(u"mnuTelefon");
    parts.saveWindowKeys = [window] {
        SaveMainWindowKeys(window->windowKeys());
        const struct
        {
            ReportList *list;
            const char *prefix;
        } columns[] = {{window->list(ListKind::PhoneBook), "TelColumn"},
                       {window->list(ListKind::SMS), "SMSColumn"},
                       {window->list(ListKind::Calls), "CallColumn"},
                       {window->list(ListKind::Alarms), "AlmColumn"}};
        for (const auto &c : columns) {
            for (int column = 0; column < c.list->columnCount(); ++column)
                SaveColumnWidth(QLatin1String(c.prefix) + QString::number(column + 1),
                                PixelsToTwips(c.list->columnWidth(column)));
        }
    };
    return new RunningWindow(host, std::move(parts));
}
