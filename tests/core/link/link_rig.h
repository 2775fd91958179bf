#pragma once
// A read or write session wired to the virtual clock, the fake port and the scripted radio,
// over a fresh catalogue and state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/image/image.h"
#include "core/link/detect_session.h"
#include "core/link/read_session.h"
#include "core/link/write_session.h"
#include "link_test_kit.h"
#include "tests/core/catalog_fixture.h"

namespace rk::test {

// Radio memory with a recognisable pattern, valid function settings, an ident block and the
// band code `band` at radio address 325.
inline std::vector<std::uint8_t> SampleMemory(std::uint8_t band = 247)
{
    std::vector<std::uint8_t> m(368);
    for (int a = 0; a < 368; ++a)
        m[a] = static_cast<std::uint8_t>((a * 7 + 3) & 0xFF);
    const std::uint8_t settings[20] = {1,    1,    0,    0, 5, 1,    1, 1, 0, 1,
                                       0xFF, 0xFF, 0x21, 1, 3, 0xFF, 1, 5, 1, 6};
    std::copy(std::begin(settings), std::end(settings), m.begin() + 288);
    const std::uint8_t ident[8] = {0x50, 'L', 'M', 'Z', 'R', band, 0, 0};
    std::copy(std::begin(ident), std::end(ident), m.begin() + 320);
    return m;
}

inline LocalDateTime FixedNow()
{
    return {2024, 5, 17, 13, 45, 9};
}

template <class Session> struct LinkRig {
    Catalog cat;
    ProgramData& all = cat.all;
    VirtualClock clock;
    FakePort port{clock};
    TestRadio radio{clock, port};
    RecordingListener listener{clock};
    std::unique_ptr<Session> session;

    LinkRig()
    {
        ApplyBand(all, cat.models, cat.bands, 0, false);
        ParseBand(all.BandText, all.BandLow, all.BandHigh);
        NewImageDefaults(all, cat.bands, {2020, 1, 2, 3, 4, 5});
        for (int i = 0; i < 16; ++i) {
            all.Image[i] = static_cast<std::uint8_t>(0x30 + i);
            all.Image[432 + i] = static_cast<std::uint8_t>(0xC0 + i);
        }
        all.PortName = "COM3";
        all.Modified = false;
        radio.memory = SampleMemory();
        listener.onClose = [this] { session->close(); };
    }

    void create()
    {
        if constexpr (std::is_same_v<Session, WriteSession>)
            session = std::make_unique<Session>(port, clock, listener, all, cat.models, cat.bands, FixedNow);
        else
            session = std::make_unique<Session>(port, clock, listener, all, cat.models, cat.bands);
        clock.onTimer = [this](LinkTimer id) { session->onTimer(id); };
        radio.notify = [this](int n) { session->onDataAvailable(n); };
    }

    // Creates the session, opens the port and presses Ok; the transfer runs from the next
    // clock advance on.
    void openAndOk()
    {
        if (!session)
            create();
        session->open();
        clock.advance(link::SettleDelayMs);
        session->ok();
    }

    void run() { clock.runUntilIdle(); }

    // Injects a line error `ms` after the radio received the first request that matches.
    void lineErrorAt(TestRadio::Kind kind, int address, int ms = 5)
    {
        radio.tamper = [this, kind, address, ms, done = false](const TestRadio::Request& r,
                                                               std::vector<std::uint8_t>& reply) mutable {
            if (done || r.kind != kind || r.address != address)
                return;
            done = true;
            reply.clear();
            clock.at(ms, [this] { session->onLineError(); });
        };
    }

    // The program stops for ms just after its n-th write (counted from the first).
    void stallAfterWrite(std::size_t n, int ms)
    {
        port.onWrite = [this, radioHears = port.onWrite, n, ms,
                        writes = std::size_t{0}](std::span<const std::uint8_t> bytes) mutable {
            radioHears(bytes);
            if (++writes == n)
                clock.stall(ms);
        };
    }

    const FakePort::Sent& lastSent() const { return port.sent.back(); }
    std::int64_t messageTime() const
    {
        for (const auto& e : listener.events)
            if (e.text.rfind("message ", 0) == 0)
                return e.time;
        return -1;
    }
    bool sentAny(std::uint8_t first) const
    {
        for (const auto& s : port.sent)
            if (!s.bytes.empty() && s.bytes[0] == first)
                return true;
        return false;
    }
};

using ReadRig = LinkRig<ReadSession>;
using WriteRig = LinkRig<WriteSession>;
using DetectRig = LinkRig<DetectSession>;

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> list)
{
    std::vector<std::uint8_t> v;
    for (int b : list)
        v.push_back(static_cast<std::uint8_t>(b));
    return v;
}

inline std::vector<std::uint8_t> ImageRange(const ProgramData& all, int from, int length)
{
    return std::vector<std::uint8_t>(all.Image.begin() + from, all.Image.begin() + from + length);
}

}  // namespace rk::test
