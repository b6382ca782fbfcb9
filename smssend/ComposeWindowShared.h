#pragma once
// What the compose window's source files share: the texts of the send-state panel
// (status panel 5), and how an option key is read.

#include "common/PhoneFamily.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QString>

namespace compose {

inline const QString kUnsent = QStringLiteral("Neodesl.");
inline const QString kSent = QStringLiteral("Odeslána");

inline bool pduMode()
{
    return !ReadsSMSInTextMode(Configuration.PhoneType);
}

// "1", "-1" and "True" in any letter case are on; a missing key is its default.
inline bool boolSetting(Setting key)
{
    const QString v = ReadSetting(key).trimmed();
    return v == u"1" || v.compare(u"True", Qt::CaseInsensitive) == 0 || v == u"-1";
}

} // namespace compose
