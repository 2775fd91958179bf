#pragma once
// A virtual clock, a fake serial port, a scripted radio and a recording listener: the link
// sessions run against them in virtual time, every timeout in microseconds.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/lang/messages.h"
#include "core/link/link_listener.h"
#include "core/link/link_port.h"
#include "core/link/link_scheduler.h"
#include "core/link/link_session.h"

namespace rk::test {

// LinkScheduler in virtual milliseconds. Nothing runs until the test advances the clock.
class VirtualClock : public LinkScheduler {
public:
    void startTimer(LinkTimer id, int ms) override;
    void stopTimer(LinkTimer id) override;
    void after(int ms, std::function<void()> step) override;

    // Something that happens ms from now (a radio reply, a line error).
    void at(int ms, std::function<void()> fn);
    // Where timer expiries go (the session's onTimer).
    std::function<void(LinkTimer)> onTimer;
    // Called after every event that ran; a test may stop the session from here.
    std::function<void()> afterEach;

    std::int64_t now() const override { return now_; }
    // The program stops for ms (a busy machine, a laptop asleep): everything it would have
    // done meanwhile, also what it schedules from here on, happens when it runs again.
    void stall(int ms);
    bool timerRunning(LinkTimer id) const;
    bool idle() const { return entries_.empty(); }
    // Runs every event due within the next ms.
    void advance(std::int64_t ms);
    // Runs until nothing is left (or a minute of virtual time has passed).
    void runUntilIdle(std::int64_t limitMs = 60000);

private:
    struct Entry {
        std::int64_t time;
        std::uint64_t seq;
        int timer;  // -1 for steps and test events
        std::function<void()> fn;
    };
    void add(std::int64_t delay, int timer, std::function<void()> fn);
    void runUntil(std::int64_t until);

    std::int64_t now_ = 0;
    std::int64_t stalledUntil_ = 0;
    std::uint64_t seq_ = 0;
    std::vector<Entry> entries_;
};

// LinkPort that records what is sent, with the virtual time of each write.
class FakePort : public LinkPort {
public:
    explicit FakePort(VirtualClock& clock) : clock_(clock) {}

    bool open(int portNumber) override;
    void close() override;
    bool flushInput() override;
    bool flushOutput() override;
    bool write(std::span<const std::uint8_t> bytes) override;
    int bytesToWrite() const override;
    int bytesAvailable() const override;
    std::optional<std::uint8_t> takeByte() override;

    // Bytes arriving from the radio (the caller notifies the session).
    void receive(const std::vector<std::uint8_t>& bytes);

    struct Sent {
        std::int64_t time;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Sent> sent;
    std::vector<std::string> calls;  // "open 3", "close", "flushIn", "flushOut"
    bool isOpen = false;
    bool openResult = true;
    bool flushResult = true;
    std::function<bool(std::span<const std::uint8_t>)> writeFails;  // true: this write fails
    std::function<int()> txBacklog;                                 // bytesToWrite
    std::function<void(std::span<const std::uint8_t>)> onWrite;     // the radio listens here

private:
    VirtualClock& clock_;
    std::deque<std::uint8_t> rx_;
};

// The radio side of the protocol, scripted for tests (written from the protocol table).
class TestRadio {
public:
    enum class Kind { Handshake, IdentRequest, Ack, Read, Write, End, Unknown };
    struct Request {
        Kind kind;
        int address = 0;
        std::vector<std::uint8_t> data;
        int index = 0;  // order of this request among all requests
    };

    TestRadio(VirtualClock& clock, FakePort& port);

    // Where replies are announced (the session's onDataAvailable).
    std::function<void(int)> notify;
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(368, 0);
    std::string ident = "LMZR";
    int replyDelayMs = 10;
    int pieceSize = 0;  // >0: replies arrive in pieces of this size, 1 ms apart
    // A request broken by a longer pause is dropped, as a radio's receive timeout does.
    int receiveTimeoutMs = 100;
    // May change or clear (silence) the reply to a request.
    std::function<void(const Request&, std::vector<std::uint8_t>&)> tamper;

    std::vector<Request> requests;
    struct Delivery {
        std::int64_t time;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Delivery> deliveries;

    int count(Kind kind) const;

private:
    void onBytes(std::span<const std::uint8_t> bytes);
    void handle(const Request& r);
    void deliver(std::vector<std::uint8_t> bytes, int delay);

    VirtualClock& clock_;
    FakePort& port_;
    std::vector<std::uint8_t> pending_;
    std::int64_t lastByteAt_ = 0;
};

// Records what a session reports, as readable lines with their virtual time.
class RecordingListener : public LinkListener {
public:
    explicit RecordingListener(VirtualClock& clock) : clock_(clock) {}

    void linkProgress(int value, int maximum) override;
    void linkMessage(const Notice& notice, int kind) override;
    void linkQuestion(Msg id) override;
    void linkOkEnabled(bool enabled) override;
    void linkCloseRequested() override;
    void linkFinished(LinkOutcome outcome) override;

    struct Event {
        std::int64_t time;
        std::string text;  // "message ComError", "ok 1", "close", "finished ComError" ...
    };
    std::vector<Event> events;
    int progress = -1;
    int maximum = -1;
    bool okEnabled = false;
    std::optional<LinkOutcome> outcome;
    std::vector<Msg> messages;
    std::vector<Notice> notices;  // the messages with their notes

    std::function<void(Msg)> onMessage;   // runs inside linkMessage (a modal box)
    std::function<void(Msg)> onQuestion;  // runs inside linkQuestion
    std::function<void()> onClose;        // runs inside linkCloseRequested

    // Time of the first event with this text, or -1.
    std::int64_t timeOf(const std::string& text) const;
    bool has(const std::string& text) const { return timeOf(text) >= 0; }

private:
    void add(std::string text);
    VirtualClock& clock_;
};

std::string OutcomeName(LinkOutcome outcome);

}  // namespace rk::test
