/*
 * Lets the user pick a path for a text box: a flag bit chooses between the open and the save
 * dialog, and an empty result leaves the box untouched.
 */
#include "config/FileChoice.h"

#include "platform/Dialogs.h"
#include "settings/SettingsValues.h"

#include <QLineEdit>

void ChooseFileIntoBox(QLineEdit *box, const QString &mask, int addFlag)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Zadej jméno souboru");
    request.filter = QtFileFilter(mask);
    request.initialPath = box->text();
    request.parent = box->window();
    const QString chosen = (addFlag & kFileMustExist) != 0 ? platform::dialogs().openFile(request)
                                                           : platform::dialogs().saveFile(request);
    if (!chosen.isEmpty())
        box->setText(chosen);
}
