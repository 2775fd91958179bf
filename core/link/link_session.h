#pragma once
// What the read and the write share: the skeleton of a session (opening the port, the start of
// an attempt, the handshake, the ident request and the dispatch of its answer, the acknowledged
// blocks of the data phase, the end byte, the guard timers and closing), the link framing (reply
// collection, WaitSent, the once-only failure report), and the event handling that turns the
// blocking waits of the protocol into scheduled steps. A session adds only what its direction
// does with the ident, with each block and at the end.
//
// A handshake the radio may have dropped (no answer at all within HeadTime, or one of its bytes
// sent too late by a busy machine) is sent again once the line has been quiet: up to
// link::HandshakeTries handshakes sent whole per attempt, and as many broken by a stall, which
// the radio never saw whole; only then does HeadTime end the attempt.
//
// Events are handled one at a time. While a step of the protocol is pending (a pause, WaitSent)
// or while a listener call is running (a modal message box), data, line errors, timer expiries
// and button presses are queued and handled afterwards, in order - just as a program that
// blocks its thread during those waits would see them. close() alone acts at once.
//
// Binding: a front end gives the session a LinkPort, a LinkScheduler and a LinkListener, then
// forwards the port's data-available notifications (with the number of bytes available) to
// onDataAvailable, its errors and breaks to onLineError, and the scheduler's timer expiries to
// onTimer. Everything runs on one thread.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/catalog/models_and_bands.h"
#include "core/lang/notice.h"
#include "core/link/link_listener.h"
#include "core/link/link_port.h"
#include "core/link/link_protocol.h"
#include "core/link/link_scheduler.h"
#include "core/link/stop_point.h"
#include "core/state/program_data.h"

namespace rk {

class LinkSession {
public:
    // Where the read and the write differ in the steps they share.
    struct Rules {
        link::WaitSentTiming waitSent;
        // Opening closes the port first and empties both buffers after (the read).
        bool freshPort;
        // When the radio falls silent in the data phase, Ok is enabled again before ComError
        // (the write: the same image may go to the radio again).
        bool okAfterSilence;
        // A radio that does not answer the handshake or the ident request is reported as soon
        // as HeadTime expires, without the dialog's further wait (the probe of a port).
        bool promptSilence = false;
    };

    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;
    virtual ~LinkSession();

    // The serial port reports n received bytes (data-available notification).
    void onDataAvailable(int n);
    // The serial port reports a line error or a break.
    void onLineError();
    // A timer started through the scheduler expired.
    void onTimer(LinkTimer id);

    // The dialog is shown (LoadShownValues): progress 0 of 44, Ok disabled, and 50 ms later the port of
    // PortName is opened; then Ok is enabled. When it cannot be opened: LPortError, and 300 ms
    // later linkCloseRequested.
    void open();
    // The Ok button (ApplyChosenLanguage). Handled once no step is pending; ignored when Ok is then
    // disabled.
    void ok();
    // Cancel, or the dialog closing: stops at once. Nothing more is sent, running timers are
    // stopped, pending steps and queued events come to nothing, and the port is closed. Every
    // later call does nothing. Do not destroy the session inside a listener call: close it
    // there and destroy it afterwards.
    void close();
    // The user stopped the program itself (Ctrl+C, a termination signal), not the dialog: once
    // the radio has answered the handshake it stays in programming mode until it gets the end
    // byte, so the end byte goes out first (after the step under way, never inside a block) and
    // the port stays open for as long as an answer of the radio may take; then as close(), and
    // `closed` runs. Before the handshake was answered it is close() at once.
    void interrupt(std::function<void()> closed);

    // 0 idle, 1 handshake sent, 2 ident requested, 3 data phase.
    int state() const { return state_; }
    bool okEnabled() const { return okEnabled_; }
    bool closed() const { return closed_; }
    // A failure of the current attempt has been reported (or a restart is pending).
    bool errorShown() const { return errorShown_; }
    // The session has asked its window to close (CloseTime is running or has expired).
    bool closing() const
    {
        return timerRunning_[static_cast<std::size_t>(LinkTimer::CloseTime)] || closeRequested_;
    }
    // Where the attempt is, or where it stopped: what a failure message adds after its text.
    const StopPoint& stopPoint() const { return stop_; }

protected:
    // port, scheduler, listener and the state must outlive the session.
    LinkSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                const RadioModelList& models, const BandList& bands, Rules rules);

    // What a session adds to the skeleton; never re-entered, never called after close().
    virtual void handleOk() = 0;
    virtual void handleLineError() = 0;
    // The dialog is shown: reset what a new dialog starts with (before the port opens).
    virtual void opening() {}
    // Replies are held back (the read's image is being stored, the write's question is open).
    virtual bool holdingReplies() const { return false; }
    // State 2: the ident block is in (HeadTime stopped). Accept it with beginDataPhase, or
    // refuse it with refuseRadio.
    virtual void checkIdent(const std::string& ident) = 0;
    // State 3: the block at `address` goes to the radio (0, 8, ..., 360); use exchange.
    virtual void sendBlock(int address) = 0;
    // State 3, a reply while no acknowledgement is pending: the read's block data.
    virtual void blockDataArrived() {}
    // The end byte has gone out after the last block.
    virtual void transferComplete() = 0;
    // ReTime expired: the read's automatic restart.
    virtual void retryTimeExpired() {}

