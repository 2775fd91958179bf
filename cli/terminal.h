#pragma once
// Whether a standard stream is a terminal: progress lines and questions are for people, not
// for pipes and files.

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace rk::cli {

bool IsTerminal(std::FILE* stream);

}  // namespace rk::cli

namespace rk::cli {

// Columns a UTF-8 text takes on a terminal: two for a wide (CJK) character, one for others.
std::size_t DisplayWidth(std::string_view text);

}  // namespace rk::cli
