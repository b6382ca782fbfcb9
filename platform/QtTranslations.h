#pragma once
// Qt's own dialogs (file, colour and print dialogs, the standard buttons) in Czech, as the
// rest of the program speaks.

class QCoreApplication;

// Loads Qt's Czech translations ("qtbase_cs" from Qt's translations folder) into the
// application; false when they are not installed (Qt's dialogs then stay in English).
bool InstallQtCzechTranslations(QCoreApplication &app);
