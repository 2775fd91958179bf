#pragma once
// The virtual radio for end-to-end tests of the link: in this process on a thread of its own
// (SimThread, the radio's memory and command log at hand), or as the rk5100-sim program
// (SimProcess, black box). Both serve a pseudo-terminal that the program under test opens as
// its serial port.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/app/app_state.h"
#include "link_qt/link_runner.h"
#include "sim/pty_server.h"
#include "sim/virtual_radio.h"

namespace rk::test {

// The Qt event loop the link needs, made once for the whole test program.
inline void EnsureQtApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "rk5100_e2e_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class SimThread {
public:
    explicit SimThread(sim::VirtualRadio radio, sim::PtyServerOptions options = {})
        : radio_(std::move(radio)), server_(std::make_unique<sim::PtyServer>(radio_, options))
    {
        std::string error;
        opened_ = server_->open(&error);
        EXPECT_TRUE(opened_) << error;
        if (opened_)
            thread_ = std::thread([this] { served_ = server_->run(&runError_); });
    }
    ~SimThread() { stop(); }
    SimThread(const SimThread&) = delete;
    SimThread& operator=(const SimThread&) = delete;

    const std::string& path() const { return server_ ? server_->slavePath() : empty_; }

    // Stops serving and closes the pseudo-terminal: for the program on the other side the
    // device is gone. Safe to call from the thread that runs the link.
    void stop()
    {
        if (thread_.joinable()) {
            server_->requestStop();
            thread_.join();
            EXPECT_TRUE(served_) << runError_;
        }
        server_.reset();
    }

    // Read these only after stop().
    const sim::VirtualRadio& radio() const { return radio_; }

private:
    sim::VirtualRadio radio_;
    std::unique_ptr<sim::PtyServer> server_;
    std::thread thread_;
    bool opened_ = false;
    bool served_ = true;
    std::string runError_;
    std::string empty_;
};

// rk5100-sim as a child process; its first line on stdout is the device path.
class SimProcess {
public:
    // `logPath`: where its stderr goes (with --verbose, a line per command received).
    explicit SimProcess(const std::vector<std::string>& args, const std::string& logPath = {})
    {
        int out[2];
        if (::pipe(out) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            if (!logPath.empty()) {
                const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (log >= 0)
                    ::dup2(log, 2);
            }
            std::vector<std::string> copy = args;
            std::string program = RK_SIM_PATH;
            std::vector<char*> argv{program.data()};
            for (std::string& a : copy)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The path comes at once; the limit only keeps a broken simulator from hanging us.
        char c = 0;
        pollfd p{out[0], POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            path_ += c;
        ::close(out[0]);
        EXPECT_FALSE(path_.empty()) << "rk5100-sim printed no device";
    }
    ~SimProcess() { stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& path() const { return path_; }

    // SIGTERM, then wait: the simulator saves its memory (--save) and ends.
    int stop()
    {
        if (pid_ <= 0)
            return exitCode_;
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    std::string path_;
    int exitCode_ = -1;
};

// The program's state as it starts: the files beside rk5100-cli (catalogue, language), the
// first model, a new image.
inline void StartState(AppState& app)
{
    StartUp(app, std::filesystem::path(RK_CLI_PATH).parent_path().string() + "/");
    ApplyStartDefaults(app, LocalDateTime{2024, 5, 17, 13, 45, 9});
}

struct LinkRun {
    std::optional<LinkOutcome> outcome;  // nothing when the watchdog had to stop a hung link
    std::vector<Msg> messages;           // messages and questions, in order
    int lastProgress = -1;
    bool succeeded = false;
    bool lost = false;
};

// One unattended read or write with the real binding. `device` empty: the port of PortName
// through the COM map. `extra` may connect further slots before the run starts.
inline LinkRun RunLink(LinkRunner::Direction direction, AppState& app, const std::string& device,
                       bool modforceYes = false, const std::function<void(LinkRunner&)>& extra = {})
{
    EnsureQtApp();
    LinkRunner runner(direction, app.AllData, app.Models, app.Bands, nullptr,
                      [] { return LocalDateTime{2024, 5, 17, 13, 45, 9}; });
    if (!device.empty())
        runner.setDevice(device);
    LinkRun run;
    QObject::connect(&runner, &LinkRunner::message, [&](Msg id, int) { run.messages.push_back(id); });
    QObject::connect(&runner, &LinkRunner::question, [&](Msg id) { run.messages.push_back(id); });
    QObject::connect(&runner, &LinkRunner::progress, [&](int value, int) { run.lastProgress = value; });
    if (extra)
        extra(runner);
    // Only against a hang: every path of the link ends within a few seconds.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { runner.cancel(); });
    watchdog.start(20000);
    run.outcome = runner.runUnattended(modforceYes);
    run.succeeded = runner.succeeded();
    run.lost = runner.portLost();
    runner.cancel();
    return run;
}

}  // namespace rk::test
