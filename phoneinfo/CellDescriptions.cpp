#include "CellDescriptions.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool isDecimal(const QString &text)
{
    static const QRegularExpression digits(u"^[0-9]{1,9}$"_s);
    return digits.match(text).hasMatch();
}

// Looks the cell up in one file; nothing when the file cannot be read.
std::optional<QString> lookUp(const QString &path, const QString &cellId)
{
    const QFileInfo info(path);
    // A FIFO or a folder of that name would block or fail: only a plain file is read.
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const long cell = cellId.toLong();
    while (!file.atEnd()) {
        const QString line = platform::fromCodePage(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype blank = line.indexOf(u' ');
        const QString key = blank < 0 ? line : line.left(blank);
        if (isDecimal(key) && key.toLong() == cell)
            return blank < 0 ? QString() : line.mid(blank + 1);
        // A line without a blank is no cell line: the file ends for the search there.
        if (blank < 0)
            break;
    }
    return QString(cellId + u"     ???"_s);
}

} // namespace

QStringList CellDescriptionFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
}

QString LookUpCellDescription(const QString &operatorCode, const QString &cellId)
{
    return LookUpCellDescription(operatorCode, cellId, CellDescriptionFolders());
}

QString LookUpCellDescription(const QString &operatorCode, const QString &cellId, const QStringList &folders)
{
    const QString notFound = cellId + u"     ???"_s;
    // The code names a file: nothing but five digits may go into its name.
    static const QRegularExpression fiveDigits(u"^[0-9]{5}$"_s);
    if (!fiveDigits.match(operatorCode).hasMatch() || !isDecimal(cellId))
        return notFound;
    for (const QString &folder : folders) {
        if (const auto found = lookUp(QDir(folder).filePath(operatorCode + u".dat"_s), cellId))
            return *found;
    }
    return notFound;
}

QString CellDescriptionText(const QString &operatorCode, const QString &cellId)
{
    QString text = LookUpCellDescription(operatorCode, cellId);
    if (!cellId.isEmpty())
        text.remove(cellId);
    return text.trimmed();
}
