#include "InstallRunningWindow.h"

#include "MainWindow.h"
#include "RunningWindow.h"
#include "StatusBarPanels.h"
#include "lists/ListKinds.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "settings/SettingKeys.h"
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
        for (const ListKind kind : AllListKinds) {
            const ReportList *list = window->list(kind);
            for (int column = 0; column < list->columnCount(); ++column)
                SaveColumnWidth(ColumnWidthsOf(kind), column, PixelsToTwips(list->columnWidth(column)));
        }
    };
    return new RunningWindow(host, std::move(parts));
}
