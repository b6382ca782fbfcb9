#include "AlarmNotice.h"

#include "AlarmTransfer.h"
#include "AlarmVCalendar.h"

#include "host/MainWindowHost.h"
#include "host/SecondaryWindows.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QWidget>

namespace {

// The window the user works in, which the notice stands over: the program's active window;
// with the program in the background the secondary window last active over the main window
// (the calendar keeps the main window disabled behind it), else the main window. A window
// that takes no input stands behind the one that holds it.
QWidget *noticeOwner(MainWindowHost &host)
{
    for (QWidget *window : {QApplication::activeModalWidget(), QApplication::activeWindow(),
                            SecondaryWindowOf(host.state().ActiveWindowId)}) {
        if (window && window->isVisible() && window->isEnabled())
            return window;
    }
    return host.dialogParent();
}

} // namespace

QString AlarmNoticeText(const AlarmRow &row, int minutesAhead, bool onlineAlarm)
{
    const QString twoLines = QStringLiteral("\r\n\r\n");
    QString text = QStringLiteral("Čas\t:     ") + row.dateTime.trimmed().right(5);
    if (minutesAhead != 0)
        text += QStringLiteral("    (za ") + QString::number(minutesAhead) + QStringLiteral(" min.)");
    text += twoLines + QStringLiteral("Popis\t:     ") + row.note;
    text += twoLines + QStringLiteral("Typ\t:     ") + AlarmTypeName(row.type.toInt());
    const bool oneTime = row.repetition == u"Datum";
    if (!oneTime)
        text += QStringLiteral("  /  ") + row.repetition;
    if (minutesAhead != 0 && oneTime)
        text += QStringLiteral("\r\n\r\n\r\nDeaktivovat alarm  ") +
                (onlineAlarm ? QStringLiteral("(online)  ?     ") : QStringLiteral("  ?     ")) +
                QStringLiteral("\r\n");
    return text;
}

void ShowAlarmNotice(MainWindowHost &host, QTreeWidgetItem *item, int minutesAhead)
{
    ReportList *list = host.list(ListKind::Alarms);
    if (host.state().FirstActivation)
        host.hooks().useService(HostService::HideStartWindow);
    const AlarmRow row = alarmRowOf(item);
    const bool oneTimeWarning = minutesAhead != 0 && row.repetition == u"Datum";
    platform::MessageRequest request;
    request.text = AlarmNoticeText(row, minutesAhead, Configuration.OnlineAlarm);
    request.title = minutesAhead == 0 ? QStringLiteral("Telkavo - aktivní alarm   ! ! ! ")
                                      : QStringLiteral("Telkavo - upozornění na alarm");
    request.icon = minutesAhead == 0 ? platform::MsgIcon::Warning : platform::MsgIcon::Information;
    request.buttons =
        oneTimeWarning ? platform::MsgButton::Yes | platform::MsgButton::No : platform::MsgButton::Ok;
    request.defaultButton = oneTimeWarning ? platform::MsgButton::Yes : platform::MsgButton::Ok;
    request.parent = noticeOwner(host);
    // Over other programs: the notice matters while the user works elsewhere.
    if (QWidget *window = request.parent) {
        window->raise();
        window->activateWindow();
    }
    const platform::MsgButton answer = platform::dialogs().message(request);
    // The list may have been rebuilt while the box was open.
    const int index = list->indexOfTopLevelItem(item);
    if (index < 0)
        return;
    if (oneTimeWarning && answer == platform::MsgButton::Yes) {
        setCellText(item, AlarmColumn::Active, QStringLiteral("Ne"));
        host.setModified(ListKind::Alarms, true);
        host.updateTabCaption(ListKind::Alarms);
        // Never inside another exchange or long operation: there the change stays in the list.
        if (Configuration.OnlineAlarm && !host.isBusy() && !ExchangeInProgress())
            WriteAlarmToPhone(host, index);
    }
    item->setData(0, AlarmNoticePendingRole, false);
}
