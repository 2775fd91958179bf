#include "core/link/link_session.h"

#include <algorithm>
#include <utility>

#include "core/lang/prompt.h"
#include "core/link/port_number.h"

namespace rk {

namespace {

int IntervalOf(LinkTimer id)
{
    switch (id) {
    case LinkTimer::HeadTime: return link::HeadTimeMs;
    case LinkTimer::TryTime: return link::TryTimeMs;
    case LinkTimer::ReTime: return link::ReTimeMs;
    case LinkTimer::CloseTime: return link::CloseTimeMs;
    }
    return 0;
}

std::size_t IndexOf(LinkTimer id)
{
    return static_cast<std::size_t>(id);
}

}  // namespace

LinkSession::LinkSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener,
                         link::WaitSentTiming waitSent)
    : port_(port), scheduler_(scheduler), listener_(listener), waitSentTiming_(waitSent)
{}

LinkSession::~LinkSession()
{
    close();
}

// ---- events ----

void LinkSession::onDataAvailable(int n)
{
    post([this, n] { collect(n); });
}

void LinkSession::onLineError()
{
    post([this] { handleLineError(); });
}

void LinkSession::onTimer(LinkTimer id)
{
    // A queued expiry that was overtaken by a stop or a restart of the timer is stale.
    const std::uint64_t serial = timerSerial_[IndexOf(id)];
    post([this, id, serial] {
        const std::size_t i = IndexOf(id);
        if (!timerRunning_[i] || timerSerial_[i] != serial)
            return;
        timerRunning_[i] = false;
        handleTimer(id);
    });
}

void LinkSession::ok()
{
    post([this] {
        if (okEnabled_)
            handleOk();
    });
}

void LinkSession::close()
{
    if (closed_)
        return;
    closed_ = true;
    ++generation_;
    // Every timer, also one whose expiry was taken already: the binding may still hold it.
    for (int i = 0; i < LinkTimerCount; ++i) {
        timerRunning_[i] = false;
        scheduler_.stopTimer(static_cast<LinkTimer>(i));
    }
    queue_.clear();
    pendingSteps_ = 0;
    state_ = 0;
    port_.close();
}

void LinkSession::post(std::function<void()> fn)
{
    enqueue({false, std::move(fn)});
}

void LinkSession::enqueue(Event event)
{
    if (closed_)
        return;
    queue_.push_back(std::move(event));
    if (dispatching_)
        return;  // the running handler (or the modal box it shows) finishes first
    dispatching_ = true;
    std::weak_ptr<char> alive = alive_;
    while (!closed_) {
        // Steps of the running sequence go first; other events wait until it is complete.
        auto it = std::find_if(queue_.begin(), queue_.end(),
                               [this](const Event& e) { return e.isStep || pendingSteps_ == 0; });
        if (it == queue_.end())
            break;
        Event next = std::move(*it);
        queue_.erase(it);
        if (next.isStep)
            --pendingSteps_;
        next.fn();
        if (alive.expired())
            return;
    }
    dispatching_ = false;
}

void LinkSession::schedule(int ms, std::function<void()> step)
{
    if (closed_)
        return;
    ++pendingSteps_;
    std::weak_ptr<char> alive = alive_;
    scheduler_.after(ms, [this, alive, gen = generation_, step = std::move(step)]() mutable {
        if (alive.expired() || gen != generation_)
            return;
        enqueue({true, std::move(step)});
    });
}

void LinkSession::waitSent(std::function<void()> then)
{
    pollSent(0, std::move(then));
}

void LinkSession::pollSent(int polls, std::function<void()> then)
{
    if (port_.bytesToWrite() > 0 && polls < waitSentTiming_.maxPolls) {
        schedule(waitSentTiming_.intervalMs,
                 [this, polls, then = std::move(then)]() mutable { pollSent(polls + 1, std::move(then)); });
        return;
    }
    then();
}

// ---- timers ----

void LinkSession::startTimer(LinkTimer id)
{
    if (closed_)
        return;
    const std::size_t i = IndexOf(id);
    timerRunning_[i] = true;
    ++timerSerial_[i];
    scheduler_.startTimer(id, IntervalOf(id));
}

void LinkSession::stopTimer(LinkTimer id)
{
    const std::size_t i = IndexOf(id);
    if (!timerRunning_[i])
        return;
    timerRunning_[i] = false;
    ++timerSerial_[i];
    scheduler_.stopTimer(id);
}