    // Runs `fn` as an event of its own (queued while a step is pending).
    void post(std::function<void()> fn);
    // Runs `step` ms from now; until it has run, other events wait.
    void schedule(int ms, std::function<void()> step);
    // Waits until the output buffer is empty (polling, with the session's timing), then `then`.
    void waitSent(std::function<void()> then);

    void startTimer(LinkTimer id);
    void stopTimer(LinkTimer id);
    void stopGuards();  // HeadTime and TryTime

    // Opens the port named `portName` (State := 0). With flush, empties both buffers after.
    bool openPort(const std::string& portName, bool flush);
    bool flushBoth();
    // A new attempt: State 0, no failure shown yet, progress 0, Ok disabled, every try of the
    // handshake left.
    void beginAttempt();
    // RxCount := 0 and both buffers emptied; 50 ms later HeadTime and the handshake. A failed
    // flush reports LPortError. Also how a handshake the radio dropped goes again.
    void startHandshake();
    bool send(std::span<const std::uint8_t> bytes);
    bool sendByte(std::uint8_t byte);
    // ExpectedLength := length; RxCount := 0 (done before every send).
    void expect(int length);

    // The ident is accepted: State 3, and the first acknowledgement 0x06.
    void beginDataPhase();
    // The ident is refused: idle from here (further bytes run no check again), ModError with
    // what the radio reported.
    void refuseRadio(const Notice& notice);
    // Send 0x06 and guard the answer with TryTime.
    void sendAck();
    // A data-phase send: ExpectedLength := expected, the bytes, WaitSent, TryTime, then
    // `afterSent`. A failed send is handled as a line error.
    void exchange(std::span<const std::uint8_t> bytes, int expected, std::function<void()> afterSent = {});
    // The end byte 0x45, WaitSent, then `then`.
    void sendEnd(std::function<void()> then);
    // A send failed mid-transfer: handled as a line error.
    void sendFailed();
    // A failure while starting the transfer: LPortError, Ok stays disabled.
    void startFailed();

    // Listener calls; all do nothing once the session is closed.
    void setProgress(int value);
    void advanceProgress() { setProgress(progress_ + 1); }
    void enableOk(bool enabled);
    void showMessage(const Notice& notice);
    void askQuestion(Msg id);
    void requestClose();
    void finished(LinkOutcome outcome);
    // The once-only failure report: unless one was shown in this attempt, show `notice`, then
    // (with closeAfter) start CloseTime, then report the outcome. False when suppressed.
    bool fail(const Notice& notice, LinkOutcome outcome, bool closeAfter);

    LinkPort& port_;
    ProgramData& all_;
    const RadioModelList& models_;
    const BandList& bands_;
    int state_ = 0;
    int expectedLength_ = 0;
    std::array<std::uint8_t, link::RxBufferSize> rxBuffer_{};
    int rxCount_ = 0;
    bool errorShown_ = false;
    bool ackPending_ = false;
    int address_ = 0;  // radio address of the block in the data phase (-8 before the first)

private:
    struct Event {
        bool isStep;
        std::function<void()> fn;
    };
    void enqueue(Event event);
    void collect(int n);
    void pollSent(int polls, std::function<void()> then);
    // A complete reply is in RxBuffer: what it answers depends on State.
    void handleReply();
    void handleTimer(LinkTimer id);
    // State 1: "PROGRAM" byte by byte, 2 ms apart. A failure reports LPortError.
    void sendHandshake();
    void sendHandshakeByte(std::size_t index);
    // No answer at all has come to the handshake in flight.
    bool handshakeUnanswered() const;
    // Gives the handshake up: once the line has been quiet for QuietGapMs, it starts again.
    void repeatHandshake();
    // State 1 reply: on 0x06 as first or second byte, request the ident block 5 ms later.
    void acceptHandshake();
    // The model ident of the ident block: bytes 1..4.
    std::string replyIdent() const;
    // State 3, the radio's 0x06: the next block, or the end byte after the last one.
    void blockAcknowledged();

    LinkScheduler& scheduler_;
    LinkListener& listener_;
    Rules rules_;
    std::deque<Event> queue_;
    bool dispatching_ = false;
    int pendingSteps_ = 0;
    bool closed_ = false;
    bool okEnabled_ = false;
    int progress_ = 0;
    StopPoint stop_;
    std::uint64_t generation_ = 0;
    int handshakesSent_ = 0;                // handshakes sent whole in this attempt
    int handshakesBroken_ = 0;              // handshakes given up for a byte sent too late
    std::int64_t lastHandshakeByteAt_ = 0;  // when the last handshake byte went out
    std::array<bool, LinkTimerCount> timerRunning_{};
    bool closeRequested_ = false;
    std::array<std::uint64_t, LinkTimerCount> timerSerial_{};
    // Steps scheduled before the session was destroyed find it gone through this token.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace rk
