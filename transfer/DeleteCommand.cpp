/*
 * Keeps one delete handler per list kind in a table and runs the one for the host's current list.
 */
#include "DeleteCommand.h"

#include "host/MainWindowHost.h"

#include <array>

namespace {
std::array<DeleteBranch, ListKindCount> &branches()
{
    static std::array<DeleteBranch, ListKindCount> table;
    return table;
}
} // namespace

void RegisterDeleteBranch(ListKind kind, DeleteBranch branch)
{
    branches()[static_cast<size_t>(kind)] = std::move(branch);
}

bool HasDeleteBranch(ListKind kind)
{
    return static_cast<bool>(branches()[static_cast<size_t>(kind)]);
}

void RunDeleteCommand(MainWindowHost &host)
{
    // A copy, so a branch that registers its own kind anew keeps running intact.
    const DeleteBranch run = branches()[static_cast<size_t>(host.currentList())];
    if (run)
        run(host);
}
