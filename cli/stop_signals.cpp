/*
 * Turns the first SIGINT or SIGTERM into one call of a stop function on the Qt event loop, through
 * a pipe. The handler only records the signal and writes one byte to the pipe's write end. A
 * socket notifier on the read end empties the pipe on the event loop and runs the stop function.
 * The signal number and the write end are file-scope state, shared by the handler, received() and
 * every instance. Without the link build the watch is empty, and the signals keep their usual
 * effect.
 */
#include "cli/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "cli/cli_texts.h"

#ifdef RK_HAVE_LINK
#include <QSocketNotifier>
#endif

namespace rk::cli {

namespace {

constexpr std::array<int, 2> Caught = {SIGINT, SIGTERM};

volatile std::sig_atomic_t receivedSignal = 0;
int wakeFd = -1;  // the write end of the pipe that wakes the event loop

void OnSignal(int signal)
{
    // Only the first signal is kept, so received() reports the one that started the stop.
    if (receivedSignal == 0)
        receivedSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &byte, 1);
}

}  // namespace

#ifdef RK_HAVE_LINK

struct StopSignals::Watch {
    int pipe[2] = {-1, -1};
    std::array<struct sigaction, Caught.size()> previous{};
    QSocketNotifier* notifier = nullptr;
    bool stopped = false;
};

StopSignals::StopSignals(std::function<void()> stop) : watch_(new Watch)
{
    receivedSignal = 0;
    if (::pipe2(watch_->pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // without a pipe the signals keep their usual effect
    wakeFd = watch_->pipe[1];
    watch_->notifier = new QSocketNotifier(watch_->pipe[0], QSocketNotifier::Read);
    Watch* watch = watch_;
    // Runs on the event loop: it empties the nonblocking pipe, then calls stop at most once, even
    // when several bytes or signals arrived.
    QObject::connect(watch->notifier, &QSocketNotifier::activated, [watch, stop = std::move(stop)] {
        char bytes[16];
        while (::read(watch->pipe[0], bytes, sizeof bytes) > 0) {}
        if (watch->stopped || receivedSignal == 0)
            return;
        watch->stopped = true;
        stop();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The second signal finds the usual disposition again: a program that does not end can
    // still be stopped.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (std::size_t i = 0; i < Caught.size(); ++i)
        ::sigaction(Caught[i], &action, &watch_->previous[i]);
}

StopSignals::~StopSignals()
{
    if (watch_->notifier) {
        for (std::size_t i = 0; i < Caught.size(); ++i)
            ::sigaction(Caught[i], &watch_->previous[i], nullptr);
        delete watch_->notifier;
        wakeFd = -1;
        ::close(watch_->pipe[0]);
        ::close(watch_->pipe[1]);
    }
    delete watch_;
}

#else

struct StopSignals::Watch {};

StopSignals::StopSignals(std::function<void()>) : watch_(new Watch) {}

StopSignals::~StopSignals()
{
    delete watch_;
}

#endif

int StopSignals::received() const
{
    return receivedSignal;
}

int SignalExitCode(int signal)
{
    return 128 + signal;
}

std::string SignalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return Say(CliText::SignalNumber, {std::to_string(signal)});
    }
}

}  // namespace rk::cli
