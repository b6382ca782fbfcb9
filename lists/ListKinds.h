#pragma once
// The four lists in tab order, for the main window's loops over them and its tables
// indexed by list.

#include "common/ListTypes.h"

#include <array>
#include <cstddef>

inline constexpr std::array<ListKind, ListKindCount> AllListKinds = {ListKind::PhoneBook, ListKind::SMS,
                                                                     ListKind::Calls, ListKind::Alarms};

// The position of the list's tab and its place in tables of four.
constexpr std::size_t indexOf(ListKind kind)
{
    return static_cast<std::size_t>(kind);
}
