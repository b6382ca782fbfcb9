#pragma once
// What the program knows of each of the four lists, in one table: its tab's caption and
// keys, its files, the question before its changes are dropped, the settings that save it
// without asking and keep its empty rows last, and the menu its rows pop up. A fact about a
// list kind comes from here, not from a switch.

#include "common/ListTypes.h"
#include "host/CommandIds.h"

#include <QString>
#include <array>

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
    // The tab's top menu, which the list pops up and which is shown only on its tab.
    TopMenu menu;
    // The tab's caption as the list's modified mark sets it (a modified list adds " *", or
    // " °" when it is saved without asking); nullptr for the call list, which keeps no mark
    // and whose caption stays.
    const char16_t *tabCaption;
    // The setting that keeps the list's empty rows last; nullptr for the lists without.
    bool SettingsRecord::*emptyRowsLast;
    // The "new" and "edit" keys the toolbar shows on the tab.
    std::array<Command, 2> tabKeys;
    // Rows of equal sort keys stand in the order of their positions after every sort (the
    // alarm list's slots).
    bool tiesInSlotOrder;
};

const ListKindTraits &traitsOf(ListKind kind);

// The extension of the list's files with its dot (".tlf" ...).
QString ListFileExtension(ListKind kind);
// Whether the settings save the list without asking (false for the call list).
bool AutoSaves(ListKind kind);
// Whether the settings keep the list's empty rows last (never for the SMS and call lists).
bool KeepsEmptyRowsLast(ListKind kind);
// The toolbar shows the key on the tab of that list.
bool TabShowsKey(ListKind kind, Command key);
