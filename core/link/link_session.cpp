/*
 * Runs the part of a radio transfer that every session shares: opening the port, the handshake,
 * the ident request and the acknowledged data phase, while subclasses decide what the ident and
 * each block mean. Outside events are posted to one queue and handled in order. Continuations made
 * with schedule() count as steps, and while any step is pending only steps are dispatched. state_
 * holds the phase (0 idle, 1 handshake sent, 2 ident requested, 3 data phase), and handleReply
 * dispatches on it. close() is final: it voids scheduled steps by bumping a generation, stops all
 * four timers and closes the port.
 */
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

LinkSession::LinkSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                         const RadioModelList& models, const BandList& bands, Rules rules)
    : port_(port),
      all_(all),
      models_(models),
      bands_(bands),
      scheduler_(scheduler),
      listener_(listener),
      rules_(rules)
{}

LinkSession::~LinkSession()
{
    // Destroying the session closes it, so the port is closed and the timers are stopped even
    // without an explicit close().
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
        auto stale = [&] { return !timerRunning_[i] || timerSerial_[i] != serial; };
        if (stale())
            return;
        // An answer that has arrived but waits unread came in time: a busy machine took its
        // notification late. Take it first; it stops the guard when it completes the reply.
        if ((id == LinkTimer::HeadTime || id == LinkTimer::TryTime) && port_.bytesAvailable() > 0) {
            collect(port_.bytesAvailable());
            if (stale())
                return;
        }
        timerRunning_[i] = false;
        handleTimer(id);
    });
}

