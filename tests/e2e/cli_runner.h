#pragma once
// Running rk5100-cli as a user would: a child process with its own stdout and stderr, stdin
// empty (or a file), working on files in a temporary folder.

#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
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

// `input`: the file standard input reads.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "/dev/null")
{
    TempDir capture;
    const std::string outPath = capture / "stdout", errPath = capture / "stderr";
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start rk5100-cli");
    if (pid == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0)
            ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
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
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    CliResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadText(outPath);
    r.err = ReadText(errPath);
    return r;
}

// The message texts the program prints: those of the language chosen beside the executable
// (the built-in Chinese texts when no language file is there).
inline const TLanguage& CliMessages()
{
    static const TLanguage messages = [] {
        AppState app;
        StartUp(app, std::filesystem::path(RK_CLI_PATH).parent_path().string() + "/");
        return app.Messages;
    }();
    return messages;
}

// "warning: <Key>: <text>" as the program prints a message of the table.
inline std::string WarningLine(Msg id)
{
    return "warning: " + std::string(MessageKey(id)) + ": " + CliMessages().Text(id) + "\n";
}

}  // namespace rk::test
