#pragma once
// What the compose window's source files share: the section of its option keys, the texts
// of the send-state panel (status panel 5), and how an option key is read.

#include "common/PhoneFamily.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"

#include <QString>

namespace compose {

inline const QString kGeneral = QStringLiteral("General");
inline const QString kUnsent = QStringLiteral("Neodesl.");
inline const QString kSent = QStringLiteral("Odeslána");

inline bool pduMode()
{
    return !ReadsSMSInTextMode(Configuration.PhoneType);
}

// "1", "-1" and "True" in any letter case are on; a missing key is def.
inline bool boolSetting(const QString &section, const QString &key, bool def)
{
    const QString v =
        platform::GetSetting(section, key, def ? QStringLiteral("1") : QStringLiteral("0")).trimmed();
    return v == u"1" || v.compare(u"True", Qt::CaseInsensitive) == 0 || v == u"-1";
}

} // namespace compose
