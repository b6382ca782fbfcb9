#include "config/SaveAllSettings.h"

#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"

bool SaveAllSettings(MainWindowHost &host)
{
    platform::SettingsStore::Batch batch;
    SaveSettings();
    const int state = host.windowKeys().State;
    host.showNormalWindow();
    MainWindowKeys keys = host.windowKeys();
    keys.State = state;
    SaveMainWindowKeys(keys);
    const struct
    {
        ListKind kind;
        const char *prefix;
    } columns[] = {{ListKind::PhoneBook, "TelColumn"},
                   {ListKind::SMS, "SMSColumn"},
                   {ListKind::Calls, "CallColumn"},
                   {ListKind::Alarms, "AlmColumn"}};
    for (const auto &c : columns) {
        const ReportList *list = host.list(c.kind);
        for (int column = 0; column < list->columnCount(); ++column)
            SaveColumnWidth(QLatin1String(c.prefix) + QString::number(column + 1),
                            PixelsToTwips(list->columnWidth(column)));
    }
    return batch.commit();
}
