/*
 * Routes "-" to standard input or output and every other path to the atomic_file helpers. Two
 * function-local flags hold the run's shared state: one makes a second read of "-" fail, and the
 * other records that data went to standard output, which StandardOutputCarriesData reports.
 * OutputClash compares device and inode pairs, so two names for one regular file are caught.
 */
#include "cli/standard_streams.h"

#include "cli/cli_texts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "cli/cli_program.h"
#include "core/common/atomic_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace rk::cli {

namespace {

constexpr int StandardInputFd = 0;
constexpr int StandardOutputFd = 1;

// A function-local static: one flag for the whole run, set by the first read of "-".
bool& StandardInputUsed()
{
    static bool used = false;
    return used;
}

bool& StandardOutputUsed()
{
    static bool used = false;
    return used;
}

// On Windows this switches the stream to binary so that no bytes are translated; elsewhere it does
// nothing.
void BinaryMode([[maybe_unused]] std::FILE* stream)
{
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

// Device and inode of a regular file; none for anything else or a file that does not exist.
// "-" stands for the descriptor `standardFd`.
std::optional<std::pair<dev_t, ino_t>> RegularFileId(const std::string& path, int standardFd)
{
    struct stat st {};
    // For "-" the descriptor itself is examined, so a stream redirected from or to a file is
    // compared as that file.
    const int r = IsStandardStream(path) ? ::fstat(standardFd, &st) : ::stat(path.c_str(), &st);
    if (r != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

}  // namespace

bool IsStandardStream(std::string_view path)
{
    return path == "-";
}

std::string InputName(const std::string& path)
{
    return IsStandardStream(path) ? Say(CliText::StandardInput) : path;
}

std::string OutputName(const std::string& path)
{
    return IsStandardStream(path) ? Say(CliText::StandardOutput) : path;
}

bool ReadInput(const std::string& path, std::string& bytes, std::size_t limit)
{
    if (!IsStandardStream(path)) {
        std::string error;
        // npos means the whole file; any other limit reads at most that many bytes.
        const bool read = limit == std::string::npos ? ReadWholeFile(path, bytes, &error)
                                                     : ReadFileStart(path, limit, bytes, &error);
        if (read)
            return true;
        Failure(error.empty() ? Say(CliText::CannotRead, {path}) : error);
        return false;
    }
    // exchange sets the flag and returns its old value, so only the first read of "-" proceeds.
    if (std::exchange(StandardInputUsed(), true)) {
        Failure(Say(CliText::StandardInputOnce));
        return false;
    }
    BinaryMode(stdin);
    bytes.clear();
    char buffer[4096];
    // Each read takes at most the bytes still missing: with a limit of 10000 the chunks are 4096,
    // 4096 and 1808. A read of 0 bytes ends the loop at end of input.
    while (bytes.size() < limit) {
        const std::size_t n = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()), stdin);
        bytes.append(buffer, n);
        if (n == 0)
            break;
    }
    // ferror separates a read error from an ordinary end of input.
    if (std::ferror(stdin)) {
        Failure(Say(CliText::CannotReadStandardInput));
        return false;
    }
    return true;
}

bool WriteOutput(const std::string& path, std::string_view bytes)
{
    // "-o /dev/stdout" is standard output under another name.
    struct stat st {
    }, out{};
    // Naming the same file that standard output goes to marks it used, so success lines then go to
    // stderr.
    if (!IsStandardStream(path) && ::stat(path.c_str(), &st) == 0 && ::fstat(StandardOutputFd, &out) == 0 &&
        st.st_dev == out.st_dev && st.st_ino == out.st_ino)
        StandardOutputUsed() = true;
    if (IsStandardStream(path)) {
        StandardOutputUsed() = true;
        BinaryMode(stdout);
        // The flush is checked too, because buffered bytes may fail only when they are flushed.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            Failure(Say(CliText::CannotWriteStandardOutput));
            return false;
        }
        return true;
    }
    std::string error;
    if (WriteFileAtomically(path, bytes.data(), bytes.size(), &error))
        return true;
    Failure(error.empty() ? Say(CliText::CannotWrite, {path}) : error);
    return false;
}

bool StandardOutputCarriesData()
{
    return StandardOutputUsed();
}

std::string OutputClash(const std::string& output, std::initializer_list<std::string> inputs)
{
    // When the output is missing or not a regular file, there is nothing to clash with.
    const auto out = RegularFileId(output, StandardOutputFd);
    if (!out)
        return {};
    for (const std::string& input : inputs)
        if (RegularFileId(input, StandardInputFd) == out)
            return Say(CliText::OutputIsInput, {OutputName(output), InputName(input)});
    return {};
}

}  // namespace rk::cli
