#pragma once
// What a test of the phone-information window's pages starts from: a fresh session and
// settings store (Siemens, short time-outs), the communication errors recorded, scripted
// dialogs, a stand-in main window shown, a temporary folder, and the simulated phone started
// from a state file of the test's lines.

#include "link/ATEngine.h"
#include "link/LinkTestSupport.h"
#include "phoneinfo/PhoneInfoWindow.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/StatePhoneEnv.h"

#include <QFile>
#include <QPointer>
#include <QTest>

#include <memory>

struct PhoneInfoTestEnv : StatePhoneEnv
{
    PhoneInfoTestEnv()
    {
        Configuration.PhoneType = PhoneFamily::Siemens;
        Configuration.TimeOut = 0.5F;
        Configuration.MaxTime = 5;
        host.dialogParent()->show();
    }
    ~PhoneInfoTestEnv() { delete window; }

    // A Siemens from these state-file lines.
    bool startPhone(const QStringList &stateLines = {})
    {
        return StatePhoneEnv::startPhone(QStringList{QStringLiteral("family siemens")} + stateLines);
    }
    // The phone from these state-file lines as they stand ("" = the built-in sample).
    bool startFromLines(const QStringList &stateLines) { return StatePhoneEnv::startPhone(stateLines); }

    // Closes the window (it must not be busy) and gives the dialogs' problems.
    QString finish()
    {
        if (window) {
            if (!QTest::qWaitFor([this] { return !window->isBusy(); }, 5000))
                return QStringLiteral("the window stayed busy");
            window->close();
        }
        return dialogs.takeProblems();
    }
    int commErrors() const { return int(sink.events.count(QStringLiteral("picture error"))); }

    static bool WriteWholeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static QByteArray ReadWholeFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    RecordingSink sink;
    FakeHost host;
    QPointer<PhoneInfoWindow> window;
};
