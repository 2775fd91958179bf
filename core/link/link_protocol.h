#pragma once
// The radio's programming protocol: bytes, lengths, addresses and the timing of the link.

#include <array>
#include <cstdint>

namespace rk::link {

inline constexpr std::array<std::uint8_t, 7> Handshake = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr std::uint8_t IdentRequest = 0x02;
inline constexpr std::uint8_t Ack = 0x06;
inline constexpr std::uint8_t ReadCommand = 0x52;   // "R"
inline constexpr std::uint8_t WriteCommand = 0x57;  // "W"
inline constexpr std::uint8_t EndCommand = 0x45;    // "E"

inline constexpr int BlockSize = 8;
inline constexpr int TransferSize = 368;  // radio addresses 0..367
inline constexpr int BlockCount = TransferSize / BlockSize;
inline constexpr int IdentLength = 16;       // ident block; bytes 1..4 the model ident
inline constexpr int BlockReplyLength = 12;  // bytes 4..11 the data
inline constexpr int BlockReplyData = 4;

// Received bytes kept since the last send; beyond the last index bytes are dropped and no
// reply is handled any more.
inline constexpr int RxBufferSize = 49;
inline constexpr int RxHandledMax = RxBufferSize - 1;

inline constexpr int ProgressMaximum = 44;

// Guard timers.
inline constexpr int HeadTimeMs = 500;   // answer to the handshake and the ident block
inline constexpr int TryTimeMs = 450;    // every answer of the data phase
inline constexpr int ReTimeMs = 500;     // delay before the one automatic restart of a read
inline constexpr int CloseTimeMs = 300;  // delay before the dialog closes itself

// Pauses of the protocol.
inline constexpr int StartDelayMs = 450;       // after Ok, before the transfer starts
inline constexpr int SettleDelayMs = 50;       // before opening, and before the handshake
inline constexpr int HandshakePauseMs = 2;     // after each of the first six handshake bytes
inline constexpr int IdentRequestDelayMs = 5;  // between the handshake answer and 0x02
inline constexpr int ComErrorDelayMs = 2500;   // after HeadTime, before ComError is shown

// A radio drops a command broken by a pause longer than its receive timeout (about 100 ms), so
// a handshake delayed by a busy machine goes unanswered. It is sent again once nothing has gone
// out for QuietGapMs (the radio has dropped what it got by then): up to HandshakeTries
// handshakes sent whole per attempt. A handshake byte that goes out more than HandshakeLateMs
// after its planned moment gives that handshake up at once rather than finishing one the radio
// has dropped; up to HandshakeTries handshakes may be given up so, besides the whole ones.
inline constexpr int HandshakeTries = 3;
inline constexpr int QuietGapMs = 150;
inline constexpr int HandshakeLateMs = 50;

// Waiting until the output buffer is empty: poll interval and most polls.
struct WaitSentTiming {
    int intervalMs;
    int maxPolls;
};
inline constexpr WaitSentTiming ReadWaitSent{20, 51};
inline constexpr WaitSentTiming WriteWaitSent{50, 101};

}  // namespace rk::link
