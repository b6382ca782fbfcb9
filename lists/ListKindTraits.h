#pragma once
// What the program knows of each of the four lists, in one table: its files, the
// question before its changes are dropped, the setting that saves it without asking and
// the menu its rows pop up. A fact about a list kind comes from here, not from a switch.

#include "common/ListTypes.h"

#include <QString>

struct SettingsRecord;

struct ListKindTraits
{
    ListKind kind;
    // "*.tlf": the file pattern of the list's files.
    const char16_t *filePattern;
    // The filter of the open and save dialogs.
    const char16_t *fileFilter;
    // The first line of the question before modified rows are dropped; "" for the call
    // list, which keeps no modified flag.
    const char16_t *changedQuestion;
    // The setting that saves the list without asking; nullptr for the call list.
    bool SettingsRecord::*autoSave;
    // The first line of the list's file and the number of fields of its records.
    const char16_t *fileHeaderLine;
    int fileColumnCount;
    // The objectName of the tab's top menu, which the list pops up.
    const char16_t *menuName;
};

const ListKindTraits &traitsOf(ListKind kind);

// The extension of the list's files with its dot (".tlf" ...).
QString ListFileExtension(ListKind kind);
// Whether the settings save the list without asking (false for the call list).
bool AutoSaves(ListKind kind);
