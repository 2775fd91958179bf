/*
 * Reads the clock as local calendar time, using each platform's reentrant conversion, and formats
 * it as zero-padded date text.
 */
#include "core/common/local_time.h"

#include <cstdio>
#include <ctime>

namespace rk {

LocalDateTime CurrentLocalTime()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    // struct tm counts years from 1900 and months from 0, so both are shifted to calendar numbers.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string FormatYmdHm(const LocalDateTime& t)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

std::string FormatYmdHms(const LocalDateTime& t)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace rk
