#pragma once
// Running rk5100-cli as a user would: a child process with its own stdout and stderr, stdin
// empty (or a file), working on files in a temporary folder.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/lang/messages.h"
#include "tests/support/temp_dir.h"

namespace rk::test {

struct CliResult {
    int exitCode = -1;  // -1 when the program did not end normally (a crash)
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The environment of a run: variables to set ("NAME=value") over a neutral one, in which the
// locale says nothing about the language and backups go to a folder of the test's own.
using CliEnv = std::vector<std::string>;

// rk5100-cli started and not yet waited for: a test may signal it meanwhile.
class RunningCli {
public:
    // `input`: the file standard input reads.
    explicit RunningCli(const std::vector<std::string>& args, const CliEnv& env = {},
                        const std::filesystem::path& input = "/dev/null")
    {
        const std::string outPath = capture_ / "stdout", errPath = capture_ / "stderr";
        pid_ = ::fork();
        if (pid_ < 0)
            throw std::runtime_error("cannot start rk5100-cli");
        if (pid_ == 0) {
            const int in = ::open(input.c_str(), O_RDONLY);
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0)
                ::_exit(127);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "RK5100_LANGUAGE"})
                ::unsetenv(name);
            ::setenv("XDG_DATA_HOME", (capture_ / "data").c_str(), 1);
            for (const std::string& e : env)
                ::putenv(::strdup(e.c_str()));
            std::vector<char*> argv;
            std::string program = RK_CLI_PATH;
            argv.push_back(program.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~RunningCli()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    void Signal(int signal) const { ::kill(pid_, signal); }
    // What it has written to stderr so far.
    std::string ErrSoFar() const { return ReadText(capture_ / "stderr"); }

    // Waits for the end; the exit code is -1 when the program did not end normally.
    CliResult Wait()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        CliResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(capture_ / "stdout");
        r.err = ReadText(capture_ / "stderr");
        return r;
    }

private:
    TempDir capture_;
    pid_t pid_ = -1;
};

inline CliResult RunCli(const std::vector<std::string>& args, const CliEnv& env = {})
{
    return RunningCli(args, env).Wait();
}

// A run whose standard input reads `input`.
inline CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& input)
{
    return RunningCli(args, {}, input).Wait();
}

// The message texts the program prints in a run without a language chosen: the English ones.
inline const MessageTable& CliMessages()
{
    static const MessageTable messages = [] {
        MessageTable m;
        LoadMessages(m, std::filesystem::path(RK_CLI_PATH).parent_path().string() + "/", "English");
        return m;
    }();
    return messages;
}

// "warning: <Key>: <text>" as the program prints a message of the table.
inline std::string WarningLine(Msg id)
{
    return "warning: " + std::string(MessageKey(id)) + ": " + CliMessages().Text(id) + "\n";
}

}  // namespace rk::test