void LinkSession::stopGuards()
{
    stopTimer(LinkTimer::HeadTime);
    stopTimer(LinkTimer::TryTime);
}

// ---- port ----

bool LinkSession::openPort(const std::string& portName, bool flush)
{
    const auto number = PortNumberOf(portName);
    state_ = 0;
    if (!number || !port_.open(*number))
        return false;
    return !flush || flushBoth();
}

bool LinkSession::flushBoth()
{
    const bool in = port_.flushInput();
    const bool out = port_.flushOutput();
    return in && out;
}

bool LinkSession::send(std::span<const std::uint8_t> bytes)
{
    return !closed_ && port_.write(bytes);
}

bool LinkSession::sendByte(std::uint8_t byte)
{
    return send(std::span<const std::uint8_t>(&byte, 1));
}

void LinkSession::expect(int length)
{
    expectedLength_ = length;
    rxCount_ = 0;
}

void LinkSession::collect(int n)
{
    // Only bytes that are really there are taken; a count above what the port holds invents
    // nothing.
    for (int i = 0; i < n && port_.bytesAvailable() > 0; ++i) {
        const auto byte = port_.takeByte();
        if (!byte)
            break;
        if (rxCount_ <= link::RxHandledMax)
            rxBuffer_[static_cast<std::size_t>(rxCount_++)] = *byte;
    }
    if (expectedLength_ <= rxCount_ && rxCount_ <= link::RxHandledMax)
        handleReply();
}

// ---- shared protocol steps ----

void LinkSession::sendHandshake()
{
    state_ = 1;
    expect(1);
    sendHandshakeByte(0);
}

void LinkSession::sendHandshakeByte(std::size_t index)
{
    if (!sendByte(link::Handshake[index]))
        return startFailed();
    if (index + 1 < link::Handshake.size())
        schedule(link::HandshakePauseMs, [this, index] { sendHandshakeByte(index + 1); });
}

void LinkSession::acceptHandshake()
{
    // The second byte counts only when it has arrived: the buffer may still hold an older reply.
    const bool ack = rxBuffer_[0] == link::Ack || (rxCount_ >= 2 && rxBuffer_[1] == link::Ack);
    if (!ack)
        return;
    ackPending_ = false;
    stopTimer(LinkTimer::HeadTime);
    state_ = 2;
    expect(link::IdentLength);
    schedule(link::IdentRequestDelayMs, [this] {
        if (!sendByte(link::IdentRequest))
            return sendFailed();
        waitSent([this] { startTimer(LinkTimer::HeadTime); });
    });
}

void LinkSession::sendAck()
{
    ackPending_ = true;
    expect(1);
    if (!sendByte(link::Ack))
        return sendFailed();
    waitSent([this] { startTimer(LinkTimer::TryTime); });
}

std::string LinkSession::replyIdent() const
{
    return std::string(rxBuffer_.begin() + 1, rxBuffer_.begin() + 5);
}

void LinkSession::sendFailed()
{
    if (!closed_)
        handleLineError();
}

void LinkSession::startFailed()
{
    stopGuards();
    state_ = 0;
    fail(Msg::LPortError, LinkOutcome::PortError, false);
}

// ---- listener ----

void LinkSession::setProgress(int value)
{
    if (closed_)
        return;
    progress_ = value;
    listener_.linkProgress(std::clamp(value, 0, link::ProgressMaximum), link::ProgressMaximum);
}

void LinkSession::enableOk(bool enabled)
{
    if (closed_)
        return;
    okEnabled_ = enabled;
    listener_.linkOkEnabled(enabled);
}

void LinkSession::showMessage(const Notice& notice)
{
    if (!closed_)
        listener_.linkMessage(notice, PromptInfo);
}

void LinkSession::askQuestion(Msg id)
{
    if (!closed_)
        listener_.linkQuestion(id);
}

void LinkSession::requestClose()
{
    if (!closed_)
        listener_.linkCloseRequested();
}

void LinkSession::finished(LinkOutcome outcome)
{
    if (!closed_)
        listener_.linkFinished(outcome);
}

bool LinkSession::fail(const Notice& notice, LinkOutcome outcome, bool closeAfter)
{
    if (closed_ || errorShown_)
        return false;
    errorShown_ = true;
    showMessage(notice);
    if (closeAfter)
        startTimer(LinkTimer::CloseTime);
    finished(outcome);
    return true;
}

}  // namespace rk
