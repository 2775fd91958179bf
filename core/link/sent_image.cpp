/*
 * Decides the bytes a write sends. BlockToSend takes one 8-byte block from the image, or the
 * scrambled new password for the password slot. BytesToSend lays every block into a RadioBytes in
 * address order, for read-back checks.
 */
#include "core/link/sent_image.h"

#include <algorithm>

#include "core/image/image.h"

namespace rk {

namespace {
constexpr int PasswordSlotAddress = ImageOffset::PasswordSlot - ImageOffset::RadioMemory;
}  // namespace

std::array<std::uint8_t, link::BlockSize> BlockToSend(const ProgramData& all, int address)
{
    std::array<std::uint8_t, link::BlockSize> block{};
    // Only the exact slot address is replaced; every other block is copied from the image.
    if (all.NewPasswordOn && address == PasswordSlotAddress)
        return ScramblePassword(all.Image.data() + ImageOffset::NewPassword);
    std::copy_n(all.Image.begin() + ImageOffset::RadioMemory + address, link::BlockSize, block.begin());
    return block;
}

RadioBytes BytesToSend(const ProgramData& all)
{
    RadioBytes bytes{};
    for (int address = 0; address < link::TransferSize; address += link::BlockSize) {
        const auto block = BlockToSend(all, address);
        std::copy(block.begin(), block.end(), bytes.begin() + address);
    }
    return bytes;
}

}  // namespace rk
