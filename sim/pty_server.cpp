/*
 * Runs a virtual radio behind a pseudo-terminal: open creates and configures the device, then run
 * loops over ppoll until requestStop writes to a self-pipe. Bytes read from the master are queued
 * with the moment they count as received. They are handed to the radio once due. The radio's reply
 * pieces are queued with the moment each byte may leave and written only when due, and a full
 * master switches the wait to POLLOUT. A hang-up on the master pauses polling it briefly, and
 * traffic or a hang-up re-arms a timer that later clears exclusive mode on the kept slave.
 */
#include "sim/pty_server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace rk::sim {

namespace {

using Clock = std::chrono::steady_clock;

// A byte with the moment it becomes due: for incoming bytes, when its line time has passed; for
// outgoing bytes, when it may be written.
struct TimedByte {
    Clock::time_point at;
    std::uint8_t byte;
};

// How long to leave the master alone after it reported a hang-up, so a client that is just
// reopening the device does not make us spin.
constexpr std::chrono::milliseconds kHangupBackoff{20};
// A client that dies without closing the port cleanly leaves the device in exclusive mode, and
// with our slave descriptor open that never clears by itself: the next client would get EBUSY.
// So exclusivity is lifted once the line has been quiet this long.
constexpr std::chrono::seconds kExclusiveReleaseDelay{1};
// Once the radio's log holds more than this many commands, run empties it.
constexpr std::size_t kLogLimit = 100000;

// Fills *error only when a destination was given, and appends the text for the current errno, so
// it must be called before anything else can change errno.
void SetError(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
}

const char* KindName(RadioCommand::Kind kind)
{
    switch (kind) {
    case RadioCommand::Kind::Handshake: return "PROGRAM";
    case RadioCommand::Kind::IdentRequest: return "ident request";
    case RadioCommand::Kind::Ack: return "ack";
    case RadioCommand::Kind::Read: return "read";
    case RadioCommand::Kind::Write: return "write";
    case RadioCommand::Kind::End: return "end";
    }
    return "?";
}

// Read and write lines carry the address in four hex digits and the length. An End command never
// gets an answer, so its line never says "no answer".
void LogCommand(std::FILE* log, const RadioCommand& command)
{
    if (command.kind == RadioCommand::Kind::Read || command.kind == RadioCommand::Kind::Write)
        std::fprintf(log, "rk5100-sim: %s 0x%04X len %u%s%s\n", KindName(command.kind), command.address,
                     command.length, command.valid ? "" : " (out of range)",
                     command.answered ? "" : ", no answer");
    else
        std::fprintf(log, "rk5100-sim: %s%s\n", KindName(command.kind),
                     command.answered || command.kind == RadioCommand::Kind::End ? "" : ", no answer");
}

timespec ToTimespec(Clock::duration d)
{
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(d, Clock::duration::zero())).count();
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

PtyServer::PtyServer(VirtualRadio& radio, PtyServerOptions options) : radio_(radio), options_(options)
{
    // A failed pipe leaves both ends at -1. open reports that, so a server without a stop pipe
    // never runs.
    if (::pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        stopPipe_[0] = stopPipe_[1] = -1;
}

PtyServer::~PtyServer()
{
    // A descriptor still at -1 was never opened. Descriptors opened before a failed open are also
    // closed here.
    for (int fd : {master_, slaveKeeper_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0)
            ::close(fd);
}

void PtyServer::requestStop()
{
    // Writes a single byte to the non-blocking pipe: if the pipe is full, the write fails without
    // blocking, and a byte already waiting still wakes run.
    if (stopPipe_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto n = ::write(stopPipe_[1], &byte, 1);
    }
}

bool PtyServer::open(std::string* error)
{
    if (stopPipe_[0] < 0) {
        SetError(error, "cannot create a pipe");
        return false;
    }
    // Each failure below returns with the descriptors opened so far still held, and the destructor
    // closes them.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        SetError(error, "cannot open a pseudo-terminal");
        return false;
    }
    char name[256];
    // The slave's name is known only once the master is granted and unlocked.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        SetError(error, "cannot unlock the pseudo-terminal");
        return false;
    }
    slavePath_ = name;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // Without an open slave the master reports hang-ups and errors between two clients.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeeper_ < 0) {
        SetError(error, "cannot open " + slavePath_);
        return false;
    }
    termios tio{};
    if (::tcgetattr(slaveKeeper_, &tio) != 0) {
        SetError(error, "cannot read the settings of " + slavePath_);
        return false;
    }
    ::cfmakeraw(&tio);
    // Raw mode, then 8 data bits, no parity, two stop bits, no hardware flow control, receiver on
    // and modem lines ignored, at 2400 baud in both directions.
    tio.c_cflag &= ~(CSIZE | PARENB | CRTSCTS);
    tio.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
    ::cfsetispeed(&tio, B2400);
    ::cfsetospeed(&tio, B2400);
    if (::tcsetattr(slaveKeeper_, TCSANOW, &tio) != 0) {
        SetError(error, "cannot set " + slavePath_ + " to raw mode");
        return false;
    }
    return true;
}

