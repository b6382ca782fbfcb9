/*
 * Supplies the picker's lists: the drives, the folder tree down to the open folder and the logo
 * files in it. The lists are read from the file system at each call. Paths are brought to one
 * absolute, cleaned form before they are compared.
 */
#include "LogoPicker.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString clean(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

void sortByName(QStringList &names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode compares runs of digits as numbers, so logo2 comes before logo10.
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
}

// The system's own mounts (/proc, /sys, /run, snaps ...) hold no pictures of the user; the
// removable media under /run/media do.
bool systemMount(const QStorageInfo &volume, const QString &root)
{
    static const QList<QByteArray> systemTypes{
        "proc",    "sysfs",   "tmpfs",       "devtmpfs", "devpts",   "overlay", "cgroup",    "cgroup2",
        "debugfs", "tracefs", "securityfs",  "pstore",   "bpf",      "mqueue",  "hugetlbfs", "configfs",
        "fusectl", "autofs",  "binfmt_misc", "efivarfs", "squashfs", "nsfs"};
    if (systemTypes.contains(volume.fileSystemType()))
        return true;
    // The first folder that matches decides: /boot/efi is dropped, /run/media/stick stays.
    for (const QString &top : {u"/proc"_s, u"/sys"_s, u"/dev"_s, u"/run"_s, u"/boot"_s, u"/snap"_s})
        if (FolderOnDrive(top, root))
            return !FolderOnDrive(u"/run/media"_s, root);
    return false;
}

} // namespace

QList<PickerDrive> PickerDrives()
{
    // The root comes first, and LogoPage falls back to entry 0. Root and home are entered
    // beforehand, so their own mounts count as known and are not listed twice.
    QList<PickerDrive> drives{{u"/"_s, u"/"_s}};
    const QString home = clean(QDir::homePath());
    if (home != u"/")
        drives.append({home, home});
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = clean(volume.rootPath());
        const bool known =
            std::any_of(drives.begin(), drives.end(), [&](const PickerDrive &d) { return d.root == root; });
        if (known || systemMount(volume, root))
            continue;
        const QString name = volume.name();
        drives.append({name.isEmpty() ? root : u"%1 [%2]"_s.arg(root, name), root});
    }
    return drives;
}

bool FolderOnDrive(const QString &driveRoot, const QString &folder)
{
    const QString root = clean(driveRoot);
    const QString path = clean(folder);
    // The added slash keeps neighbours apart: /media/ab is not on /media/a. The root "/" has its
    // slash already.
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

QList<PickerFolder> PickerFolders(const QString &driveRoot, const QString &folder)
{
    if (!FolderOnDrive(driveRoot, folder))
        return {};
    const QString root = clean(driveRoot);
    const QString path = clean(folder);
    QList<PickerFolder> folders{{root, 0, true}};
    const QString below = path.mid(root.size());
    QString walked = root;
    int depth = 0;
    // With root /home/u and folder /home/u/a/b the rows are /home/u at depth 0, a at 1, b at 2 and
    // the folders inside b at 3. Here below starts with a slash, whose empty part is skipped.
    for (const QString &part : below.split(u'/', Qt::SkipEmptyParts)) {
        walked = QDir(walked).filePath(part);
        folders.append({walked, ++depth, true});
    }
    QStringList inside = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortByName(inside);
    for (const QString &name : std::as_const(inside))
        folders.append({QDir(path).filePath(name), depth + 1, false});
    return folders;
}

QStringList LogoFilesIn(const QString &folder)
{
    // Regular files only: a FIFO or a device named *.bmp would hang the preview.
    QStringList names;
    // The name filter ignores case by default, so LOGO.BMP is found too.
    const QFileInfoList entries = QDir(folder).entryInfoList({u"*.bmp"_s}, QDir::Files);
    for (const QFileInfo &entry : entries)
        if (entry.isFile())
            names.append(entry.fileName());
    sortByName(names);
    return names;
}
