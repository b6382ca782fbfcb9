/*
 * Writes the settings record, the main window's keys and the column widths as one batch.
 */
#include "config/SaveAllSettings.h"

#include "host/MainWindowHost.h"
#include "lists/ListKinds.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/SettingsStore.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

bool SaveAllSettings(MainWindowHost &host)
{
    platform::SettingsStore::Batch batch;
    SaveSettings();
    // Read before showNormalWindow changes it and put back into the keys afterwards, so they pair
    // the earlier state with the normal geometry.
    const int state = host.windowKeys().State;
    host.showNormalWindow();
    MainWindowKeys keys = host.windowKeys();
    keys.State = state;
    SaveMainWindowKeys(keys);
    SaveListColumnWidths(host);
    return batch.commit();
}

void SaveListColumnWidths(MainWindowHost &host)
{
    for (const ListKind kind : AllListKinds) {
        const ReportList *list = host.list(kind);
        for (int column = 0; column < list->columnCount(); ++column)
            SaveColumnWidth(ColumnWidthsOf(kind), column, PixelsToTwips(list->columnWidth(column)));
    }
}
