#pragma once
// Saving every setting: the record (SaveSettings) together with the main window's own
// keys of section "Window" (state, normal geometry, panel sizes, preview, column widths).

class MainWindowHost;

// Leaves the main window in its normal state and visible, so the stored geometry is
// always that of the normal window. The file is written once; false when that failed.
bool SaveAllSettings(MainWindowHost &host);

// The four lists' column widths, as they stand, into section "Window".
void SaveListColumnWidths(MainWindowHost &host);
