#pragma once
// "-" as a file name, as Unix programs take it: standard input where a file is read, standard
// output where one is written. And the rule that an output never destroys an input.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rk::cli {

bool IsStandardStream(std::string_view path);
// For messages: "standard input" / "standard output" for "-", otherwise the path.
std::string InputName(const std::string& path);
std::string OutputName(const std::string& path);

// The first `limit` bytes of `path` (fewer when it is shorter; all without a limit), or of
// standard input for "-", which a run can read only once. False with the failure printed.
bool ReadInput(const std::string& path, std::string& bytes, std::size_t limit = std::string::npos);

// `bytes` saved to `path` as File, Save saves (never replacing a read-only file, a link's or a
// special file), or written to standard output for "-". False with the failure printed.
bool WriteOutput(const std::string& path, std::string_view bytes);

// Whether a command's data went to standard output in this run: then the lines that report
// success go to stderr.
bool StandardOutputCarriesData();

// Why `output` may not be written: it is the same file as one of `inputs` (the same device and
// inode, so also through links, and standard output redirected into an input). Empty when it
// may. Only regular files count: writing into /dev/null destroys nothing.
std::string OutputClash(const std::string& output, std::initializer_list<std::string> inputs);

}  // namespace rk::cli
