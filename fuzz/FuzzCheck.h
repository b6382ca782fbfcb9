#pragma once
// What a fuzz target asserts of the code it feeds.

#include <cstdio>

// A broken promise stops the run as a crash would, naming the line of the check.
inline void check(bool condition, int line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    __builtin_trap();
}
