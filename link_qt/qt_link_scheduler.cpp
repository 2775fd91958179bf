/*
 * Gives the link session its timing through Qt. Each LinkTimer value owns one single-shot precise
 * QTimer, and its expiry calls the attached session's onTimer with that id. after() queues one-off
 * steps tied to context_.
 */
#include "link_qt/qt_link_scheduler.h"

#include "core/link/link_session.h"

namespace rk {

QtLinkScheduler::QtLinkScheduler()
{
    clock_.start();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        QTimer& timer = timers_[i];
        timer.setSingleShot(true);
        // The link's pauses are a few milliseconds: coarse timers would stretch them.
        timer.setTimerType(Qt::PreciseTimer);
        // A timer's array index is its LinkTimer id, which startTimer and stopTimer rely on too;
        // an expiry while no session is attached is dropped.
        const auto id = static_cast<LinkTimer>(i);
        QObject::connect(&timer, &QTimer::timeout, &context_, [this, id] {
            if (session_)
                session_->onTimer(id);
        });
    }
}

void QtLinkScheduler::startTimer(LinkTimer id, int ms)
{
    timers_[static_cast<std::size_t>(id)].start(ms);
}

void QtLinkScheduler::stopTimer(LinkTimer id)
{
    timers_[static_cast<std::size_t>(id)].stop();
}

void QtLinkScheduler::after(int ms, std::function<void()> step)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, &context_, std::move(step));
}

}  // namespace rk
