#pragma once
// What the logo page's file picker lists, without widgets: the "drives" (the mounted
// volumes, the root and the user's home first), the chain of folders from a drive's root
// down to the folder shown with that folder's subfolders, and the logo files of a folder.

#include <QList>
#include <QString>
#include <QStringList>

struct PickerDrive
{
    QString text; // as the drive list shows it: the mount point, and the volume's name in brackets
    QString root; // the folder the drive opens at first
};

// The root "/", the user's home, then every other mounted volume that is ready, each once.
QList<PickerDrive> PickerDrives();

struct PickerFolder
{
    QString path;
    int depth = 0;     // 0 for the drive's root
    bool open = false; // one of the chain down to the folder shown (the last of them is it)
};
// From the drive's root down to `folder`, then the folders inside `folder` (hidden ones left
// out), sorted by name. Nothing when `folder` does not lie on the drive.
QList<PickerFolder> PickerFolders(const QString &driveRoot, const QString &folder);

// The regular files of the folder whose names end in ".bmp" in any case, sorted by name.
QStringList LogoFilesIn(const QString &folder);

// The folder lies at or below the drive's root.
bool FolderOnDrive(const QString &driveRoot, const QString &folder);
