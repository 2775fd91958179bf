#pragma once
// The link's timers on QTimer: one single-shot precise timer per guard timer, and delayed
// steps as precise single shots. Everything fires on the thread that owns the scheduler.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>

#include "core/link/link_scheduler.h"

namespace rk {

class LinkSession;

class QtLinkScheduler final : public LinkScheduler {
public:
    QtLinkScheduler();
    QtLinkScheduler(const QtLinkScheduler&) = delete;
    QtLinkScheduler& operator=(const QtLinkScheduler&) = delete;

    // The session whose onTimer receives the expiries; nullptr detaches it.
    void setSession(LinkSession* session) { session_ = session; }

    void startTimer(LinkTimer id, int ms) override;
    void stopTimer(LinkTimer id) override;
    // Steps still pending when the scheduler is destroyed never run.
    void after(int ms, std::function<void()> step) override;
    std::int64_t now() const override { return clock_.elapsed(); }

private:
    LinkSession* session_ = nullptr;
    // Context of the delayed steps: they die with it.
    QObject context_;
    std::array<QTimer, LinkTimerCount> timers_;
    QElapsedTimer clock_;  // monotonic
};

}  // namespace rk
