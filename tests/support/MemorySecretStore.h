/*
 * Keeps secrets in a hash and logs each call by operation and key, leaving the value out. The
 * entry is made before availability is checked, so a test also sees attempts on an absent store.
 * Seeding or inspecting the public hash directly adds nothing to the log.
 */
#pragma once
// A secret store in memory for tests: it never reaches the desktop's own, and can play
// one that is not there (available = false).

#include "platform/SecretStore.h"

#include <QHash>
#include <QStringList>

class MemorySecretStore : public platform::SecretStore
{
public:
    platform::SecretResult read(const QString &key) override
    {
        calls << QStringLiteral("read ") + key;
        if (!available)
            return {platform::SecretStatus::Unavailable, {}};
        // A key stored with an empty value still gives Ok; NotFound means the key itself is
        // missing.
        const auto it = secrets.constFind(key);
        if (it == secrets.constEnd())
            return {platform::SecretStatus::NotFound, {}};
        return {platform::SecretStatus::Ok, *it};
    }
    platform::SecretStatus write(const QString &key, const QString &value) override
    {
        calls << QStringLiteral("write ") + key;
        if (!available)
            return platform::SecretStatus::Unavailable;
        secrets.insert(key, value);
        return platform::SecretStatus::Ok;
    }
    platform::SecretStatus remove(const QString &key) override
    {
        calls << QStringLiteral("remove ") + key;
        if (!available)
            return platform::SecretStatus::Unavailable;
        // Removing a key that is not there gives Ok too.
        secrets.remove(key);
        return platform::SecretStatus::Ok;
    }

    bool available = true;
    QHash<QString, QString> secrets;
    QStringList calls;
};
