#pragma once
// The simulated Siemens phone for the object-store and alarm tests: fresh settings and
// ports, scripted dialogs, and the phone started from a state file written for the test.

#include "link/ATEngine.h"
#include "settings/SettingsRecord.h"
#include "link/PhonePorts.h"
#include "support/FreshSettings.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct ObjectStorePhone
{
    ObjectStorePhone()
    {
        DestroyPorts();
        Configuration = SettingsRecord();
        Configuration.TimeOut = 1.5F; // generous: a loaded machine may be slow to answer
        Configuration.MaxTime = 5;
        ClearAbortRequest();
    }
    ~ObjectStorePhone() { DestroyPorts(); }

    // stateLines: the lines of a state file ("" = the built-in sample).
    bool start(const QStringList &stateLines = {})
    {
        QStringList args;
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

    FreshSettings settings;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<PhoneFixture> phone;
};
