/*
 * Turns the start-up password into a salted, deliberately slow key kept as one text setting, and
 * checks typed text by deriving the key again with the stored salt and iteration count. Encode and
 * Decode are the two ends of that text form, so a change in one needs the matching change in the
 * other. A check first converts a clear-text value found in the setting, because Verify accepts
 * the encoded form alone.
 */
#include "host/StartupPassword.h"

#include "platform/SettingsStore.h"
#include "settings/SettingKeys.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Bounds for what a stored value may ask of us: below is too weak to be ours, above
// would stall the start for minutes.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

struct StoredKey
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool Decode(const QString &stored, StoredKey *out)
{
    // Base64 text holds no '$', so a well-formed value splits into exactly four parts: scheme,
    // count, salt and key.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    // The strict option makes a stray character fail the decoding instead of being skipped, so
    // damaged text is refused.
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A salt of 8 bytes or more is accepted although FreshSalt makes 16; the key must have exactly
    // the 32 bytes that DeriveKey yields.
    if (!salt || !key || salt.decoded.size() < 8 || key.decoded.size() != kKeyBytes)
        return false;
    // Written only after the checks have passed, so a false return leaves *out untouched.
    out->iterations = iterations;
    out->salt = *salt;
    out->key = *key;
    return true;
}

QByteArray DeriveKey(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

QByteArray FreshSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 words. kSaltBytes must stay a multiple of 4,
    // or the last bytes would remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    return salt;
}

QString StoredValue()
{
    return ReadSetting(Setting::StartupPassword);
}

} // namespace

namespace startup_password {

QString Encode(const QString &password, const QByteArray &salt, int iterations)
{
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(DeriveKey(password, salt, iterations).toBase64());
}

bool IsEncoded(const QString &stored)
{
    StoredKey parsed;
    return Decode(stored, &parsed);
}

bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool Verify(const QString &stored, const QString &typed)
{
    StoredKey parsed;
    // An empty setting splits into a single part and fails here, so no typed text matches while no
    // password is set.
    if (!Decode(stored, &parsed))
        return false;
    // The count comes from the stored value, not from DefaultIterations, so changing the default
    // leaves existing keys usable.
    return ConstantTimeEquals(DeriveKey(typed, parsed.salt, parsed.iterations), parsed.key);
}

} // namespace startup_password

bool IsStartupPasswordSet()
{
    return !StoredValue().isEmpty();
}

bool SetStartupPassword(const QString &password)
{
    // The empty string stored for an empty password is what IsStartupPasswordSet reads as no
    // guard.
    WriteSetting(Setting::StartupPassword,
                 password.isEmpty() ? QString() : startup_password::Encode(password, FreshSalt()));
    return platform::SettingsStore::instance().lastError().isEmpty();
}

bool MigrateStartupPassword()
{
    const QString stored = StoredValue();
    // Anything that does not even claim to be our form is an old clear-text password.
    // A value that claims it but is damaged is left alone: it keeps the door shut.
    if (stored.isEmpty() || stored.startsWith(kScheme + QLatin1Char('$')))
        return false;
    SetStartupPassword(stored);
    return true;
}

bool CheckStartupPassword(const QString &typed)
{
    // Must come before the setting is read below, since Verify would refuse a clear-text value
    // even for the right password.
    MigrateStartupPassword();
    return startup_password::Verify(StoredValue(), typed);
}
