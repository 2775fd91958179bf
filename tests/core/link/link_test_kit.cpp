/*
 * Runs the link sessions' surroundings in virtual time: VirtualClock keeps one list of timed
 * entries, and every timer, step, radio reply and injected line error is an entry in it that runs
 * only when a test advances the clock. FakePort records writes and hands them to its onWrite hook,
 * which TestRadio takes over in its constructor. TestRadio parses those bytes into requests,
 * answers from its memory and schedules each reply on the clock; when the reply falls due it is
 * pushed into the port and announced through notify. RecordingListener turns each session report
 * into a text event stamped with the clock's time.
 */
#include "link_test_kit.h"

#include <algorithm>

namespace rk::test {

// ---- VirtualClock ----

void VirtualClock::add(std::int64_t delay, int timer, std::function<void()> fn)
{
    // Negative delays count as zero, and nothing can fall due before the end of a stall, so work
    // scheduled while stalled waits until the program runs again.
    const std::int64_t due = std::max(now_ + std::max<std::int64_t>(delay, 0), stalledUntil_);
    entries_.push_back({due, seq_++, timer, std::move(fn)});
}

void VirtualClock::stall(int ms)
{
    stalledUntil_ = now_ + ms;
    // Entries already queued are pushed to the stall's end as well; later ones keep their relative
    // order through seq.
    for (Entry& e : entries_)
        e.time = std::max(e.time, stalledUntil_);
}

void VirtualClock::startTimer(LinkTimer id, int ms)
{
    // Removing the old expiry first keeps at most one entry per timer id, so a restart replaces
    // the pending expiry rather than adding a second one.
    stopTimer(id);
    add(ms, static_cast<int>(id), [this, id] {
        if (onTimer)
            onTimer(id);
    });
}

void VirtualClock::stopTimer(LinkTimer id)
{
    std::erase_if(entries_, [id](const Entry& e) { return e.timer == static_cast<int>(id); });
}

void VirtualClock::after(int ms, std::function<void()> step)
{
    add(ms, -1, std::move(step));
}

void VirtualClock::at(int ms, std::function<void()> fn)
{
    add(ms, -1, std::move(fn));
}

bool VirtualClock::timerRunning(LinkTimer id) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.timer == static_cast<int>(id); });
}

void VirtualClock::runUntil(std::int64_t until)
{
    for (;;) {
        // Equal times run in the order they were scheduled, by seq.
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.time != b.time ? a.time < b.time : a.seq < b.seq;
        });
        if (next == entries_.end() || next->time > until)
            break;
        now_ = next->time;
        // The function is moved out and its entry erased before it runs, because it may add or
        // remove entries and so invalidate the iterator.
        auto fn = std::move(next->fn);
        entries_.erase(next);
        fn();
        if (afterEach)
            afterEach();
    }
    // The clock reaches until even when no event was due, so advance(50) with an empty list still
    // moves now by 50.
    now_ = std::max(now_, until);
}

void VirtualClock::advance(std::int64_t ms)
{
    runUntil(now_ + ms);
}

void VirtualClock::runUntilIdle(std::int64_t limitMs)
{
    // The limit stops a session that keeps rescheduling itself: with the default 60000 ms,
    // anything due later than now + 60000 is left in the list.
    const std::int64_t end = now_ + limitMs;
    while (!entries_.empty()) {
        auto first = std::min_element(entries_.begin(), entries_.end(),
                                      [](const Entry& a, const Entry& b) { return a.time < b.time; });
        if (first->time > end)
            break;
        runUntil(first->time);
    }
}

// ---- FakePort ----

bool FakePort::open(int portNumber)
{
    calls.push_back("open " + std::to_string(portNumber));
    // Whether the port counts as open follows openResult, so a test can make opening fail.
    isOpen = openResult;
    return openResult;
}

void FakePort::close()
{
    calls.push_back("close");
    isOpen = false;
}

bool FakePort::flushInput()
{
    calls.push_back("flushIn");
    // Pending received bytes are discarded only when the flush succeeds.
    if (isOpen && flushResult)
        rx_.clear();
    return isOpen && flushResult;
}

bool FakePort::flushOutput()
{
    calls.push_back("flushOut");
    return isOpen && flushResult;
}

bool FakePort::write(std::span<const std::uint8_t> bytes)
{
    // A refused write is not recorded and the radio never hears it.
    if (!isOpen || (writeFails && writeFails(bytes)))
        return false;
    sent.push_back({clock_.now(), std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    if (onWrite)
        onWrite(bytes);
    return true;
}

int FakePort::bytesToWrite() const
{
    return txBacklog ? txBacklog() : 0;
}

int FakePort::bytesAvailable() const
{
    return static_cast<int>(rx_.size());
}

std::optional<std::uint8_t> FakePort::takeByte()
{
    if (rx_.empty())
        return std::nullopt;
    std::uint8_t b = rx_.front();
    rx_.pop_front();
    return b;
}

void FakePort::receive(const std::vector<std::uint8_t>& bytes)
{
    // Bytes arriving while the port is closed are lost.
    if (isOpen)
        rx_.insert(rx_.end(), bytes.begin(), bytes.end());
}

// ---- TestRadio ----

TestRadio::TestRadio(VirtualClock& clock, FakePort& port) : clock_(clock), port_(port)
{
    port_.onWrite = [this](std::span<const std::uint8_t> bytes) { onBytes(bytes); };
}

int TestRadio::count(Kind kind) const
{
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(), [kind](const Request& r) { return r.kind == kind; }));
}

