// telkavo-phonesim: a simulated Siemens or Sagem phone on a pseudo-terminal.
// Prints the device path as its first line, then takes control lines on stdin.

#include "PhoneCore.h"
#include "PtyServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

using namespace phonesim;

namespace {

// Flushes after each line, since stdout is block-buffered on a pipe and the program at the other
// end would otherwise keep waiting for the device path or an answer.
void printLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("telkavo-phonesim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated GSM phone on a pseudo-terminal"));
    parser.addHelpOption();
    const QCommandLineOption familyOption(QStringLiteral("family"), QStringLiteral("siemens, sagem or modem"),
                                          QStringLiteral("family"), QStringLiteral("siemens"));
    const QCommandLineOption stateOption(QStringLiteral("state"), QStringLiteral("state file to load"),
                                         QStringLiteral("file"));
    const QCommandLineOption baudOption(QStringLiteral("baud"), QStringLiteral("pace output at this rate"),
                                        QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({familyOption, stateOption, baudOption});
    parser.process(app);

    const QString familyName = parser.value(familyOption).toLower();
    // A modem is a phone core with a Hayes modem's command table instead of a phone's.
    const bool modem = familyName == u"modem";
    if (familyName != u"siemens" && familyName != u"sagem" && !modem) {
        std::fprintf(stderr, "telkavo-phonesim: unknown family %s\n", qPrintable(familyName));
        return 2;
    }
    // A modem lands on Siemens here, so it starts from the Siemens sample state; its own commands
    // are registered on the core further down.
    const Family family = familyName == u"sagem" ? Family::Sagem : Family::Siemens;
    // toInt gives 0 both for "0" and for text that is no number, and 0 is the default, so the flag
    // is needed to tell them apart.
    bool baudOk = false;
    const int baud = parser.value(baudOption).toInt(&baudOk);
    if (!baudOk || baud < 0) {
        std::fprintf(stderr, "telkavo-phonesim: bad baud rate\n");
        return 2;
    }

    // Stands unless --state names a file; a file that fails to load ends the program with code 2
    // before a pseudo-terminal is opened.
    PhoneState state = PhoneState::sample(family);
    if (parser.isSet(stateOption)) {
        QString why;
        const auto loaded = PhoneState::load(parser.value(stateOption), family, &why);
        if (!loaded) {
            std::fprintf(stderr, "telkavo-phonesim: %s\n", qPrintable(why));
            return 2;
        }
        state = *loaded;
    }

    PhoneCore core(state);
    if (modem)
        registerModemCommands(core);
    PtyServer server(core);
    server.setBaud(baud);
    QString why;
    if (!server.open(&why)) {
        std::fprintf(stderr, "telkavo-phonesim: cannot open a pseudo-terminal: %s\n", qPrintable(why));
        return 1;
    }
    // Printed before the event loop starts, so no control answer can come ahead of the path.
    printLine(server.slavePath());

    // Carries an unfinished line from one read to the next. The lambda may hold it by reference
    // because main stays inside app.exec() while the notifier fires.
    QByteArray pending;
    QSocketNotifier stdinNotifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdinNotifier, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // Whoever started us is gone.
            app.quit();
            return;
        }
        pending.append(buf, n);
        qsizetype nl;
        // One read may bring several lines or only part of one: "ab", a newline and "cd" handles
        // ab now and keeps cd until its own newline arrives.
        while ((nl = pending.indexOf('\n')) >= 0) {
            QByteArray line = pending.left(nl);
            pending.remove(0, nl + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.trimmed().isEmpty())
                continue;
            // Decoding waits for the whole line, so a UTF-8 character split between two reads is
            // joined first.
            for (const QString &out : server.control(QString::fromUtf8(line)))
                printLine(out);
            // Tested after the answers are printed; lines still in pending are dropped.
            if (server.quitRequested()) {
                app.quit();
                return;
            }
        }
    });
    return app.exec();
}
