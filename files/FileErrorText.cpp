/*
 * Turns a Qt file error code into the Czech wording shown to the user: a switch picks the phrase,
 * and the message builder puts the path and the numeric code around it.
 */
#include "files/FileErrorText.h"

QString FileErrorDescription(QFileDevice::FileError error)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out one that Qt adds later.
    switch (error) {
    case QFileDevice::NoError:
        return QStringLiteral("bez chyby");
    case QFileDevice::ReadError:
        return QStringLiteral("chyba při čtení souboru");
    case QFileDevice::WriteError:
        return QStringLiteral("chyba při zápisu do souboru (plný disk?)");
    case QFileDevice::FatalError:
        return QStringLiteral("závažná chyba souborového systému");
    case QFileDevice::ResourceError:
        return QStringLiteral("nedostatek místa nebo prostředků (plný disk?)");
    case QFileDevice::OpenError:
        return QStringLiteral("soubor nelze otevřít (cesta neexistuje nebo přístup odepřen)");
    case QFileDevice::AbortError:
        return QStringLiteral("operace byla přerušena");
    case QFileDevice::TimeOutError:
        return QStringLiteral("vypršel časový limit");
    case QFileDevice::UnspecifiedError:
        return QStringLiteral("neznámá chyba");
    case QFileDevice::RemoveError:
        return QStringLiteral("soubor nelze odstranit");
    case QFileDevice::RenameError:
        return QStringLiteral("soubor nelze přejmenovat (přístup odepřen?)");
    case QFileDevice::PositionError:
        return QStringLiteral("chyba pozice v souboru");
    case QFileDevice::ResizeError:
        return QStringLiteral("velikost souboru nelze změnit");
    case QFileDevice::PermissionsError:
        return QStringLiteral("přístup odepřen");
    case QFileDevice::CopyError:
        return QStringLiteral("soubor nelze zkopírovat");
    }
    // Reached only by a value outside the cases above; it gives the same text as UnspecifiedError.
    return QStringLiteral("neznámá chyba");
}

QString FileErrorMessage(const QString &path, QFileDevice::FileError error)
{
    // The number is the enum's integer value, so the exact cause stays readable beside the phrase:
    // OpenError gives "Chyba 5 : soubor nelze otevřít ...".
    return QStringLiteral("Soubor : ") + path + QStringLiteral("\n\nChyba ") + QString::number(int(error)) +
           QStringLiteral(" : ") + FileErrorDescription(error);
}
