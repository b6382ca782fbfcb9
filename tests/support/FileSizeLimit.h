#pragma once
// A full disk without a full disk: the body runs in a forked child whose files may not
// grow past a byte limit (RLIMIT_FSIZE, with SIGXFSZ ignored so a write past it fails
// with EFBIG, the way a write to a full file system fails with ENOSPC).

#include <QString>
#include <functional>

// Runs body in the child and returns what it returned: "" when all its checks held,
// otherwise a description of what went wrong. A child that crashed or could not be
// started gives a description too.
QString RunWithFileSizeLimit(long long limitBytes, const std::function<QString()> &body);
