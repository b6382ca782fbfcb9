#pragma once
// Secrets (the SIM's PIN2) live in the desktop's secret store, never in the settings
// file. Where no secret store answers, a secret is kept for this session only.

#include <QString>
#include <memory>

namespace platform {

enum class SecretStatus {
    Ok,
    NotFound,   // the store answered: no such secret
    Unavailable // no store, or it refused; nothing was kept there
};

struct SecretResult
{
    SecretStatus status = SecretStatus::Unavailable;
    QString value;
};

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual SecretResult read(const QString &key) = 0;
    // Ok when the store kept it.
    virtual SecretStatus write(const QString &key, const QString &value) = 0;
    // Ok also when there was nothing to remove.
    virtual SecretStatus remove(const QString &key) = 0;
};

// The desktop's secret store through QtKeychain, under the service "Telkavo". A store
// that has not answered within timeoutMs counts as unavailable.
std::unique_ptr<SecretStore> createKeychainSecretStore(int timeoutMs = 20000);

// The store in use: the desktop's unless a test installed its own (not owned; nullptr
// goes back to the desktop's).
SecretStore &secretStore();
void setSecretStore(SecretStore *replacement);

// ---- the PIN2 -----------------------------------------------------------------------------

enum class Pin2Place {
    None,        // no PIN2 known
    SecretStore, // kept by the desktop's secret store
    SessionOnly  // no secret store answered: known until the program ends
};

// The PIN2 of the settings in use (digits, "" when none): from the secret store, else
// what this session was given.
QString LoadPin2();
// Keeps digits as the PIN2 ("" forgets it); says where it went.
Pin2Place StorePin2(const QString &digits);
void ForgetPin2();
// Where the PIN2 last loaded or stored lives, and what it is, without asking the store.
Pin2Place CurrentPin2Place();
QString CurrentPin2();

} // namespace platform