bool PtyServer::run(std::string* error)
{
    if (master_ < 0) {
        if (error)
            *error = "the pseudo-terminal is not open";
        return false;
    }
    // With lineTime off, every byte is due at once, yet the pieces of a split answer are still
    // spaced by pieceGap.
    const Clock::duration byteTime =
        options_.lineTime ? Clock::duration(kLineTimePerByte) : Clock::duration::zero();
    std::deque<TimedByte> incoming;  // received, waiting for their line time
    std::deque<TimedByte> outgoing;  // answers, each at the moment it may leave
    // Moments at which the emulated receive and send lines next fall idle. They start at the
    // clock's epoch, so the first byte is timed from now.
    Clock::time_point rxLineFree{}, txLineFree{};
    // When bytes were last handed to the radio; the command timeout counts from here.
    Clock::time_point lastTaken = Clock::now();
    // Deadlines of the hang-up back-off and of the exclusive-mode release; kNever while none runs.
    // Plain time points, not optionals: GCC's maybe-uninitialized check misreads those here.
    constexpr Clock::time_point kNever = Clock::time_point::max();
    Clock::time_point masterBackoffUntil = kNever;
    Clock::time_point releaseExclusiveAt = kNever;
    bool masterFull = false;
    // Only commands added after this point are printed.
    std::size_t logged = radio_.log().size();

    // Prints the radio's new commands, then drops the whole log once it passes kLogLimit. logged
    // is then set to the current size, so the next call never indexes past the end.
    auto logNewCommands = [&] {
        if (options_.log)
            for (; logged < radio_.log().size(); ++logged)
                LogCommand(options_.log, radio_.log()[logged]);
        // A simulator left running for days must not grow without end.
        if (radio_.log().size() > kLogLimit)
            radio_.clearLog();
        logged = radio_.log().size();
    };

    for (;;) {
        Clock::time_point now = Clock::now();

        std::vector<std::uint8_t> due;
        // Bytes whose line time is over go to the radio together, in arrival order.
        while (!incoming.empty() && incoming.front().at <= now) {
            due.push_back(incoming.front().byte);
            incoming.pop_front();
        }
        if (!due.empty()) {
            lastTaken = now;
            const auto replies = radio_.feedReplies(due.data(), due.size());
            logNewCommands();
            // Answers queue behind any that are still going out, but never start in the past. With
            // lineTime and pieces of 5 and 5 bytes, the first five leave at now+4583 us through
            // now+5*4583 us, and the sixth 30 ms plus one byte time after that.
            txLineFree = std::max(txLineFree, now);
            for (const ReplyPieces& reply : replies) {
                for (std::size_t i = 0; i < reply.size(); ++i) {
                    if (i > 0)
                        txLineFree += options_.pieceGap;
                    for (std::uint8_t b : reply[i]) {
                        txLineFree += byteTime;
                        outgoing.push_back({txLineFree, b});
                    }
                }
            }
        }

        // Drops a half-received command only when no received byte is still waiting, so a command
        // slowed by emulated line time is not cut short.
        if (incoming.empty() && radio_.commandPending() && now - lastTaken >= options_.commandTimeout) {
            radio_.lineQuiet();
            if (options_.log)
                std::fprintf(options_.log, "rk5100-sim: incomplete command dropped\n");
        }

        if (!masterFull) {
            std::vector<std::uint8_t> send;
            // Takes the due prefix of the queue. The queue stays in time order because each byte
            // is stamped no earlier than the one before.
            for (const TimedByte& b : outgoing) {
                if (b.at > now)
                    break;
                send.push_back(b.byte);
            }
            if (!send.empty()) {
                // A short write removes only what was written. EAGAIN waits for POLLOUT, EIO drops
                // the due bytes, and EINTR retries on the next pass.
                const ssize_t n = ::write(master_, send.data(), send.size());
                if (n > 0)
                    outgoing.erase(outgoing.begin(), outgoing.begin() + n);
                else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    masterFull = true;
                else if (n < 0 && errno == EIO)  // nobody on the line: the answer is lost
                    outgoing.erase(outgoing.begin(), outgoing.begin() + send.size());
                else if (n < 0 && errno != EINTR) {
                    SetError(error, "cannot write to the pseudo-terminal");
                    return false;
                }
            }
        }

        if (masterBackoffUntil <= now)
            masterBackoffUntil = kNever;
        // Exclusive mode is lifted only after a full second with no reads and no hang-ups, because
        // each of those pushes this deadline on.
        if (releaseExclusiveAt <= now) {
            ::ioctl(slaveKeeper_, TIOCNXCL);
            releaseExclusiveAt = kNever;
        }

        // Sleep until the next thing that is due, or until something arrives.
        std::optional<Clock::time_point> wake;
        // Keeps the earliest of the deadlines offered below. With none, ppoll waits without a
        // timeout.
        auto wakeAt = [&](Clock::time_point t) { wake = wake ? std::min(*wake, t) : t; };
        if (!incoming.empty())
            wakeAt(incoming.front().at);
        if (!outgoing.empty() && !masterFull)
            wakeAt(outgoing.front().at);
        if (incoming.empty() && radio_.commandPending())
            wakeAt(lastTaken + options_.commandTimeout);
        if (masterBackoffUntil != kNever)
            wakeAt(masterBackoffUntil);
        if (releaseExclusiveAt != kNever)
            wakeAt(releaseExclusiveAt);

        // The stop pipe is checked before the master, so a stop wins over data that arrived at the
        // same time.
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {master_, POLLIN, 0}};
        if (masterFull)
            fds[1].events |= POLLOUT;
        if (masterBackoffUntil != kNever)
            fds[1].fd = -1;  // a hang-up would be reported again at once
        timespec timeout{};
        if (wake)
            timeout = ToTimespec(*wake - now);
        // ppoll ignores an entry whose fd is negative, which is how the back-off leaves the master
        // out.
        const int ready = ::ppoll(fds, 2, wake ? &timeout : nullptr, nullptr);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            SetError(error, "cannot wait for the pseudo-terminal");
            return false;
        }
        // The pipe is drained so that a later run does not stop at once.
        if (fds[0].revents & POLLIN) {
            char drain[16];
            while (::read(stopPipe_[0], drain, sizeof drain) > 0) {}
            return true;
        }
        if (fds[1].revents & POLLOUT)
            masterFull = false;
        if (fds[1].revents & POLLIN) {
            std::uint8_t buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            now = Clock::now();
            if (n > 0) {
                // Any received byte restarts the exclusive-mode timer. Byte times chain from the
                // later of the previous byte's end and now: three bytes read at t become due at
                // t+4583, t+9166 and t+13749 us.
                releaseExclusiveAt = now + kExclusiveReleaseDelay;
                for (ssize_t i = 0; i < n; ++i) {
                    rxLineFree = std::max(rxLineFree, now) + byteTime;
                    incoming.push_back({options_.lineTime ? rxLineFree : now, buffer[i]});
                }
            } else if (n == 0 || errno == EIO) {
                masterBackoffUntil = now + kHangupBackoff;
                releaseExclusiveAt = now + kExclusiveReleaseDelay;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                SetError(error, "cannot read from the pseudo-terminal");
                return false;
            }
        } else if (fds[1].revents & (POLLHUP | POLLERR)) {
            masterBackoffUntil = Clock::now() + kHangupBackoff;
        }
    }
}

}  // namespace rk::sim
