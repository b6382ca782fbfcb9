#include "config/ExportSettings.h"

#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/SettingsStore.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QDir>
#include <array>

namespace {

constexpr std::array<QStringView, 6> kSections = {SettingsSection::CommPort, SettingsSection::EMail,
                                                  SettingsSection::General,  SettingsSection::Modem,
                                                  SettingsSection::SMSRules, SettingsSection::Tree};

// Where the export says the settings live, so the file names the program it belongs to.
const QString kStoreKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Telkavo");

// A file that is mailed around must not carry a secret, in any form a program could
// turn back: the PIN2 and the passwords, and the keys that protect them.
bool isSecret(const QString &name)
{
    return name.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("pin2"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String("Heslo"), Qt::CaseInsensitive) == 0;
}

QString quotedValue(QString value)
{
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'"', QStringLiteral("\\\""));
    return u'"' + value + u'"';
}

} // namespace

QByteArray ExportSettingsText(int sectionIndex)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("REGEDIT4") + crlf + crlf + u'[' + kStoreKey + u']' + crlf;
    for (int index = 0; index < int(kSections.size()); ++index) {
        if (sectionIndex >= 0 && sectionIndex != index)
            continue;
        const QString section = kSections[std::size_t(index)].toString();
        QStringList lines;
        for (const auto &[name, value] : platform::SettingsStore::instance().listSection(section)) {
            if (!isSecret(name))
                lines << u'"' + name + QStringLiteral("\"=") + quotedValue(value);
        }
        if (lines.isEmpty())
            continue;
        text += crlf + u'[' + kStoreKey + u'\\' + section + u']' + crlf;
        for (const QString &line : lines)
            text += line + crlf;
    }
    return platform::toCodePage(text);
}

bool ExportSettings(int sectionIndex, const QString &proposedName, QString &lastDialogFile, QWidget *parent)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Export pravidel");
    request.filter = QStringLiteral("Registrační soubory (Win9x / WinNT) (*.reg)");
    request.initialPath = proposedName;
    request.parent = parent;
    const QString fileName = platform::dialogs().saveFile(request);
    if (fileName.isEmpty())
        return false;
    lastDialogFile = fileName;

    // Written whole or not at all: a failed write leaves an older file as it was.
    const platform::FileResult written =
        platform::WriteFileAtomically(fileName, ExportSettingsText(sectionIndex));
    if (written.ok())
        return true;
    if (!Configuration.IgnoreFatalError) {
        platform::messageBox(QStringLiteral("Soubor %1 nelze zapsat:\n%2")
                                 .arg(QDir::toNativeSeparators(fileName), written.errorString),
                             QStringLiteral("Export pravidel"), platform::MsgButton::Ok,
                             platform::MsgIcon::Critical, platform::MsgButton::Ok, parent);
    }
    return false;
}
