#include "app/InstallSubsystems.h"
#include "link/PhoneSession.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/StartOptions.h"
#include "mainwindow/StartWindow.h"
#include "platform/QtTranslations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallQtCzechTranslations(app);
    // The one connection to the phone, closed before the application goes.
    PhoneSession session;
    InstallProgramSession(&session);
    QApplication::setApplicationName(QStringLiteral("Telkavo"));
    const ProgramVersion version = CurrentProgramVersion();
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision));

    const StartOptions options = ParseCommandLine(QApplication::arguments().mid(1));

    // Held until the program ends, so a later start sees this copy running.
    SingleInstance instance;
    // A refused start ends here: no window was made and nothing is saved.
    if (!StartWindow::GuardStart(instance))
        return 0;

    auto *splash = new StartWindow(options, [&options] {
        auto *w = new MainWindow(options);
        InstallSubsystems(*w);
        w->LoadAndShow(); // shows itself as its stored state says
        CloseStartWindow();
    });
    splash->LoadAndShow();
    return QApplication::exec();
}
