#pragma once
// What the main lists put on a drag of their rows: a private type that names this
// running program and the list, so the navigation panel takes drops from our own lists
// only, never text or files from elsewhere nor rows of a second running copy.

#include "common/ListTypes.h"

#include <QString>
#include <optional>

class QMimeData;

inline constexpr char ListRowsMimeType[] = "application/x-telkavo-list-rows";

// New data for a drag of rows of that list (the caller owns it).
QMimeData *MakeListRowsMimeData(ListKind kind);
// The list the drag's rows come from, when the data was made by this program's lists.
std::optional<ListKind> ListOfRowDrag(const QMimeData *data);
