/*
 * Runs a PtyServer for a VirtualRadio on its own thread and talks to it through the
 * pseudo-terminal's slave path, as a serial program would. The tests check that clients can open
 * and close the device repeatedly, that answers split into timed pieces still arrive whole, and
 * that a stalled command is dropped after the command timeout. start opens the server before
 * spawning the thread that runs it. TearDown asks the server to stop, joins the thread, and only
 * then checks run's result.
 */
#include "sim/pty_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace rk::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// A client of the device, as a serial program would open it.
class Client {
public:
    explicit Client(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        if (fd_ >= 0) {
            // cfmakeraw turns off echo and line processing, so binary bytes such as 0x06 pass
            // through unchanged.
            termios tio{};
            ::tcgetattr(fd_, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~Client()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    void send(const Bytes& bytes)
    {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Collects `count` bytes; the deadline only keeps a broken server from hanging the test.
    Bytes receive(std::size_t count)
    {
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The loop ends once count bytes are in or five seconds have passed; a short result then
        // fails the caller's comparison.
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            // A 100 ms poll keeps the deadline checked regularly even when nothing arrives.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            std::uint8_t buffer[64];
            // It reads no more than is still missing, so bytes of a later answer stay in the
            // device for the next receive.
            const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n > 0)
                got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int fd_;
};

class PtyServerTest : public ::testing::Test {
protected:
    void start(PtyServerOptions options = {})
    {
        server_ = std::make_unique<PtyServer>(radio_, options);
        std::string error;
        ASSERT_TRUE(server_->open(&error)) << error;
        // The thread writes served_ and runError_; TearDown reads them only after join.
        thread_ = std::thread([this] { served_ = server_->run(&runError_); });
    }
    void TearDown() override
    {
        if (thread_.joinable()) {
            // The stop request must come before join, and the results are read only once the
            // thread has ended.
            server_->requestStop();
            thread_.join();
            EXPECT_TRUE(served_) << runError_;
        }
    }

    VirtualRadio radio_;
    std::unique_ptr<PtyServer> server_;
    std::thread thread_;
    bool served_ = false;
    std::string runError_;
};

const Bytes kProgram{'P', 'R', 'O', 'G', 'R', 'A', 'M'};

TEST_F(PtyServerTest, ServesClientsThatOpenAndCloseTheDevice)
{
    start();
    // Three rounds, each with a fresh Client that opens and closes the slave, show the server
    // still answers after a client has closed.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Client client(server_->slavePath());
        ASSERT_TRUE(client.isOpen());
        client.send(kProgram);
        EXPECT_EQ(client.receive(1), Bytes{0x06});
        // The last data byte is the round number, so each round stores different content and the
        // read cannot pass on an earlier round's data.
        const Bytes block{'W', 0x00, 0x08, 0x08, 1, 2, 3, 4, 5, 6, 7, static_cast<std::uint8_t>(round)};
        client.send(block);
        EXPECT_EQ(client.receive(1), Bytes{0x06});
        client.send({'R', 0x00, 0x08, 0x08});
        // The 12-byte read answer is 'W', address, length and the eight data bytes, so it equals
        // the block written.
        EXPECT_EQ(client.receive(12), block) << "the read answer echoes the command header";
        client.send({'E'});
    }
}

TEST_F(PtyServerTest, SplitAnswersArriveWholeWithLineTime)
{
    // radio_ is replaced before start, since start builds the server from radio_.
    radio_ = VirtualRadio(RadioOptions{.faults = {.splitPieceSize = 3}});
    // The radio cuts answers into 3-byte pieces and the server sends them 5 ms apart; receive(16)
    // must gather all the pieces of the ident block.
    start(PtyServerOptions{.lineTime = true, .pieceGap = 5ms});
    Client client(server_->slavePath());
    ASSERT_TRUE(client.isOpen());
    client.send(kProgram);
    EXPECT_EQ(client.receive(1), Bytes{0x06});
    client.send({0x02});
    const auto ident = radio_.identBlock();
    EXPECT_EQ(client.receive(16), Bytes(ident.begin(), ident.end()));
}

TEST_F(PtyServerTest, DropsACommandThatStalls)
{
    start(PtyServerOptions{.commandTimeout = 20ms});
    Client client(server_->slavePath());
    ASSERT_TRUE(client.isOpen());
    client.send(kProgram);
    ASSERT_EQ(client.receive(1), Bytes{0x06});
    client.send({'W', 0x00});  // a write torn off: the radio must not take the next bytes as data
    // The 200 ms pause is ten times the 20 ms command timeout, so the torn write is dropped before
    // the next byte arrives and that byte is answered as an acknowledgement.
    std::this_thread::sleep_for(200ms);
    client.send({0x06});
    EXPECT_EQ(client.receive(1), Bytes{0x06});
}

}  // namespace
}  // namespace rk::sim
