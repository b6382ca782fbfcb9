#pragma once
// What a test against the simulated phone starts from: a fresh session and settings store,
// generous time-outs, a temporary folder, scripted dialogs, and the phone started from a
// state file written for the test.

#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct StatePhoneEnv
{
    StatePhoneEnv()
    {
        Configuration.TimeOut = 1.5F; // generous: a loaded machine may be slow to answer
        Configuration.MaxTime = 5;
    }
    // The ports close before the phone goes.
    ~StatePhoneEnv() { settings.session().destroyPorts(); }
    StatePhoneEnv(const StatePhoneEnv &) = delete;
    StatePhoneEnv &operator=(const StatePhoneEnv &) = delete;

    // Starts the phone; stateLines are the lines of a state file ("" = the built-in sample).
    bool startPhone(const QStringList &stateLines = {}, const QStringList &extraArgs = {})
    {
        QStringList args = extraArgs;
        if (!stateLines.isEmpty()) {
            const QString path = dir.filePath(QStringLiteral("phone.state"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            file.write(stateLines.join(u'\n').toUtf8() + '\n');
            file.close();
            args << QStringLiteral("--state") << path;
        }
        phone = std::make_unique<PhoneFixture>(args);
        if (!phone->isReady())
            return false;
        phone->pointSettingsAtIt();
        return true;
    }

    FreshSession settings;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<PhoneFixture> phone;
};
