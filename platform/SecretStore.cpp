/*
 * Puts a blocking interface over QtKeychain's asynchronous jobs and manages the PIN2 on top of it.
 * KeychainSecretStore starts one job per call and waits for it in run(); secretStore() picks that
 * store or the installed replacement. The PIN2 functions share one session state, reached through
 * stateForCurrentSettings(), which empties it when the settings folder has changed. LoadPin2() and
 * StorePin2() bring that state in line with the store's answer, while CurrentPin2() and
 * CurrentPin2Place() read it without asking the store.
 */
#include "platform/SecretStore.h"

#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("Telkavo");

class KeychainSecretStore : public SecretStore
{
public:
    explicit KeychainSecretStore(int timeoutMs) : m_timeoutMs(timeoutMs) {}

    SecretResult read(const QString &key) override
    {
        auto *job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(key);
        SecretResult result;
        const QKeychain::Error error = run(job, [&result](QKeychain::Job *done) {
            result.value = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
        });
        result.status = statusOf(error);
        if (result.status != SecretStatus::Ok)
            result.value.clear();
        return result;
    }

    SecretStatus write(const QString &key, const QString &value) override
    {
        auto *job = new QKeychain::WritePasswordJob(kService);
        job->setKey(key);
        job->setTextData(value);
        const SecretStatus status = statusOf(run(job, {}));
        return status == SecretStatus::Ok ? status : SecretStatus::Unavailable;
    }

    SecretStatus remove(const QString &key) override
    {
        auto *job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(key);
        const SecretStatus status = statusOf(run(job, {}));
        return status == SecretStatus::Unavailable ? status : SecretStatus::Ok;
    }

private:
    static SecretStatus statusOf(QKeychain::Error error)
    {
        switch (error) {
        case QKeychain::NoError:
            return SecretStatus::Ok;
        case QKeychain::EntryNotFound:
            return SecretStatus::NotFound;
        // A refusal, a missing service and a timeout all end here, since the PIN2 functions treat
        // them alike: what the session knows is kept for the session.
        default:
            return SecretStatus::Unavailable;
        }
    }

    // The jobs answer asynchronously (over D-Bus on Linux); the callers want the answer
    // now. Only timers and the store's own replies run meanwhile, no user input. A job
    // that does not finish in time is left to delete itself.
    QKeychain::Error run(QKeychain::Job *job, const std::function<void(QKeychain::Job *)> &take)
    {
        // The secret is never written anywhere else, not even as a fallback file.
        job->setInsecureFallback(false);
        job->setAutoDelete(true);
        QEventLoop loop;
        bool finished = false;
        QKeychain::Error error = QKeychain::OtherError;
        // The job deletes itself after finished(), so its error and value have to be taken inside
        // this handler.
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
            finished = true;
            error = done->error();
            if (error == QKeychain::NoError && take)
                take(done);
            loop.quit();
        });
        QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
        // A job may finish within start(); quit() on a loop that is not yet running is lost, and
        // exec() would then wait out the whole timeout, hence the test of finished.
        job->start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!finished) {
            // The handler refers to variables of this call, so an answer that comes after the
            // timeout must no longer reach it.
            QObject::disconnect(job, nullptr, &loop, nullptr);
            qWarning("Secret store: no answer within %d ms", m_timeoutMs);
            return QKeychain::OtherError;
        }
        return error;
    }

    int m_timeoutMs;
};

SecretStore *replacementStore = nullptr;

SecretStore &desktopStore()
{
    static const std::unique_ptr<SecretStore> store = createKeychainSecretStore();
    return *store;
}

// What this session knows of the PIN2, and where it lives.
struct Pin2State
{
    QString digits;
    Pin2Place place = Pin2Place::None;
    QString key; // the settings it belongs to
};

Pin2State &pin2State()
{
    static Pin2State state;
    return state;
}

// One PIN2 per settings folder: the demo's settings never touch the user's own.
QString pin2Key()
{
    // Both paths are cleaned, so that a trailing or doubled slash does not give the same folder a
    // second key. The standard folder yields "PIN2", a folder /tmp/demo yields "PIN2 /tmp/demo".
    const QString folder = QDir::cleanPath(SettingsStore::folder());
    const QString standard = QDir::cleanPath(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Telkavo"));
    return folder == standard ? QStringLiteral("PIN2") : QStringLiteral("PIN2 ") + folder;
}

// The session's value belongs to one settings folder; another folder starts empty.
Pin2State &stateForCurrentSettings()
{
    Pin2State &state = pin2State();
    const QString key = pin2Key();
    if (state.key != key)
        state = Pin2State{QString(), Pin2Place::None, key};
    return state;
}

} // namespace

std::unique_ptr<SecretStore> createKeychainSecretStore(int timeoutMs)
{
    return std::make_unique<KeychainSecretStore>(timeoutMs);
}

SecretStore &secretStore()
{
    return replacementStore ? *replacementStore : desktopStore();
}

void setSecretStore(SecretStore *replacement)
{
    replacementStore = replacement;
    // What was read from or written to the former store says nothing about the new one, so the
    // session starts afresh.
    pin2State() = Pin2State{};
}

QString LoadPin2()
{
    Pin2State &state = stateForCurrentSettings();
    const SecretResult result = secretStore().read(state.key);
    switch (result.status) {
    case SecretStatus::Ok:
        state.digits = result.value;
        state.place = result.value.isEmpty() ? Pin2Place::None : Pin2Place::SecretStore;
        break;
    // A place of SecretStore means the entry was there before and has since gone, so the session's
    // copy goes too.
    case SecretStatus::NotFound:
        // A PIN2 given this session without a store stays what it was.
        if (state.place == Pin2Place::SecretStore)
            state = Pin2State{QString(), Pin2Place::None, state.key};
        break;
    // Digits that came from the store stay usable when it stops answering, but count from now on
    // as known to this session only.
    case SecretStatus::Unavailable:
        if (state.place == Pin2Place::SecretStore)
            state.place = state.digits.isEmpty() ? Pin2Place::None : Pin2Place::SessionOnly;
        break;
    }
    return state.digits;
}

Pin2Place StorePin2(const QString &digits)
{
    if (digits.isEmpty()) {
        ForgetPin2();
        return Pin2Place::None;
    }
    Pin2State &state = stateForCurrentSettings();
    // The digits are set before the write, so they serve for the session even when the store
    // refuses them.
    state.digits = digits;
    state.place = secretStore().write(state.key, digits) == SecretStatus::Ok ? Pin2Place::SecretStore
                                                                             : Pin2Place::SessionOnly;
    return state.place;
}

void ForgetPin2()
{
    Pin2State &state = stateForCurrentSettings();
    secretStore().remove(state.key);
    state.digits.clear();
    state.place = Pin2Place::None;
}

Pin2Place CurrentPin2Place()
{
    // After a change of settings folder this is None until LoadPin2() or StorePin2() is called.
    return stateForCurrentSettings().place;
}

QString CurrentPin2()
{
    return stateForCurrentSettings().digits;
}

} // namespace platform
