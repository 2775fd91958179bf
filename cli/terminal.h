#pragma once
// Whether a standard stream is a terminal: progress lines and questions are for people, not
// for pipes and files.

#include <cstdio>

namespace rk::cli {

bool IsTerminal(std::FILE* stream);

}  // namespace rk::cli
