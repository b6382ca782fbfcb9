#pragma once
// What a test of the phone-information window's pages starts from: a fresh settings store,
// fresh ports and settings record (Siemens), the communication errors recorded, scripted
// dialogs, a stand-in main window shown, a temporary folder, and the simulated phone started
// from a state file of the test's lines.

#include "link/ATEngine.h"
#include "link/LinkTestSupport.h"
#include "link/PhonePorts.h"
#include "phoneinfo/PhoneInfoWindow.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct PhoneInfoTestEnv
{
    PhoneInfoTestEnv()
    {
        Configuration.PhoneType = PhoneFamily::Siemens;
        Configuration.TimeOut = 0.5F;
        Configuration.MaxTime = 5;
        host.dialogParent()->show();
    }
    ~PhoneInfoTestEnv()
    {
        delete window;
        DestroyPorts();
    }
    PhoneInfoTestEnv(const PhoneInfoTestEnv &) = delete;
    PhoneInfoTestEnv &operator=(const PhoneInfoTestEnv &) = delete;

    // A Siemens with the built-in sample and these state-file lines on top.
    bool startPhone(const QStringList &stateLines = {})
    {
        const QString state = dir.filePath(QStringLiteral("phone.state"));
        const QStringList lines = QStringList{QStringLiteral("family siemens")} + stateLines;
        if (!WriteWholeFile(state, lines.join(u'\n').toUtf8() + '\n'))
            return false;
        phone = std::make_unique<PhoneFixture>(QStringList{QStringLiteral("--state"), state});
        if (!phone->isReady())
            return false;
        phone->pointSettingsAtIt();
        return true;
    }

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

    FreshSession settings;
    QTemporaryDir dir;
    RecordingSink sink;
    ScriptedDialogs dialogs;
    FakeHost host;
    std::unique_ptr<PhoneFixture> phone;
    QPointer<PhoneInfoWindow> window;
};
