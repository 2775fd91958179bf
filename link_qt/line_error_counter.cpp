/*
 * Keeps the sum of a serial device's line-error counters, read with TIOCGICOUNT. start sets the
 * baseline; grown compares the current sum with it and moves the baseline forward.
 */
#include "link_qt/line_error_counter.h"

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace rk {

namespace {

std::optional<long long> ErrorTotal(int handle)
{
#ifdef __linux__
    serial_icounter_struct counts{};
    if (handle < 0 || ::ioctl(handle, TIOCGICOUNT, &counts) != 0)
        return std::nullopt;
    // If any counter changes, the sum changes: parity going from 2 to 3 raises the total by 1.
    return static_cast<long long>(counts.frame) + counts.parity + counts.brk + counts.overrun +
        counts.buf_overrun;
#else
    (void)handle;
    return std::nullopt;
#endif
}

}  // namespace

void LineErrorCounter::start(int handle)
{
    total_ = ErrorTotal(handle);
}

bool LineErrorCounter::grown(int handle)
{
    // No baseline means start failed to read the counters, so nothing is reported.
    if (!total_)
        return false;
    const std::optional<long long> now = ErrorTotal(handle);
    if (!now || *now == *total_)
        return false;
    total_ = now;
    return true;
}

}  // namespace rk
