#include "mainwindow/SingleInstance.h"
#include "mainwindow/Splash.h"
#include "mainwindow/StartOptions.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telkavo"));

    const StartOptions options = ParseCommandLine(QApplication::arguments().mid(1));

    // Held until the program ends, so a later start sees this copy running.
    SingleInstance instance;
    if (!Splash::Form_Initialize(instance))
        return 0;

    auto *splash = new Splash(options, [] { CloseStartWindow(); });
    splash->Form_Load();
    return QApplication::exec();
}
