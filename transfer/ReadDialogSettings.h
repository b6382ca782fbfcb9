#pragma once
// For the settings dialog: after it applied new ranges (SimMin ... TelMax), the read
// dialog's range boxes and captions take them. Does nothing before the read dialog's
// first use (it loads the ranges then).

void ApplySettingsToReadDialog();
