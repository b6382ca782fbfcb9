#include "app/InstallSubsystems.h"
#include "mainwindow/Form1.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/Splash.h"
#include "mainwindow/StartOptions.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telkavo"));
    const ProgramVersion version = CurrentProgramVersion();
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision));

    const StartOptions options = ParseCommandLine(QApplication::arguments().mid(1));

    // Held until the program ends, so a later start sees this copy running.
    SingleInstance instance;
    // A refused start ends here: no window was made and nothing is saved.
    if (!Splash::Form_Initialize(instance))
        return 0;

    auto *splash = new Splash(options, [&options] {
        auto *w = new Form1(options);
        InstallSubsystems(*w);
        w->Form_Load(); // shows itself as its stored state says
        CloseStartWindow();
    });
    splash->Form_Load();
    return QApplication::exec();
}