void TestRadio::onBytes(std::span<const std::uint8_t> bytes)
{
    // A pause longer than receiveTimeoutMs since the last byte drops a half-received request; for
    // example, 'R' and one address byte, then a pause of 150 ms, are discarded before the new
    // bytes are read.
    if (clock_.now() - lastByteAt_ > receiveTimeoutMs)
        pending_.clear();
    lastByteAt_ = clock_.now();
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    for (;;) {
        if (pending_.empty())
            return;
        Request r;
        std::size_t length = 1;
        switch (pending_[0]) {
        case 'P':
            r.kind = Kind::Handshake;
            length = 7;
            break;
        case 0x02: r.kind = Kind::IdentRequest; break;
        case 0x06: r.kind = Kind::Ack; break;
        case 'R':
            r.kind = Kind::Read;
            length = 4;
            break;
        case 'W':
            r.kind = Kind::Write;
            length = 12;
            break;
        case 'E': r.kind = Kind::End; break;
        default: r.kind = Kind::Unknown; break;
        }
        // An incomplete request waits for more bytes; its kind is decided again from the first
        // byte on the next call.
        if (pending_.size() < length)
            return;
        if (r.kind == Kind::Read || r.kind == Kind::Write)
            r.address = pending_[1] * 256 + pending_[2];
        if (r.kind == Kind::Write)
            r.data.assign(pending_.begin() + 4, pending_.begin() + 12);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(length));
        r.index = static_cast<int>(requests.size());
        requests.push_back(r);
        handle(r);
    }
}

void TestRadio::handle(const Request& r)
{
    std::vector<std::uint8_t> reply;
    switch (r.kind) {
    case Kind::Handshake:
    case Kind::Ack: reply = {0x06}; break;
    case Kind::IdentRequest:
        // Only bytes 1..4 carry meaning; the rest is filler the computer must ignore.
        reply.assign(16, 0xA5);
        reply[0] = 0x50;
        for (int i = 0; i < 4; ++i)
            reply[1 + i] = i < static_cast<int>(ident.size()) ? ident[i] : ' ';
        break;
    case Kind::Read:
        reply = {0xEE, 0xEE, 0xEE, 0xEE};  // bytes 0..3 are not examined
        for (int i = 0; i < 8; ++i)
            reply.push_back(r.address + i < 368 ? memory[r.address + i] : 0);
        break;
    case Kind::Write:
        for (int i = 0; i < 8 && r.address + i < 368; ++i)
            memory[r.address + i] = r.data[i];
        reply = {0x06};
        break;
    case Kind::End:
    case Kind::Unknown: break;
    }
    // Tampering sees the reply after it is built and can replace it or clear it, which leaves the
    // request unanswered.
    if (tamper)
        tamper(r, reply);
    if (reply.empty())
        return;
    if (pieceSize <= 0) {
        deliver(reply, replyDelayMs);
        return;
    }
    int delay = replyDelayMs;
    // Each piece arrives 1 ms after the one before: a 12-byte read reply with pieceSize 5 arrives
    // as 5, 5 and 2 bytes at 10, 11 and 12 ms.
    for (std::size_t i = 0; i < reply.size(); i += pieceSize, ++delay)
        deliver(std::vector<std::uint8_t>(reply.begin() + i,
                                          reply.begin() + std::min(reply.size(), i + pieceSize)),
                delay);
}

void TestRadio::deliver(std::vector<std::uint8_t> bytes, int delay)
{
    clock_.at(delay, [this, bytes = std::move(bytes)] {
        // A reply due after the port was closed is dropped and not recorded as a delivery.
        if (!port_.isOpen)
            return;
        deliveries.push_back({clock_.now(), bytes});
        port_.receive(bytes);
        if (notify)
            notify(static_cast<int>(bytes.size()));
    });
}

// ---- RecordingListener ----

std::string OutcomeName(LinkOutcome outcome)
{
    switch (outcome) {
    case LinkOutcome::Success: return "Success";
    case LinkOutcome::PortError: return "PortError";
    case LinkOutcome::ComError: return "ComError";
    case LinkOutcome::ModelError: return "ModelError";
    case LinkOutcome::Declined: return "Declined";
    }
    // A value outside the named outcomes gives "?".
    return "?";
}

void RecordingListener::add(std::string text)
{
    events.push_back({clock_.now(), std::move(text)});
}

void RecordingListener::linkProgress(int value, int max)
{
    progress = value;
    maximum = max;
    add("progress " + std::to_string(value));
}

void RecordingListener::linkMessage(const Notice& notice, int kind)
{
    const Msg id = notice.id;
    messages.push_back(id);
    notices.push_back(notice);
    // Kind 1 adds nothing to the text, so "message X" stands for kind 1 and any other kind appends
    // " kind N".
    add("message " + std::string(MessageKey(id)) + (kind == 1 ? "" : " kind " + std::to_string(kind)));
    if (onMessage)
        onMessage(id);
}

void RecordingListener::linkQuestion(Msg id)
{
    add("question " + std::string(MessageKey(id)));
    if (onQuestion)
        onQuestion(id);
}

void RecordingListener::linkOkEnabled(bool enabled)
{
    okEnabled = enabled;
    add(enabled ? "ok 1" : "ok 0");
}

void RecordingListener::linkCloseRequested()
{
    add("close");
    if (onClose)
        onClose();
}

void RecordingListener::linkFinished(LinkOutcome o)
{
    outcome = o;
    add("finished " + OutcomeName(o));
}

std::int64_t RecordingListener::timeOf(const std::string& text) const
{
    // The first matching event wins, so repeated reports give the earliest time.
    for (const Event& e : events)
        if (e.text == text)
            return e.time;
    return -1;
}

}  // namespace rk::test
