#pragma once
// The toolbar key "Delete" works on the list of the active tab. Each list's subsystem
// adds its branch here from its Install…(host); InstallTransfer registers the key once
// and runs the branch of the current tab. A tab without a branch does nothing.

#include "common/ListTypes.h"

#include <functional>

class MainWindowHost;

using DeleteBranch = std::function<void(MainWindowHost &)>;

// Registering a branch again replaces it; a null branch removes it.
void RegisterDeleteBranch(ListKind kind, DeleteBranch branch);
bool HasDeleteBranch(ListKind kind);
// Runs the branch of host.currentList(), when there is one.
void RunDeleteCommand(MainWindowHost &host);
