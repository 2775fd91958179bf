#pragma once
// A local calendar date and time, and the few text patterns the program formats it with.

#include <string>

namespace rk {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

LocalDateTime CurrentLocalTime();
std::string FormatYmdHm(const LocalDateTime& t);   // "yyyy-MM-dd HH:mm"
std::string FormatYmdHms(const LocalDateTime& t);  // "yyyy-MM-dd HH:mm:ss"

}  // namespace rk
