#pragma once
// Time as the link sessions see it: four named guard timers and delayed continuations that
// replace the blocking pauses of the protocol, so the window stays responsive meanwhile.

#include <cstdint>
#include <functional>

namespace rk {

enum class LinkTimer { HeadTime, TryTime, ReTime, CloseTime };
inline constexpr int LinkTimerCount = 4;

class LinkScheduler {
public:
    virtual ~LinkScheduler() = default;

    // Starts timer `id` as a single shot `ms` from now, restarting it when it runs. When it
    // expires, the binding calls onTimer(id) of the session that owns the scheduler.
    virtual void startTimer(LinkTimer id, int ms) = 0;
    // Stops timer `id`; nothing when it does not run.
    virtual void stopTimer(LinkTimer id) = 0;
    // Runs `step` once, `ms` from now, on the same thread as every other event. The session
    // guards its steps itself: a step that comes after close() or after the session is
    // destroyed does nothing, so the binding need not cancel them.
    virtual void after(int ms, std::function<void()> step) = 0;
    // Milliseconds on a clock that only goes forward (any origin): how late a step really ran
    // on a busy machine.
    virtual std::int64_t now() const = 0;
};

}  // namespace rk
