#pragma once
// A settings record in which every field differs from its default, within the ranges the
// settings dialog accepts (Sagem, so that no field is forced by the family).

#include "settings/SettingsRecord.h"

SettingsRecord ChangedSettingsRecord();
