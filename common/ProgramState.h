#pragma once
// Program-wide flags shared by the link and the windows.

// Set by Esc and by port errors; long operations clear it when they start and
// test it between commands.
inline bool AbortRequested = false;
// "/debug" on the command line: every exchange goes to the debug log.
inline bool DebugLog = false;
