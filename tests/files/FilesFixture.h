/*
 * Lets tests save and load list files through a host, with no real main window. Building the
 * fixture installs the file hooks and then runs the LoadPanel step, which panel() depends on. Both
 * save and open show the list first and then call the host's hook for it, while bytesOf and
 * writeBytes go straight to the disk.
 */
#pragma once
// A fake main window with the list files and the navigation panel installed, a fresh
// settings store, scripted dialogs and a temporary folder for the files.

#include "files/InstallFiles.h"
#include "files/NavigationPanel.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

struct FilesFixture
{
    FreshSession settings;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Declared last and so destroyed first, while the settings, dialogs and folder still exist.
    std::unique_ptr<FakeHost> host;

    FilesFixture()
    {
        host = std::make_unique<FakeHost>();
        InstallFiles(*host);
        host->hooks().runStep(MainStep::LoadPanel);
    }

    NavigationPanel *panel() const { return host->navigationTree()->findChild<NavigationPanel *>(); }
    QTreeWidget *tree() const { return host->navigationTree(); }
    ReportList *list(ListKind kind) const { return host->list(kind); }
    QString path(const QString &name) const { return dir.filePath(name); }

    template <typename Row> void addRow(ListKind kind, const Row &row)
    {
        list(kind)->addTopLevelItem(makeItem(row));
    }

    bool save(ListKind kind, const QString &file)
    {
        host->showList(kind);
        return host->hooks().saveListFile(kind, file, false);
    }
    void open(ListKind kind, const QString &file)
    {
        host->showList(kind);
        host->hooks().openListFile(kind, file, false);
    }

    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        // A file that cannot be opened gives the same empty result as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};
