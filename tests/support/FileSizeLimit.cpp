/*
 * Runs a check in a forked child, so the lowered limit and the ignored signal end with that
 * process. The child sends its answer as UTF-8 through a pipe; the parent reads it to the end,
 * then collects the exit status.
 */
#include "support/FileSizeLimit.h"

#include <QByteArray>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

QString RunWithFileSizeLimit(long long limitBytes, const std::function<QString()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return QStringLiteral("fork failed");
    }
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit changes; the hard one stays as getrlimit gave it.
        limit.rlim_cur = rlim_t(limitBytes);
        QByteArray answer;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            answer = "setrlimit failed";
        else
            answer = body().toUtf8();
        qsizetype written = 0;
        while (written < answer.size()) {
            const ssize_t n =
                ::write(channel[1], answer.constData() + written, size_t(answer.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(channel[1]);
        // No exit handlers: the parent's Qt objects are not the child's to tear down.
        ::_exit(answer.isEmpty() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    // Drain before waitpid: an answer larger than the pipe's buffer would keep the child blocked
    // in write. The read gives 0 only once the parent's own write end is closed too.
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("the child died (status %1): %2").arg(status).arg(QString::fromUtf8(answer));
    // Reached when the body ends the process itself, say with exit(3), before an answer is sent.
    if (WEXITSTATUS(status) != 0 && answer.isEmpty())
        return QStringLiteral("the child failed without a word");
    return QString::fromUtf8(answer);
}