void LinkSession::open()
{
    post([this] {
        opening();
        stop_ = {LinkStep::Open};
        setProgress(0);
        enableOk(false);
        // With freshPort, a port left open by an earlier session is closed first, and both of its
        // buffers are flushed after it is reopened.
        if (rules_.freshPort)
            port_.close();
        schedule(link::SettleDelayMs, [this] {
            if (!openPort(all_.PortName, rules_.freshPort)) {
                fail(Msg::LPortError, LinkOutcome::PortError, true);
                return;
            }
            enableOk(true);
        });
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
    // Every step already handed to the scheduler captured the old generation, so each of them is
    // dropped when it arrives.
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

void LinkSession::interrupt(std::function<void()> closed)
{
    auto end = [this, closed = std::move(closed)] {
        close();
        if (closed)
            closed();
    };
    // Before the radio answered the handshake it is in no session: stop at once, as Cancel does
    // (never another handshake byte).
    if (closed_ || state_ < 2)
        return end();
    post([this, end = std::move(end)] {
        stopGuards();
        // state_ is read again here because the handshake may have been answered, or the attempt
        // may have failed, while this event waited.
        const bool programming = state_ >= 2;
        state_ = 0;  // whatever still arrives answers nothing
        if (!programming || !sendByte(link::EndCommand))
            return end();
        // The port stays open while the radio may still be busy with an answer under way, so
        // the end byte reaches it before the line is closed.
        waitSent([this, end] { schedule(link::TryTimeMs, end); });
    });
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
    // A handler may destroy the session, and the weak pointer tells the loop not to touch any
    // member afterwards.
    std::weak_ptr<char> alive = alive_;
    while (!closed_) {
        // Steps of the running sequence go first; other events wait until it is complete.
        auto it = std::find_if(queue_.begin(), queue_.end(),
                               [this](const Event& e) { return e.isStep || pendingSteps_ == 0; });
        // Nothing is runnable when only plain events remain while steps are pending; they run once
        // the last pending step has been dispatched.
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
    // The step is counted when it is scheduled, not when it arrives, so events posted during the
    // delay already wait behind it.
    ++pendingSteps_;
    std::weak_ptr<char> alive = alive_;
    scheduler_.after(ms, [this, alive, gen = generation_, step = std::move(step)]() mutable {
        // A step of a destroyed session or of an earlier generation is dropped; close() has
        // already reset the count it was part of.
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
    // Polls until the output buffer is empty or the poll limit is reached, then continues either
    // way. With ReadWaitSent (20 ms, 51 polls), a buffer that never drains delays the continuation
    // by about 1020 ms.
    if (port_.bytesToWrite() > 0 && polls < rules_.waitSent.maxPolls) {
        schedule(rules_.waitSent.intervalMs,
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
    // Every start bumps the serial, so an already queued expiry from the previous run is
    // recognised as stale.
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

void LinkSession::handleTimer(LinkTimer id)
{
    switch (id) {
    case LinkTimer::HeadTime:
        // Silence repeats the handshake until HandshakeTries whole handshakes have gone out; a
        // wrong answer or the last silent handshake falls through to ComError.
        if (handshakeUnanswered() && handshakesSent_ < link::HandshakeTries)
            return repeatHandshake();
        state_ = 0;
        // With promptSilence, ComError is shown at once; otherwise it comes ComErrorDelayMs (2500
        // ms) later, as a step that goes ahead of other events.
        if (!errorShown_ && rules_.promptSilence)
            fail(Msg::ComError, LinkOutcome::ComError, true);
        else if (!errorShown_)
            schedule(link::ComErrorDelayMs, [this] { fail(Msg::ComError, LinkOutcome::ComError, true); });
        break;
    case LinkTimer::TryTime:
        state_ = 0;
        if (!errorShown_) {
            if (rules_.okAfterSilence)
                enableOk(true);
            fail(Msg::ComError, LinkOutcome::ComError, true);
        }
        break;
    case LinkTimer::ReTime: retryTimeExpired(); break;
    case LinkTimer::CloseTime: requestClose(); break;
    }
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
    // Both flushes run before their results are combined, so a failed input flush still empties
    // the output buffer.
    const bool in = port_.flushInput();
    const bool out = port_.flushOutput();
    return in && out;
}

void LinkSession::beginAttempt()
{
    state_ = 0;
    errorShown_ = false;
    handshakesSent_ = 0;
    handshakesBroken_ = 0;
    stop_ = {LinkStep::Handshake};
    setProgress(0);
    enableOk(false);
}

void LinkSession::startHandshake()
{
    // The receive count is reset before the flush, so an answer to an earlier handshake is not
    // read as an answer to this one.
    rxCount_ = 0;
    if (!flushBoth())
        return startFailed();
    schedule(link::SettleDelayMs, [this] {
        startTimer(LinkTimer::HeadTime);
        sendHandshake();
    });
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
        // Bytes past index RxHandledMax are taken from the port but dropped, and once rxCount_
        // reaches 49 no reply is handled until the next expect().
        if (rxCount_ <= link::RxHandledMax)
            rxBuffer_[static_cast<std::size_t>(rxCount_++)] = *byte;
    }
    // A reply is handled once the expected count has arrived; with expect(0), every collect calls
    // handleReply, even one that took nothing.
    if (expectedLength_ <= rxCount_ && rxCount_ <= link::RxHandledMax)
        handleReply();
}

// ---- shared protocol steps ----

void LinkSession::handleReply()
{
    if (holdingReplies())
        return;
    switch (state_) {
    case 1: acceptHandshake(); break;
    case 2:
        stopTimer(LinkTimer::HeadTime);
        checkIdent(replyIdent());
        break;
    case 3:
        if (ackPending_)
            blockAcknowledged();
        else
            blockDataArrived();
        break;
    default: break;
    }
}

void LinkSession::sendHandshake()
{
    state_ = 1;
    expect(1);
    sendHandshakeByte(0);
}

void LinkSession::sendHandshakeByte(std::size_t index)
{
    // The radio has dropped a handshake broken by a longer pause than it allows: the rest of it
    // would go unanswered.
    const std::int64_t late = scheduler_.now() - (lastHandshakeByteAt_ + link::HandshakePauseMs);
    // Example: the previous byte went out at 1000 ms and this one runs at 1060 ms, so late is 58
    // ms; that is above 50, and the handshake is given up.
    if (index > 0 && late > link::HandshakeLateMs && handshakeUnanswered() &&
        handshakesBroken_ < link::HandshakeTries) {
        ++handshakesBroken_;
        return repeatHandshake();
    }
    if (!sendByte(link::Handshake[index]))
        return startFailed();
    lastHandshakeByteAt_ = scheduler_.now();
    // Only a handshake whose seventh byte went out counts toward HandshakeTries; a handshake given
    // up counts in handshakesBroken_ instead.
    if (index + 1 == link::Handshake.size())
        ++handshakesSent_;
    else
        schedule(link::HandshakePauseMs, [this, index] { sendHandshakeByte(index + 1); });
}

bool LinkSession::handshakeUnanswered() const
{
    // Any byte at all is an answer, and a wrong answer is not repeated.
    return state_ == 1 && rxCount_ == 0 && !errorShown_;
}

void LinkSession::repeatHandshake()
{
    stopTimer(LinkTimer::HeadTime);
    state_ = 0;
    // The next handshake waits until QuietGapMs has passed since the last byte: a byte sent 40 ms
    // ago gives a 110 ms wait, and one sent 200 ms ago gives none.
    const std::int64_t quiet = scheduler_.now() - lastHandshakeByteAt_;
    schedule(static_cast<int>(std::max<std::int64_t>(0, link::QuietGapMs - quiet)),
             [this] { startHandshake(); });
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
    stop_ = {LinkStep::Ident};
    expect(link::IdentLength);
    // The ident request goes out IdentRequestDelayMs after the answer, and HeadTime starts again
    // only once the request has left the buffer.
    schedule(link::IdentRequestDelayMs, [this] {
        if (!sendByte(link::IdentRequest))
            return sendFailed();
        waitSent([this] { startTimer(LinkTimer::HeadTime); });
    });
}

void LinkSession::beginDataPhase()
{
    state_ = 3;
    // Starting one block below zero lets the first acknowledged Ack move address_ to 0, the first
    // block.
    address_ = -link::BlockSize;
    sendAck();
}

void LinkSession::refuseRadio(const Notice& notice)
{
    state_ = 0;
    fail(notice, LinkOutcome::ModelError, false);
}

void LinkSession::sendAck()
{
    ackPending_ = true;
    const std::uint8_t ack = link::Ack;
    exchange(std::span<const std::uint8_t>(&ack, 1), 1);
}

void LinkSession::exchange(std::span<const std::uint8_t> bytes, int expected, std::function<void()> afterSent)
{
    expect(expected);
    if (!send(bytes))
        return sendFailed();
    waitSent([this, afterSent = std::move(afterSent)] {
        // TryTime starts only after the bytes have left, so a slow transmit does not use up the
        // radio's time to answer.
        startTimer(LinkTimer::TryTime);
        if (afterSent)
            afterSent();
    });
}

void LinkSession::blockAcknowledged()
{
    if (rxBuffer_[0] != link::Ack)
        return;  // TryTime decides
    stopTimer(LinkTimer::TryTime);
    // Example: the Ack after block 352 moves address_ to 360, giving stop point 360 and block
    // index 45. The next Ack reaches 368, the TransferSize; the stop point stays at 360 with index
    // 46, and the end byte follows.
    address_ += link::BlockSize;
    // Every block below address_ is acknowledged; after the last one the stop point stays at it.
    stop_ = {LinkStep::Block, std::min(address_, link::TransferSize - link::BlockSize),
             address_ / link::BlockSize};
    if (address_ == link::TransferSize)
        return sendEnd([this] { transferComplete(); });
    sendBlock(address_);
}

void LinkSession::sendEnd(std::function<void()> then)
{
    expect(1);
    ackPending_ = false;
    if (!sendByte(link::EndCommand))
        return sendFailed();
    waitSent(std::move(then));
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
    closeRequested_ = true;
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
    // Only the first failure of an attempt is shown and reported; later ones return false and
    // change nothing.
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
