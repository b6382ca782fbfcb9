#pragma once
// The start-up password. The store ("General"/"Password") never holds it in the clear:
// it keeps "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>", a salted
// PBKDF2-SHA256 key of the password.

#include <QByteArray>
#include <QString>

// True when a password guards the start. A stored value that cannot be read as our
// form still counts as set (it lets nobody in), so a damaged store never opens the door.
bool IsStartupPasswordSet();

// Stores a fresh salted key of password; an empty password removes the guard. False when
// the settings file could not take it (the store's lastError() says why).
bool SetStartupPassword(const QString &password);

// True when typed is the start-up password (letter case counts); false when none is set.
bool CheckStartupPassword(const QString &typed);

// An older store may hold the password in the clear: replace it by its key at once.
// Returns true when it did so.
bool MigrateStartupPassword();

// The building blocks, for the settings dialog and the tests.
namespace startup_password {

inline constexpr int DefaultIterations = 310000;

// The stored form of password with the given salt and iteration count.
QString Encode(const QString &password, const QByteArray &salt, int iterations = DefaultIterations);
// True when stored is a well-formed key in our form.
bool IsEncoded(const QString &stored);
// Compares typed against a stored key in constant time; a malformed one never matches.
bool Verify(const QString &stored, const QString &typed);
// Equal length and bytes, without an early exit on the first difference.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace startup_password
