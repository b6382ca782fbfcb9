#pragma once
// Tells whether another copy of the program runs, through a lock file in the user's
// runtime folder that the first copy holds for as long as it lives.

#include <QLockFile>
#include <QString>

class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockPath = DefaultLockPath());

    // The lock file of this user: in the runtime folder, else in the temporary folder.
    static QString DefaultLockPath();

    // Takes the lock when it is free (or left behind by a copy that died) and returns
    // false; true when a living copy holds it. A lock that cannot be made at all (a
    // read-only folder) tells nothing, so it does not count as another copy.
    bool OtherCopyRunning();

    bool HoldsLock() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};
