#include "shutdown.h"

#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace zorvik::ui {

#ifdef Q_OS_UNIX

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
int g_pipe[2] = {-1, -1}; // [0] written by the signal handler, [1] read on the event loop

void restoreDefaults()
{
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaction(s, &action, nullptr);
}

extern "C" void onSignal(int number)
{
    // Only async-signal-safe calls here.
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    // SIGQUIT's own action writes a core file into the current directory, the lesson folder:
    // an image of the memory with the pupils' answers in it. A second SIGQUIT ends the program
    // without one.
    if (number == SIGQUIT) {
        const struct rlimit none
        {
            0, 0
        };
        ::setrlimit(RLIMIT_CORE, &none);
    }
    restoreDefaults();
    errno = saved;
}

} // namespace

void onTerminationSignal(QObject *context, std::function<void()> handler)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, handler = std::move(handler)] {
                         char byte = 0;
                         if (::read(g_pipe[1], &byte, 1) != 1) return;
                         notifier->setEnabled(false);
                         handler();
                     });
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        sigaction(s, &action, nullptr);
}

#else

void onTerminationSignal(QObject *, std::function<void()>) {}

#endif

} // namespace zorvik::ui
