#pragma once
// What a top menu does as it opens, wherever it opens from (the menu bar, a list's pop-up,
// the tray): the opening handlers its subsystems added, then the enable rule of each of its
// items. An item is enabled only when its rule allows it and something runs behind it; an
// item without a rule, or whose rule gives no value, keeps its state.

#include "host/CommandIds.h"

class MainWindowHost;

void OpenTopMenu(MainWindowHost &host, TopMenu menu);
