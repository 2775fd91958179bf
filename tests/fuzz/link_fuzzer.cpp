// The read and the write sessions against a radio whose every move the fuzz input decides:
// the right answer (whole, in pieces or with a byte garbled), any bytes, data notifications
// that promise more than arrived, line errors, timer expiries and stale ones, Ok, Cancel, the
// Modforce answer, a port whose writes or flushes fail, the program stopped for a while (a busy
// machine), all in any order and also while a message box is up.
//
// Input: four header bytes (direction, the radio's ident, its band code, the new-password
// flag), then operations, one byte each followed by their own bytes (see RunOp). Read from the
// front, so a scripted conversation is easy to write as a seed.
//
// Invariants: no crash, leak or undefined behaviour; the session never spins; State and
// RxCount stay in range; a read that has not succeeded leaves the whole state as it was, and a
// successful one stores only what it may; a write changes only the ident block and the write
// time, never Modified, and every block it sends carries the image; after close() nothing more
// is sent, reported or left running.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/link/link_protocol.h"
#include "core/link/read_session.h"
#include "core/link/write_session.h"
#include "fuzz_support.h"
#include "tests/core/link/link_test_kit.h"

namespace rk::fuzz {
namespace {

using test::FakePort;
using test::RecordingListener;
using test::TestRadio;
using test::VirtualClock;

// Lets the checks see the reply collection.
template <class Session> class Probe : public Session {
public:
    using Session::Session;
    int rxCount() const { return this->rxCount_; }
    int expectedLength() const { return this->expectedLength_; }
};

// More events than any transfer needs within one operation: the session is spinning.
constexpr int SpinLimit = 200000;

template <class Session> class Run {
public:
    static constexpr bool IsRead = std::is_same_v<Session, ReadSession>;

    explicit Run(Input& in) : in_(in)
    {
        const std::uint8_t identChoice = in_.byte();
        radio_.ident = identChoice % 4 == 0 ? "XXXX" : identChoice % 8 == 1 ? "LMZ" : "LMZR";
        const std::uint8_t band = in_.byte();
        for (int a = 0; a < link::TransferSize; ++a)
            radio_.memory[a] = static_cast<std::uint8_t>((a * 7 + 3) & 0xFF);
        // Mostly a band of the catalogue (240..252), sometimes any code.
        radio_.memory[ImageOffset::BandCode - ImageOffset::RadioMemory] =
            band < 200 ? static_cast<std::uint8_t>(240 + band % 13) : band;
        s_.all.NewPasswordOn = in_.byte() & 1;
        StorePassword();

        // The radio answers only when the input says so: its right answer is kept aside.
        radio_.tamper = [this](const TestRadio::Request&, std::vector<std::uint8_t>& reply) {
            answer_ = reply;
            reply.clear();
        };
        radio_.notify = [this](int n) { session_->onDataAvailable(n); };
        port_.writeFails = [this](std::span<const std::uint8_t>) {
            const bool fail = failNextWrite_;
            failNextWrite_ = false;
            return fail;
        };
        port_.txBacklog = [this] { return backlog_; };
        clock_.onTimer = [this](LinkTimer id) { session_->onTimer(id); };
        clock_.afterEach = [this] { FUZZ_CHECK(++events_ < SpinLimit, "the session spins"); };
        listener_.onClose = [this] { session_->close(); };
        listener_.onMessage = [this](Msg) { WhileModal(); };
        listener_.onQuestion = [this](Msg) { WhileModal(); };

        if constexpr (IsRead)
            session_ =
                std::make_unique<Probe<Session>>(port_, clock_, listener_, s_.all, s_.models, s_.bands);
        else
            session_ = std::make_unique<Probe<Session>>(port_, clock_, listener_, s_.all, s_.models, s_.bands,
                                                        [] { return LocalDateTime{2024, 5, 17, 13, 45, 9}; });
        initial_ = s_.all;
        session_->open();
        Advance(link::SettleDelayMs);
    }

    void Play()
    {
        while (!in_.empty()) {
            RunOp();
            Check();
        }
        // Replaying one input with RK_FUZZ_TRACE set shows what the session did.
        if (std::getenv("RK_FUZZ_TRACE"))
            std::fprintf(stderr, "%s", Trace().c_str());
        // The dialog closes; whatever was still scheduled comes to nothing.
        session_->close();
        Check();
        Advance(60000);
        Check();
        clock_.onTimer = nullptr;
        session_.reset();
        clock_.runUntilIdle();
    }

private:
    void StorePassword()
    {
        for (int i = 0; i < 8; ++i)
            s_.all.Image[ImageOffset::NewPassword + i] = static_cast<std::uint8_t>('A' + i);
    }

    void Advance(int ms)
    {
        events_ = 0;
        clock_.advance(ms);
    }

    void Deliver(const std::vector<std::uint8_t>& bytes, int announced)
    {
        port_.receive(bytes);
        session_->onDataAvailable(announced);
    }

    // A message box or the Modforce question is up: one more event may arrive meanwhile.
    void WhileModal()
    {
        if (modal_ || in_.empty())
            return;
        modal_ = true;
        const int what = in_.upTo(7);
        if (what == 0)
            RunOp();
        else if (what == 1 && !IsRead)
            Answer(true);
        else if (what == 2 && !IsRead)
            Answer(false);
        modal_ = false;
    }

    void Answer(bool yes)
    {
        if constexpr (!IsRead)
            session_->answerModforce(yes);
        (void)yes;
    }

    void RunOp()
    {
        const int op = in_.upTo(255) % 15;
        switch (op) {
        case 0:
        case 1:
        case 2: {  // the radio's right answer to the last request
            // Taken first: answering may bring the next request and its answer at once.
            const std::vector<std::uint8_t> bytes = std::exchange(answer_, {});
            Deliver(bytes, static_cast<int>(bytes.size()));
            break;
        }
        case 3: {  // the right answer in two pieces
            const std::size_t cut = std::min<std::size_t>(in_.byte(), answer_.size());
            const std::vector<std::uint8_t> a(answer_.begin(), answer_.begin() + cut),
                b(answer_.begin() + cut, answer_.end());
            answer_.clear();
            Deliver(a, static_cast<int>(a.size()));
            Deliver(b, static_cast<int>(b.size()));
            break;
        }
        case 4: {  // the right answer with one byte garbled
            std::vector<std::uint8_t> bytes = answer_;
            answer_.clear();
            const int at = in_.byte(), mask = in_.byte() | 1;
            if (!bytes.empty())
                bytes[at % bytes.size()] ^= static_cast<std::uint8_t>(mask);
            Deliver(bytes, static_cast<int>(bytes.size()));
            break;
        }
        case 5: {  // any bytes, announced as any count
            std::vector<std::uint8_t> bytes(in_.upTo(63));
            for (auto& b : bytes)
                b = in_.byte();
            Deliver(bytes, in_.upTo(70));
            break;
        }
        case 6:  // a notification with nothing new
            session_->onDataAvailable(in_.upTo(70));
            break;
        case 7:
            lineError_ = true;
            session_->onLineError();
            break;
        case 8: Advance(in_.word() % 4000); break;
        case 9:
            okPressed_ = true;
            session_->ok();
            break;
        case 10:  // Cancel, now and then
            if (in_.upTo(3) == 0)
                session_->close();
            else
                Advance(2);
            break;
        case 11: Answer(in_.byte() & 1); break;
        case 12: {  // the port misbehaves
            const int what = in_.upTo(4);
            if (what == 0)
                failNextWrite_ = true;
            else if (what == 1)
                port_.flushResult = !port_.flushResult;
            else if (what == 2)
                backlog_ = in_.upTo(3);
            else if (what == 3)
                port_.openResult = !port_.openResult;
            else
                session_->onTimer(static_cast<LinkTimer>(in_.upTo(LinkTimerCount - 1)));
            break;
        }
        case 14:  // the program stops for up to half a second
            clock_.stall(in_.upTo(255) * 2);
            break;
        default:  // a timer expiry that was due long ago or never
            session_->onTimer(static_cast<LinkTimer>(in_.upTo(LinkTimerCount - 1)));
            break;
        }
    }

    std::string Trace() const
    {
        std::string text;
        char line[160];
        for (const auto& e : listener_.events) {
            std::snprintf(line, sizeof line, "%6lld ms  %s\n", static_cast<long long>(e.time),
                          e.text.c_str());
            text += line;
        }
        std::snprintf(line, sizeof line, "%zu sends, state %d\n", port_.sent.size(), session_->state());
        return text + line;
    }

    void Check()
    {
        const auto& s = *session_;
        FUZZ_CHECK(s.state() >= 0 && s.state() <= 3);
        FUZZ_CHECK(s.rxCount() >= 0 && s.rxCount() <= link::RxBufferSize);
        FUZZ_CHECK(listener_.progress <= link::ProgressMaximum);
        // The read's one automatic restart after a line error starts it like Ok does.
        if (!okPressed_ && !(IsRead && lineError_))
            FUZZ_CHECK(port_.sent.empty(), "sent before Ok was pressed");
        CheckSent();
        if constexpr (IsRead)
            CheckRead();
        else
            CheckWrite();

        if (s.closed()) {
            if (!closedAt_) {
                closedAt_ = true;
                sentAtClose_ = port_.sent.size();
                eventsAtClose_ = listener_.events.size();
            }
            FUZZ_CHECK(port_.sent.size() == sentAtClose_, "sent after close");
            FUZZ_CHECK(listener_.events.size() == eventsAtClose_, "reported after close");
            FUZZ_CHECK(!port_.isOpen && s.state() == 0);
            for (int t = 0; t < LinkTimerCount; ++t)
                FUZZ_CHECK(!clock_.timerRunning(static_cast<LinkTimer>(t)),
                           "timer " + std::to_string(t) + " runs after close\n" + Trace());
        }
    }

    // Reads send no write blocks and writes no read requests; blocks go to whole addresses.
    void CheckSent()
    {
        for (; checkedSent_ < port_.sent.size(); ++checkedSent_) {
            const std::vector<std::uint8_t>& b = port_.sent[checkedSent_].bytes;
            if (b.empty())
                continue;
            if (b[0] == link::ReadCommand && b.size() == 4) {
                FUZZ_CHECK(IsRead);
                const int a = b[1] * 256 + b[2];
                FUZZ_CHECK(a % 8 == 0 && a < link::TransferSize && b[3] == 8);
            }
            if (b[0] == link::WriteCommand) {
                FUZZ_CHECK(!IsRead && b.size() == 12);
                const int a = b[1] * 256 + b[2];
                FUZZ_CHECK(a % 8 == 0 && a < link::TransferSize && b[3] == 8);
                writeBlocks_.push_back(b);
            }
        }
    }

    void CheckRead()
    {
        const auto& s = *session_;
        if constexpr (IsRead) {
            if (!s.succeeded()) {
                FUZZ_CHECK(Snapshot(s_.all) == Snapshot(initial_), "an unfinished read changed the state");
                return;
            }
            const ProgramData& all = s_.all;
            FUZZ_CHECK(all.Modified && all.CurrentModel != nullptr);
            FUZZ_CHECK(std::equal(all.Image.begin(), all.Image.begin() + 16, initial_.Image.begin()));
            FUZZ_CHECK(std::equal(all.Image.begin() + 432, all.Image.end(), initial_.Image.begin() + 432));
            FUZZ_CHECK(std::all_of(all.Image.begin() + 384, all.Image.begin() + 432,
                                   [](std::uint8_t b) { return b == 0; }));
            // Stored once: nothing that happens afterwards changes it.
            const std::string now = Snapshot(all);
            if (stored_.empty())
                stored_ = now;
            FUZZ_CHECK(now == stored_, "the stored image changed after the read");
        }
    }

    void CheckWrite()
    {
        const ProgramData& all = s_.all;
        FUZZ_CHECK(all.Modified == initial_.Modified, "a write changed Modified");
        for (int i = 0; i < ImageSize; ++i) {
            const bool mayChange = (i >= ImageOffset::IdentBlock && i < ImageOffset::IdentBlock + 8) ||
                (i >= ImageOffset::WriteTime && i < ImageOffset::WriteTime + 7);
            if (!mayChange)
                FUZZ_CHECK(all.Image[i] == initial_.Image[i], "a write changed offset " + std::to_string(i));
        }
        for (const auto& b : writeBlocks_) {
            const int a = b[1] * 256 + b[2];
            const int offset = ImageOffset::RadioMemory + a;
            std::vector<std::uint8_t> expected(all.Image.begin() + offset, all.Image.begin() + offset + 8);
            if (offset == ImageOffset::PasswordSlot && all.NewPasswordOn) {
                const auto scrambled = ScramblePassword(all.Image.data() + ImageOffset::NewPassword);
                expected.assign(scrambled.begin(), scrambled.end());
            }
            FUZZ_CHECK(std::equal(expected.begin(), expected.end(), b.begin() + 4),
                       "block " + std::to_string(a) + " does not carry the image");
        }
    }

    Input& in_;
    FreshState s_;
    ProgramData initial_;
    VirtualClock clock_;
    FakePort port_{clock_};
    TestRadio radio_{clock_, port_};
    RecordingListener listener_{clock_};
    std::unique_ptr<Probe<Session>> session_;
    std::vector<std::uint8_t> answer_;
    std::vector<std::vector<std::uint8_t>> writeBlocks_;
    std::string stored_;
    bool failNextWrite_ = false;
    int backlog_ = 0;
    int events_ = 0;
    bool modal_ = false;
    bool okPressed_ = false;
    bool lineError_ = false;
    bool closedAt_ = false;
    std::size_t sentAtClose_ = 0, eventsAtClose_ = 0, checkedSent_ = 0;
};

}  // namespace

// Room for several whole transfers with retries, restarts and replies in pieces (scripts/fuzz
// gives the same -max_len).
constexpr std::size_t MaxInputSize = 16384;

}  // namespace rk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace rk;
    using namespace rk::fuzz;
    if (size > MaxInputSize)
        return 0;  // longer conversations add nothing but time
    Input in(data, size);
    if (in.byte() & 1) {
        Run<WriteSession> run(in);
        run.Play();
    } else {
        Run<ReadSession> run(in);
        run.Play();
    }
    return 0;
}
